/*
 * Shows stars_ stars filled to a rating in half steps, which SnapRating enforces on every set.
 * Mouse motion sets preview_, which is painted instead of the rating until the mouse leaves or a
 * click commits. Clicks and arrow keys go through UserSet, so Edited fires only for user changes,
 * while RatingChanged fires for any change.
 */
#include "uikit/FXRatingControl.h"

#include "uikit/FXGlyphs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace quillet {

namespace {

constexpr char16_t kStarEmpty = 0xE734;
constexpr char16_t kStarFull = 0xE735;
constexpr int kSpacing = 2;

} // namespace

FXRatingControl::FXRatingControl(QWidget* parent) : QWidget(parent), FXKitControl(this) {
    // One line high, whatever the layout around it offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

double FXRatingControl::SnapRating(double value, int starCount) {
    // NaN and minus infinity give 0; plus infinity gives the top rating.
    if (!std::isfinite(value))
        return std::isinf(value) && value > 0 ? starCount : 0.0;
    // Rounds to the nearest half: 2.2 gives 2.0, 2.3 gives 2.5, and 2.25 rounds away from zero to
    // 2.5.
    return std::clamp(std::round(value * 2.0) / 2.0, 0.0, double(starCount));
}

void FXRatingControl::SetRating(double value) {
    const double snapped = SnapRating(value, stars_);
    if (snapped == rating_)
        return;
    rating_ = snapped;
    update();
    Q_EMIT RatingChanged(rating_);
}

void FXRatingControl::SetStarCount(int count) {
    stars_ = qMax(1, count);
    updateGeometry();
    // Re-snaps the rating to fit the new count, emitting RatingChanged if it had to shrink.
    SetRating(rating_);
    update();
}

void FXRatingControl::SetReadOnly(bool value) {
    readOnly_ = value;
    setCursor(value ? Qt::ArrowCursor : Qt::PointingHandCursor);
    preview_ = -1;
    update();
}

int FXRatingControl::StarSize() const {
    return qBound(12, height() - 4, 40);
}

double FXRatingControl::RatingAt(int x) const {
    const int step = StarSize() + kSpacing;
    // A point left of the first star still means half a star, the lowest value a click can pick.
    if (x < 0)
        return 0.5;
    const int star = x / step;
    if (star >= stars_)
        return stars_;
    // Example: with star size 20 and step 22, x 30 lands on star 1 at offset 8, which is under 10,
    // giving 1.5; x 40 lands at offset 18, giving 2.0. The spacing pixels count as the right half.
    const bool leftHalf = (x % step) < StarSize() / 2;
    return star + (leftHalf ? 0.5 : 1.0);
}

QSize FXRatingControl::sizeHint() const {
    // 22 matches the star size at the hinted height, since StarSize gives 26 - 4 = 22.
    const int size = 22;
    return {stars_ * (size + kSpacing), size + 4};
}

void FXRatingControl::UserSet(double value) {
    const double before = rating_;
    SetRating(value);
    if (rating_ != before)
        Q_EMIT Edited(rating_);
}

void FXRatingControl::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int size = StarSize();
    const double shown = preview_ >= 0 ? preview_ : rating_;
    const QColor filled =
        isEnabled() ? (preview_ >= 0 ? c.AccentHover : c.Accent) : c.DisabledForeground;
    const QColor empty = isEnabled() ? c.BorderStrong : c.DisabledForeground;
    const qreal top = (height() - size) / 2.0;
    for (int i = 0; i < stars_; ++i) {
        const QRectF star(i * (size + kSpacing), top, size, size);
        FXGlyphs::Draw(p, star, QString(QChar(kStarEmpty)), empty, c.IconFont);
        // With 2.5 shown, stars 0 and 1 fill fully, star 2 gets 0.5 and star 3 is skipped.
        const double fill = std::clamp(shown - i, 0.0, 1.0);
        if (fill <= 0)
            continue;
        // A half step shows the left half of a full star over the outline.
        p.save();
        p.setClipRect(QRectF(star.left(), star.top(), star.width() * fill, star.height()));
        FXGlyphs::Draw(p, star, QString(QChar(kStarFull)), filled, c.IconFont);
        p.restore();
    }
    if (hasFocus()) {
        p.setPen(QPen(c.Foreground, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void FXRatingControl::mouseMoveEvent(QMouseEvent* event) {
    if (readOnly_ || !isEnabled())
        return;
    const double at = RatingAt(qRound(event->position().x()));
    if (at != preview_) {
        preview_ = at;
        update();
    }
}

void FXRatingControl::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the control cancels the pick.
    if (readOnly_ || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    const double at = RatingAt(qRound(event->position().x()));
    // With clearable set, clicking the current rating clears it to 0.
    UserSet(clearable_ && at == rating_ ? 0.0 : at);
    preview_ = -1;
    update();
}

void FXRatingControl::leaveEvent(QEvent*) {
    preview_ = -1;
    update();
}

void FXRatingControl::keyPressEvent(QKeyEvent* event) {
    if (readOnly_) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        // Keys move in half-star steps. SetRating clamps, so stepping past either end changes
        // nothing and emits nothing.
        UserSet(rating_ + 0.5);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        UserSet(rating_ - 0.5);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!clearable_) {
            QWidget::keyPressEvent(event);
            return;
        }
        UserSet(0);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace quillet
