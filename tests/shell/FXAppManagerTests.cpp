/*
 * Tests the application manager, which derives identity and folders from values fixed before
 * Initialize, and the core that drives start-up and shutdown around it. Each test points APPDATA
 * at a fresh temporary folder, so the folders and INI files the manager creates can be checked
 * byte for byte. The core's Load creates the folder layout, reads stored files, reports version
 * changes and decides on automatic update checks. Its destructor, or ApplicationClose, writes the
 * files back. Hooks such as StartUpdateCheck, OnOtherInstance and SaveWindow are replaced by
 * lambdas so each decision can be observed.
 */
#include "common/Exception.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/FXAppManagerCore.h"
#include "quillet/shell/QuilletSettingsManager.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Converts UTF-8 literals, which the non-ASCII identifier case needs.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Reads a whole file, or gives an empty array when it cannot be opened.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // Creates missing parent folders first, so a file can be planted before the manager makes its
    // own folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives every test its own roaming folder; the manager reads it when it is made.
class AppManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the current value so TearDown can restore it.
        saved_ = qgetenv("APPDATA");
        appData_ = test::MakeTempFolder(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(appData_));
    }
    void TearDown() override { qputenv("APPDATA", saved_); }

    // The data and package folders expected from the preset options' publisher, application name
    // and identifier.
    QString DataFolder() const { return appData_ + S("Brennvale Software/Quillet/"); }
    QString PackageFolder() const { return appData_ + S("Brennvale Software/Packages/quillet/"); }

    QByteArray saved_;
    QString appData_;
};

// Fails if the call returns normally, and otherwise checks the message of the Exception it throws.
// Exceptions of other types are not caught here.
void ExpectError(const std::function<void()>& call, const char* message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), S(message));
    }
}

} // namespace

TEST_F(AppManager, NormalisesTheIdentifierAndRefusesReservedNames) {
    const struct {
        const char* given;
        const char* stored; // nullptr: refused
    } cases[] = {
        {" My App.v2 ", "myappv2"},
        {"a~!@#$%^&*()[]{};:\\|<>,./?'\"`b", "ab"},
        {"Mixed-Case_ID", "mixed-case_id"},
        {"Ünïcode", "ünïcode"},
        {"Packages", nullptr},
        {"pack.ages", nullptr},
        {"PACKAGES ", nullptr},
        {"packages2", "packages2"},
    };
    // Spaces, dots and most punctuation are dropped and letters are lowercased, while - and _
    // stay, so " My App.v2 " becomes myappv2. The reserved-name check runs on that result, so
    // pack.ages and "PACKAGES " are refused while packages2 passes.
    for (const auto& c : cases) {
        // A new manager for each case, so no earlier identifier carries over.
        FXAppManagerClass manager;
        if (c.stored) {
            manager.SetAppIdentifier(S(c.given));
            EXPECT_EQ(manager.AppIdentifier(), S(c.stored));
        } else {
            ExpectError([&] { manager.SetAppIdentifier(S(c.given)); },
                        "Invalid application identifier.");
        }
    }
    FXAppManagerClass manager;
    // The application name is refused only when it is the reserved word itself. A name that merely
    // contains it is kept as given, case included.
    ExpectError([&] { manager.SetApplicationName(S("PACKAGES")); }, "Invalid application name.");
    manager.SetApplicationName(S("My Packages"));
    EXPECT_EQ(manager.ApplicationName(), S("My Packages"));
}

TEST_F(AppManager, IdentityIsFixedOnceInitialised) {
    FXAppManagerClass manager;
    // Before Initialize the folder getters throw, and Initialize itself needs an identifier.
    ExpectError([&] { manager.GetAppData(); }, "Application manager has not been initialized.");
    ExpectError([&] { manager.GetPackageFolder(); },
                "Application manager has not been initialized.");
    ExpectError([&] { manager.Initialize(); },
                "Application cannot be initialized. Missing app identifier.");
    EXPECT_FALSE(manager.Initialized());

    manager.SetAppIdentifier(S("tool"));
    manager.Initialize();
    // After a successful Initialize, a second Initialize and every identity setter throw the same
    // message, and the identifier keeps its value.
    const char* already = "Application manager already initialized.";
    ExpectError([&] { manager.Initialize(); }, already);
    ExpectError([&] { manager.SetAppIdentifier(S("other")); }, already);
    ExpectError([&] { manager.SetApplicationName(S("Other")); }, already);
    ExpectError([&] { manager.SetPublisherName(S("Other")); }, already);
    ExpectError([&] { manager.SetHasAppData(true); }, already);
    EXPECT_EQ(manager.AppIdentifier(), S("tool"));
}

TEST_F(AppManager, FoldersFollowPublisherNameAndIdentifier) {
    const struct {
        const char* publisher;
        const char* name;
        bool hasAppData;
        const char* data; // relative to the roaming folder; "" for none
        const char* package;
    } cases[] = {
        {"Brennvale Software", "Quillet", true, "Brennvale Software/Quillet/",
         "Brennvale Software/Packages/quillet/"},
        {"", "Quillet", true, "Quillet/", "Packages/quillet/"},
        {"Pub", "", true, "Pub/quillet/", "Pub/Packages/quillet/"},
        {"Pub", "Quillet", false, "", "Pub/Packages/quillet/"},
    };
    // The data folder is the publisher, then the application name or, when the name is empty, the
    // lowercased identifier; an empty publisher drops its level. The package folder is the
    // publisher, then Packages and the lowercased identifier. With hasAppData off, GetAppData is
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // A fresh roaming folder for each case, so folders made by an earlier case cannot satisfy
        // the isDir checks.
        appData_ = test::MakeTempFolder(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        FXAppManagerClass manager;
        manager.SetAppIdentifier(S("Quillet"));
        manager.SetApplicationName(S(c.name));
        manager.SetPublisherName(S(c.publisher));
        manager.SetHasAppData(c.hasAppData);
        manager.Initialize();
        EXPECT_EQ(manager.GlobalAppDataFolder(), appData_);
        EXPECT_EQ(manager.GetAppData(), *c.data ? appData_ + S(c.data) : QString());
        EXPECT_EQ(manager.GetPackageFolder(), appData_ + S(c.package));
        EXPECT_TRUE(QFileInfo(manager.GetPackageFolder()).isDir());
        if (*c.data) {
            EXPECT_TRUE(QFileInfo(manager.GetAppData()).isDir());
        }
        // CreateDataStructure makes its subfolders only when a data folder exists; with hasAppData
        // off, appData_ + database must not appear.
        manager.CreateDataStructure({S("database")});
        EXPECT_EQ(QFileInfo::exists(appData_ + S(c.data) + S("database")), c.hasAppData);
    }
}

TEST_F(AppManager, AFolderThatCannotBeMadeStopsInitialisation) {
    // A plain file takes the publisher folder's name, so that folder cannot be created.
    WriteFile(appData_ + S("Brennvale Software"), "a file where a folder belongs");
    FXAppManagerClass manager;
    manager.SetAppIdentifier(S("quillet"));
    manager.SetPublisherName(S("Brennvale Software"));
    EXPECT_THROW(manager.Initialize(), Exception);
    EXPECT_FALSE(manager.Initialized());
    // The failed start leaves the blocking file's contents untouched.
    EXPECT_EQ(Contents(appData_ + S("Brennvale Software")),
              QByteArray("a file where a folder belongs"));
}

TEST_F(AppManager, QuilletStartCreatesTheCatalogueLayoutAndItsSettingsPath) {
    FXAppManagerClass manager;
    FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
    // With no other copy running, Load returns Nothing and the preset data folder gains its full
    // subfolder tree.
    EXPECT_EQ(core.Load({}), FXOtherInstanceAction::Nothing);
    EXPECT_EQ(manager.GetAppData(), DataFolder());
    EXPECT_EQ(manager.GetPackageFolder(), PackageFolder());
    for (const char* sub :
         {"database", "database/libraries", "database/related-groups", "webview/msedge", "temp"})
        EXPECT_TRUE(QFileInfo(DataFolder() + S(sub)).isDir()) << sub;
    EXPECT_EQ(manager.AppVersion(), FXVersion(1, 0, 0, 0));
    EXPECT_EQ(manager.APIName(), S("quillet"));
    // Starting reads the manager's files but writes none of them.
    EXPECT_TRUE(QDir(PackageFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AppManager, EndOfRunStoresItsFilesAndTheNextStartReadsThem) {
    {
        FXAppManagerClass manager;
        FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
        // Load and the update setters take the current time as an argument. The 45000.5 passed to
        // SetUpdateCheckResult is what is later stored as Last update.
        core.Load({}, 45000.25);
        manager.SetUpdateCheckResult(FXVersion(1, 0, 0, 0), true, 45000.5);
        core.SetUpdateCheckInterval(7, 45000.5);
    } // destruction runs the end sequence
    // Sections and keys are written with exactly this capitalisation and order: one file holds the
    // update state and the other the check interval.
    EXPECT_EQ(Contents(PackageFolder() + S("configurations.ini")),
              QByteArray("[Passive]\nLast update=45000.5\nLast installed version=1.0.0.0\n"));
    EXPECT_EQ(Contents(PackageFolder() + S("formappmgr.ini")),
              QByteArray("[Update]\nCheck interval=7\n"));

    FXAppManagerClass manager;
    FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
    // A later start reads both files back: interval 7, last check 45000.5, and the version
    // recorded as installed.
    core.Load({}, 45001.0);
    EXPECT_EQ(core.UpdateCheckInterval(), 7);
    EXPECT_EQ(manager.LastUpdateCheck(), 45000.5);
    // The text form is the stored value shown as a short date in the system locale.
    EXPECT_EQ(manager.LastUpdateCheckText(),
              QLocale::system().toString(QDate(2023, 3, 15), QLocale::ShortFormat));
    EXPECT_EQ(manager.LastInstalledVersion(), FXVersion(1, 0, 0, 0));
}

TEST_F(AppManager, VersionEventsCompareTheLastInstalledVersion) {
    const struct {
        const char* stored; // nullptr: no file
        const char* expected;
        const char* event;
    } cases[] = {
        {nullptr, "1.0.0.0", ""},   {"0.9", "0.9.0.0", "upgraded"},
        {"1.0.0.0", "1.0.0.0", ""}, {"2,0", "2.0.0.0", "downgraded"},
        {"x.y", "1.0.0.0", ""}, // damaged: treated as the running version
        {"", "1.0.0.0", ""},
    };
    // The cases cover no file, older and newer stored versions, the same version, and damaged or
    // empty values. A comma is accepted as a separator, so 2,0 reads as 2.0.0.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        appData_ = test::MakeTempFolder(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        // Written with a lowercase section and key to show that the file is read without regard to
        // case.
        if (c.stored)
            WriteFile(PackageFolder() + S("configurations.ini"),
                      QByteArray("[passive]\nlast installed version=") + c.stored + "\n");
        FXAppManagerClass manager;
        FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
        QString event;
        FXVersion previous;
        core.OnVersionUpgraded = [&](const FXVersion& p, const FXVersion& a) {
            event = S("upgraded");
            previous = p;
            EXPECT_EQ(a, FXVersion(1, 0, 0, 0));
        };
        core.OnVersionDowngraded = [&](const FXVersion& p, const FXVersion&) {
            event = S("downgraded");
            previous = p;
        };
        core.Load({});
        // After Load, LastInstalledVersion still reports the stored version rather than the
        // running one. Missing, damaged and empty values read as the running version and fire no
        // event.
        EXPECT_EQ(manager.LastInstalledVersion().ToString(), S(c.expected));
        EXPECT_EQ(event, S(c.event));
        if (*c.event) {
            EXPECT_EQ(previous.ToString(), S(c.expected));
        }
    }
}

TEST_F(AppManager, AutomaticChecksFollowTheStoredInterval) {
    const struct {
        const char* formFile; // nullptr: none
        double lastUpdate;
        double now;
        bool checks;
    } cases[] = {
        {nullptr, 0, 45000, false}, // Quillet's -1
        {"[Update]\nCheck interval=0\n", 45000, 45000, true},
        {"[Update]\nCheck interval=7\n", 45000, 45006 + 23.0 / 24, false},
        {"[Update]\nCheck interval=7\n", 45000, 45007, true},
        {"[update]\ncheck INTERVAL=1\n", 0, 45000, true},
        {"[Update]\nCheck interval=-3\n", 0, 45000, false},
    };
    // With no form file the preset interval applies and nothing runs. Interval 0 checks at every
    // start. Interval 7 is due only once now reaches the last check + 7, so 45007 checks and 45006
    // + 23/24 does not. Keys match in any case, and a negative interval turns checks off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formFile ? c.formFile : "none");
        appData_ = test::MakeTempFolder(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        if (c.formFile)
            WriteFile(PackageFolder() + S("formappmgr.ini"), c.formFile);
        WriteFile(PackageFolder() + S("configurations.ini"),
                  "[Passive]\nLast update=" + QByteArray::number(c.lastUpdate, 'g', 17) + "\n");
        FXAppManagerClass manager;
        FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
        int checks = 0;
        // Counts automatic checks; user is false because none of them was asked for by the user.
        core.StartUpdateCheck = [&](bool user) {
            EXPECT_FALSE(user);
            ++checks;
        };
        core.Load({}, c.now);
        EXPECT_EQ(checks, c.checks ? 1 : 0);
        core.SetUpdateCheckInterval(0, c.now); // changing it at run time decides again
        // Interval 0 is always due, so the change adds exactly one check in every case.
        EXPECT_EQ(checks, c.checks ? 2 : 1);
    }
}

TEST_F(AppManager, SingleInstanceSwitchNeedsOneHyphenAndThePermission) {
    const struct {
        QStringList arguments;
        bool permit;
        bool locks;
    } cases[] = {
        {{}, true, true},
        {{S("-override-single-instance")}, true, false},
        {{S("x.qdb"), S("-OVERRIDE-Single-Instance")}, true, false},
        {{S("--override-single-instance")}, true, true},
        {{S("/override-single-instance")}, true, true},
        {{S("override-single-instance")}, true, true},
        {{S("-override-single-instance")}, false, true},
    };
    // Only a single leading hyphen counts, matched in any case and in any argument position; --, /
    // and a bare word do not. Emptying the preset's Settings withdraws the permission, so the lock
    // is still wanted.
    for (const auto& c : cases) {
        FXAppManagerOptions options = FXAppManagerOptions::Quillet();
        if (!c.permit)
            options.Settings = {};
        FXAppManagerClass manager;
        const FXAppManagerCore core(manager, options);
        EXPECT_EQ(core.WantsSingleInstanceLock(c.arguments), c.locks)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    // With SingleInstance off, no lock is wanted even without the switch.
    FXAppManagerOptions single = FXAppManagerOptions::Quillet();
    single.SingleInstance = false;
    FXAppManagerClass manager;
    EXPECT_FALSE(FXAppManagerCore(manager, single).WantsSingleInstanceLock({}));
}

TEST_F(AppManager, ASecondCopyThatClosesLeavesTheRunningCopysFilesAlone) {
    const struct {
        FXOtherInstanceAction chosen;
        bool opens;
    } cases[] = {
        {FXOtherInstanceAction::Close, false},
        {FXOtherInstanceAction::KillProcess, false},
        {FXOtherInstanceAction::Nothing, true},
    };
    for (const auto& c : cases) {
        appData_ = test::MakeTempFolder(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        FXAppManagerClass manager;
        bool loadedWindow = false, savedWindow = false;
        {
            // The inner scope ends the core's lifetime, so its end sequence has run before the
            // files are checked.
            FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
            // Makes the single-instance lock fail, as if another copy held it; OnOtherInstance is
            // then asked with Close as the default choice.
            core.AcquireSingleInstance = [] { return false; };
            core.OnOtherInstance = [&](FXOtherInstanceAction& action) {
                EXPECT_EQ(action, FXOtherInstanceAction::Close);
                action = c.chosen;
            };
            core.LoadWindow = [&] { loadedWindow = true; };
            core.SaveWindow = [&] { savedWindow = true; };
            // Close or KillProcess is returned from Load and the copy never opens: no window is
            // loaded or saved, and neither the configuration file nor the database folder is
            // created. Nothing lets the copy start normally.
            EXPECT_EQ(core.Load({}), c.opens ? FXOtherInstanceAction::Nothing : c.chosen);
            EXPECT_EQ(core.Opened(), c.opens);
        }
        EXPECT_EQ(loadedWindow, c.opens);
        EXPECT_EQ(savedWindow, c.opens);
        EXPECT_EQ(QFileInfo::exists(PackageFolder() + S("configurations.ini")), c.opens);
        EXPECT_EQ(QFileInfo::exists(DataFolder() + S("database")), c.opens);
    }
}

TEST_F(AppManager, ErrorsAtTheEndAreIgnored) {
    FXAppManagerClass manager;
    {
        FXAppManagerCore core(manager, FXAppManagerOptions::Quillet());
        core.Load({});
        // Makes the window hook fail during closing.
        core.SaveWindow = [] { throw Exception(S("window gone")); };
        // The package folder turns into a file: nothing can be written any more.
        QDir(PackageFolder()).removeRecursively();
        // chopped(1) drops the trailing slash, so the file takes the package folder's own name.
        WriteFile(PackageFolder().chopped(1), "blocked");
        // ApplicationClose absorbs both failures, and the blocking file keeps its contents.
        EXPECT_NO_THROW(core.ApplicationClose());
    }
    EXPECT_EQ(Contents(PackageFolder().chopped(1)), QByteArray("blocked"));
}

TEST_F(AppManager, WindowPlacementRoundTripsThroughWindowsIni) {
    FXAppManagerClass manager;
    manager.SetAppIdentifier(S("quillet"));
    manager.SetPublisherName(S("Brennvale Software"));
    manager.Initialize();

    FXWindowPlacementData current;
    current.Bounds = QRect(5, 6, 700, 500);
    // With nothing stored, LoadFormData hands back the current placement unchanged.
    EXPECT_EQ(manager.LoadFormData(S("FormMain"), current), current); // nothing stored yet

    FXWindowPlacementData saved;
    saved.State = FXWindowShowState::Maximized;
    saved.Bounds = QRect(-8, 20, 1200, 800);
    saved.Scale = 1.5;
    saved.RestoreData = true;
    manager.SaveFormData(S("FormMain"), saved);
    // Each form gets one section named after it; Maximized is written as State=2 and Restore data
    // as 1.
    EXPECT_EQ(Contents(PackageFolder() + S("windows.ini")),
              QByteArray("[FormMain]\nState=2\nLeft=-8\nTop=20\nWidth=1200\nHeight=800\n"
                         "Scale=1.5\nRestore data=1\n"));
    // Section lookup ignores case, and a form with no section falls back to current.
    EXPECT_EQ(manager.LoadFormData(S("formmain"), current), saved);
    EXPECT_EQ(manager.LoadFormData(S("FormOther"), current), current);

    // Hand-damaged values fall back to something usable.
    WriteFile(PackageFolder() + S("windows.ini"),
              "[FormMain]\nState=9\nLeft=abc\nWidth=-5\nHeight=0\nScale=oops\n");
    // State 9 is out of range and becomes Normal, and Left abc reads as 0. Top is missing, so
    // current's 6 is kept. Width -5 and Height 0 are rejected in favour of current's 700 and 500.
    // Scale oops reads as 0.0, so ScaleStoredRect returns the bounds unscaled, and the missing
    // Restore data reads as false.
    const FXWindowPlacementData damaged = manager.LoadFormData(S("FormMain"), current);
    EXPECT_EQ(damaged.State, FXWindowShowState::Normal);
    EXPECT_EQ(damaged.Bounds, QRect(0, 6, 700, 500));
    EXPECT_EQ(damaged.Scale, 0.0);
    EXPECT_EQ(ScaleStoredRect(damaged, 1.0), damaged.Bounds);
    EXPECT_FALSE(damaged.RestoreData);
}

TEST_F(AppManager, SettingsFileLivesInTheProcessDataFolder) {
    // The process-wide manager: before start-up there is no data folder to open.
    ExpectError([] { TQuilletSettingsManager settings; },
                "Application manager has not been initialized.");
    // Loading through the process-wide instance initialises it, after which the settings file sits
    // directly in the data folder.
    FXAppManagerCore core(FXAppManagerClass::Instance(), FXAppManagerOptions::Quillet());
    core.Load({});
    TQuilletSettingsManager settings;
    EXPECT_EQ(settings.Settings().FilePath(), DataFolder() + S("settings.ini"));
    // Setting the zoom level writes settings.ini straight away, with no separate save call.
    settings.SetZoomLevel(150);
    EXPECT_EQ(Contents(DataFolder() + S("settings.ini")),
              QByteArray("[Last session]\nZoom level=150\n"));
}
