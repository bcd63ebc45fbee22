#include "quillet/catalogue/CardLayout.h"
#include "quillet/mainwindow/CardPainter.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace quillet::test {
namespace {

// A cover whose left half is red and right half blue, painted on a 175 x 250 card over white.
QImage PaintCard(bool selected, bool hovered, bool withCover = true) {
    QImage cover(100, 50, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    QPainter(&cover).fillRect(0, 0, 50, 50, Qt::red);
    QImage card(175, 250, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    TCardContent content;
    content.Title = QStringLiteral("Dune");
    content.Glyph = TCardLayout::PlaceholderGlyph;
    if (withCover)
        content.Cover = cover;
    content.Selected = selected;
    content.Hovered = hovered;
    const TCardColors colors{QColor(240, 240, 240), QColor(20, 20, 20), QColor(0, 120, 212)};
    TCardPainter::Paint(painter, card.rect(), content, colors, QFont());
    return card;
}

TEST(CardPainter, CoverFillsTheCardCentredAndCropped) {
    const QImage card = PaintCard(false, false);
    // Scaled by 5 to the card's height, the middle 35 columns of the picture show: red on the
    // left, blue on the right, nothing of the white tile.
    EXPECT_EQ(QColor(card.pixel(10, 100)), QColor(Qt::red));
    EXPECT_EQ(QColor(card.pixel(165, 100)), QColor(Qt::blue));
    EXPECT_EQ(QColor(card.pixel(0, 0)), QColor(Qt::red));
    // The title band lies over the lower part: the band's colour mixed with the cover.
    const QColor band(card.pixel(10, 240));
    EXPECT_NE(band, QColor(Qt::red));
    EXPECT_GT(band.green(), 150);
}

TEST(CardPainter, SelectedCardShrinksTheCoverAndShowsTheBadge) {
    const QImage card = PaintCard(true, false);
    EXPECT_EQ(QColor(card.pixel(2, 100)), QColor(Qt::white));
    EXPECT_EQ(QColor(card.pixel(6, 100)), QColor(Qt::red));
    // Something of the badge is drawn inside its square at (9, 9), side 29.
    bool badge = false;
    for (int y = 9; y < 38 && !badge; ++y)
        for (int x = 9; x < 38 && !badge; ++x)
            badge = QColor(card.pixel(x, y)) != QColor(Qt::red);
    EXPECT_TRUE(badge);
}

TEST(CardPainter, HoverTintsOnlyCardsThatAreNotSelected) {
    const QColor plain(PaintCard(false, false).pixel(10, 100));
    const QColor hovered(PaintCard(false, true).pixel(10, 100));
    EXPECT_NE(plain, hovered);
    EXPECT_GT(hovered.blue(), plain.blue());
    EXPECT_EQ(QColor(PaintCard(true, true).pixel(6, 100)), QColor(Qt::red));
}

TEST(CardPainter, WithoutCoverThePlaceholderGlyphStaysInItsRectangle) {
    const QImage card = PaintCard(false, false, false);
    const QRect glyph = TCardLayout::PlaceholderRect(card.rect());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < TCardLayout::TitleBandRect(card.rect()).top(); ++y)
        for (int x = 0; x < card.width(); ++x)
            if (QColor(card.pixel(x, y)) != QColor(Qt::white))
                ++(glyph.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace quillet::test
