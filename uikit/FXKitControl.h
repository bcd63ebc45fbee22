#pragma once

#include "uikit/FXColorSets.h"
#include "uikit/FXControlColors.h"
#include "uikit/FXThemeTypes.h"

class QWidget;

namespace quillet {

// What every kit control shares: its own colour set (used when Enabled), the colours resolved
// for the current theme, and redrawing when the theme changes. A control derives from its Qt
// widget class and from this.
class FXKitControl : public IFXComponent {
public:
    explicit FXKitControl(QWidget* self);
    FXKitControl(const FXKitControl&) = delete;
    FXKitControl& operator=(const FXKitControl&) = delete;

    FXColorSets& CustomColors() { return customColors_; }
    const FXColorSets& CustomColors() const { return customColors_; }
    FXControlColors Colors() const { return FXControlColors::Current(&customColors_); }

    // Redraws with the current theme; with UpdateChildren also every kit control inside.
    void UpdateTheme(bool UpdateChildren) override;

protected:
    // Called on every theme change before the redraw; controls that keep colours in a Qt
    // palette or style sheet refresh them here.
    virtual void ApplyTheme() {}

    static FXControlState StateOf(bool hovered, bool pressed) {
        return pressed ? FXControlState::Press
                       : (hovered ? FXControlState::Hover : FXControlState::None);
    }

private:
    QWidget* self_;
    FXColorSets customColors_;
};

} // namespace quillet
