/*
 * Resolves FXColor values to plain RGB and does channel arithmetic on them; every helper first
 * passes its input through ColorToRGB, so system colour names work wherever a colour is accepted.
 */
#include "uikit/FXColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace quillet {

namespace {

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// Palette role read for each system colour name; a name not listed falls back to the button
// colour.
QPalette::ColorRole RoleOf(FXColor color) {
    switch (color) {
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::WindowText;
    case clHighlight:
        return QPalette::Highlight;
    case clHighlightText:
        return QPalette::HighlightedText;
    case clGrayText:
        return QPalette::PlaceholderText;
    case clBtnText:
        return QPalette::ButtonText;
    case clBtnFace:
    default:
        return QPalette::Button;
    }
}

} // namespace

FXColor ColorToRGB(FXColor color) {
    // Only a top byte of 0xFF marks a system name; any other value just loses its top byte.
    if ((color & 0xFF000000u) == clSystemColor)
        return FromQColor(QGuiApplication::palette().color(RoleOf(color)));
    return color & 0x00FFFFFFu;
}

FXColor ShiftColor(FXColor color, int amount) {
    const FXColor c = ColorToRGB(color);
    // Example: a channel of 250 shifted by 10 clamps to 255.
    return FXColorFromRGB(Clamp255(FXRed(c) + amount), Clamp255(FXGreen(c) + amount),
                          Clamp255(FXBlue(c) + amount));
}

int GetColorBrightness(FXColor color) {
    const FXColor c = ColorToRGB(color);
    return (FXRed(c) + FXGreen(c) + FXBlue(c)) / 3;
}

FXColor BlendColors(FXColor from, FXColor to, int alpha) {
    const FXColor f = ColorToRGB(from);
    const FXColor t = ColorToRGB(to);
    // Example: a channel of 200 blended toward 100 at alpha 128 gives 200 + (-12800 / 255) = 200 -
    // 50 = 150, as integer division truncates toward zero.
    auto mix = [alpha](int a, int b) { return Clamp255(a + alpha * (b - a) / 255); };
    return FXColorFromRGB(mix(FXRed(f), FXRed(t)), mix(FXGreen(f), FXGreen(t)),
                          mix(FXBlue(f), FXBlue(t)));
}

QColor ToQColor(FXColor color) {
    const FXColor c = ColorToRGB(color);
    return QColor(FXRed(c), FXGreen(c), FXBlue(c));
}

FXColor FromQColor(const QColor& color) {
    return FXColorFromRGB(color.red(), color.green(), color.blue());
}

} // namespace quillet
