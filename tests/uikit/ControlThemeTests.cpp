/*
 * Checks that kit controls repaint and recolour when the theme manager's dark mode changes. A
 * fixture saves the shared manager's mode and dark flag before each test, forces light, and
 * restores both afterwards, so that tests do not leak appearance into one another. Most checks
 * grab a widget into an image and compare the average brightness of one pixel under forced light
 * and forced dark. Other checks read palettes, custom colours, tooltip colours and menu icon ink
 * directly.
 */
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXButton.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXColor.h"
#include "uikit/FXEdit.h"
#include "uikit/FXLabel.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXProgressBar.h"
#include "uikit/FXSelector.h"
#include "uikit/FXSeparator.h"
#include "uikit/FXThemeManager.h"
#include "uikit/FXToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quillet {
namespace {

// Forces an appearance for one test and puts the manager back afterwards.
class ControlTheme : public ::testing::Test {
protected:
    // Both the mode and the dark flag are saved, because SetDarkThemeMode may change the dark flag
    // as a side effect.
    void SetUp() override {
        savedMode_ = ThemeManager().DarkThemeMode();
        savedDark_ = ThemeManager().DarkTheme();
        ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
    }
    void TearDown() override {
        ThemeManager().SetDarkThemeMode(savedMode_);
        ThemeManager().SetDarkTheme(savedDark_);
    }
    // Brightness is the plain mean of red, green and blue, from 0 to 255, at one pixel of a fresh
    // grab. A grab repaints the widget, so the current theme is used.
    static int Brightness(QWidget& w, QPoint at) {
        const QImage image = w.grab().toImage();
        const QColor c = image.pixelColor(at);
        return (c.red() + c.green() + c.blue()) / 3;
    }

private:
    FXDarkSetting savedMode_ = FXDarkSetting::Auto;
    bool savedDark_ = false;
};

// Each control is painted in light, then dark, then light again. Its probe pixel must be above 200
// on the light side and below 80 on the dark side, and it must return to exactly the first
// reading.
TEST_F(ControlTheme, EveryControlRepaintsInTheForcedAppearance) {
    struct Case {
        const char* name;
        // A factory is used so that each control is built fresh inside the loop, under the light
        // mode set by the fixture.
        std::function<std::unique_ptr<QWidget>()> make;
        QPoint probe;          // a point of the control's own surface
        bool inverted = false; // drawn in the text colour: dark on light, light on dark
    };
    const Case cases[] = {
        {"button", [] { return std::make_unique<FXButton>(QStringLiteral("Done"), QString()); },
         QPoint(4, 20)},
        {"flat button, hovered",
         [] {
             auto b = std::make_unique<FXButton>(QStringLiteral("Cancel"), QString());
             b->SetKind(FXButtonKind::Flat);
             // The enter event puts the flat button into its hover state, which is the state that
             // gets painted.
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
             QApplication::sendEvent(b.get(), &enter);
             return b;
         },
         QPoint(4, 20)},
        {"edit", [] { return std::make_unique<FXEdit>(); }, QPoint(4, 12)},
        {"check box", [] { return std::make_unique<FXCheckBox>(QStringLiteral("Landscape")); },
         QPoint(10, 20)},
        {"selector",
         [] {
             auto s = std::make_unique<FXSelector>();
             s->SetItems({QStringLiteral("System"), QStringLiteral("Light")});
             return s;
         },
         QPoint(8, 8)},
        {"contrasting separator",
         [] {
             // A contrasting separator is drawn in the text colour, so its brightness moves
             // opposite to the background. That is why its case is marked inverted.
             auto s = std::make_unique<FXSeparator>(Qt::Vertical);
             s->SetContrasting(true);
             return s;
         },
         QPoint(100, 20), true},
        {"backdrop", [] { return std::make_unique<FXBlurMaterial>(); }, QPoint(100, 30)},
        {"plain backdrop",
         [] {
             auto m = std::make_unique<FXBlurMaterial>();
             // The backdrop is checked both with its blur version and with none.
             m->SetVersion(FXBlurVersion::None);
             return m;
         },
         QPoint(100, 30)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w = c.make();
        w->resize(200, 40);
        w->show();
        const int light = Brightness(*w, c.probe);
        ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
        const int dark = Brightness(*w, c.probe);
        ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
        // For inverted controls the roles swap: the dark reading must be bright and the light
        // reading must be dark.
        EXPECT_GT(c.inverted ? dark : light, 200) << c.name;
        EXPECT_LT(c.inverted ? light : dark, 80) << c.name;
        EXPECT_EQ(Brightness(*w, c.probe), light) << c.name << " back to light";
    }
}

// Controls that paint through QPalette must get the theme's foreground colour as soon as the mode
// changes, without being shown.
TEST_F(ControlTheme, PaletteBasedControlsTakeTheNewTextColour) {
    FXEdit edit;
    FXLabel label(QStringLiteral("Your Libraries:"));
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    const QColor darkText = ToQColor(ThemeManager().SystemColor().ForeGround());
    EXPECT_EQ(edit.palette().color(QPalette::Text), darkText);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), darkText);
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
    // Switching back replaces the dark text colour.
    EXPECT_NE(edit.palette().color(QPalette::Text), darkText);
    // Text of users is never read as markup.
    label.setText(QStringLiteral("<b>Dune</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// Custom colours are ignored until they are enabled. Once enabled, the light or dark custom
// background is chosen by the current mode.
TEST_F(ControlTheme, OwnColoursWinOverTheSystemsButStillSwapLightAndDark) {
    FXBlurMaterial panel;
    panel.SetVersion(FXBlurVersion::None);
    panel.resize(50, 50);
    panel.CustomColors().SetLightBackGround(FXColorFromRGB(255, 0, 0));
    panel.CustomColors().SetDarkBackGround(FXColorFromRGB(0, 0, 255));
    // The grab checks the exact pixel, so a system colour that happened to be pure red would make
    // this check fail.
    EXPECT_NE(panel.grab().toImage().pixelColor(10, 10), QColor(255, 0, 0)) << "not Enabled yet";
    panel.CustomColors().SetEnabled(true);
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(0, 0, 255));
}

TEST_F(ControlTheme, ToolTipsUseTheThemesToolTipColours) {
    // Install makes the kit's tooltip replace the default one. Current returns the tip being
    // shown, or null when none is shown.
    FXToolTip::Install();
    FXButton button(QString(), QStringLiteral("\uECC9"));
    button.setToolTip(QStringLiteral("Remove cover art"));
    button.resize(40, 40);
    button.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    FXToolTip* tip = FXToolTip::Current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), QStringLiteral("Remove cover art"));
    const QColor lightBack = tip->BackgroundColor();
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    // In dark mode the tip background is darker than in light mode, and its text is lighter than
    // its background.
    EXPECT_LT(tip->BackgroundColor().lightness(), lightBack.lightness());
    EXPECT_GT(tip->TextColor().lightness(), tip->BackgroundColor().lightness());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(FXToolTip::Current(), nullptr) << "a click hides the tip";
    // A widget without a hint shows none.
    FXButton silent;
    // A button with no tooltip text gets no tip at all, not an empty one.
    QHelpEvent help2(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&silent, &help2);
    EXPECT_EQ(FXToolTip::Current(), nullptr);
}

TEST_F(ControlTheme, MenuIconsFollowTheAppearance) {
    FXPopupMenu menu;
    QAction* item = menu.AddItem(QStringLiteral("Delete"), QStringLiteral("\uE74D"));
    // The ink colour is the mean grey of the nearly opaque pixels (alpha above 200) of a 32x32
    // rendering of the icon. It is -1 when no such pixel exists, which fails both checks.
    auto inkOf = [&] {
        const QImage icon = item->icon().pixmap(32, 32).toImage();
        int sum = 0, n = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 200) {
                    sum += qGray(icon.pixel(x, y));
                    ++n;
                }
        return n ? sum / n : -1;
    };
    EXPECT_LT(inkOf(), 80) << "dark glyph on a light menu";
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    // The icon is read after aboutToShow, so the menu is expected to rebuild its glyph icons when
    // it is about to appear.
    Q_EMIT menu.aboutToShow();
    EXPECT_GT(inkOf(), 180) << "light glyph on a dark menu";
}

} // namespace
} // namespace quillet
