/*
 * Tests button-like controls: a toggle that swaps caption and glyph with its checked state, a
 * plain button with a checked look, a glyph button, a drop-down button whose popup menu takes the
 * theme's menu settings, the menu's opening animation, and a check box. Clicks are sent with
 * QTest, so each widget is shown first.
 */
#include "uikit/FXButton.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXThemeManager.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ControlButton, ToggleFlipsOnEachClickAndShowsItsAlternateCaption) {
    FXButton toggle(QStringLiteral("View linked files"), QStringLiteral("\uE8E5"));
    // With toggling on, each click flips isChecked, and the checked text and glyph replace the
    // normal ones while the button is checked.
    toggle.SetToggle(true);
    toggle.SetCheckedText(QStringLiteral("View metadata"));
    toggle.SetCheckedGlyph(QStringLiteral("\uE8A4"));
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);

    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggle.CurrentText(), QStringLiteral("View metadata"));
    EXPECT_EQ(toggle.CurrentGlyph(), QStringLiteral("\uE8A4"));
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggle.CurrentText(), QStringLiteral("View linked files"));
    EXPECT_EQ(toggled.count(), 2);

    // A plain button with the checked look does not toggle when clicked.
    FXButton search(QString(), QStringLiteral("\uE721"));
    // ShowChecked changes only the look; a click still emits clicked without checking the button.
    search.SetShowChecked(true);
    search.resize(search.sizeHint());
    search.show();
    QSignalSpy clicked(&search, &QAbstractButton::clicked);
    QTest::mouseClick(&search, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(search.isChecked());
    EXPECT_TRUE(search.ShowChecked());

    // A disabled button takes no clicks.
    search.setEnabled(false);
    QTest::mouseClick(&search, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    FXGlyphButton clear(0xE72C);
    EXPECT_EQ(clear.GlyphCode(), 0xE72C);
    EXPECT_TRUE(clear.text().isEmpty());
    // A code of zero leaves the glyph empty.
    clear.SetGlyphCode(0);
    EXPECT_TRUE(clear.Glyph().isEmpty());
}

TEST(ControlButton, DropDownOpensItsMenuWithTheThemesMenuLook) {
    FXThemeManager& theme = ThemeManager();
    // The theme manager is process-wide, so its menu settings are saved here and put back at the
    // end for later tests.
    const FXAnimateSelection savedAnimation = theme.SystemMenuAnimation();
    const bool savedRadius = theme.SystemMenuEnableRadius();
    theme.SetSystemMenuAnimation(FXAnimateSelection::Square);
    theme.SetSystemMenuEnableRadius(false);

    QWidget window;
    window.resize(400, 300);
    auto* button = new FXButton(QStringLiteral("Sort"), QStringLiteral("\uE8CB"), &window);
    button->setGeometry(10, 10, 150, 36);
    auto* menu = new FXPopupMenu(button);
    button->SetDropDownMenu(menu);
    button->SetToggle(true);
    window.show();

    // Handlers rebuild the menu just before it opens.
    int builds = 0;
    // The menu is cleared and rebuilt on each opening, so after one click it holds exactly three
    // actions: the radio item, the separator and the Name item.
    QObject::connect(button, &FXButton::DropDownOpening, button, [&] {
        ++builds;
        menu->clear();
        menu->AddRadioItem(QStringLiteral("None"), true);
        menu->addSeparator();
        menu->AddItem(QStringLiteral("Name"), QStringLiteral("\uE8A4"));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 3);
    // The glyph given to AddItem is kept with the action and is also turned into its icon.
    EXPECT_EQ(FXPopupMenu::ItemGlyph(menu->actions().at(2)), QStringLiteral("\uE8A4"));
    EXPECT_FALSE(menu->actions().at(2)->icon().isNull());
    // The menu took the theme's animation and radius set above.
    EXPECT_EQ(menu->AnimationType(), FXAnimateSelection::Square);
    EXPECT_FALSE(menu->EnableRadius());
    // Even with SetToggle(true), a button that owns a drop-down menu stays unchecked.
    EXPECT_FALSE(button->isChecked()) << "a drop-down button does not toggle";
    EXPECT_GE(menu->width(), button->width());
    // Below the button's lower edge.
    EXPECT_GE(menu->y(), button->mapToGlobal(QPoint(0, button->height())).y());
    menu->close();

    theme.SetSystemMenuAnimation(savedAnimation);
    theme.SetSystemMenuEnableRadius(savedRadius);
}

TEST(ControlButton, MenuAnimationEndsFullyShownAndSubmenusShareTheLook) {
    FXPopupMenu menu;
    menu.SetFlatMenu(true);
    // The submenu copies the parent's flat setting.
    FXPopupMenu* web = menu.AddSubMenu(QStringLiteral("The Web"), QStringLiteral("\uEC27"));
    web->AddItem(QStringLiteral("Search online"), QStringLiteral("\uF6FA"));
    EXPECT_TRUE(web->FlatMenu());
    menu.setProperty("AnimationType", int(FXAnimateSelection::Linear));
    // 99 is not a FXAnimateSelection value, so the property keeps Linear.
    menu.setProperty("AnimationType", 99); // out of range: ignored
    EXPECT_EQ(menu.AnimationType(), FXAnimateSelection::Linear);

    menu.popup(QPoint(50, 50));
    EXPECT_TRUE(menu.Animating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.Animating(); }, 2000));
    // An empty mask means no clipping is left once the opening animation ends.
    EXPECT_TRUE(menu.mask().isEmpty()) << "the whole menu is visible once opened";
    menu.close();
}

TEST(ControlCheckBox, ClickAnywhereFlipsTheState) {
    FXCheckBox box(QStringLiteral("Landscape"));
    box.resize(box.sizeHint());
    box.show();
    // The click lands three pixels from the widget's right edge and still checks the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    EXPECT_TRUE(box.isChecked());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
}

} // namespace
} // namespace quillet
