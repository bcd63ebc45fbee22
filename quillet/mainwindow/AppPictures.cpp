/*
 * Paints the program's pictures in code at any requested size, with every measure a fraction of
 * the side, so each size is drawn fresh rather than scaled. AppIcon draws an accent-coloured
 * rounded square with three white covers, WindowIcon gathers it at several sizes, and
 * DecemberPicture draws a small window under a cap of snow.
 */
#include "AppPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quillet {

QPixmap TAppPictures::AppIcon(int size, const QColor& accent) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient face(0, 0, s, s);
    face.setColorAt(0, accent.lighter(135));
    face.setColorAt(1, accent.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
    // Three covers leaning on a shelf.
    p.setBrush(QColor(255, 255, 255, 235));
    // At size 64 each cover is about 10.9 wide and their bottoms rest on base, 49.92. The first
    // starts at x 12.8 and y 15.36; the second starts lower, at y 20.48.
    const qreal w = s * 0.17;
    const qreal base = s * 0.78;
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.24, w, base - s * 0.24), s * 0.03, s * 0.03);
    p.drawRoundedRect(QRectF(s * 0.42, s * 0.32, w, base - s * 0.32), s * 0.03, s * 0.03);
    p.save();
    // The third cover is drawn upward from its bottom-left corner after that corner is moved onto
    // the base line and turned 14 degrees, so it leans but still stands on the shelf.
    p.translate(s * 0.66, base);
    p.rotate(-14);
    p.drawRoundedRect(QRectF(0, -(base - s * 0.28), w, base - s * 0.28), s * 0.03, s * 0.03);
    p.restore();
    return pixmap;
}

QIcon TAppPictures::WindowIcon(const QColor& accent) {
    QIcon icon;
    // One pixmap per common icon size, so QIcon can hand out a drawn size instead of scaling a
    // single picture.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(AppIcon(size, accent));
    return icon;
}

QPixmap TAppPictures::DecemberPicture(int size, const QColor& accent, bool dark) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // At size 100 the window is 88 by 72 and starts at 6,14. An accent sidebar fills its left
    // side, with three lighter tiles to the right.
    const QRectF window(s * 0.06, s * 0.14, s * 0.88, s * 0.72);
    p.setPen(QPen(dark ? QColor(200, 200, 200) : QColor(90, 90, 90), 1));
    p.setBrush(dark ? QColor(45, 45, 45) : QColor(250, 250, 250));
    p.drawRoundedRect(window, s * 0.08, s * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(
        QRectF(window.left() + 1, window.top() + s * 0.12, s * 0.2, window.height() - s * 0.16));
    p.setBrush(accent.lighter(150));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(window.left() + s * (0.3 + i * 0.18), window.top() + s * 0.24, s * 0.13,
                          s * 0.22));
    // A cap of snow on the window.
    QPainterPath snow;
    snow.moveTo(window.left(), window.top() + s * 0.05);
    snow.cubicTo(window.left() + s * 0.2, window.top() - s * 0.12, window.right() - s * 0.3,
                 window.top() - s * 0.02, window.right(), window.top() + s * 0.05);
    snow.lineTo(window.right(), window.top() + s * 0.1);
    snow.lineTo(window.left(), window.top() + s * 0.1);
    snow.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(180, 200, 220), 0.8));
    p.drawPath(snow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 230, 255));
    for (const QPointF& flake : {QPointF(0.15, 0.95), QPointF(0.5, 0.97), QPointF(0.85, 0.93),
                                 QPointF(0.9, 0.05), QPointF(0.3, 0.04)})
        p.drawEllipse(QPointF(flake.x() * s, flake.y() * s), s * 0.035, s * 0.035);
    return pixmap;
}

} // namespace quillet
