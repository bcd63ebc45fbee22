/*
 * Drives the settings window, with the stored settings read back from the settings file. The tests
 * check that opening only displays what is stored and that the theme selector applies and saves
 * its choice at once. They also check that each checkbox click saves and shows a restart message,
 * and that the default-sort menu saves, clears and keeps unknown values. Fresh
 * TQuilletSettingsManager instances and SettingsText read the file itself, so what they see proves
 * a write.
 */
#include "SettingsTestSupport.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXSelector.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillet;
using namespace quillet::test;

namespace {

using SettingsWindowTest = SettingsFixture;

} // namespace

TEST_F(SettingsWindowTest, OpeningShowsTheStoredSettingsWithoutAskingOrWriting) {
    settings->SetSmoothScrolling(true);
    settings->SetTranslucentEffects(false);
    settings->SetDefaultSort(QStringLiteral("Rating"));
    // ForceLight must show as selector index 1 in the System, Light, Dark order checked below.
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
    const QString before = SettingsText();

    FXModalScript script;
    const auto window = Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(window->ThemeSelector()->SelectedItem(), 1);
    EXPECT_EQ(window->ThemeSelector()->Items(), (QStringList{"System", "Light", "Dark"}));
    EXPECT_FALSE(window->TranslucencyBox()->isChecked());
    EXPECT_TRUE(window->SmoothScrollingBox()->isChecked());
    EXPECT_TRUE(window->ScrollArea()->ScrollAnimation());
    EXPECT_EQ(window->SortButton()->text(), QStringLiteral("Rating"));
    ShowLaidOut(*window);
    EXPECT_EQ(script.Shown(), 0) << "opening never says a restart is needed";
    // Comparing the file text proves that opening wrote nothing.
    EXPECT_EQ(SettingsText(), before);
}

TEST_F(SettingsWindowTest, ThemeChoiceAppliesAtOnceAndIsStored) {
    const auto window = Window();
    ShowLaidOut(*window);
    FXSelector* selector = window->ThemeSelector();
    // Index 2 is Dark. It must take effect on the theme manager and in the file without any
    // message.
    QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier,
                      selector->ItemRect(2).center().toPoint());
    EXPECT_TRUE(ThemeManager().DarkTheme());
    EXPECT_EQ(ThemeManager().DarkThemeMode(), FXDarkSetting::ForceDark);
    EXPECT_EQ(TQuilletSettingsManager(settingsFile).Theme(), FXDarkSetting::ForceDark);
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Theme=2")));

    QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier,
                      selector->ItemRect(0).center().toPoint());
    EXPECT_EQ(ThemeManager().DarkThemeMode(), FXDarkSetting::Auto);
    // The system's light look returns with the next poll.
    EXPECT_TRUE(QTest::qWaitFor([] { return !ThemeManager().DarkTheme(); }, 2000));
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Theme=0")));
}

TEST_F(SettingsWindowTest, EachCheckBoxClickIsStoredAndSaysARestartIsNeeded) {
    const auto window = Window();
    ShowLaidOut(*window);
    FXModalScript script;
    // Three scripted OK presses, one for each click's restart message, so Shown counts messages
    // one by one.
    for (int i = 0; i < 3; ++i)
        script.Then(PressFirst());
    QTest::mouseClick(window->TranslucencyBox(), Qt::LeftButton);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_FALSE(TQuilletSettingsManager(settingsFile).TranslucentEffects());
    EXPECT_TRUE(window->LastMessage().startsWith(QStringLiteral("Restart required\n")));
    QTest::mouseClick(window->SmoothScrollingBox(), Qt::LeftButton);
    EXPECT_EQ(script.Shown(), 2);
    // The second click turns smooth scrolling on and the third turns it back off. Each state is
    // read back from the file.
    EXPECT_TRUE(TQuilletSettingsManager(settingsFile).SmoothScrolling());
    QTest::mouseClick(window->SmoothScrollingBox(), Qt::LeftButton);
    EXPECT_EQ(script.Shown(), 3);
    EXPECT_FALSE(TQuilletSettingsManager(settingsFile).SmoothScrolling());
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Translucent effects=0")));
}

TEST_F(SettingsWindowTest, DefaultSortIsChosenClearedAndUnknownValuesStay) {
    // A value edited by hand that is no built-in name.
    settings->Settings().Write(QStringLiteral("Default sort"), QStringLiteral("Filtering"),
                               QStringLiteral("Studio"));
    const auto window = Window();
    // "Studio" is no menu item, so the button shows "Do not sort". Showing the window leaves the
    // stored value as it is.
    EXPECT_EQ(window->SortButton()->text(), QStringLiteral("Do not sort"));
    ShowLaidOut(*window);
    EXPECT_EQ(TQuilletSettingsManager(settingsFile).DefaultSort(), QStringLiteral("Studio"));

    const QList<QAction*> items = window->SortMenu()->actions();
    ASSERT_EQ(items.size(), DefaultMediaProperties.size());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->text(), DefaultMediaProperties[i]);
    items[2]->trigger(); // "Year"
    EXPECT_EQ(window->SortButton()->text(), QStringLiteral("Year"));
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(TQuilletSettingsManager(settingsFile).DefaultSort(), QStringLiteral("Year"));

    // Clearing unchecks the item and stores an empty value. The key stays in the file as "Default
    // sort=".
    window->SortClearButton()->click();
    EXPECT_EQ(window->SortButton()->text(), QStringLiteral("Do not sort"));
    EXPECT_FALSE(items[2]->isChecked());
    EXPECT_TRUE(TQuilletSettingsManager(settingsFile).DefaultSort().isEmpty());
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Default sort=")));
}
