#pragma once

#include <QColor>
#include <QtGlobal>

namespace quillet {

// A colour as the window layouts store it: red in the low byte, then green, then blue
// (0x00BBGGRR). Values with the top byte 0xFF name a system colour instead (see below).
using FXColor = quint32;

// The kit's default accent (#0078D4), the value almost every layout stores.
inline constexpr FXColor FXDefaultAccent = 13924352;

// System colour names: resolved against the application palette when used.
inline constexpr FXColor clSystemColor = 0xFF000000;
inline constexpr FXColor clWindow = 0xFF000005;
inline constexpr FXColor clWindowText = 0xFF000008;
inline constexpr FXColor clHighlight = 0xFF00000D;
inline constexpr FXColor clHighlightText = 0xFF00000E;
inline constexpr FXColor clBtnFace = 0xFF00000F;
inline constexpr FXColor clGrayText = 0xFF000011;
inline constexpr FXColor clBtnText = 0xFF000012;

constexpr FXColor FXColorFromRGB(int r, int g, int b) {
    return FXColor(r & 0xFF) | (FXColor(g & 0xFF) << 8) | (FXColor(b & 0xFF) << 16);
}
constexpr int FXRed(FXColor c) {
    return int(c & 0xFF);
}
constexpr int FXGreen(FXColor c) {
    return int((c >> 8) & 0xFF);
}
constexpr int FXBlue(FXColor c) {
    return int((c >> 16) & 0xFF);
}

// Plain RGB of a colour; system colour names become their current palette value.
FXColor ColorToRGB(FXColor color);

// Adds Amount to each channel, clamped to 0..255.
FXColor ShiftColor(FXColor color, int amount);

// (red + green + blue) / 3, truncated.
int GetColorBrightness(FXColor color);

// Per channel From + Alpha * (To - From) / 255 (truncating), clamped; Alpha 0..255.
FXColor BlendColors(FXColor from, FXColor to, int alpha);

// Conversions at the painting edge.
QColor ToQColor(FXColor color);
FXColor FromQColor(const QColor& color);

} // namespace quillet
