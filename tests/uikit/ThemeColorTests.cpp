/*
 * Pins the theme kit's colour arithmetic and the theme manager's rules to exact values. It covers
 * channel shifts, brightness and blends, and how registry and portal readings become a dark flag
 * or an accent. It also covers the manager's accent, mode and update-rate rules, and how colour
 * sets resolve and notify their owners. Most managers here are built over a FXFixedThemeSource, so
 * the test fixes the system input. PluralSetAnswersByTheCurrentAppearance uses the shared
 * ThemeManager() instead and restores its mode afterwards.
 */
#include "uikit/FXColorSets.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// Splits 0xRRGGBB into three channels for FXColorFromRGB, so expectations can be written in hex
// order; for 0x0063B1, red is 0x00, green 0x63 and blue 0xB1.
constexpr FXColor Rgb(quint32 hex) {
    return FXColorFromRGB(int(hex >> 16) & 0xFF, int(hex >> 8) & 0xFF, int(hex) & 0xFF);
}

TEST(ThemeColorHelpers, ShiftBrightnessBlend) {
    struct ShiftCase {
        quint32 from;
        int amount;
        quint32 expected;
    };
    // ShiftColor adds the amount to every channel and clamps the result to 0..255. For 0x0063B1 +
    // 50: 0x00+50=0x32, 0x63+50=0x95, 0xB1+50=0xE3. For 0xF0 + 25 = 265, the channel clamps to
    // 0xFF, and 0x10 - 30 clamps to 0.
    for (const auto& c : {ShiftCase{0x0063B1, 50, 0x3295E3}, ShiftCase{0xF0F0F0, 25, 0xFFFFFF},
                          ShiftCase{0xF0F0F0, -25, 0xD7D7D7}, ShiftCase{0x101010, -30, 0x000000},
                          ShiftCase{0x0078D7, 50, 0x32AAFF}}) {
        EXPECT_EQ(ShiftColor(Rgb(c.from), c.amount), Rgb(c.expected)) << std::hex << c.from;
    }
    // Brightness is the truncated mean of the channels: (1 + 2 + 3) / 3 = 2, and three channels of
    // 100 give 100.
    EXPECT_EQ(GetColorBrightness(Rgb(0x010203)), 2);
    EXPECT_EQ(GetColorBrightness(Rgb(0xFF0000)), 85); // 255/3
    EXPECT_EQ(GetColorBrightness(Rgb(0x646464)), 100);

    // The weight runs 0..255 from the first colour to the second: 0 + 128 * 255 / 255 = 128 = 0x80
    // per channel, and weights 0 and 255 return the first and second input unchanged.
    EXPECT_EQ(BlendColors(Rgb(0x000000), Rgb(0xFFFFFF), 128), Rgb(0x808080));
    EXPECT_EQ(BlendColors(Rgb(0xFF0000), Rgb(0x00FF00), 255), Rgb(0x00FF00));
    EXPECT_EQ(BlendColors(Rgb(0xFF0000), Rgb(0x00FF00), 0), Rgb(0xFF0000));
    // Truncation toward zero on a falling channel: 200 + 1*(0-200)/255 = 200 - 0.78 -> 200.
    EXPECT_EQ(BlendColors(Rgb(0xC80000), Rgb(0x000000), 1), Rgb(0xC80000));
    // Layout numbers keep their meaning: 13924352 is #0078D4.
    EXPECT_EQ(ToQColor(FXDefaultAccent), QColor(0x00, 0x78, 0xD4));
    EXPECT_EQ(FromQColor(QColor(0x00, 0x78, 0xD4)), FXDefaultAccent);
}

// clBtnFace is read from the application palette's Button colour when used, not fixed, so a +16
// shift gives 0x10+16, 0x20+16, 0x30+16. The saved palette is put back so later tests see the
// usual colours.
TEST(ThemeColorHelpers, SystemColourNameUsesItsCurrentValue) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(palette);
    EXPECT_EQ(ShiftColor(clBtnFace, 16), Rgb(0x203040));
    EXPECT_EQ(GetColorBrightness(clBtnFace), (0x10 + 0x20 + 0x30) / 3);
    QApplication::setPalette(saved);
}

// A stored 0 means dark and a missing value falls back to light; 2 also counts as dark, so among
// these cases only 1 gives light.
TEST(ThemeDecisionRules, RegistryAppsUseLightTheme) {
    EXPECT_TRUE(RegistryDarkFromAppsUseLightTheme(0));
    EXPECT_FALSE(RegistryDarkFromAppsUseLightTheme(1));
    EXPECT_FALSE(RegistryDarkFromAppsUseLightTheme(std::nullopt));
    EXPECT_TRUE(RegistryDarkFromAppsUseLightTheme(2));
}

TEST(ThemeDecisionRules, RegistryAccentDropsTheAlphaByte) {
    // The stored value holds red in its low byte, then green, then blue, under a top alpha byte:
    // 0xFFB16300 yields red 0x00, green 0x63, blue 0xB1.
    EXPECT_EQ(RegistryAccentFromValue(0xFFB16300u), Rgb(0x0063B1));
    // Any alpha, not only FF, must go: a set top byte would make a system colour name.
    EXPECT_EQ(RegistryAccentFromValue(0x80B16300u), Rgb(0x0063B1));
    EXPECT_EQ(RegistryAccentFromValue(std::nullopt), std::nullopt);

    // With automatic accent, the manager's accent is the system accent lightened by 50 (0x0063B1
    // to 0x3295E3, as above), while GetSystemAccentColor(false) returns the raw system value.
    FXThemeManager tm(
        std::make_unique<FXFixedThemeSource>(false, RegistryAccentFromValue(0xFFB16300u)));
    EXPECT_TRUE(tm.AutoAccentColor());
    EXPECT_EQ(tm.AccentColor(), Rgb(0x3295E3));
    EXPECT_EQ(tm.GetSystemAccentColor(false), Rgb(0x0063B1));

    // Without a system accent, the fallback 0x0078D7 is used, and the +50 shift clamps blue: 0xD7
    // + 50 = 265 becomes 0xFF.
    FXThemeManager none(std::make_unique<FXFixedThemeSource>(false, std::nullopt));
    EXPECT_EQ(none.GetSystemAccentColor(false), Rgb(0x0078D7));
    EXPECT_EQ(none.AccentColor(), Rgb(0x32AAFF));
}

TEST(ThemeDecisionRules, PortalColorSchemeAndAccent) {
    // Of these, only the unsigned value 1 reads as dark; 0, 2, an empty variant and a string all
    // read as light.
    EXPECT_FALSE(PortalDarkFromColorScheme(QVariant(0u)));
    EXPECT_TRUE(PortalDarkFromColorScheme(QVariant(1u)));
    EXPECT_FALSE(PortalDarkFromColorScheme(QVariant(2u)));
    EXPECT_FALSE(PortalDarkFromColorScheme(QVariant()));
    EXPECT_FALSE(PortalDarkFromColorScheme(QVariant(QStringLiteral("dark"))));

    // Channels are scaled by 255 and rounded: 0.388 * 255 = 98.94 gives 0x63, and 0.694 * 255 =
    // 176.97 gives 0xB1.
    EXPECT_EQ(PortalAccentFromRgb(0.0, 0.388, 0.694), Rgb(0x0063B1));
    EXPECT_EQ(PortalAccentFromRgb(1.0, 1.0, 1.0), Rgb(0xFFFFFF));
    // The portal marks "no accent" with values outside 0..1.
    EXPECT_EQ(PortalAccentFromRgb(-1.0, 0.5, 0.5), std::nullopt);
    EXPECT_EQ(PortalAccentFromRgb(0.5, 2.0, 0.5), std::nullopt);
    // NaN in any channel also yields no accent.
    EXPECT_EQ(PortalAccentFromRgb(std::nan(""), 0.5, 0.5), std::nullopt);
}

TEST(ThemeDecisionRules, PortalWithoutSessionBusFallsBackToLight) {
    // This machine has no session bus; the source must still answer.
    FXPortalThemeSource source;
    // Where a portal does answer, the results would depend on the desktop, so only the no-portal
    // defaults are checked: light and no accent.
    if (source.Connected())
        GTEST_SKIP() << "a desktop portal answers here";
    EXPECT_FALSE(source.IsSystemDarkTheme());
    EXPECT_EQ(source.SystemAccentColor(), std::nullopt);
}

TEST(ThemeManagerColors, AccentStatesAndSystemColours) {
    // An explicit SetAccentColor turns automatic accent off. The interaction states derive from
    // it, +25 for hover and -25 for press, so 0xF0 gives 0xFF (clamped) and 0xD7.
    FXThemeManager tm(std::make_unique<FXFixedThemeSource>(false, std::nullopt));
    tm.SetAccentColor(Rgb(0xF0F0F0));
    EXPECT_FALSE(tm.AutoAccentColor());
    EXPECT_EQ(tm.AccentColor(), Rgb(0xF0F0F0));
    const auto& states = tm.SystemAccentInteractStates();
    EXPECT_EQ(states.GetColor(FXControlState::None), Rgb(0xF0F0F0));
    EXPECT_EQ(states.GetColor(FXControlState::Hover), Rgb(0xFFFFFF));
    EXPECT_EQ(states.GetColor(FXControlState::Press), Rgb(0xD7D7D7));
    // All three system colour groups carry the same accent.
    EXPECT_EQ(tm.SystemColor().Accent(), Rgb(0xF0F0F0));
    EXPECT_EQ(tm.SystemColorSet().Accent(), Rgb(0xF0F0F0));
    EXPECT_EQ(tm.SystemGrayControl().Accent(), Rgb(0xF0F0F0));
    EXPECT_EQ(tm.SystemColor().BackGround(), 15987699u);
    EXPECT_EQ(tm.SystemColor().BackGroundInterior(), 16514043u);

    // Switching appearance swaps the background, foreground and interior to their dark values.
    tm.SetDarkTheme(true);
    EXPECT_EQ(tm.SystemColor().BackGround(), 2105376u);
    EXPECT_EQ(tm.SystemColor().ForeGround(), 16777215u);
    EXPECT_EQ(tm.SystemColor().BackGroundInterior(), 2829099u);
    EXPECT_EQ(tm.AccentColor(), Rgb(0xF0F0F0)) << "a set accent survives updates";

    // Turning automatic accent back on drops the set colour; with no system accent, this is the
    // fallback 0x0078D7 shifted to 0x32AAFF.
    tm.SetAutoAccentColor(true);
    EXPECT_EQ(tm.AccentColor(), Rgb(0x32AAFF));
}

// On a light background with dark text, the hover background moves by F2 (+15) and the pressed
// background by -30. Foregrounds move by F2 on hover and by F when inactive or pressed.
TEST(ThemeManagerColors, TitleBarShifts) {
    // Light window: dark text, light background.
    const FXTitleBarColors light = TitleBarColorsFor(15987699 /*#F3F3F3*/, 1776410 /*#1A1B1B*/);
    EXPECT_EQ(light.Background, 15987699u);
    EXPECT_EQ(light.ButtonInactiveBackground, 15987699u);
    EXPECT_EQ(light.ButtonHoverBackground, ShiftColor(15987699, 15)); // F = +30, F2 = 15
    EXPECT_EQ(light.ButtonPressedBackground, ShiftColor(15987699, -30));
    EXPECT_EQ(light.ButtonHoverForeground, ShiftColor(1776410, 15));
    EXPECT_EQ(light.InactiveForeground, ShiftColor(1776410, 30));
    EXPECT_EQ(light.ButtonPressedForeground, ShiftColor(1776410, 30));
    EXPECT_EQ(light.Foreground, 1776410u);

    // Dark window: white text gives F = -30 and F2 = -15; the dark background gives B = +30.
    const FXTitleBarColors dark = TitleBarColorsFor(2105376, 16777215);
    // With the dark background, the hover background moves -15 and the pressed one +30, landing 45
    // apart. White text drops to 0xF0 on hover and 0xE1 when inactive.
    EXPECT_EQ(dark.ButtonHoverBackground, Rgb(0x111111));
    EXPECT_EQ(dark.ButtonPressedBackground, Rgb(0x3E3E3E));
    EXPECT_EQ(dark.ButtonHoverForeground, Rgb(0xF0F0F0));
    EXPECT_EQ(dark.ButtonInactiveForeground, Rgb(0xE1E1E1));
}

TEST(ThemeManagerModes, ForceDarkThenAutoFollowsTheMonitor) {
    // The raw pointer is kept after ownership passes to the manager so the test can change the
    // fixed source later; it stays valid while tm lives.
    auto* source = new FXFixedThemeSource(false);
    FXThemeManager tm{std::unique_ptr<FXSystemThemeSource>(source)};
    QSignalSpy updates(&tm, &FXThemeManager::SettingsUpdated);
    ASSERT_FALSE(tm.DarkTheme());

    // A forced mode applies at once and emits exactly one SettingsUpdated.
    tm.SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_TRUE(tm.DarkTheme()) << "dark at once";
    EXPECT_EQ(updates.count(), 1);

    // Auto does not reread the source here; the manager's monitor picks the light system value up
    // later, so the flip is awaited for up to two seconds.
    tm.SetDarkThemeMode(FXDarkSetting::Auto);
    EXPECT_TRUE(tm.DarkTheme()) << "kept until the monitor reads the system";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tm.DarkTheme(); }, 2000));

    // While forced, the monitor leaves the appearance alone.
    tm.SetDarkThemeMode(FXDarkSetting::ForceLight);
    // The source now reports dark, but under ForceLight the 250 ms wait leaves the appearance
    // light; returning to Auto lets the monitor pick dark up.
    source->SetDark(true);
    QTest::qWait(250);
    EXPECT_FALSE(tm.DarkTheme());
    tm.SetDarkThemeMode(FXDarkSetting::Auto);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tm.DarkTheme(); }, 2000));

    // Writing the same appearance again is no update.
    const auto before = updates.count();
    // The manager is already dark here.
    tm.SetDarkTheme(true);
    EXPECT_EQ(updates.count(), before);
}

// MeasuredUpdateSettings emits only once a second has passed since the last update. The fresh
// manager's last update is recent, so the first two calls emit nothing. Moving it one second back
// lets one call through, which stamps the time again, so the next call is held back.
TEST(ThemeManagerModes, MeasuredUpdateAtMostOncePerSecond) {
    FXThemeManager tm(std::make_unique<FXFixedThemeSource>());
    QSignalSpy updates(&tm, &FXThemeManager::SettingsUpdated);
    tm.MeasuredUpdateSettings();
    tm.MeasuredUpdateSettings();
    EXPECT_EQ(updates.count(), 0);
    tm.SetLastUpdate(QDateTime::currentDateTimeUtc().addSecs(-1));
    tm.MeasuredUpdateSettings();
    tm.MeasuredUpdateSettings();
    EXPECT_EQ(updates.count(), 1);
}

// UpdateSettings reloads the font settings, so a height set by hand returns to 22. The large font
// height of -20 becomes a pixel size of 20 on its QFont.
TEST(ThemeManagerModes, FontSettingsAreReloadedOnUpdate) {
    FXThemeManager tm(std::make_unique<FXFixedThemeSource>());
    EXPECT_EQ(tm.FormFont(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(tm.FormFontHeight(), 22);
    EXPECT_EQ(tm.LargeFontHeight(), -20);
    EXPECT_EQ(tm.IconFont(), QStringLiteral("Segoe MDL2 Assets")); // no Fluent font here
    tm.SetFormFontHeight(30);
    tm.UpdateSettings();
    EXPECT_EQ(tm.FormFontHeight(), 22);
    EXPECT_EQ(tm.LargeQFont().pixelSize(), 20);
    EXPECT_GT(tm.FormQFont().pixelSize(), 0);
}

// Counts how often the colour sets ask their owner to redraw.
struct CountingOwner : IFXComponent {
    int updates = 0;
    void UpdateTheme(bool) override { ++updates; }
};

TEST(ThemeColorSets, DefaultsResolveAndNotify) {
    CountingOwner owner;
    FXCompleteColorSets sets(&owner);
    EXPECT_EQ(sets.Accent(), 13924352u);
    EXPECT_EQ(sets.LightBackGround(), 15987699u);
    EXPECT_EQ(sets.DarkForeGround(), 16777215u);
    EXPECT_EQ(sets.LightBackGroundInterior(), 16514043u);
    // The true flag makes the light and dark backgrounds default to the interior colours.
    FXColorSets surface(nullptr, true);
    EXPECT_EQ(surface.LightBackGround(), 16514043u);
    EXPECT_EQ(surface.DarkBackGround(), 2829099u);

    // A setter notifies the owner only when the value changes, so the repeated 123 adds nothing
    // and SetEnabled brings the count to two.
    sets.SetDarkBackGround(123);
    sets.SetDarkBackGround(123); // unchanged: no redraw
    sets.SetEnabled(true);
    EXPECT_EQ(owner.updates, 2);
    // While loading, a change such as SetAccent reaches the owner without a redraw.
    sets.SetLoading(true);
    sets.SetAccent(5);
    EXPECT_EQ(owner.updates, 2);

    FXCompleteColorSet one;
    // LoadFrom with true copies the dark variant of each colour. ColorByKind then indexes 0 as
    // accent, 1 as foreground and 3 as interior.
    one.LoadFrom(sets, true);
    EXPECT_EQ(one.BackGround(), 123u);
    EXPECT_EQ(one.BackGroundInterior(), 2829099u);
    EXPECT_EQ(one.ColorByKind(0), 5u);
    EXPECT_EQ(one.ColorByKind(1), 16777215u);
    EXPECT_EQ(one.ColorByKind(3), 2829099u);

    // A plain set loaded with false takes the light variants.
    FXColorSet plain;
    plain.LoadFrom(sets, false);
    EXPECT_EQ(plain.ColorByKind(3), 0u) << "only complete sets have an interior";

    // Assign matches colours by name: a singular set takes Accent, BackGround, ForeGround.
    FXCompleteColorSet target;
    // The interior set beforehand must survive, since the plain source has no interior to copy.
    target.SetBackGroundInterior(77);
    target.Assign(plain);
    EXPECT_EQ(target.BackGround(), 15987699u);
    EXPECT_EQ(target.BackGroundInterior(), 77u);
    FXColorSets fromPlural;
    // A plural-to-plural Assign copies the colour pairs but leaves Enabled at the target's own
    // default.
    fromPlural.Assign(sets);
    EXPECT_EQ(fromPlural.DarkBackGround(), 123u);
    EXPECT_FALSE(fromPlural.Enabled()) << "Enabled is the owner's choice";

    // These values pin the default state colours and what LoadFrom and LoadColors resolve from
    // them.
    FXColorStateSets states;
    EXPECT_EQ(states.GetColor(false, true, FXControlState::Press), 8882055u);
    EXPECT_EQ(states.GetColor(true, false, FXControlState::Hover), 12039603u);
    FXColorStateSet resolved;
    resolved.LoadFrom(states, true);
    EXPECT_EQ(resolved.GetColor(true, FXControlState::Press), 13553358u);
    FXSingleColorStateSet gray;
    gray.LoadColors(FXSingleColorStateSets(), false);
    EXPECT_EQ(gray.GetColor(FXControlState::Hover), 10461087u);
}

TEST(ThemeColorSets, PluralSetAnswersByTheCurrentAppearance) {
    // A plural set without its own manager answers by the shared manager's appearance at each
    // ColorByKind call, where kind 2 is the background. The mode is saved and restored so later
    // tests see the same appearance.
    FXThemeManager& tm = ThemeManager();
    const FXDarkSetting savedMode = tm.DarkThemeMode();
    FXCompleteColorSets sets;
    tm.SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_EQ(sets.ColorByKind(2), 2105376u);
    EXPECT_EQ(sets.ColorByKind(3), 2829099u);
    tm.SetDarkThemeMode(FXDarkSetting::ForceLight);
    EXPECT_EQ(sets.ColorByKind(2), 15987699u);
    EXPECT_EQ(sets.ColorByKind(1), 1776410u);
    tm.SetDarkThemeMode(savedMode);
}

// ProcessSystemMenu copies the manager's flat, border and animation settings onto the menu's
// properties.
TEST(ThemeManagerMenus, ProcessSystemMenuSetsKnownProperties) {
    FXThemeManager tm(std::make_unique<FXFixedThemeSource>());
    tm.SetSystemMenuFlat(true);
    tm.SetSystemMenuEnableBorder(false);
    tm.SetSystemMenuAnimation(FXAnimateSelection::Square);
    FXPopupMenu menu;
    tm.ProcessSystemMenu(&menu);
    EXPECT_TRUE(menu.FlatMenu());
    EXPECT_FALSE(menu.EnableBorder());
    EXPECT_TRUE(menu.EnableRadius());
    EXPECT_EQ(menu.AnimationType(), FXAnimateSelection::Square);

    QObject plain; // has none of the properties: left alone
    tm.ProcessSystemMenu(&plain);
    EXPECT_FALSE(plain.property("FlatMenu").isValid());
    // A null pointer must be accepted without effect.
    tm.ProcessSystemMenu(nullptr);
}

} // namespace
} // namespace quillet
