/*
 * Implements a scroll area whose wheel input goes through ScrollBy. The wheel handler chooses a
 * direction and a pixel amount. ScrollBy either sets the bar at once or starts a self-deleting
 * animation towards a target that later steps build on. target_ and targetOrientation_ hold where
 * the running glide is heading, and animation_ becomes null once that animation deletes itself.
 */
#include "uikit/FXScrollBox.h"

#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace quillet {

namespace {

QString Rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

} // namespace

FXScrollBox::FXScrollBox(QWidget* parent) : QScrollArea(parent), FXKitControl(this) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The box shows the surface it sits on.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    ApplyTheme();
}

void FXScrollBox::SetScrollAnimation(bool value) {
    animated_ = value;
    // Turning animation off halts a running glide where it stands, and the bar keeps its current
    // value.
    if (!value && animation_)
        animation_->stop();
}

QScrollBar* FXScrollBox::Bar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

bool FXScrollBox::Animating() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

int FXScrollBox::ScrollTarget(Qt::Orientation orientation) const {
    // Only the orientation the glide is moving reports the glide's target; the other orientation
    // reports its bar's live value.
    return Animating() && orientation == targetOrientation_ ? target_ : Bar(orientation)->value();
}

void FXScrollBox::ScrollBy(int pixels, Qt::Orientation orientation) {
    QScrollBar* bar = Bar(orientation);
    // Steps given while a glide runs add to where it is heading, so fast wheeling goes far.
    const int from = ScrollTarget(orientation);
    // Example: with range 0..500, a running target of 450 and 120 more pixels, to is clamped to
    // 500.
    const int to = qBound(bar->minimum(), from + pixels, bar->maximum());
    // The old glide is stopped before a new one starts; DeleteWhenStopped then frees it and the
    // QPointer turns null.
    if (animation_)
        animation_->stop();
    // Without animation, or when the clamped target is where the bar already is, the bar jumps and
    // no animation object is created.
    if (!animated_ || to == bar->value()) {
        bar->setValue(to);
        return;
    }
    target_ = to;
    targetOrientation_ = orientation;
    auto* anim = new QVariantAnimation(this);
    anim->setDuration(durationMs_);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(bar->value());
    anim->setEndValue(to);
    connect(anim, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void FXScrollBox::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const bool canVertical = verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
    const bool canHorizontal = horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum();
    int amount = delta.y() != 0 ? delta.y() : delta.x();
    Qt::Orientation orientation = Qt::Vertical;
    // Vertical by default; horizontal is used when there is no vertical delta or only horizontal
    // can scroll, provided horizontal can scroll at all.
    if (delta.y() == 0 || (!canVertical && canHorizontal))
        orientation = canHorizontal ? Qt::Horizontal : Qt::Vertical;
    if (amount == 0 || (!canVertical && !canHorizontal)) {
        event->ignore();
        return;
    }
    // angleDelta counts 120 per ordinary notch. A notch down (-120) moves the bar forward by
    // wheelStep_ pixels; the sign flip makes scrolling down increase the value.
    ScrollBy(-amount * wheelStep_ / 120, orientation);
    event->accept();
}

void FXScrollBox::ApplyTheme() {
    const FXControlColors c = Colors();
    QColor thumb = c.Foreground;
    thumb.setAlpha(110);
    QColor thumbHover = c.Foreground;
    thumbHover.setAlpha(170);
    const QString sheet =
        QStringLiteral("QScrollBar { background: transparent; border: none; margin: 2px; }"
                       "QScrollBar:vertical { width: 10px; }"
                       "QScrollBar:horizontal { height: 10px; }"
                       "QScrollBar::handle { background: %1; border-radius: 3px; }"
                       "QScrollBar::handle:hover { background: %2; }"
                       "QScrollBar::handle:vertical { min-height: 24px; margin: 0 2px; }"
                       "QScrollBar::handle:horizontal { min-width: 24px; margin: 2px 0; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(Rgba(thumb), Rgba(thumbHover));
    verticalScrollBar()->setStyleSheet(sheet);
    horizontalScrollBar()->setStyleSheet(sheet);
}

} // namespace quillet
