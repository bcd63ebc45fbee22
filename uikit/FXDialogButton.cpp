/*
 * Paints a rounded dialog push button and sizes it from its caption. Hover is tracked by the enter
 * and leave handlers, and the pressed state comes from QAbstractButton's isDown. paintEvent turns
 * these into a control state and picks fill, text and border: from the system accent states when
 * highlighted, or from fixed surface colours shifted per state otherwise. It then draws an
 * optional glyph and the caption, centred together as one group.
 */
#include "uikit/FXDialogButton.h"

#include "uikit/FXGlyphs.h"
#include "uikit/FXThemeManager.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quillet {

namespace {
constexpr int kMinWidth = 110;
constexpr int kHeight = 35;
constexpr qreal kRadius = 4;
} // namespace

FXDialogButton::FXDialogButton(const QString& text, const QString& fontIcon, bool highlight,
                               QWidget* parent)
    : QAbstractButton(parent), fontIcon_(fontIcon), highlight_(highlight) {
    setText(text);
    // Tab focus only, so a mouse click does not move focus onto the button.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

// Example: caption 60 px and text height 16 give a glyph allowance of lround(20) = 20, so the
// width is 60 + 20 + 25 = 105, raised to the 110 minimum.
int FXDialogButton::DynamicWidth() const {
    const QFontMetrics fm(font());
    const int caption = fm.horizontalAdvance(text());
    const int width =
        fontIcon_.isEmpty() ? caption + 20 : caption + int(std::lround(1.25 * fm.height())) + 25;
    return std::max(kMinWidth, width);
}

// The hint is always the minimum size; callers that want a caption-fitted width use DynamicWidth.
QSize FXDialogButton::sizeHint() const {
    return {kMinWidth, kHeight};
}

void FXDialogButton::enterEvent(QEnterEvent* event) {
    // The hover flag only feeds paintEvent; update() requests the repaint that shows it.
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FXDialogButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FXDialogButton::paintEvent(QPaintEvent*) {
    const FXThemeManager& tm = ThemeManager();
    const bool dark = tm.DarkTheme();
    // Press takes precedence over hover.
    const FXControlState state = isDown() ? FXControlState::Press
                                 : hover_ ? FXControlState::Hover
                                          : FXControlState::None;
    FXColor back;
    FXColor fore;
    FXColor border;
    if (highlight_) {
        back = tm.SystemAccentInteractStates().GetColor(state);
        // Text is black on accent fills of brightness 150 or more, else white; the border is the
        // fill shifted by -20.
        fore = GetColorBrightness(back) >= 150 ? 0x000000u : 0xFFFFFFu;
        border = ShiftColor(back, -20);
    } else {
        const FXColor surface = dark ? 0x2D2D2Du : 0xFBFBFBu;
        // The shifts differ by appearance: in dark, hover is +10 and press -6; in light, hover is
        // -5 and press -10.
        back = state == FXControlState::Press   ? ShiftColor(surface, dark ? -6 : -10)
               : state == FXControlState::Hover ? ShiftColor(surface, dark ? 10 : -5)
                                                : surface;
        fore = tm.SystemColor().ForeGround();
        border = dark ? 0x3A3A3Au : 0xD5D5D5u;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1 px outline on pixel centres inside the widget bounds.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(path, ToQColor(back));
    // While focused, the border is replaced by the theme accent at twice the width.
    p.setPen(QPen(ToQColor(hasFocus() ? tm.AccentColor() : border), hasFocus() ? 2 : 1));
    p.drawPath(path);

    const QFontMetrics fm(font());
    const int caption = fm.horizontalAdvance(text());
    // The glyph box is square at 1.25 times the text height; without a glyph the gap is 0 too, so
    // the caption alone is centred.
    const int glyph = fontIcon_.isEmpty() ? 0 : int(std::lround(1.25 * fm.height()));
    const int gap = glyph ? 6 : 0;
    // Example: width 110, caption 50, glyph 20, gap 6 give x = (110 - 76) / 2 = 17.
    int x = (width() - caption - glyph - gap) / 2;
    if (glyph) {
        FXGlyphs::Draw(p, QRectF(x, (height() - glyph) / 2.0, glyph, glyph), fontIcon_,
                       ToQColor(fore), tm.IconFont(), fm.height() * 0.9);
        x += glyph + gap;
    }
    p.setPen(ToQColor(fore));
    // The caption is left-aligned from x, after the glyph and gap.
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace quillet
