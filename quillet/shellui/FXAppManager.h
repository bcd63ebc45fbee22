#pragma once

#include "FXFormCheckingUpdates.h"
#include "FXFormUpdateTemplate.h"
#include "common/platform/SingleInstanceLock.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/FXAppManagerCore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace quillet {

// The application manager as it sits on the program's main window: identity and folders,
// one running copy, the main window's placement, the manager's own settings and the update
// check with its prompts. The toolkit-free sequences live in FXAppManagerCore; this class plugs
// the window, the single-instance marker and the check into them.
class FXAppManager : public QObject {
    Q_OBJECT
public:
    enum class TPendingDisplayAction { UpdatePrompt };

    // Raises, after showing "Application Manager GUI", when owner is no window or a manager
    // already exists.
    FXAppManager(QWidget* owner, FXAppManagerOptions options,
                 FXAppManagerClass& manager = FXAppManagerClass::Instance());
    // Runs the end sequence when it has not run yet.
    ~FXAppManager() override;

    // The manager on the main window, if there is one.
    static FXAppManager* Current();
    // The windows prompts may appear on, oldest first; the last one is the target.
    static QList<QWidget*> PrimaryDisplayForms();

    // Events; none is needed.
    std::function<void()> OnUpdateChecked;
    std::function<void()> OnUpdateStartCheck;
    std::function<void()> OnApplicationLoaded;
    std::function<void(FXOtherInstanceAction& action)> OnOtherInstance;
    std::function<void(const FXVersion& previous, const FXVersion& active)> OnVersionUpgraded;
    std::function<void(const FXVersion& previous, const FXVersion& active)> OnVersionDowngraded;
    // How prompts show a message: QuickMessage unless a test listens in.
    std::function<void(const QString& title, const QString& text)> ShowMessage;

    // The loading sequence: identity, folders, one running copy, the window's placement, the
    // manager's settings and the automatic check. arguments are the command line without the
    // program. Answers Close when another copy runs and this one must end before its window
    // shows (KillProcess ends the process here and never returns).
    FXOtherInstanceAction Load(const QStringList& arguments);
    // Stores the window's placement and the manager's settings; runs once, also when the owning
    // window closes.
    void ApplicationClose();

    QWidget* Owner() const { return owner_; }
    FXAppManagerCore& Core() { return *core_; }
    FXAppManagerClass& Manager() { return manager_; }
    QString GetAppData() const { return manager_.GetAppData(); }
    // The day of the last check in the user's short date format.
    QString LastUpdateCheck() const { return manager_.LastUpdateCheckText(); }

    // "windows.ini" for a window, in the section of its name.
    void SaveFormData(QWidget& window);
    void LoadFormData(QWidget& window);
    static QString WindowName(const QWidget& window);

    qint32 UpdateCheckInterval() const { return core_->UpdateCheckInterval(); }
    void SetUpdateCheckInterval(qint32 days) { core_->SetUpdateCheckInterval(days); }

    // Starts a check unless one runs; its end raises OnUpdateChecked and, with UpdatePrompt,
    // prompts over the target window.
    void CheckForUpdates();
    // A check the user asked for, with the "checking" screen when UpdateShowUserScreen is set.
    void InitiateUserUpdateCheck();
    bool UpdateCheckUserInitiated() const { return userInitiated_; }

    // Shows queued prompts once the target window is visible.
    void ProcessDisplayActions();
    int PendingDisplayActions() const { return int(pending_.size()); }

    FXFormCheckingUpdates* FormPrompt() const { return formPrompt_; }
    // The update window while it is open.
    FXFormUpdateTemplate* UpdateWindow() const { return updateWindow_; }

    // The marker's file in the package folder.
    QString SingleInstanceLockPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CheckState;
    void UpdateCheckFinished();
    void ShowUpdatePrompt(QWidget* target, bool forced);
    bool HasTask(FXAppTask task) const;

    QPointer<QWidget> owner_;
    FXAppManagerClass& manager_;
    std::unique_ptr<FXAppManagerCore> core_;
    TSingleInstanceLock lock_;
    QList<TPendingDisplayAction> pending_;
    bool userInitiated_ = false;
    QPointer<FXFormCheckingUpdates> formPrompt_;
    QPointer<FXFormUpdateTemplate> updateWindow_;
    std::shared_ptr<CheckState> checkState_;
};

} // namespace quillet
