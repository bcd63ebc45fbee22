/*
 * Keeps a hidden child overlay matched to its parent's contents rect: the constructor filters the
 * parent's events, ShowOverTarget sizes, raises, shows and focuses it, and each parent resize or
 * contents-rect change resizes it again.
 */
#include "FXWindowOverlay.h"

#include "uikit/FXColor.h"
#include "uikit/FXForm.h"

#include <QEvent>
#include <QPainter>

namespace quillet {

FXWindowOverlay::FXWindowOverlay(QWidget* target) : QWidget(target) {
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(false);
    target->installEventFilter(this);
    hide();
}

void FXWindowOverlay::ShowOverTarget() {
    FollowTarget();
    raise();
    show();
    setFocus();
}

void FXWindowOverlay::FollowTarget() {
    if (QWidget* target = Target())
        setGeometry(target->contentsRect());
}

bool FXWindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Target() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
        FollowTarget();
    return QWidget::eventFilter(watched, event);
}

void FXWindowOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Falls back to the palette's window colour unless the parent is an FXCustomForm, whose
    // current background is used.
    QColor background = palette().color(QPalette::Window);
    if (const auto* form = qobject_cast<const FXCustomForm*>(Target()))
        background = ToQColor(form->CurrentBackground());
    painter.fillRect(rect(), background);
}

} // namespace quillet
