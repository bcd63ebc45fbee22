/*
 * Paints a panel that imitates frosted glass. It lays a solid base in the interior or background
 * colour. Unless the version is None, it adds a faint accent glow from the top-left corner and a
 * white sheen fading downward. Except in the Transparent version, a tiled noise texture, built
 * once and cached, goes on top.
 */
#include "uikit/FXBlurMaterial.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace quillet {

FXBlurMaterial::FXBlurMaterial(QWidget* parent) : QWidget(parent), FXKitControl(this) {
    // The paint event fills the whole rectangle first, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FXBlurMaterial::SetVersion(FXBlurVersion version) {
    version_ = version;
    update();
}

void FXBlurMaterial::SetBackgroundKind(FXBackgroundColor kind) {
    kind_ = kind;
    update();
}

QColor FXBlurMaterial::BaseColor() const {
    const FXControlColors c = Colors();
    return kind_ == FXBackgroundColor::Content ? c.Interior : c.Background;
}

// Builds a 64 by 64 grain on first use: white pixels with alpha 0..6 on a dark theme, black with
// alpha 0..8 on a light one, premultiplied to match the image format.
const QImage& FXBlurMaterial::Grain() {
    if (grain_.isNull()) {
        // A fixed seed keeps the grain identical between repaints and runs.
        QRandomGenerator rng(0x5eed);
        grain_ = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
        const bool dark = Colors().Dark;
        for (int y = 0; y < grain_.height(); ++y)
            for (int x = 0; x < grain_.width(); ++x) {
                const int a = int(rng.bounded(dark ? 7 : 9));
                const int v = dark ? 255 : 0;
                grain_.setPixel(x, y, qPremultiply(qRgba(v, v, v, a)));
            }
    }
    return grain_;
}

void FXBlurMaterial::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    QPainter p(this);
    const QColor base = BaseColor();
    p.fillRect(rect(), base);
    if (version_ == FXBlurVersion::None)
        return;
    // The accent glows faintly from one corner, like a blurred wallpaper behind glass.
    QColor tint = c.Accent;
    // The tint is stronger on dark backgrounds, 34 against 26 out of 255, and fades to transparent
    // at 70% of the diagonal.
    tint.setAlpha(c.Dark ? 34 : 26);
    QColor clear = c.Accent;
    clear.setAlpha(0);
    QLinearGradient glow(QPointF(0, 0), QPointF(width(), height()));
    glow.setColorAt(0.0, tint);
    glow.setColorAt(0.7, clear);
    p.fillRect(rect(), glow);
    // The sheen fades from this alpha at the top to zero at the bottom.
    QColor sheen = c.Dark ? QColor(255, 255, 255, 10) : QColor(255, 255, 255, 70);
    QLinearGradient top(QPointF(0, 0), QPointF(0, height()));
    top.setColorAt(0.0, sheen);
    sheen.setAlpha(0);
    top.setColorAt(1.0, sheen);
    p.fillRect(rect(), top);
    if (version_ != FXBlurVersion::Transparent)
        p.drawTiledPixmap(rect(), QPixmap::fromImage(Grain()));
}

} // namespace quillet
