/*
 * Tests FXAppManager, the component a main window carries to manage the run, against a fresh
 * roaming folder. The fixture points APPDATA at a temp folder before creating the
 * FXAppManagerClass that each component is built with, and restores the old value afterwards. The
 * tests cover which owners are refused and with what message, and how loading creates the data
 * folders. They also check that loading reports the version change from the stored last-installed
 * version, and which name is used for a window.
 */
#include "common/Exception.h"
#include "quillet/shell/SettingsManager.h"
#include "quillet/shellui/FXAppManager.h"
#include "support/TestEnvironment.h"
#include "uikit/FXForm.h"
#include "uikit/FXModalScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace quillet;

namespace {

class AppManagerComponent : public ::testing::Test {
protected:
    // The old APPDATA value is kept so TearDown can put it back after the temp folder replaces it.
    void SetUp() override {
        savedAppData_ = qgetenv("APPDATA");
        appData_ = test::MakeTempFolder(QStringLiteral("component"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        manager_ = std::make_unique<FXAppManagerClass>();
    }
    void TearDown() override { qputenv("APPDATA", savedAppData_); }

    // The preset options with single-instance locking switched off.
    static FXAppManagerOptions Options() {
        FXAppManagerOptions options = FXAppManagerOptions::Quillet();
        options.SingleInstance = false;
        return options;
    }

    QByteArray savedAppData_;
    QString appData_;
    std::unique_ptr<FXAppManagerClass> manager_;
};

TEST_F(AppManagerComponent, RefusesAnOwnerThatIsNoWindowAndASecondManager) {
    FXForm window;
    QWidget child(&window);
    auto first = std::make_unique<FXForm>();
    // Allocated with new and not deleted here; the test expects it to go away with its owner form.
    new FXAppManager(first.get(), Options(), *manager_);
    ASSERT_NE(FXAppManager::Current(), nullptr);

    struct Case {
        const char* name;
        QWidget* owner;
        QString message;
    };
    const QString notAForm =
        QStringLiteral("The Application manager must have the form as a Form.");
    const Case cases[] = {
        {"no owner", nullptr, notAForm},
        {"a control inside a window", &child, notAForm},
        {"a second manager", &window,
         QStringLiteral("Hey! The Application may only have one App Manager.\r\rPlease place It on "
                        "the main form.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refused owner must show exactly one modal window, which the script closes so the
        // test does not block.
        FXModalScript script;
        script.Then([](FXCustomForm& w) { w.close(); });
        try {
            new FXAppManager(c.owner, Options(), *manager_);
            ADD_FAILURE() << "created";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(script.Shown(), 1);
    }
    // Refused constructions leave no trace: only the first owner is listed.
    EXPECT_EQ(FXAppManager::PrimaryDisplayForms(), QList<QWidget*>{first.get()});

    // The first one's window goes and takes the manager with it; a new one may come.
    first.reset();
    EXPECT_EQ(FXAppManager::Current(), nullptr);
    EXPECT_TRUE(FXAppManager::PrimaryDisplayForms().isEmpty());
    new FXAppManager(&window, Options(), *manager_);
    EXPECT_EQ(FXAppManager::Current()->Owner(), &window);
}

TEST_F(AppManagerComponent, LoadingPreparesTheFoldersAndReportsTheVersionChange) {
    const QString package = appData_ + QStringLiteral("Brennvale Software/Packages/quillet/");
    QDir().mkpath(package);
    // Stores an older last-installed version before loading, so that Load sees an upgrade from
    // 0.9.2.0.
    TSettingsManager(package + QStringLiteral("configurations.ini"))
        .Write<QString>(QStringLiteral("Last installed version"), QStringLiteral("Passive"),
                        QStringLiteral("0.9.2.0"));

    FXForm window;
    auto* component = new FXAppManager(&window, Options(), *manager_);
    QList<std::pair<QString, QString>> upgrades;
    int downgrades = 0;
    int loaded = 0;
    component->OnVersionUpgraded = [&](const FXVersion& previous, const FXVersion& active) {
        upgrades.append({previous.ToString(), active.ToString()});
    };
    component->OnVersionDowngraded = [&](const FXVersion&, const FXVersion&) { ++downgrades; };
    component->OnApplicationLoaded = [&] { ++loaded; };
    // Load with no arguments must let the run go on.
    ASSERT_EQ(component->Load({}), FXOtherInstanceAction::Nothing);

    const QString data = appData_ + QStringLiteral("Brennvale Software/Quillet/");
    EXPECT_EQ(component->GetAppData(), data);
    // Load must have created each of these folders under the data path.
    for (const char* folder :
         {"database", "database/libraries", "database/related-groups", "webview/msedge", "temp"})
        EXPECT_TRUE(QFileInfo(data + QString::fromLatin1(folder)).isDir()) << folder;
    EXPECT_EQ(upgrades, (QList<std::pair<QString, QString>>{
                            {QStringLiteral("0.9.2.0"), QStringLiteral("1.0.0.0")}}));
    EXPECT_EQ(downgrades, 0);
    EXPECT_EQ(loaded, 1);

    // The end of the run records the running version.
    window.close();
    EXPECT_EQ(TSettingsManager(package + QStringLiteral("configurations.ini"))
                  .Read<QString>(QStringLiteral("Last installed version"),
                                 QStringLiteral("Passive"), QString()),
              QStringLiteral("1.0.0.0"));
}

TEST(AppManagerWindowName, SectionIsTheWindowsComponentName) {
    FXForm named;
    named.setObjectName(QStringLiteral("FormMain"));
    EXPECT_EQ(FXAppManager::WindowName(named), QStringLiteral("FormMain"));
    FXForm unnamed;
    // Without an object name, the class name is used.
    EXPECT_EQ(FXAppManager::WindowName(unnamed), QStringLiteral("FXForm"));
}

} // namespace
