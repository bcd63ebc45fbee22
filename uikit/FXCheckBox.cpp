/*
 * Paints the kit's check box and sizes it from a 20-pixel box, an 8-pixel gap and the caption;
 * QAbstractButton keeps the checked state and handles clicks.
 */
#include "uikit/FXCheckBox.h"

#include "uikit/FXGlyphs.h"

#include <QPainter>

namespace quillet {

namespace {

constexpr int kBox = 20;
constexpr int kGap = 8;
constexpr char16_t kCheckMark = 0xE73E;

} // namespace

FXCheckBox::FXCheckBox(const QString& text, QWidget* parent)
    : QAbstractButton(parent), FXKitControl(this) {
    setText(text);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QSize FXCheckBox::sizeHint() const {
    const QFontMetrics fm(font());
    // Example: a caption 50 wide gives 20 + 8 + 50 + 2 = 80; the height is the larger of 28 and
    // font height + 8.
    const int w = kBox + (text().isEmpty() ? 0 : kGap + fm.horizontalAdvance(text())) + 2;
    return {w, qMax(kBox + 8, fm.height() + 8)};
}

void FXCheckBox::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    const FXControlState state = StateOf(underMouse() && isEnabled(), isDown());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 19-pixel box, centred vertically and offset half a pixel so its 1-pixel outline stays
    // sharp.
    const QRectF box(1.5, (height() - kBox) / 2.0 + 0.5, kBox - 1, kBox - 1);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        // A disabled checked box is filled with the disabled colour and its mark drawn in the
        // background colour.
        p.setBrush(isEnabled() ? c.AccentFor(state) : c.DisabledForeground);
        p.drawRoundedRect(box, 4, 4);
        FXGlyphs::Draw(p, box.adjusted(3, 3, -3, -3), QString(QChar(kCheckMark)),
                       isEnabled() ? c.AccentText : c.Background, c.IconFont);
    } else {
        p.setPen(QPen(isEnabled() ? c.BorderStrong : c.DisabledForeground, 1));
        p.setBrush(c.Face(state));
        p.drawRoundedRect(box, 4, 4);
    }
    // Unlike FXButton, any focus, by mouse too, draws the ring, 1.5 pixels outside the box.
    if (hasFocus()) {
        p.setPen(QPen(c.Foreground, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), 5, 5);
    }
    p.setPen(isEnabled() ? c.Foreground : c.DisabledForeground);
    p.drawText(QRect(kBox + kGap, 0, width() - kBox - kGap, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace quillet
