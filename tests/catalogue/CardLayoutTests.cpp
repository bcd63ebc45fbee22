/*
 * Tests the pure geometry and text helpers behind the catalogue window. They cover half-even
 * rounding, card sizes from a zoom level, orientation and display scale, and the reverse mapping
 * from a shown card back to slider state. They also cover the rectangles painted inside a card,
 * toolbar widths chosen by window width, and two main-window helpers. Every call here is to a
 * static function, so no window or catalogue is built. Most tests drive a table of cases through
 * one loop and print the case on failure.
 */
#include "quillet/catalogue/CardLayout.h"
#include "quillet/catalogue/MainWindowSetup.h"
#include "quillet/catalogue/ToolbarLayout.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Exact halves go to the even neighbour: 262.5 gives 262 and 187.5 gives 188. Other fractions
// round to the nearest integer: 468.75 gives 469 and 55.4 gives 55.
TEST(CardLayout, RoundingSendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(TCardLayout::RoundHalfEven(262.5), 262);
    EXPECT_EQ(TCardLayout::RoundHalfEven(187.5), 188);
    EXPECT_EQ(TCardLayout::RoundHalfEven(468.75), 469);
    EXPECT_EQ(TCardLayout::RoundHalfEven(63.64), 64);
    EXPECT_EQ(TCardLayout::RoundHalfEven(55.4), 55);
}

// Level 150 portrait at scale 1.0 is 175x250 times 1.5, or 262.5x375, and the half-even rule turns
// 262.5 into 262. Portrait at level 100 stays 175x250 at scales 1.25 and 1.5, while the landscape
// rows grow with the scale. Levels 0 and -40 both give 44x62, which is 175x250 at 25% (62.5 rounds
// to 62). Level 100000 gives 350x500, which is 200%.
TEST(CardLayout, StartupCardSizeFromZoomSettingsAndScale) {
    const struct {
        int level;
        bool landscape;
        double scale;
        QSize size;
    } cases[] = {
        {100, false, 1.0, {175, 250}}, {100, false, 1.25, {175, 250}},
        {100, false, 1.5, {175, 250}}, {100, true, 1.0, {250, 175}},
        {100, true, 1.25, {312, 219}}, {100, true, 1.5, {375, 262}},
        {150, false, 1.0, {262, 375}}, {150, false, 1.25, {328, 469}},
        {150, true, 1.25, {469, 328}}, {150, false, 1.5, {394, 562}},
        {50, false, 1.0, {88, 125}},   {0, false, 1.0, {44, 62}},
        {-40, true, 1.0, {62, 44}},    {100000, false, 1.0, {350, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCardLayout::StartupCardSize(c.level, c.landscape, c.scale), c.size)
            << c.level << (c.landscape ? " landscape at " : " at ") << c.scale;
}

// ZoomStateOfCard reads a card size back into a slider level and orientation. For example, 328x469
// at scale 1.25 reads back as 150 portrait, and 175x250 at scale 1.5 reads as 67. Cards of 20x20
// and 900x600 read as 25 and 200, and the square card counts as portrait.
TEST(CardLayout, ZoomPopupOpensOnTheCurrentCardsAndResizesThem) {
    const struct {
        QSize card;
        double scale;
        int slider;
        bool landscape;
    } opened[] = {
        {{250, 175}, 1.0, 100, true},   {{175, 250}, 1.0, 100, false},
        {{328, 469}, 1.25, 150, false}, {{469, 328}, 1.25, 150, true},
        {{394, 562}, 1.5, 150, false},  {{175, 250}, 1.5, 67, false},
        {{20, 20}, 1.0, 25, false},     {{900, 600}, 1.0, 200, true},
    };
    for (const auto& c : opened) {
        const TZoomState state = TCardLayout::ZoomStateOfCard(c.card, c.scale);
        EXPECT_EQ(state.Level, c.slider) << c.card.width() << "x" << c.card.height();
        EXPECT_EQ(state.Landscape, c.landscape) << c.card.width() << "x" << c.card.height();
    }
    // At 25% and scale 1.5, a portrait card is 65.625x93.75 before rounding, which gives 66x94.
    EXPECT_EQ(TCardLayout::ZoomCardSize(150, true, 1.0), QSize(375, 262));
    EXPECT_EQ(TCardLayout::ZoomCardSize(150, false, 1.25), QSize(328, 469));
    EXPECT_EQ(TCardLayout::ZoomCardSize(25, false, 1.5), QSize(66, 94));
    EXPECT_EQ(TCardLayout::ZoomCardSize(200, true, 1.5), QSize(750, 525));
    // Opening the popup and closing it untouched keeps the card size, at every scale.
    for (const double scale : {1.0, 1.25, 1.5})
        for (int level = TCardLayout::ZoomMinimum; level <= TCardLayout::ZoomMaximum; ++level) {
            // Even levels are tried as landscape and odd levels as portrait, so both orientations
            // occur across the range.
            const QSize card = TCardLayout::ZoomCardSize(level, level % 2 == 0, scale);
            const TZoomState state = TCardLayout::ZoomStateOfCard(card, scale);
            // ASSERT_EQ ends the test at the first mismatch, so one bad mapping does not flood the
            // output with hundreds of failures.
            ASSERT_EQ(TCardLayout::ZoomCardSize(state.Level, state.Landscape, scale), card)
                << level << " at " << scale;
        }
    EXPECT_EQ(TCardLayout::ZoomSliderHint(150), QStringLiteral("150%"));
}

// Two origins show that each rectangle is an offset from the card's top-left corner. The cover is
// inset 5 px per side when the flag is set. The title band sticks out 1 px on the left and right
// and covers the bottom 56 px. The title text sits 7 px inside the band on every side (177-14=163
// and 56-14=42).
TEST(CardLayout, CardRectanglesOfADesignedCard) {
    for (const QPoint origin : {QPoint(0, 0), QPoint(190, 520)}) {
        const QRect card(origin, QSize(175, 250));
        EXPECT_EQ(TCardLayout::CoverRect(card, false), card);
        EXPECT_EQ(TCardLayout::CoverRect(card, true),
                  QRect(origin + QPoint(5, 5), QSize(165, 240)));
        EXPECT_EQ(TCardLayout::PlaceholderRect(card),
                  QRect(origin + QPoint(64, 78), QSize(47, 94)));
        EXPECT_EQ(TCardLayout::SelectionBadgeRect(card),
                  QRect(origin + QPoint(9, 9), QSize(29, 29)));
        EXPECT_EQ(TCardLayout::TitleBandRect(card),
                  QRect(origin + QPoint(-1, 194), QSize(177, 56)));
        EXPECT_EQ(TCardLayout::TitleTextRect(card), QRect(origin + QPoint(6, 201), QSize(163, 42)));
    }
    // Landscape cards take the badge side from the shorter height.
    EXPECT_EQ(TCardLayout::SelectionBadgeRect(QRect(0, 0, 250, 175)), QRect(9, 9, 29, 29));
}

// The thresholds scale with the display: 1100 and 1300 at 1.0 become 1375 and 1625 at 1.25, and
// 1650 and 1950 at 1.5. Below the first threshold the sort caption is hidden and both boxes are
// narrower. Widths round half-even, so 150*1.25=187.5 gives 188 and 75*1.5=112.5 gives 112.
TEST(ToolbarLayout, WidthsByWindowWidthAtEachScale) {
    const struct {
        int window;
        double scale;
        int search;
        int sort;
        bool caption;
    } cases[] = {
        {1099, 1.0, 200, 75, false},  {1100, 1.0, 300, 150, true},  {1299, 1.0, 300, 150, true},
        {1300, 1.0, 325, 200, true},  {1374, 1.25, 250, 94, false}, {1375, 1.25, 375, 188, true},
        {1624, 1.25, 375, 188, true}, {1625, 1.25, 406, 250, true}, {1649, 1.5, 300, 112, false},
        {1650, 1.5, 450, 225, true},  {1949, 1.5, 450, 225, true},  {1950, 1.5, 488, 300, true},
    };
    for (const auto& c : cases) {
        const TToolbarLayout layout = TToolbarLayout::ForWindowWidth(c.window, c.scale);
        EXPECT_EQ(layout.SearchWidth, c.search) << c.window << " at " << c.scale;
        EXPECT_EQ(layout.SortWidth, c.sort) << c.window << " at " << c.scale;
        EXPECT_EQ(layout.SortCaptionShown, c.caption) << c.window << " at " << c.scale;
    }
    // The narrow case yields 0 rather than a negative margin.
    EXPECT_EQ(TToolbarLayout::SearchLeftMargin(1000, 325, 100, 200), 187);
    EXPECT_EQ(TToolbarLayout::SearchLeftMargin(500, 325, 100, 200), 0);
}

// The first and last day of December count, and the days just either side of December do not.
TEST(MainWindowSetup, DecemberPictureOnlyInDecember) {
    EXPECT_TRUE(TMainWindowSetup::DecemberPictureVisible(QDate(2026, 12, 1)));
    EXPECT_TRUE(TMainWindowSetup::DecemberPictureVisible(QDate(2026, 12, 31)));
    EXPECT_FALSE(TMainWindowSetup::DecemberPictureVisible(QDate(2027, 1, 1)));
    EXPECT_FALSE(TMainWindowSetup::DecemberPictureVisible(QDate(2026, 11, 30)));
}

// The empty-view text uses only carriage returns as line breaks. It holds six drawing lines of 27
// to 29 characters, one empty line, and then the sentence, which keeps its trailing space.
TEST(MainWindowSetup, EmptyViewTextPutsTheDrawingAboveTheSentence) {
    const QString text = TMainWindowSetup::EmptyViewText();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    const QStringList parts = text.split(QLatin1Char('\r'));
    ASSERT_EQ(parts.size(), 8);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(parts[i].size(), 27) << i;
        EXPECT_LE(parts[i].size(), 29) << i;
        EXPECT_FALSE(parts[i].trimmed().isEmpty()) << i;
    }
    EXPECT_TRUE(parts[6].isEmpty());
    EXPECT_EQ(parts[7],
              QStringLiteral("This view is empty. Add some media to make it more lively "));
}

} // namespace
