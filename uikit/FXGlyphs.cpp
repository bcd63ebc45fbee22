/*
 * Chooses how icon glyphs are drawn. If the requested icon font is installed, glyphs go to it
 * unchanged; otherwise they are translated with TranslateGlyphText and drawn with the fallback
 * family, whose file is registered with the application on first need. Draw lays each character of
 * the resulting text centred in the same rectangle, so several glyphs form one stacked icon.
 */
#include "uikit/FXGlyphs.h"

#include "uikit/FXThemeManager.h"
#include "uikit/GlyphMap.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace quillet {

namespace {

// Each answer is cached for the life of the process, so a font installed later is not noticed;
// family names match case-insensitively.
bool FamilyInstalled(const QString& family) {
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.cend())
        return *it;
    const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.insert(family, installed);
    return installed;
}

} // namespace

QString FXGlyphs::FallbackFontFile() {
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf",
        "/usr/local/share/fonts/truetype/materialdesignicons-webfont/"
        "materialdesignicons-webfont.ttf",
    };
    for (const char* path : candidates)
        if (QFile::exists(QString::fromUtf8(path)))
            return QString::fromUtf8(path);
    return {};
}

bool FXGlyphs::EnsureFallbackFont() {
    // The lambda runs once per process; a false result is kept and never retried.
    static const bool loaded = [] {
        const QString file = FallbackFontFile();
        if (!file.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0)
            return true;
        // The font may still be known to the system's font configuration.
        return QFontDatabase::families().contains(QString::fromLatin1(FallbackIconFontFamily));
    }();
    return loaded;
}

bool FXGlyphs::UsesFallback(const QString& iconFont) {
    return !FamilyInstalled(iconFont);
}

QString FXGlyphs::DrawFamily(const QString& iconFont) {
    if (!UsesFallback(iconFont))
        return iconFont;
    EnsureFallbackFont();
    return QString::fromLatin1(FallbackIconFontFamily);
}

QString FXGlyphs::DrawText(const QString& iconFont, const QString& glyphs) {
    return UsesFallback(iconFont) ? TranslateGlyphText(glyphs) : glyphs;
}

QFont FXGlyphs::Font(const QString& iconFont, qreal pixelSize) {
    QFont font(DrawFamily(iconFont));
    // Without merging, a glyph missing from the font is not drawn from some other font.
    font.setStyleStrategy(QFont::NoFontMerging);
    // For example, a size of 0.4 still gives 1 pixel.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

void FXGlyphs::Draw(QPainter& painter, const QRectF& rect, const QString& glyphs,
                    const QColor& color) {
    Draw(painter, rect, glyphs, color, ThemeManager().IconFont());
}

void FXGlyphs::Draw(QPainter& painter, const QRectF& rect, const QString& glyphs,
                    const QColor& color, const QString& iconFont, qreal pixelSize) {
    if (glyphs.isEmpty() || rect.isEmpty())
        return;
    // For example, a 24 by 32 rectangle with no pixel size draws at 24 pixels.
    const qreal size = pixelSize > 0 ? pixelSize : qMin(rect.width(), rect.height());
    painter.save();
    painter.setFont(Font(iconFont, size));
    painter.setPen(color);
    // Glyphs given together are drawn on top of each other, as one composite icon.
    const QString text = DrawText(iconFont, glyphs);
    for (int i = 0; i < text.size(); ++i) {
        // A code point above U+FFFF takes two UTF-16 units, which are drawn together; a high
        // surrogate in last place is drawn alone.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        painter.drawText(rect, Qt::AlignCenter, text.mid(i, len));
        i += len - 1;
    }
    painter.restore();
}

} // namespace quillet
