#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace quillet {

// What one card shows.
struct TCardContent {
    QString Title;
    // Drawn when there is no cover.
    char16_t Glyph = 0;
    // Null when the entry has no picture (or it is not read yet).
    QImage Cover;
    bool Selected = false;
    bool Hovered = false;
};

struct TCardColors {
    QColor Background;
    QColor Foreground;
    QColor Accent;
};

// Paints a card over the tile the list has already filled: the cover (or the placeholder
// glyph), the hover overlay, the selection badge and the title band.
class TCardPainter {
public:
    static void Paint(QPainter& painter, const QRect& card, const TCardContent& content,
                      const TCardColors& colors, const QFont& titleFont);
    // Draws image so that it covers target with its aspect ratio kept, centred, the overflow cut.
    static void DrawCovering(QPainter& painter, const QRect& target, const QImage& image);
};

} // namespace quillet
