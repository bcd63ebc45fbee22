/*
 * Paints a 20-pixel circle followed by the text, in the kit's colours for hover and press.
 * QAbstractButton, with autoExclusive set, supplies the checking and the unchecking of siblings.
 */
#include "uikit/FXRadioButton.h"

#include <QPainter>

namespace quillet {

namespace {

constexpr int kCircle = 20;
constexpr int kGap = 8;

} // namespace

FXRadioButton::FXRadioButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent), FXKitControl(this) {
    setText(text);
    setCheckable(true);
    setAutoExclusive(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QSize FXRadioButton::sizeHint() const {
    const QFontMetrics fm(font());
    // Example: text 60 pixels wide gives 20 + 8 + 60 + 2 = 90.
    const int w = kCircle + (text().isEmpty() ? 0 : kGap + fm.horizontalAdvance(text())) + 2;
    return {w, qMax(kCircle + 8, fm.height() + 8)};
}

void FXRadioButton::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    const FXControlState state = StateOf(underMouse() && isEnabled(), isDown());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Offset by half a pixel and made one pixel smaller than kCircle, so the 1-pixel outline falls
    // on pixel centres.
    const QRectF circle(1.5, (height() - kCircle) / 2.0 + 0.5, kCircle - 1, kCircle - 1);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? c.AccentFor(state) : c.DisabledForeground);
        p.drawEllipse(circle);
        // The inner dot grows on hover and shrinks while pressed, as Fluent radios do.
        const qreal inset = state == FXControlState::Hover   ? 4.5
                            : state == FXControlState::Press ? 6.5
                                                             : 5.5;
        // The dot is white unless the accent text colour is black, in which case the interior
        // colour is used.
        p.setBrush(c.AccentText == QColor(0, 0, 0) ? c.Interior : QColor(255, 255, 255));
        // On the 19-pixel circle, the insets leave a dot 10 pixels wide on hover, 6 while pressed
        // and 8 otherwise.
        p.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    } else {
        p.setPen(QPen(isEnabled() ? c.BorderStrong : c.DisabledForeground, 1));
        p.setBrush(c.Face(state));
        p.drawEllipse(circle);
        // An unchecked button that is being pressed previews its dot in gray.
        if (state == FXControlState::Press) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.Gray(state));
            p.drawEllipse(circle.adjusted(5.5, 5.5, -5.5, -5.5));
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(c.Foreground, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    p.setPen(isEnabled() ? c.Foreground : c.DisabledForeground);
    p.drawText(QRect(kCircle + kGap, 0, width() - kCircle - kGap, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace quillet
