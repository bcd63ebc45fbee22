#pragma once

#include "uikit/FXThemeTypes.h"

#include <QColor>
#include <QString>

namespace quillet {

class FXColorSets;

// The colours one control paints with, resolved for the appearance in force: from the control's
// own set when it is Enabled, else from the theme manager's system colours.
struct FXControlColors {
    bool Dark = false;
    QColor Background; // the surface the control sits on
    QColor Interior;   // content surfaces (edit fields, lists, menus)
    QColor Foreground;
    QColor DisabledForeground;
    QColor Accent;
    QColor AccentHover;
    QColor AccentPress;
    QColor AccentOnSurface; // accent-coloured text on the window surface, kept readable
    QColor AccentText;      // text drawn on the accent
    QColor FaceNone;        // a normal button's face per state
    QColor FaceHover;
    QColor FacePress;
    QColor SubtleHover; // a flat control's fill over the window surface
    QColor SubtlePress;
    QColor Border;       // control outlines
    QColor BorderStrong; // the lower edge of faces, unchecked boxes and rails
    QColor GrayNone;     // neutral strokes per state (boxes, rails, thumbs)
    QColor GrayHover;
    QColor GrayPress;
    QString IconFont;

    QColor Face(FXControlState state) const;
    QColor AccentFor(FXControlState state) const;
    QColor Gray(FXControlState state) const;

    // Colours for the current theme; custom replaces the system colours when it is Enabled.
    static FXControlColors Current(const FXColorSets* custom = nullptr);
};

} // namespace quillet
