/*
 * Paints either the picture, placed by PictureRect under the chosen scale, or the glyph in the
 * control's colours. The picture wins when both are set, and every setter only stores its value
 * and repaints.
 */
#include "uikit/FXIconView.h"

#include "uikit/FXGlyphs.h"

#include <QPainter>

namespace quillet {

FXIconView::FXIconView(QWidget* parent) : QWidget(parent), FXKitControl(this) {}

void FXIconView::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void FXIconView::SetGlyph(const QString& glyph) {
    glyph_ = glyph;
    update();
}

void FXIconView::SetAccentGlyph(bool value) {
    accentGlyph_ = value;
    update();
}

void FXIconView::SetScale(FXImageScale scale) {
    scale_ = scale;
    update();
}

void FXIconView::SetOpacity(qreal value) {
    opacity_ = qBound<qreal>(0, value, 1);
    update();
}

// For a 200 by 100 picture in a 100 by 100 control, Fit gives 100 by 50 at (0,25) and Fill gives
// 200 by 100 at (-50,0). Center keeps the natural size, so a larger picture gets negative offsets.
// An empty picture or area yields an empty rectangle.
QRectF FXIconView::PictureRect(const QSizeF& picture, const QSizeF& area, FXImageScale scale) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    QSizeF size = picture;
    switch (scale) {
    case FXImageScale::Fit:
        size = picture.scaled(area, Qt::KeepAspectRatio);
        break;
    case FXImageScale::Fill:
        size = picture.scaled(area, Qt::KeepAspectRatioByExpanding);
        break;
    case FXImageScale::Stretch:
        size = area;
        break;
    case FXImageScale::Center:
        break;
    }
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
            size.height()};
}

void FXIconView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    // Clipping keeps the overflow from Fill and Center inside the control.
    p.setClipRect(rect());
    if (!picture_.isNull()) {
        p.drawImage(PictureRect(picture_.size(), size(), scale_), picture_);
        return;
    }
    if (!glyph_.isEmpty()) {
        const FXControlColors c = Colors();
        // A disabled control always uses the disabled colour, whatever the accent setting.
        const QColor color =
            !isEnabled() ? c.DisabledForeground : (accentGlyph_ ? c.Accent : c.Foreground);
        FXGlyphs::Draw(p, QRectF(rect()), glyph_, color, c.IconFont);
    }
}

} // namespace quillet
