/*
 * Builds a slider on QAbstractSlider's value and range. Positions map linearly between the value
 * range and a rail inset by half a thumb at each end; this mapping serves both hit-testing in
 * ValueAt and drawing in ThumbRect. Mouse handling only sets sliderDown and sliderPosition, while
 * the hover and drag flags change only the thumb's look.
 */
#include "uikit/FXSlider.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillet {

namespace {

constexpr qreal kThumb = 20;
constexpr qreal kRail = 4;

} // namespace

FXSlider::FXSlider(QWidget* parent) : QAbstractSlider(parent), FXKitControl(this) {
    // One line high, whatever the layout around it offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setOrientation(Qt::Horizontal);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractSlider::rangeChanged, this, qOverload<>(&QWidget::update));
}

qreal FXSlider::RailLeft() const {
    // Half a thumb plus one pixel, so a thumb at either end stays inside the widget together with
    // its 1 px ring.
    return kThumb / 2 + 1;
}
qreal FXSlider::RailRight() const {
    // qMax keeps the rail length from going negative on widgets narrower than a thumb.
    return qMax(RailLeft(), width() - kThumb / 2 - 1);
}

int FXSlider::ValueAt(int x) const {
    const qreal span = RailRight() - RailLeft();
    if (span <= 0 || maximum() <= minimum())
        return minimum();
    const qreal t = qBound<qreal>(0, (x - RailLeft()) / span, 1);
    // Example: width 200 gives a rail from 11 to 189. For range 0..100, x 100 gives t = 89/178 =
    // 0.5, which is value 50.
    return minimum() + qRound(t * (maximum() - minimum()));
}

QRectF FXSlider::ThumbRect() const {
    const int range = maximum() - minimum();
    // An empty range puts the thumb at the left end.
    const qreal t = range > 0 ? qreal(value() - minimum()) / range : 0;
    const qreal cx = RailLeft() + t * (RailRight() - RailLeft());
    return {cx - kThumb / 2, (height() - kThumb) / 2, kThumb, kThumb};
}

void FXSlider::ResetHover() {
    hovered_ = false;
    update();
}

QSize FXSlider::sizeHint() const {
    return {200, int(kThumb) + 12};
}

void FXSlider::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF thumb = ThumbRect();
    const qreal cy = height() / 2.0;
    const QRectF rail(RailLeft(), cy - kRail / 2, RailRight() - RailLeft(), kRail);
    p.setPen(Qt::NoPen);
    p.setBrush(c.BorderStrong);
    p.drawRoundedRect(rail, kRail / 2, kRail / 2);
    p.setBrush(isEnabled() ? c.Accent : c.DisabledForeground);
    // The accent fill runs from the rail's left end to the thumb's centre.
    p.drawRoundedRect(QRectF(rail.left(), rail.top(), thumb.center().x() - rail.left(), kRail),
                      kRail / 2, kRail / 2);

    // Thumb: a ring in the surface colour around an accent dot that grows on hover and
    // shrinks while dragged.
    p.setPen(QPen(c.Border, 1));
    p.setBrush(c.Interior);
    p.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal dot = dragging_ ? 8 : (hovered_ ? 12 : 10);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? (dragging_ ? c.AccentPress : (hovered_ ? c.AccentHover : c.Accent))
                           : c.DisabledForeground);
    p.drawEllipse(QRectF(thumb.center().x() - dot / 2, thumb.center().y() - dot / 2, dot, dot));
    if (hasFocus()) {
        p.setPen(QPen(c.Foreground, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(thumb.adjusted(-2, -2, 2, 2));
    }
}

void FXSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging_ = true;
    // Marking the slider down before moving its position lets QAbstractSlider's tracking setting
    // decide whether each move changes the value at once or only on release.
    setSliderDown(true);
    setSliderPosition(ValueAt(qRound(event->position().x())));
    update();
}

void FXSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    setSliderPosition(ValueAt(qRound(event->position().x())));
}

void FXSlider::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button, or one with no matching press, leaves the drag state alone.
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    setSliderDown(false);
    update();
}

void FXSlider::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the signal is emitted; changing the value is left to whoever listens.
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked();
}

void FXSlider::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractSlider::enterEvent(event);
}

void FXSlider::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractSlider::leaveEvent(event);
}

} // namespace quillet
