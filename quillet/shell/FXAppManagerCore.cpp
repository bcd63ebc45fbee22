/*
 * Runs the application manager's start and end sequences around a shared FXAppManagerClass. Load
 * first gives the manager its identity and initialises it, then consults the single-instance hook.
 * A copy that must end sets closed_, so neither the start nor the end sequence reads or writes
 * stored files. ApplicationOpen reads settings and the check interval, builds the data folders,
 * reports a version change and may start an automatic check. ApplicationClose, which the
 * destructor also runs, writes these back once. Every hook is a std::function and is skipped when
 * empty.
 */
#include "FXAppManagerCore.h"

#include <QDateTime>
#include <cmath>
#include <exception>

namespace quillet {

FXAppManagerOptions FXAppManagerOptions::Quillet() {
    FXAppManagerOptions o;
    o.ApplicationIdentifier = QStringLiteral("quillet");
    o.ApplicationName = QStringLiteral("Quillet");
    o.PublisherName = QStringLiteral("Brennvale Software");
    o.HasAppData = true;
    o.AppVersion = FXVersion(1, 0, 0, 0);
    o.APIName = QStringLiteral("quillet");
    o.SingleInstance = true;
    // Allows the "-override-single-instance" switch to skip the single-instance lock.
    o.Settings = {FXAppSetting::PermitOverrideSingleInstance};
    o.AppDataStructure = {QStringLiteral("database"), QStringLiteral("database\\libraries"),
                          QStringLiteral("database\\related-groups"),
                          QStringLiteral("webview\\msedge"), QStringLiteral("temp")};
    o.UserUpdateWaitDelay = 2000;
    return o;
}

void FXAppManagerOptions::Identify(FXAppManagerClass& manager) const {
    manager.SetAppIdentifier(ApplicationIdentifier);
    manager.SetApplicationName(ApplicationName);
    manager.SetPublisherName(PublisherName);
    manager.SetHasAppData(HasAppData);
    manager.SetAppVersion(AppVersion);
    manager.SetAPIName(APIName);
    if (!APIEndpoint.isEmpty())
        manager.SetAPIEndpoint(APIEndpoint);
    // Initialize comes last because each identity setter raises once the manager is initialized.
    manager.Initialize();
}

// updateCheckInterval_ may read options_ after the move because options_ is declared before it and
// so is already initialised.
FXAppManagerCore::FXAppManagerCore(FXAppManagerClass& manager, FXAppManagerOptions options)
    : manager_(manager), options_(std::move(options)),
      updateCheckInterval_(options_.UpdateCheckInterval) {}

FXAppManagerCore::~FXAppManagerCore() {
    ApplicationClose();
}

// Only one leading dash is stripped: "-Override-Single-Instance" matches
// "override-single-instance", but "--override-single-instance" leaves "-override-single-instance"
// and does not.
bool FXAppManagerCore::HasSwitch(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('-')) &&
            argument.mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool FXAppManagerCore::WantsSingleInstanceLock(const QStringList& arguments) const {
    if (!options_.SingleInstance)
        return false;
    // The lock is skipped only when the setting permits it and the switch is present.
    return !(options_.Settings.Contains(FXAppSetting::PermitOverrideSingleInstance) &&
             HasSwitch(arguments, QStringLiteral("override-single-instance")));
}

bool FXAppManagerCore::AutomaticCheckDue(qint32 interval, double lastUpdate, double now) {
    // -1 means never; other negative numbers only come from hand-edited files.
    if (interval < 0)
        return false;
    if (interval == 0)
        return true;
    // Whole days between the two moments, with half a millisecond of slack for rounding.
    const double days = std::trunc(std::fabs(now - lastUpdate) + 0.5 / 86400000.0);
    return days >= interval;
}

double FXAppManagerCore::CurrentDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    // The time of day is the fractional part, so noon adds 0.5 to the day count.
    return static_cast<double>(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

FXOtherInstanceAction FXAppManagerCore::Load(const QStringList& arguments, double now) {
    options_.Identify(manager_);

    // An empty AcquireSingleInstance hook counts as holding the lock. A refused lock defaults to
    // Close, and OnOtherInstance may change that; Nothing lets the start go on.
    if (WantsSingleInstanceLock(arguments) && AcquireSingleInstance && !AcquireSingleInstance()) {
        FXOtherInstanceAction action = FXOtherInstanceAction::Close;
        if (OnOtherInstance)
            OnOtherInstance(action);
        if (action != FXOtherInstanceAction::Nothing) {
            // A copy that ends here must not overwrite what the running copy stores.
            closed_ = true;
            return action;
        }
    }

    ApplicationOpen(now);
    if (OnApplicationLoaded)
        OnApplicationLoaded();
    return FXOtherInstanceAction::Nothing;
}

void FXAppManagerCore::ApplicationOpen(double now) {
    // The window placement is restored before the manager's settings are read.
    if (options_.AutomaticTasks.Contains(FXAppTask::WindowLoadForm) && LoadWindow)
        LoadWindow();
    manager_.LoadSettings();
    // A stored interval replaces the one from the options; without one, the current value stays.
    updateCheckInterval_ = manager_.ReadCheckInterval(updateCheckInterval_);
    manager_.CreateDataStructure(options_.AppDataStructure);
    // opened_ is set before the version hooks and the check, so ApplicationClose still saves if
    // one of them throws.
    opened_ = true;

    const FXVersion& previous = manager_.LastInstalledVersion();
    const FXVersion& active = manager_.AppVersion();
    // Equal versions call neither hook.
    if (active > previous && OnVersionUpgraded)
        OnVersionUpgraded(previous, active);
    else if (active < previous && OnVersionDowngraded)
        OnVersionDowngraded(previous, active);

    RunAutomaticCheck(now);
}

void FXAppManagerCore::RunAutomaticCheck(double now) {
    if (AutomaticCheckDue(updateCheckInterval_, manager_.LastUpdateCheck(), now) &&
        StartUpdateCheck)
        StartUpdateCheck(false);
}

void FXAppManagerCore::SetUpdateCheckInterval(qint32 days, double now) {
    // The value is kept even before the start, but a check is decided only between open and close.
    updateCheckInterval_ = days;
    if (opened_ && !closed_)
        RunAutomaticCheck(now);
}

void FXAppManagerCore::ApplicationClose() {
    if (!opened_ || closed_)
        return;
    // closed_ is set first, so a second call or the destructor does nothing.
    closed_ = true;
    // Nothing may stop the program from ending.
    if (options_.AutomaticTasks.Contains(FXAppTask::WindowSaveForm) && SaveWindow) {
        try {
            SaveWindow();
        } catch (const std::exception&) {
        }
    }
    try {
        manager_.SaveSettings();
    } catch (const std::exception&) {
    }
    try {
        manager_.WriteCheckInterval(updateCheckInterval_);
    } catch (const std::exception&) {
    }
}

} // namespace quillet
