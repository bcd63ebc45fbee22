#pragma once

#include "uikit/FXButton.h"

namespace quillet {

// A button that shows one glyph of the icon font and no caption (clear, delete, search
// buttons); the glyph is given as its code point. Its hint (tool tip) says what it does.
class FXGlyphButton : public FXButton {
    Q_OBJECT
public:
    explicit FXGlyphButton(char16_t glyph = 0, QWidget* parent = nullptr);

    char16_t GlyphCode() const { return Glyph().isEmpty() ? 0 : Glyph().at(0).unicode(); }
    void SetGlyphCode(char16_t glyph);

    QSize sizeHint() const override;
};

} // namespace quillet
