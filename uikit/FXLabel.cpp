/*
 * A text label coloured from the kit's resolved control colours through its Qt palette. ApplyTheme
 * runs at construction, when the accent option changes and on each theme change. With hover
 * opacity on, an opacity effect keeps the label at 0.65 until enter and leave events switch it. A
 * left-button release inside the label emits Clicked.
 */
#include "uikit/FXLabel.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

namespace quillet {

FXLabel::FXLabel(const QString& text, QWidget* parent) : QLabel(parent), FXKitControl(this) {
    // Labels show names typed by users; never read them as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    ApplyTheme();
}

void FXLabel::SetAccentText(bool value) {
    accentText_ = value;
    ApplyTheme();
}

void FXLabel::SetHoverOpaque(bool value) {
    hoverOpaque_ = value;
    // Creates the effect only when none exists, so repeated calls with true keep a single effect.
    if (value && !effect_) {
        effect_ = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect_);
    } else if (!value && effect_) {
        setGraphicsEffect(nullptr); // deletes the effect
        effect_ = nullptr;
    }
    // Applies the opacity for where the pointer is now, so turning the option on while hovered
    // shows the label fully opaque at once.
    UpdateOpacity(underMouse());
}

void FXLabel::SetPixelSize(int pixels, QFont::Weight weight) {
    QFont f = font();
    // A non-positive size keeps the current size; the weight is applied in every case.
    if (pixels > 0)
        f.setPixelSize(pixels);
    f.setWeight(weight);
    setFont(f);
}

void FXLabel::ApplyTheme() {
    const FXControlColors c = Colors();
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, accentText_ ? c.AccentOnSurface : c.Foreground);
    // The Disabled group gets its own colour, so a disabled label shows dimmed text with no
    // further code.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, c.DisabledForeground);
    pal.setColor(QPalette::Link, c.Accent);
    setPalette(pal);
}

void FXLabel::UpdateOpacity(bool hovered) {
    if (effect_)
        effect_->setOpacity(hovered ? 1.0 : 0.65);
}

void FXLabel::enterEvent(QEnterEvent* event) {
    UpdateOpacity(true);
    QLabel::enterEvent(event);
}

void FXLabel::leaveEvent(QEvent* event) {
    UpdateOpacity(false);
    QLabel::leaveEvent(event);
}

void FXLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a release that lands inside the label counts, so pressing and then dragging off gives
    // no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

} // namespace quillet
