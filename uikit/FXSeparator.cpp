/*
 * Draws a one-pixel line across the middle of the widget, horizontal or vertical. The size policy
 * lets the line stretch along its length and keeps it fixed across it.
 */
#include "uikit/FXSeparator.h"

#include <QPainter>

namespace quillet {

FXSeparator::FXSeparator(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), FXKitControl(this), orientation_(orientation) {
    // The member is already set by the initializer; this call applies the size policy.
    SetOrientation(orientation);
}

void FXSeparator::SetOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    setSizePolicy(orientation == Qt::Horizontal
                      ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                      : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
    updateGeometry();
    update();
}

void FXSeparator::SetContrasting(bool value) {
    contrasting_ = value;
    update();
}

QColor FXSeparator::LineColor() const {
    const FXControlColors c = Colors();
    return contrasting_ ? c.Foreground : c.Border;
}

QSize FXSeparator::sizeHint() const {
    // A thickness of 9 px leaves 4 px on each side of the line, which paintEvent draws at the
    // middle row or column.
    return orientation_ == Qt::Horizontal ? QSize(40, 9) : QSize(9, 20);
}

void FXSeparator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (orientation_ == Qt::Horizontal)
        p.fillRect(QRect(0, height() / 2, width(), 1), LineColor());
    else
        p.fillRect(QRect(width() / 2, 0, 1, height()), LineColor());
}

} // namespace quillet
