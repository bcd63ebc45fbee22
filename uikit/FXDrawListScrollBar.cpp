/*
 * Paints the scroll bar itself: a flat track, with a rounded thumb placed where the style puts it.
 * The thumb is thin at rest and wider and darker while the pointer is over the bar or the thumb is
 * dragged. Enter and leave events flip the hover flag and repaint. SetColors swaps all three
 * colours and repaints.
 */
#include "uikit/FXDrawListScrollBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace quillet {

FXDrawListScrollBar::FXDrawListScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), track_(243, 243, 243), thumb_(139, 139, 139),
      thumbHover_(117, 117, 117) {
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void FXDrawListScrollBar::SetColors(const QColor& track, const QColor& thumb,
                                    const QColor& thumbHover) {
    track_ = track;
    thumb_ = thumb;
    thumbHover_ = thumbHover;
    update();
}

void FXDrawListScrollBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), track_);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style places the thumb so that it matches the bar's own mouse handling.
    QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // The thumb loses 4 pixels per side at rest and 2 when active, across its thickness only; a
    // 12-pixel-wide thumb rectangle becomes 4 pixels at rest and 8 when active.
    const int inset = hover_ || isSliderDown() ? 2 : 4;
    thumb = orientation() == Qt::Vertical ? thumb.adjusted(inset, 0, -inset, 0)
                                          : thumb.adjusted(0, inset, 0, -inset);
    if (thumb.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hover_ || isSliderDown() ? thumbHover_ : thumb_);
    // A radius of half the thickness makes both ends fully round.
    const qreal radius = (orientation() == Qt::Vertical ? thumb.width() : thumb.height()) / 2.0;
    p.drawRoundedRect(thumb, radius, radius);
}

void FXDrawListScrollBar::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QScrollBar::enterEvent(event);
}

void FXDrawListScrollBar::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QScrollBar::leaveEvent(event);
}

} // namespace quillet
