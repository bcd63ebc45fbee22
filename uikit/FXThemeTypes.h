#pragma once

#include "common/DarkSetting.h"

namespace quillet {

// Why a window is asked to redraw: a plain redraw, a new accent, or a new appearance.
enum class FXThemeType { Redraw, Colorization, AppTheme };

// Opening animation of the kit's pop-up menus.
enum class FXAnimateSelection { Instant, Opacity, Linear, Square };

enum class FXControlState { None, Hover, Press };

// Which background a kit window paints: the window background or the content (interior) one.
enum class FXBackgroundColor { Background, Content };

// Every kit window and control that follows the theme implements this.
class IFXComponent {
public:
    virtual ~IFXComponent() = default;
    virtual void UpdateTheme(bool UpdateChildren) = 0;
};

} // namespace quillet
