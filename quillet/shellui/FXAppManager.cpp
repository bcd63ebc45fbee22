/*
 * Connects the toolkit-free manager core to a Qt main window. The constructor requires a top-level
 * owner and allows one manager per process, records it in process-wide statics, and fills the
 * core's hooks with lambdas that reach the window, the lock and the update check. The event filter
 * on the owner runs the close sequence on Close and drains queued prompts on Show. Update checks
 * run on the global thread pool and return to the UI thread through a queued call. That call is
 * guarded by a shared CheckState, whose Manager pointer the destructor clears.
 */
#include "FXAppManager.h"

#include "FXFormCheckingUpdates.h"
#include "FXFormPlacement.h"
#include "FXFormUpdateTemplate.h"
#include "common/Exception.h"
#include "quillet/online/UpdateCheck.h"
#include "uikit/QuickDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace quillet {

namespace {

const QString GuiTitle = QStringLiteral("Application Manager GUI");

// A function-local static, so the pointer exists before any manager is built; it is returned by
// reference so callers can assign it.
FXAppManager*& CurrentManager() {
    static FXAppManager* current = nullptr;
    return current;
}

// Guarded pointers, so a destroyed window turns into null instead of dangling; callers prune those
// nulls.
QList<QPointer<QWidget>>& DisplayForms() {
    static QList<QPointer<QWidget>> forms;
    return forms;
}

// Drops destroyed windows first, then returns the most recently added live one, or null when none
// remain.
QWidget* TargetForm() {
    QList<QPointer<QWidget>>& forms = DisplayForms();
    forms.removeAll(nullptr);
    return forms.isEmpty() ? nullptr : forms.last().data();
}

// The message box appears first, and then the same text is thrown.
[[noreturn]] void Refuse(const QString& text) {
    QuickMessage(GuiTitle, text);
    throw Exception(text);
}

} // namespace

// Shared with the check's worker; only the user-interface thread touches Manager.
struct FXAppManager::CheckState {
    FXAppManager* Manager = nullptr;
};

FXAppManager::FXAppManager(QWidget* owner, FXAppManagerOptions options, FXAppManagerClass& manager)
    : QObject(owner), owner_(owner), manager_(manager),
      checkState_(std::make_shared<CheckState>()) {
    // Both checks come before any process-wide state changes, so a refused construction leaves
    // Current and the form list as they were.
    if (owner == nullptr || !owner->isWindow())
        Refuse(QStringLiteral("The Application manager must have the form as a Form."));
    if (CurrentManager() != nullptr)
        Refuse(QStringLiteral("Hey! The Application may only have one App Manager.") +
               QStringLiteral("\r\r") + QStringLiteral("Please place It on the main form."));
    CurrentManager() = this;
    ShowMessage = [](const QString& title, const QString& text) { QuickMessage(title, text); };
    checkState_->Manager = this;
    DisplayForms().append(owner);

    // Every hook below captures this, which is safe only because the manager owns the core through
    // unique_ptr.
    core_ = std::make_unique<FXAppManagerCore>(manager_, std::move(options));
    core_->AcquireSingleInstance = [this] { return lock_.Acquire(SingleInstanceLockPath()); };
    core_->OnOtherInstance = [this](FXOtherInstanceAction& action) {
        if (OnOtherInstance)
            OnOtherInstance(action);
    };
    core_->LoadWindow = [this] {
        if (owner_)
            LoadFormData(*owner_);
    };
    core_->SaveWindow = [this] {
        if (owner_)
            SaveFormData(*owner_);
    };
    // Overwritten before each check, so UpdateCheckUserInitiated reports the most recent one.
    core_->StartUpdateCheck = [this](bool userInitiated) {
        userInitiated_ = userInitiated;
        CheckForUpdates();
    };
    core_->OnVersionUpgraded = [this](const FXVersion& previous, const FXVersion& active) {
        if (OnVersionUpgraded)
            OnVersionUpgraded(previous, active);
    };
    core_->OnVersionDowngraded = [this](const FXVersion& previous, const FXVersion& active) {
        if (OnVersionDowngraded)
            OnVersionDowngraded(previous, active);
    };
    core_->OnApplicationLoaded = [this] {
        if (OnApplicationLoaded)
            OnApplicationLoaded();
    };
    // Lets eventFilter see the owner's Close and Show events.
    owner->installEventFilter(this);
}

FXAppManager::~FXAppManager() {
    // Cleared first, so a check still in flight finds no manager when its queued result arrives.
    checkState_->Manager = nullptr;
    // Also reached when the owner's Close event already called it through eventFilter.
    ApplicationClose();
    if (CurrentManager() == this)
        CurrentManager() = nullptr;
    DisplayForms().removeAll(owner_);
    DisplayForms().removeAll(nullptr);
}

FXAppManager* FXAppManager::Current() {
    return CurrentManager();
}

QList<QWidget*> FXAppManager::PrimaryDisplayForms() {
    QList<QWidget*> result;
    for (const QPointer<QWidget>& form : DisplayForms())
        if (form)
            result.append(form);
    return result;
}

bool FXAppManager::HasTask(FXAppTask task) const {
    return core_->Options().AutomaticTasks.Contains(task);
}

QString FXAppManager::SingleInstanceLockPath() const {
    // No separator is added: folder "/opt/q/" and identifier "quillet" give "/opt/q/quillet.lock",
    // so the folder text must end with one.
    return manager_.GetPackageFolder() + manager_.AppIdentifier() + QStringLiteral(".lock");
}

FXOtherInstanceAction FXAppManager::Load(const QStringList& arguments) {
    // Prompts queued during the start wait for the window to show.
    QTimer::singleShot(10, this, &FXAppManager::ProcessDisplayActions);
    // The timer is armed before the core runs, so it fires once the event loop turns after Load.
    // ProcessDisplayActions returns early if the window is still hidden, and the Show filter tries
    // again.
    const FXOtherInstanceAction action = core_->Load(arguments);
    // std::_Exit ends the process with status 0 at once, with no destructors, close sequence or
    // settings save.
    if (action == FXOtherInstanceAction::KillProcess)
        std::_Exit(0);
    return action;
}

void FXAppManager::ApplicationClose() {
    core_->ApplicationClose();
}

bool FXAppManager::eventFilter(QObject* watched, QEvent* event) {
    // The placement is taken while the window is still on the screen as the user left it.
    if (watched == owner_ && event->type() == QEvent::Close)
        ApplicationClose();
    // Prompts queued while the window was hidden wait for it to show.
    if (watched == owner_ && event->type() == QEvent::Show && !pending_.isEmpty())
        QTimer::singleShot(0, this, &FXAppManager::ProcessDisplayActions);
    // The base returns false, so the window still handles Close and Show itself.
    return QObject::eventFilter(watched, event);
}

QString FXAppManager::WindowName(const QWidget& window) {
    if (!window.objectName().isEmpty())
        return window.objectName();
    // A window class TFormMain is the component "FormMain".
    QString name = QString::fromLatin1(window.metaObject()->className());
    // Strips any namespace. lastIndexOf gives -1 when there is no colon, so mid(0) keeps the whole
    // name; "quillet::TFormMain" becomes "TFormMain".
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    // Only a T followed by a capital is dropped: "TFormMain" becomes "FormMain", but "Toolbar" and
    // "T" stay unchanged.
    if (name.size() > 1 && name.startsWith(QLatin1Char('T')) && name.at(1).isUpper())
        name.remove(0, 1);
    return name;
}

void FXAppManager::SaveFormData(QWidget& window) {
    manager_.SaveFormData(WindowName(window), CurrentWindowPlacement(window));
}

void FXAppManager::LoadFormData(QWidget& window) {
    // Only Bounds is filled, with the window's present geometry, and that is what LoadFormData
    // receives along with the name.
    FXWindowPlacementData current;
    current.Bounds = window.geometry();
    const FXWindowPlacementData stored = manager_.LoadFormData(WindowName(window), current);
    ApplyWindowPlacement(window, stored);
}

void FXAppManager::CheckForUpdates() {
    // One check at a time; a request made while one runs returns without raising
    // OnUpdateStartCheck.
    if (manager_.CheckingUpdates())
        return;
    if (OnUpdateStartCheck)
        OnUpdateStartCheck();
    // OnUpdateStartCheck has already fired even when BeginUpdateCheck refuses to start.
    if (!manager_.BeginUpdateCheck())
        return;
    // The worker captures copies and the shared state, never this, so it can outlive the manager.
    const std::shared_ptr<CheckState> state = checkState_;
    const QString endpoint = manager_.APIEndpoint();
    const QString apiName = manager_.APIName();
    const FXVersion running = manager_.AppVersion();
    QThreadPool::globalInstance()->start([state, endpoint, apiName, running] {
        const TUpdateCheckResult result = RequestUpdateCheck(endpoint, apiName, running);
        // Queued onto qApp's thread, which is the UI thread, so manager_ and the events are only
        // touched there.
        QMetaObject::invokeMethod(
            qApp,
            [state, result] {
                if (state->Manager == nullptr)
                    return;
                state->Manager->manager_.SetUpdateCheckResult(result.ServerVersion, result.Success,
                                                              result.When);
                state->Manager->UpdateCheckFinished();
            },
            Qt::QueuedConnection);
    });
}

void FXAppManager::UpdateCheckFinished() {
    if (OnUpdateChecked)
        OnUpdateChecked();
    if (HasTask(FXAppTask::UpdatePrompt)) {
        pending_.append(TPendingDisplayAction::UpdatePrompt);
        ProcessDisplayActions();
    }
    // processEvents lets the hide take effect before the screen is deleted; the QPointer then
    // reads null.
    if (HasTask(FXAppTask::UpdateShowUserScreen) && formPrompt_) {
        formPrompt_->hide();
        QCoreApplication::processEvents();
        delete formPrompt_.data();
    }
}

void FXAppManager::InitiateUserUpdateCheck() {
    userInitiated_ = true;
    QWidget* target = TargetForm();
    // Without a live target form or the task, no screen appears and the check starts at once.
    if (target != nullptr && HasTask(FXAppTask::UpdateShowUserScreen)) {
        delete formPrompt_.data();
        formPrompt_ = new FXFormCheckingUpdates(target, manager_.ApplicationName());
        formPrompt_->ShowOverTarget();
        // Lets the screen be seen before the answer can replace it.
        const int delay = core_->Options().UserUpdateWaitDelay;
        // Waits in 5 ms steps while keeping the UI responsive: a delay of 12 runs three rounds (0,
        // 5, 10), about 15 ms, and zero or less skips the wait.
        for (int waited = 0; waited < delay; waited += 5) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
    CheckForUpdates();
}

void FXAppManager::ProcessDisplayActions() {
    QWidget* target = TargetForm();
    // Actions stay queued when no target is visible.
    if (target == nullptr || pending_.isEmpty() || !target->isVisible())
        return;
    // The queue is emptied before prompting, so actions queued while prompts show go to a fresh
    // list rather than the one being walked.
    const QList<TPendingDisplayAction> actions = std::exchange(pending_, {});
    for (TPendingDisplayAction action : actions)
        if (action == TPendingDisplayAction::UpdatePrompt)
            ShowUpdatePrompt(target, HasTask(FXAppTask::UpdateForce));
}

void FXAppManager::ShowUpdatePrompt(QWidget* target, bool forced) {
    const QString errorTitle = QStringLiteral("An error occured");
    // A failed check is reported even though nothing is known about a new version.
    if (!manager_.UpdateCheckSuccess()) {
        ShowMessage(errorTitle, QStringLiteral("We could not check for updates"));
        return;
    }
    // A successful check with no newer version ends silently.
    if (!manager_.NewVersion())
        return;
    const QString url = UpdateURL(manager_.ServerVersion());
    if (url.isEmpty()) {
        ShowMessage(errorTitle, QStringLiteral("The update link was not found. You will need to "
                                               "update manually."));
        return;
    }
    // Only one update window at a time; an older one is deleted first, and deleting a null
    // QPointer does nothing.
    delete updateWindow_.data();
    // Snooze is enabled only when the update is not forced.
    updateWindow_ = new FXFormUpdateTemplate(
        target, owner_, manager_.ApplicationName(), url,
        {QStringLiteral("-auto-delete"), QStringLiteral("-start")}, !forced);
    updateWindow_->ShowOverTarget();
}

} // namespace quillet
