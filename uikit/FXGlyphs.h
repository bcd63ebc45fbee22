#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillet {

// Draws glyph icons. The programs name icons by code points of the Windows icon font the theme
// picks; when that font is missing here, the glyphs are translated through the glyph table and
// drawn with the fallback icon font, which is loaded on first use.
class FXGlyphs {
public:
    // True when iconFont is not installed, so glyphs go through the fallback table.
    static bool UsesFallback(const QString& iconFont);
    // Font family that draws glyphs meant for iconFont.
    static QString DrawFamily(const QString& iconFont);
    // Text to draw with DrawFamily for the glyph string glyphs.
    static QString DrawText(const QString& iconFont, const QString& glyphs);
    static QFont Font(const QString& iconFont, qreal pixelSize);

    // Draws glyphs centred in rect; pixelSize 0 means the largest size that fits.
    // Without iconFont, the theme manager's icon font.
    static void Draw(QPainter& painter, const QRectF& rect, const QString& glyphs,
                     const QColor& color);
    static void Draw(QPainter& painter, const QRectF& rect, const QString& glyphs,
                     const QColor& color, const QString& iconFont, qreal pixelSize = 0);

    // The fallback font's file, or empty when it is not installed.
    static QString FallbackFontFile();
    // Loads the fallback font into the application's fonts once; false when unavailable.
    static bool EnsureFallbackFont();
};

} // namespace quillet
