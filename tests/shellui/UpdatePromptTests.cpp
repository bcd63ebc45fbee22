/*
 * Tests the update check, prompt and installer download of FXAppManager against the loopback
 * update service of OnlineTest. The UpdatePrompts fixture points APPDATA at a temp folder and
 * zeroes the install wait timings. It also replaces the installer launcher with one that records
 * the path and parameters, reads the file and returns launcherWorks_. Start builds a new shown
 * main window and manager class with the given tasks and interval, counts messages and check
 * callbacks, and calls Load. WaitChecked then runs the event loop until the answer has been
 * handled. Routes are set before Start, since a check due at start begins during Start.
 */
#include "OnlineTestBase.h"
#include "common/Paths.h"
#include "quillet/shell/FXAppManagerCore.h"
#include "quillet/shell/SettingsManager.h"
#include "quillet/shellui/FXAppManager.h"
#include "quillet/shellui/FXFormCheckingUpdates.h"
#include "quillet/shellui/FXFormUpdateTemplate.h"
#include "support/TestEnvironment.h"
#include "uikit/FXButton.h"
#include "uikit/FXForm.h"
#include "uikit/FXLabel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace quillet;

namespace {

// One message shown to the user, compared by title and text.
struct Message {
    QString title;
    QString text;
    bool operator==(const Message&) const = default;
};

// The main window of one run with its application manager, against the loopback update
// service. Installers are recorded instead of started, and the install waits are skipped.
class UpdatePrompts : public test::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        savedAppData_ = qgetenv("APPDATA");
        qputenv("APPDATA", QFile::encodeName(test::MakeTempFolder(QStringLiteral("update"))));
        UpdateInstallTimings() = {0, 0, 0};
        // The stub reads the installer at launch time, so tests can compare the saved bytes with
        // what was served.
        InstallerLauncher() = [this](const QString& path, const QStringList& params) {
            started_.append({path, params});
            installerBytes_ = ReadFile(path);
            return launcherWorks_;
        };
    }
    void TearDown() override {
        // The window is destroyed before the manager class it was built with, and only then are
        // the launcher and timings reset.
        window_.reset();
        manager_.reset();
        ResetInstallerLauncher();
        UpdateInstallTimings() = {};
        qputenv("APPDATA", savedAppData_);
        OnlineTest::TearDown();
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Full URL on the loopback service for the given path.
    QString Link(const char* path) const { return Base() + QString::fromLatin1(path); }

    // Routes /update to a 200 reply that carries the object as JSON.
    void Answer(const QJsonObject& answer) {
        Route("/update", test::TReply{200, QJsonDocument(answer).toJson()});
    }

    // Drops the previous window first and clears the counters, so each call starts a new run. The
    // returned component belongs to the window and lives until the next Start or TearDown.
    FXAppManager& Start(FXAppTasks tasks, qint32 interval = 0) {
        window_.reset();
        messages_.clear();
        checked_ = 0;
        starts_ = 0;
        manager_ = std::make_unique<FXAppManagerClass>();
        window_ = std::make_unique<FXForm>();
        window_->setObjectName(QStringLiteral("FormMain"));
        window_->resize(900, 600);
        // Shown before the component is made, because a prompt is held back while the window is
        // hidden.
        window_->show();
        FXAppManagerOptions options = FXAppManagerOptions::Quillet();
        options.SingleInstance = false;
        options.AutomaticTasks = tasks;
        options.UpdateCheckInterval = interval;
        options.APIEndpoint = Base() + QStringLiteral("/update");
        options.UserUpdateWaitDelay = 20;
        auto* component = new FXAppManager(window_.get(), options, *manager_);
        component->ShowMessage = [this](const QString& title, const QString& text) {
            messages_.append({title, text});
        };
        component->OnUpdateChecked = [this] { ++checked_; };
        component->OnUpdateStartCheck = [this] { ++starts_; };
        // Load with no arguments must not end the run.
        EXPECT_EQ(component->Load({}), FXOtherInstanceAction::Nothing);
        return *component;
    }

    // Runs the event loop for up to 20 seconds until OnUpdateChecked has fired.
    bool WaitChecked() {
        return QTest::qWaitFor([this] { return checked_ > 0; }, 20000);
    }

    QByteArray savedAppData_;
    std::unique_ptr<FXAppManagerClass> manager_;
    std::unique_ptr<FXForm> window_;
    QList<Message> messages_;
    int checked_ = 0;
    int starts_ = 0;
    bool launcherWorks_ = true;
    QList<std::pair<QString, QStringList>> started_;
    QByteArray installerBytes_;
};

// Prompting, plus saving and loading the window placement.
const FXAppTasks PromptTasks{FXAppTask::UpdatePrompt, FXAppTask::WindowSaveForm,
                             FXAppTask::WindowLoadForm};

TEST_F(UpdatePrompts, AnswerDecidesBetweenUpdateWindowMessagesAndSilence) {
    const Message failed{QStringLiteral("An error occured"),
                         QStringLiteral("We could not check for updates")};
    const Message noLink{QStringLiteral("An error occured"),
                         QStringLiteral("The update link was not found. You will need to "
                                        "update manually.")};
    const QString link = Base() + QStringLiteral("/installer");
    struct Case {
        const char* name;
        test::TReply reply;
        bool window;
        QList<Message> messages;
    };
    const auto json = [](const QJsonObject& o) {
        return test::TReply{200, QJsonDocument(o).toJson()};
    };
    // The table covers each kind of answer. A newer version with a link opens the update window,
    // and comma-separated or short versions compare as padded to four fields. A newer version with
    // no link or an empty link gives the no-link message. An equal or older version is silent. An
    // unreadable body or a server error gives the failure message.
    const Case cases[] = {
        {"newer with a link", json({{"version", "2.0.0.0"}, {"updateurl", link}}), true, {}},
        {"newer in commas", json({{"version", "1,0,1"}, {"updateurl", link}}), true, {}},
        {"newer without a link", json({{"version", "1.2"}}), false, {noLink}},
        {"newer with an empty link", json({{"version", "3"}, {"updateurl", ""}}), false, {noLink}},
        {"same version", json({{"version", "1.0.0.0"}, {"updateurl", link}}), false, {}},
        {"older version", json({{"version", "0.9"}, {"updateurl", link}}), false, {}},
        {"unreadable answer", test::TReply{200, "not json"}, false, {failed}},
        {"server error", test::TReply{500, "{}"}, false, {failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Route("/update", c.reply);
        // Each case starts a new run, so the reply routed just before is the one it handles.
        FXAppManager& component = Start(PromptTasks);
        ASSERT_TRUE(WaitChecked());
        EXPECT_EQ(messages_, c.messages);
        EXPECT_EQ(component.UpdateWindow() != nullptr, c.window);
        if (c.window) {
            EXPECT_TRUE(component.UpdateWindow()->isVisible());
            EXPECT_EQ(component.UpdateWindow()->Title()->text(),
                      QStringLiteral("Quillet needs an update. Would you like to download the "
                                     "update now?"));
            EXPECT_TRUE(component.UpdateWindow()->SnoozeButton()->isEnabled());
        }
        // The checking flag is cleared once the answer is handled, whatever the outcome.
        EXPECT_FALSE(manager_->CheckingUpdates());
    }

    // The last request shows what a check sends: a POST whose JSON body names the mode, the app
    // and the running version.
    const test::TRecordedRequest request = Requests().last();
    EXPECT_EQ(request.Method, QByteArray("POST"));
    EXPECT_EQ(request.Body,
              QByteArray(R"({"mode":"getversion","app":"quillet","client-version":"1.0.0.0"})"));
}

TEST_F(UpdatePrompts, ForcedUpdateCannotBeSnoozedAndNoPromptWithoutTheTask) {
    Answer({{"version", "2.0.0.0"}, {"updateurl", Link("/installer")}});
    FXAppTasks forced = PromptTasks;
    // Adding UpdateForce to the prompt tasks disables snoozing.
    forced.Include(FXAppTask::UpdateForce);
    FXAppManager& component = Start(forced);
    ASSERT_TRUE(WaitChecked());
    ASSERT_NE(component.UpdateWindow(), nullptr);
    EXPECT_FALSE(component.UpdateWindow()->SnoozeButton()->isEnabled());

    // Quillet's own tasks: the check runs when due but nothing is shown.
    FXAppManager& quiet = Start(FXAppManagerOptions().AutomaticTasks);
    ASSERT_TRUE(WaitChecked());
    EXPECT_EQ(quiet.UpdateWindow(), nullptr);
    EXPECT_TRUE(messages_.isEmpty());
    // The manager class still records the newer version even though nothing was prompted.
    EXPECT_TRUE(manager_->NewVersion());
}

TEST_F(UpdatePrompts, OneCheckAtATime) {
    Answer({{"version", "1.0.0.0"}});
    // Interval -1 keeps the start from checking, so any check comes from the calls below.
    FXAppManager& component = Start(PromptTasks, -1);
    component.CheckForUpdates();
    // The second call, made while the first is still in flight, must neither start a check nor
    // send a request.
    component.CheckForUpdates();
    EXPECT_TRUE(manager_->CheckingUpdates());
    ASSERT_TRUE(WaitChecked());
    // The extra wait gives a duplicate check time to show up in the counters before they are read.
    QTest::qWait(200);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(checked_, 1);
    EXPECT_EQ(Requests().size(), 1);
    EXPECT_FALSE(manager_->CheckingUpdates());
    EXPECT_TRUE(manager_->UpdateCheckSuccess());
    // Checks started from code are not marked as user-initiated.
    EXPECT_FALSE(component.UpdateCheckUserInitiated());
    // Finished checks do not block the next one.
    component.CheckForUpdates();
    EXPECT_EQ(starts_, 2);
}

TEST_F(UpdatePrompts, PromptWaitsForTheWindowToShow) {
    Answer({{"version", "2.0.0.0"}, {"updateurl", Link("/installer")}});
    FXAppManager& component = Start(PromptTasks);
    // Hidden before the answer arrives, so the prompt must be queued rather than shown.
    window_->hide();
    ASSERT_TRUE(WaitChecked());
    EXPECT_EQ(component.UpdateWindow(), nullptr);
    // The queued display action runs once the window shows again.
    EXPECT_EQ(component.PendingDisplayActions(), 1);
    window_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return component.UpdateWindow() != nullptr; }, 5000));
    EXPECT_EQ(component.PendingDisplayActions(), 0);
}

TEST_F(UpdatePrompts, StoredIntervalDecidesWhetherTheStartChecks) {
    Answer({{"version", "1.0.0.0"}});
    struct Case {
        const char* name;
        qint32 interval;
        double daysAgo;
        bool checks;
    };
    // The table shows when a start checks. -1 never checks and 0 checks at every start. Otherwise
    // a check is due once the stored last update lies at least interval days back: 6 days 23 hours
    // of 7 is not due, but 7.001 days is.
    const Case cases[] = {
        {"never", -1, 400, false},
        {"every start", 0, 0, true},
        {"six whole days of seven", 7, 6 + 23.0 / 24, false},
        {"seven days of seven", 7, 7.001, true},
        {"long ago", 1, 30, true},
    };
    // Both stored values live in the package folder under the temp roaming folder.
    const QString package = QFile::decodeName(qgetenv("APPDATA")) +
                            QStringLiteral("Brennvale Software/Packages/quillet/");
    QDir().mkpath(package);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TSettingsManager interval(package + QStringLiteral("formappmgr.ini"));
            interval.Write<qint32>(QStringLiteral("Check interval"), QStringLiteral("Update"),
                                   c.interval);
            TSettingsManager passive(package + QStringLiteral("configurations.ini"));
            // The last update is stored as a day count in a double, so subtracting daysAgo from
            // FXAppManagerCore::CurrentDateTime dates it that many days back.
            passive.Write<double>(QStringLiteral("Last update"), QStringLiteral("Passive"),
                                  FXAppManagerCore::CurrentDateTime() - c.daysAgo);
        }
        const qsizetype before = Requests().size();
        // The component's own interval never checks; the stored one decides.
        FXAppManager& component = Start(PromptTasks, -1);
        // The stored interval replaces the -1 given in the options.
        EXPECT_EQ(component.UpdateCheckInterval(), c.interval);
        // A due check has already started by the time Start returns.
        EXPECT_EQ(starts_, c.checks ? 1 : 0);
        if (c.checks) {
            ASSERT_TRUE(WaitChecked());
            EXPECT_EQ(Requests().size(), before + 1);
        }
        window_.reset();
        // The end of the run keeps the interval for the next.
        EXPECT_EQ(TSettingsManager(package + QStringLiteral("formappmgr.ini"))
                      .Read<qint32>(QStringLiteral("Check interval"), QStringLiteral("Update"), 99),
                  c.interval);
    }
}

TEST_F(UpdatePrompts, DownloadFetchesAndStartsTheInstallerThenClosesTheMainWindow) {
    // The served installer is 16 bytes repeated 1000 times, 16,000 bytes in all, and must reach
    // the launcher intact.
    const QByteArray installer = QByteArray("installer bytes ").repeated(1000);
    Route("/installer", test::TReply{200, installer, "application/octet-stream"});
    Answer({{"version", "2.0.0.0"}, {"updateurl", Link("/installer")}});
    FXAppManager& component = Start(PromptTasks);
    ASSERT_TRUE(WaitChecked());
    // Held in a QPointer because the update window may be destroyed when the main window closes.
    QPointer<FXFormUpdateTemplate> update = component.UpdateWindow();
    ASSERT_NE(update, nullptr);

    update->DownloadButton()->click();
    // Clicking Download swaps the bottom row for the progress row at once.
    EXPECT_FALSE(update->BottomRow()->isVisible());
    EXPECT_TRUE(update->ProgressRow()->isVisible());
    EXPECT_EQ(update->AnimatedText(), QStringLiteral("Downloading updates"));
    // The run ends by hiding the main window once the installer has been started.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 20000));

    ASSERT_EQ(started_.size(), 1);
    const QString path = started_.first().first;
    // The installer is saved in the temp folder as updateinstall_ followed by eight lower-case
    // letters or digits and .exe.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(TempFolder()) +
                                   QStringLiteral("updateinstall_[a-z0-9]{8}\\.exe$"))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    // Started with -auto-delete and then -start.
    EXPECT_EQ(started_.first().second,
              (QStringList{QStringLiteral("-auto-delete"), QStringLiteral("-start")}));
    EXPECT_EQ(installerBytes_, installer);
    // Checked only if the update window still exists after the main window has closed.
    if (update) {
        EXPECT_EQ(update->AnimatedText(), QStringLiteral("Closing"));
    }
}

TEST_F(UpdatePrompts, FailedDownloadOrStartShowsTheErrorAndKeepsTheProgramOpen) {
    struct Case {
        const char* name;
        const char* path;
        bool launcherWorks;
        QString error;
        int starts;
    };
    Route("/installer", test::TReply{200, "bytes", "application/octet-stream"});
    // A path with no route fails the download before any launch. A launcher that returns false
    // fails after its one call.
    const Case cases[] = {
        {"missing file", "/missing", true, QStringLiteral("The file could not be downloaded."), 0},
        {"installer does not start", "/installer", false,
         QStringLiteral("The installer could not be started."), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started_.clear();
        launcherWorks_ = c.launcherWorks;
        Answer({{"version", "2.0.0.0"}, {"updateurl", Link(c.path)}});
        FXAppManager& component = Start(PromptTasks);
        ASSERT_TRUE(WaitChecked());
        QPointer<FXFormUpdateTemplate> update = component.UpdateWindow();
        ASSERT_NE(update, nullptr);
        update->DownloadButton()->click();
        // The error area replaces both the progress row and the bottom row.
        ASSERT_TRUE(QTest::qWaitFor([&] { return update->ErrorArea()->isVisible(); }, 20000));
        EXPECT_EQ(update->LastError(), c.error);
        EXPECT_TRUE(update->ErrorButtons()->isVisible());
        EXPECT_FALSE(update->ProgressRow()->isVisible());
        EXPECT_FALSE(update->BottomRow()->isVisible());
        EXPECT_EQ(started_.size(), c.starts);

        // Copy puts the exact error text on the clipboard and relabels the button.
        update->CopyErrorButton()->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.error);
        EXPECT_EQ(update->CopyErrorButton()->text(), QStringLiteral("Copied!"));
        // Closing the update window destroys it and leaves the main window open.
        update->CloseButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return update.isNull(); }, 5000));
        EXPECT_TRUE(window_->isVisible());
    }
}

TEST_F(UpdatePrompts, UserCheckShowsTheCheckingScreenUntilTheAnswerArrives) {
    Answer({{"version", "2.0.0.0"}, {"updateurl", Link("/installer")}});
    // Interval -1 with only the user-screen and prompt tasks means nothing checks until the user
    // asks.
    FXAppManager& component = Start({FXAppTask::UpdateShowUserScreen, FXAppTask::UpdatePrompt}, -1);
    EXPECT_EQ(starts_, 0);
    component.InitiateUserUpdateCheck();
    EXPECT_TRUE(component.UpdateCheckUserInitiated());
    QPointer<FXFormCheckingUpdates> screen = component.FormPrompt();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->Title()->text(), QStringLiteral("Checking for updates"));
    EXPECT_EQ(screen->Message()->text(),
              QStringLiteral("Checking the update server for a new version of \"Quillet\". "
                             "Please stand by..."));
    EXPECT_EQ(screen->Progress()->text(), QStringLiteral("Now contacting the update server"));
    // The checking screen covers exactly the main window's contents rectangle.
    EXPECT_EQ(screen->geometry(), window_->contentsRect());

    ASSERT_TRUE(WaitChecked());
    // The answer removes the checking screen, and the newer version then opens the update window.
    EXPECT_TRUE(screen.isNull());
    ASSERT_NE(component.UpdateWindow(), nullptr);
    // With an empty name, the message falls back to a generic wording.
    EXPECT_EQ(FXFormCheckingUpdates::MessageText(QString()),
              QStringLiteral("Checking the update server for a new version of this software. "
                             "Please stand by..."));
}

} // namespace
