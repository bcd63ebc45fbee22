/*
 * Resolves the full palette one control paints with into an FXControlColors value. Current reads
 * the theme manager once. Base surface, text and accent colours come from a control's own
 * FXColorSets when one is passed and Enabled; otherwise they come from the system colour set and
 * the system accent's interaction states. Every remaining colour is then derived from those bases.
 * The result is a snapshot, so Current has to be called again after the theme changes. Face,
 * AccentFor and Gray pick the stored colour for a control state.
 */
#include "uikit/FXControlColors.h"

#include "uikit/FXColor.h"
#include "uikit/FXColorSets.h"
#include "uikit/FXThemeManager.h"

namespace quillet {

namespace {

// Converts both colours to FXColor, blends them with BlendColors using alpha as its weight, and
// converts the result back.
QColor Blend(const QColor& from, const QColor& to, int alpha) {
    return ToQColor(BlendColors(FromQColor(from), FromQColor(to), alpha));
}

} // namespace

// Hover and Press have their own colours; None, and any other state value, fall through to
// FaceNone.
QColor FXControlColors::Face(FXControlState state) const {
    switch (state) {
    case FXControlState::Hover:
        return FaceHover;
    case FXControlState::Press:
        return FacePress;
    case FXControlState::None:
        break;
    }
    return FaceNone;
}

// Hover and Press map to their accent variants; every other state returns the plain Accent.
QColor FXControlColors::AccentFor(FXControlState state) const {
    switch (state) {
    case FXControlState::Hover:
        return AccentHover;
    case FXControlState::Press:
        return AccentPress;
    case FXControlState::None:
        break;
    }
    return Accent;
}

// Any state other than Hover or Press returns GrayNone.
QColor FXControlColors::Gray(FXControlState state) const {
    switch (state) {
    case FXControlState::Hover:
        return GrayHover;
    case FXControlState::Press:
        return GrayPress;
    case FXControlState::None:
        break;
    }
    return GrayNone;
}

// Builds a fresh value on every call; nothing is cached between calls.
FXControlColors FXControlColors::Current(const FXColorSets* custom) {
    const FXThemeManager& theme = ThemeManager();
    FXControlColors c;
    c.Dark = theme.DarkTheme();
    c.IconFont = theme.IconFont();
    FXColor accent = theme.AccentColor();
    // A null set and a set that is not Enabled both take the system branch.
    if (custom && custom->Enabled()) {
        accent = custom->Accent();
        c.Background = ToQColor(c.Dark ? custom->DarkBackGround() : custom->LightBackGround());
        c.Foreground = ToQColor(c.Dark ? custom->DarkForeGround() : custom->LightForeGround());
        // A control's own set has one background; its content surface is that same colour.
        c.Interior = c.Background;
        c.Accent = ToQColor(accent);
        // A custom accent gets its state variants by ShiftColor: +25 for hover and -25 for press.
        c.AccentHover = ToQColor(ShiftColor(accent, 25));
        c.AccentPress = ToQColor(ShiftColor(accent, -25));
    } else {
        const FXCompleteColorSet& system = theme.SystemColor();
        c.Background = ToQColor(system.BackGround());
        c.Foreground = ToQColor(system.ForeGround());
        c.Interior = ToQColor(system.BackGroundInterior());
        const FXSingleColorStateSet& states = theme.SystemAccentInteractStates();
        c.Accent = ToQColor(states.GetColor(FXControlState::None));
        c.AccentHover = ToQColor(states.GetColor(FXControlState::Hover));
        c.AccentPress = ToQColor(states.GetColor(FXControlState::Press));
        // accent is re-read from the resolved None-state colour, so the brightness tests below
        // measure the colour actually painted, not the theme's AccentColor.
        accent = FromQColor(c.Accent);
    }
    // Brightness 150 or more gets black text, lower gets white; for example 149 gives white.
    c.AccentText = GetColorBrightness(accent) >= 150 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // A light accent is too faint as text on a light surface; darken it there.
    c.AccentOnSurface =
        c.Dark || GetColorBrightness(accent) < 110 ? c.Accent : ToQColor(ShiftColor(accent, -60));
    // Disabled text is foreground blended with background at weight 150, so it follows whichever
    // surface and text colours were chosen above.
    c.DisabledForeground = Blend(c.Foreground, c.Background, 150);

    // Faces sit slightly off the interior surface, further towards the text colour when
    // hovered or pressed; this works the same way in both appearances.
    c.FaceNone = c.Interior;
    // Dark and light use different blend weights. In dark the press weight (6) is below the hover
    // weight (14); in light the press weight (20) is above the hover weight (10).
    c.FaceHover = Blend(c.Interior, c.Foreground, c.Dark ? 14 : 10);
    c.FacePress = Blend(c.Interior, c.Foreground, c.Dark ? 6 : 20);
    c.SubtleHover = Blend(c.Background, c.Foreground, c.Dark ? 22 : 16);
    c.SubtlePress = Blend(c.Background, c.Foreground, c.Dark ? 12 : 26);
    c.Border = Blend(c.Background, c.Foreground, c.Dark ? 40 : 28);
    c.BorderStrong = Blend(c.Background, c.Foreground, c.Dark ? 110 : 120);

    // The gray strokes always come from the system gray set, even when a custom set is Enabled.
    // They are picked by appearance and by state.
    const FXSingleColorStateSets& gray = theme.SystemGrayControl();
    c.GrayNone = ToQColor(gray.GetColor(c.Dark, FXControlState::None));
    c.GrayHover = ToQColor(gray.GetColor(c.Dark, FXControlState::Hover));
    c.GrayPress = ToQColor(gray.GetColor(c.Dark, FXControlState::Press));
    return c;
}

} // namespace quillet
