#pragma once

#include "FXAppManagerClass.h"
#include "FXAppManagerTypes.h"
#include "FXVersion.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace quillet {

// The application manager's settings as the program's main window sets them.
struct FXAppManagerOptions {
    QString ApplicationIdentifier;
    QString ApplicationName;
    QString PublisherName;
    bool HasAppData = false;
    // Days between automatic update checks; -1 never checks, 0 checks at every start.
    qint32 UpdateCheckInterval = -1;
    FXVersion AppVersion{1, 0, 0, 0};
    QString APIName;
    // Empty keeps the manager's own address.
    QString APIEndpoint;
    bool SingleInstance = false;
    FXAppTasks AutomaticTasks{FXAppTask::WindowSaveForm, FXAppTask::WindowLoadForm};
    FXAppSettings Settings;
    // Subfolders of the data folder, created in order.
    QStringList AppDataStructure;
    int UserUpdateWaitDelay = 2000;

    // Quillet's configuration.
    static FXAppManagerOptions Quillet();

    // Gives the manager this identity and initialises it: the first step of every start,
    // whether a window, quillet-cli or a test makes it.
    void Identify(FXAppManagerClass& manager) const;
};

// The start and end sequences of the application manager, without any window. The window
// component owns one and plugs the parts that need the system or a window into the hooks;
// a hook left empty is skipped (an empty single-instance hook means no other copy runs).
class FXAppManagerCore {
public:
    FXAppManagerCore(FXAppManagerClass& manager, FXAppManagerOptions options);
    FXAppManagerCore(const FXAppManagerCore&) = delete;
    FXAppManagerCore& operator=(const FXAppManagerCore&) = delete;
    // Runs the end sequence when it has not run yet.
    ~FXAppManagerCore();

    // Takes the single-instance marker; false when another copy holds it.
    std::function<bool()> AcquireSingleInstance;
    std::function<void(FXOtherInstanceAction& action)> OnOtherInstance;
    // Restore and store the owning window's placement (WindowLoadForm, WindowSaveForm).
    std::function<void()> LoadWindow;
    std::function<void()> SaveWindow;
    std::function<void(bool userInitiated)> StartUpdateCheck;
    std::function<void(const FXVersion& previous, const FXVersion& active)> OnVersionUpgraded;
    std::function<void(const FXVersion& previous, const FXVersion& active)> OnVersionDowngraded;
    std::function<void()> OnApplicationLoaded;

    // Applies the identity, initialises the manager and runs the start sequence. arguments are
    // the command-line arguments without the program. Answers Nothing when the program goes
    // on; Close or KillProcess when another copy runs and this one must end (then nothing more
    // is read or written, now or at the end).
    FXOtherInstanceAction Load(const QStringList& arguments, double now);
    FXOtherInstanceAction Load(const QStringList& arguments) {
        return Load(arguments, CurrentDateTime());
    }

    // Stores the window, the manager's settings and the check interval; errors are ignored.
    void ApplicationClose();

    qint32 UpdateCheckInterval() const { return updateCheckInterval_; }
    // Changing the interval after the start decides about an automatic check again.
    void SetUpdateCheckInterval(qint32 days, double now);
    void SetUpdateCheckInterval(qint32 days) { SetUpdateCheckInterval(days, CurrentDateTime()); }

    const FXAppManagerOptions& Options() const { return options_; }
    FXAppManagerClass& Manager() { return manager_; }
    bool Opened() const { return opened_; }

    // Whether the start sequence takes the single-instance marker for these arguments.
    bool WantsSingleInstanceLock(const QStringList& arguments) const;
    // True when an argument is "-" followed by name, ignoring letter case ("--name" is not).
    static bool HasSwitch(const QStringList& arguments, const QString& name);
    // Whether an automatic check is due: never for a negative interval, always for 0, else
    // once at least interval whole days have passed since lastUpdate.
    static bool AutomaticCheckDue(qint32 interval, double lastUpdate, double now);
    // Now as days since 1899-12-30 00:00 local time.
    static double CurrentDateTime();

private:
    void ApplicationOpen(double now);
    void RunAutomaticCheck(double now);

    FXAppManagerClass& manager_;
    FXAppManagerOptions options_;
    qint32 updateCheckInterval_;
    bool opened_ = false;
    bool closed_ = false;
};

} // namespace quillet
