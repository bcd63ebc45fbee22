/*
 * Implements a segmented choice bar. Segments split the inner width evenly, mouse and keys funnel
 * into Select, and painting draws hover faces, the accent pill and the labels. selected_ is the
 * logical choice, while pillPos_ is where the pill is drawn: a fractional segment position that a
 * 200 ms animation moves from the old choice to the new one. Changed fires as soon as selected_
 * changes, before the slide ends.
 */
#include "uikit/FXSelector.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace quillet {

namespace {

// Gap in pixels between the outer border and the segments, on every side.
constexpr int kInset = 3;

} // namespace

FXSelector::FXSelector(QWidget* parent) : QWidget(parent), FXKitControl(this) {
    // One line high, whatever the layout around it offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void FXSelector::SetItems(const QStringList& items) {
    items_ = items;
    // Shortening the list past the selection clears it and reports -1. A selection still in range
    // keeps its index even if its label changed.
    if (selected_ >= items_.size()) {
        selected_ = -1;
        pillPos_ = -1;
        Q_EMIT Changed(selected_);
    }
    // Hover and press indices may not match the new list, so both are reset.
    hovered_ = pressed_ = -1;
    updateGeometry();
    update();
}

void FXSelector::SetSelectedItem(int index) {
    Select(index, false);
}

void FXSelector::Select(int index, bool animate) {
    if (index < -1 || index >= items_.size() || index == selected_)
        return;
    const int from = selected_;
    selected_ = index;
    if (slide_)
        slide_->stop();
    // Only a move between two real segments slides; selecting from none or to none puts the pill
    // in place at once.
    if (animate && animated_ && from >= 0 && index >= 0) {
        auto* anim = new QVariantAnimation(this);
        anim->setDuration(200);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        // A slide started during another continues from the pill's current fractional place
        // instead of snapping back to the old segment.
        anim->setStartValue(pillPos_ >= 0 ? pillPos_ : qreal(from));
        anim->setEndValue(qreal(index));
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            pillPos_ = v.toReal();
            update();
        });
        slide_ = anim;
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        pillPos_ = index;
    }
    update();
    Q_EMIT Changed(selected_);
}

QRectF FXSelector::ItemRect(int index) const {
    if (items_.isEmpty())
        return {};
    // Example: width 306 and 3 items give segments 100 px wide starting at x 3, 103 and 203.
    const qreal w = (width() - 2.0 * kInset) / items_.size();
    return {kInset + index * w, qreal(kInset), w, height() - 2.0 * kInset};
}

int FXSelector::ItemAt(const QPoint& pos) const {
    if (!rect().contains(pos))
        return -1;
    for (int i = 0; i < items_.size(); ++i)
        if (ItemRect(i).contains(pos))
            return i;
    return -1;
}

QSize FXSelector::sizeHint() const {
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& item : items_)
        widest = qMax(widest, fm.horizontalAdvance(item));
    // Each segment is sized for the widest label plus 32 px, with 120 px as the overall minimum.
    return {qMax(120, int(items_.size()) * (widest + 32) + 2 * kInset), fm.height() + 18};
}

void FXSelector::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.Border, 1));
    p.setBrush(c.FaceNone);
    p.drawRoundedRect(r, 6, 6);

    for (int i = 0; i < items_.size(); ++i) {
        if (i == hovered_ && i != selected_) {
            p.setPen(Qt::NoPen);
            p.setBrush(i == pressed_ ? c.FacePress : c.FaceHover);
            p.drawRoundedRect(ItemRect(i), 4, 4);
        }
    }
    if (selected_ >= 0 && pillPos_ >= 0) {
        const QRectF first = ItemRect(0);
        // The pill is segment 0's rectangle shifted by pillPos_ segment widths, so a fractional
        // position lands between segments.
        QRectF pill = first.translated(pillPos_ * first.width(), 0);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? c.Accent : c.DisabledForeground);
        p.drawRoundedRect(pill, 4, 4);
    }
    for (int i = 0; i < items_.size(); ++i) {
        // A label switches to the accent text colour only once the pill is within half a segment
        // of it.
        const bool onPill = i == selected_ && qAbs(pillPos_ - i) < 0.5;
        p.setPen(!isEnabled() ? c.DisabledForeground : (onPill ? c.AccentText : c.Foreground));
        p.drawText(ItemRect(i), Qt::AlignCenter, items_.at(i));
    }
    if (hasFocus()) {
        p.setPen(QPen(c.Foreground, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    }
}

void FXSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = ItemAt(event->position().toPoint());
        update();
    }
}

void FXSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int at = ItemAt(event->position().toPoint());
    // A choice is made where the press began and ended, as with a button.
    if (at >= 0 && at == pressed_)
        Select(at, true);
    pressed_ = -1;
    update();
}

void FXSelector::mouseMoveEvent(QMouseEvent* event) {
    const int at = ItemAt(event->position().toPoint());
    if (at != hovered_) {
        hovered_ = at;
        update();
    }
}

void FXSelector::leaveEvent(QEvent*) {
    hovered_ = -1;
    update();
}

void FXSelector::keyPressEvent(QKeyEvent* event) {
    const int count = int(items_.size());
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // With no selection, both Left and Right select 0. At the ends the clamped index equals
        // the selection, so Select does nothing.
        Select(qMax(0, selected_ - 1), true);
        break;
    case Qt::Key_Right:
        Select(qMin(count - 1, selected_ + 1), true);
        break;
    case Qt::Key_Home:
        Select(0, true);
        break;
    case Qt::Key_End:
        Select(count - 1, true);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace quillet
