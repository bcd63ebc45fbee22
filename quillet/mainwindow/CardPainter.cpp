/*
 * Paints one card in layers, each drawn over the ones before it. First comes the cover, cropped to
 * fill its rectangle, or the placeholder glyph when there is no cover. Then the accent hover tint,
 * then the two-glyph selection badge, and last a translucent title band with word-wrapped title
 * text clipped to its rectangle. All geometry comes from TCardLayout, so this code only decides
 * the order of layers and their colours.
 */
#include "CardPainter.h"

#include "quillet/catalogue/CardLayout.h"
#include "uikit/FXGlyphs.h"

#include <QPainter>
#include <QTextOption>

namespace quillet {

void TCardPainter::DrawCovering(QPainter& painter, const QRect& target, const QImage& image) {
    if (image.isNull() || target.isEmpty())
        return;
    // The larger ratio makes the image cover both sides of the target. For example, a 200x100
    // target over a 400x400 image gives max(0.5, 0.25) = 0.5, so the source is 400x200 starting at
    // y = 100, and the top and bottom 100 rows are cut.
    const double scale =
        std::max(double(target.width()) / image.width(), double(target.height()) / image.height());
    const double sourceWidth = target.width() / scale;
    const double sourceHeight = target.height() / scale;
    const QRectF source((image.width() - sourceWidth) / 2.0, (image.height() - sourceHeight) / 2.0,
                        sourceWidth, sourceHeight);
    // save and restore keep the smoothing hint from staying on for the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(target), image, source);
    painter.restore();
}

void TCardPainter::Paint(QPainter& painter, const QRect& card, const TCardContent& content,
                         const TCardColors& colors, const QFont& titleFont) {
    if (!content.Cover.isNull())
        DrawCovering(painter, TCardLayout::CoverRect(card, content.Selected), content.Cover);
    else
        FXGlyphs::Draw(painter, QRectF(TCardLayout::PlaceholderRect(card)),
                       QString(QChar(content.Glyph)), colors.Foreground);

    // A selected card shows only its badge, so the hover tint and the badge never stack.
    if (content.Hovered && !content.Selected) {
        QColor hover = colors.Accent;
        hover.setAlpha(TCardLayout::HoverAlpha);
        painter.fillRect(card, hover);
    }
    if (content.Selected) {
        // The badge is two glyphs in one rectangle: the back glyph in the foreground colour, then
        // the front glyph in the accent colour drawn on top of it.
        const QRectF badge(TCardLayout::SelectionBadgeRect(card));
        FXGlyphs::Draw(painter, badge, QString(QChar(TCardLayout::BadgeBackGlyph)),
                       colors.Foreground);
        FXGlyphs::Draw(painter, badge, QString(QChar(TCardLayout::BadgeFrontGlyph)), colors.Accent);
    }

    QColor band = colors.Background;
    band.setAlpha(TCardLayout::TitleBandAlpha);
    painter.fillRect(TCardLayout::TitleBandRect(card), band);
    QFont font = titleFont;
    font.setPixelSize(TCardLayout::TitleFontPixels);
    painter.save();
    painter.setFont(font);
    painter.setPen(colors.Foreground);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    const QRect text = TCardLayout::TitleTextRect(card);
    // The clip keeps wrapped lines that do not fit from being drawn outside the title rectangle.
    painter.setClipRect(text);
    painter.drawText(QRectF(text), content.Title, option);
    painter.restore();
}

} // namespace quillet
