/*
 * Implements a marquee whose position is computed from a clock rather than stored. A 30 ms timer
 * only triggers repaints, and each paint asks OffsetAt for the offset at the elapsed time. Restart
 * runs on text change, resize and show; it starts the clock and timer only when the text overflows
 * and the widget is visible. Hiding stops the timer.
 */
#include "uikit/FXScrollText.h"

#include <QPainter>

namespace quillet {

FXScrollText::FXScrollText(const QString& text, QWidget* parent)
    : QWidget(parent), FXKitControl(this), text_(text) {
    timer_.setInterval(30);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FXScrollText::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    Restart();
    update();
}

int FXScrollText::Overflow() const {
    return qMax(0, fontMetrics().horizontalAdvance(text_) - width());
}

qreal FXScrollText::OffsetAt(qint64 ms) const {
    const int overflow = Overflow();
    if (overflow == 0)
        return 0;
    // Cycle: pause at the start, scroll to the end, pause there, jump back.
    const qint64 travel = qint64(overflow) * 1000 / speed_;
    const qint64 cycle = pause_ + travel + pause_;
    // qMax keeps the modulo defined when the pause is 0 and the speed is so high that travel
    // rounds to 0, which would make the cycle 0.
    const qint64 t = ms % qMax<qint64>(1, cycle);
    if (t < pause_)
        return 0;
    if (t < pause_ + travel)
        return -qreal(t - pause_) * speed_ / 1000.0;
    return -overflow;
}

void FXScrollText::Restart() {
    if (Overflow() > 0 && isVisible()) {
        clock_.start();
        if (!timer_.isActive())
            timer_.start();
    } else {
        timer_.stop();
    }
}

QSize FXScrollText::sizeHint() const {
    return {qMin(300, fontMetrics().horizontalAdvance(text_) + 4), fontMetrics().height() + 6};
}

void FXScrollText::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setPen(isEnabled() ? c.Foreground : c.DisabledForeground);
    const qreal x = clock_.isValid() ? OffsetAt(clock_.elapsed()) : 0;
    p.drawText(QRectF(x, 0, fontMetrics().horizontalAdvance(text_) + 8, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void FXScrollText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Restart();
}

void FXScrollText::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Restart();
}

void FXScrollText::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace quillet
