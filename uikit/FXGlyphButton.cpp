/*
 * Puts one icon-font glyph on the kit's button, stored as a one-character glyph string, and sizes
 * the button as a square.
 */
#include "uikit/FXGlyphButton.h"

namespace quillet {

FXGlyphButton::FXGlyphButton(char16_t glyph, QWidget* parent) : FXButton(parent) {
    SetGlyphCode(glyph);
}

void FXGlyphButton::SetGlyphCode(char16_t glyph) {
    SetGlyph(glyph ? QString(QChar(glyph)) : QString());
}

QSize FXGlyphButton::sizeHint() const {
    // For example, a font height of 20 gives a 36 by 36 hint, and anything small is raised to 32.
    const int side = qMax(32, fontMetrics().height() + 16);
    return {side, side};
}

} // namespace quillet
