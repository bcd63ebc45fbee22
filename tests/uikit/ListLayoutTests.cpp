/*
 * Checks how FXLinearLayout places fixed-size tiles in a client rectangle, and checks the free
 * helpers ComputeScrollRange and WheelScrollAmount. Each table case runs Run once on a fresh
 * layout with every item visible. It then compares LineItemCount, LineIsColumn, ActualSize and the
 * leading rectangles against hand-worked numbers. Further tests cover hidden items, which get
 * empty rectangles and are left out of Placed, and a refused zero-width tile. A band-search test
 * checks PlacedInBand against a brute-force overlap scan over Placed.
 */
#include "uikit/FXLinearLayout.h"

#include <gtest/gtest.h>
#include <random>

namespace quillet {
namespace {

// One table row: the settings and client passed to Run with count items all visible, the
// LineItemCount expected back, and the rectangles expected for the leading items.
struct LayoutCase {
    const char* name;
    FXLinearLayoutSettings settings;
    QRect client;
    int count;
    int perLine;
    // Tile size after justification: Stretch widens it (175 to 205), and a tile wider than the
    // line shrinks to the line (900 to 846).
    QSize actual;
    std::vector<QRect> firstRects; // the first rectangles, in index order
};

// Card tiles of 175 x 250 with orientation and gaps left at their defaults; the expected
// rectangles show these as rows with gaps of 8.
FXLinearLayoutSettings Cards(FXContentJustify justify, bool fullLine = false) {
    FXLinearLayoutSettings s;
    s.ItemWidth = 175;
    s.ItemHeight = 250;
    s.JustifyContent = justify;
    s.FullLine = fullLine;
    return s;
}

TEST(ListLayout, JustificationsAndLines) {
    using J = FXContentJustify;
    // n tiles fit while n * 175 + (n - 1) * 8 <= 846, i.e. n <= (846 + 8) / 183 = 4.67, so 4 per
    // line; 846 - 724 = 122 is left for justification.
    const QRect client(0, 0, 846, 600);
    FXLinearLayoutSettings horizontal;
    horizontal.Orientation = FXOrientation::Horizontal;
    horizontal.ItemWidth = 200;
    horizontal.ItemHeight = 100;
    FXLinearLayoutSettings horizontalFull = horizontal;
    horizontalFull.FullLine = true;
    // Stretch with a 900-wide tile: only one fits per line, and the remainder 846 - 900 = -54 is
    // still shared, giving 846.
    FXLinearLayoutSettings wide = Cards(J::Stretch);
    wide.ItemWidth = 900;

    // 846 wide, tiles 175 + 8: 4 per line, 724 used, 122 left over.
    const std::vector<LayoutCase> cases = {
        {"Start",
         Cards(J::Start),
         client,
         5,
         4,
         {175, 250},
         {{0, 0, 175, 250},
          {183, 0, 175, 250},
          {366, 0, 175, 250},
          {549, 0, 175, 250},
          {0, 258, 175, 250}}},
        {"Stretch",
         Cards(J::Stretch),
         client,
         5,
         4,
         {205, 250},
         {{0, 0, 205, 250},
          {213, 0, 205, 250},
          {426, 0, 205, 250},
          {639, 0, 205, 250},
          {0, 258, 205, 250}}},
        {"Center",
         Cards(J::Center),
         client,
         5,
         4,
         {175, 250},
         {{61, 0, 175, 250},
          {244, 0, 175, 250},
          {427, 0, 175, 250},
          {610, 0, 175, 250},
          {61, 258, 175, 250}}},
        {"SpaceBetween",
         Cards(J::SpaceBetween),
         client,
         4,
         4,
         {175, 250},
         {{0, 0, 175, 250}, {223, 0, 175, 250}, {446, 0, 175, 250}, {669, 0, 175, 250}}},
        // O = 122 div 7 = 17, E = (122 - 34) div 3 = 29.
        {"SpaceAround",
         Cards(J::SpaceAround),
         client,
         5,
         4,
         {175, 250},
         {{17, 0, 175, 250},
          {229, 0, 175, 250},
          {441, 0, 175, 250},
          {653, 0, 175, 250},
          {17, 258, 175, 250}}},
        {"SpaceEvenly",
         Cards(J::SpaceEvenly),
         client,
         2,
         4,
         {175, 250},
         {{24, 0, 175, 250}, {231, 0, 175, 250}}},
        {"Ending", Cards(J::Ending), client, 1, 4, {175, 250}, {{122, 0, 175, 250}}},
        // One tile per line whatever ItemWidth; Stretch has nothing left to share.
        {"FullLine",
         Cards(J::Stretch, true),
         client,
         2,
         1,
         {175, 250},
         {{0, 0, 846, 250}, {0, 258, 846, 250}}},
        // Stretch shares a negative remainder too: the tile shrinks to the line.
        {"Tile wider than the line",
         wide,
         client,
         2,
         1,
         {846, 250},
         {{0, 0, 846, 250}, {0, 258, 846, 250}}},
        // Columns: 600 high, 100 + 8 per tile: 5 per column, next column 208 to the right.
        {"Horizontal",
         horizontal,
         client,
         6,
         5,
         {200, 100},
         {{0, 0, 200, 100}, {0, 108, 200, 100}, {0, 432, 200, 100}, {208, 0, 200, 100}}},
        {"Horizontal FullLine",
         horizontalFull,
         client,
         2,
         1,
         {200, 100},
         {{0, 0, 200, 600}, {208, 0, 200, 600}}},
        {"Client offset",
         Cards(J::Start),
         QRect(10, 20, 846, 600),
         1,
         4,
         {175, 250},
         {{10, 20, 175, 250}}},
    };
    // The layout is declared inside the loop, so each case starts from a new object and nothing
    // carries over.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        FXLinearLayout layout;
        std::vector<QRect> rects;
        ASSERT_TRUE(
            layout.Run(c.settings, c.client, std::vector<bool>(std::size_t(c.count), true), rects));
        EXPECT_EQ(layout.LineItemCount(), c.perLine);
        // LineIsColumn is expected exactly when the orientation is Horizontal, where lines are
        // columns stacked left to right.
        EXPECT_EQ(layout.LineIsColumn(), c.settings.Orientation == FXOrientation::Horizontal);
        EXPECT_EQ(layout.ActualSize(), c.actual);
        ASSERT_EQ(rects.size(), std::size_t(c.count));
        // c.name is a const char*, so it is wrapped in std::string to compare text rather than
        // pointers.
        if (c.name == std::string("Horizontal")) {
            // Listed as items 0, 1, 4, 5.
            EXPECT_EQ(rects[0], c.firstRects[0]);
            EXPECT_EQ(rects[1], c.firstRects[1]);
            // Item 4 is the last of the first column, at 4 * 108 = 432; item 5 opens the next
            // column at x 208 = 200 + 8.
            EXPECT_EQ(rects[4], c.firstRects[2]);
            EXPECT_EQ(rects[5], c.firstRects[3]);
            continue;
        }
        // Only the listed leading rectangles are checked; later items are covered by the count
        // check above.
        for (std::size_t i = 0; i < c.firstRects.size(); ++i)
            EXPECT_EQ(rects[i], c.firstRects[i]) << "item " << i;
    }
}

TEST(ListLayout, HiddenItemsLeaveNoGap) {
    FXLinearLayout layout;
    std::vector<QRect> rects;
    std::vector<bool> visible(6, true);
    visible[1] = false;
    visible[2] = false;
    // 400 wide: (400 + 8) / 183 = 2.2, so 2 tiles per line, and the hidden items 1 and 2 take no
    // slot.
    ASSERT_TRUE(layout.Run(Cards(FXContentJustify::Start), QRect(0, 0, 400, 600), visible, rects));
    // Two per line: 0 and 3 share the first line, 4 and 5 the second.
    EXPECT_EQ(rects[0], QRect(0, 0, 175, 250));
    EXPECT_EQ(rects[3], QRect(183, 0, 175, 250));
    EXPECT_EQ(rects[4], QRect(0, 258, 175, 250));
    // A hidden item gets an empty rectangle rather than a place in the flow.
    EXPECT_TRUE(rects[1].isEmpty());
    // Placed lists the indices of the placed items in ascending order, skipping the hidden ones.
    EXPECT_EQ(layout.Placed(), (std::vector<int>{0, 3, 4, 5}));
    // The far corner of the last placed tiles: 175 + 8 + 175 = 358 across and 250 + 8 + 250 = 508
    // down.
    EXPECT_EQ(layout.ContentEnd(), QPoint(358, 508));
}

TEST(ListLayout, RefusesEmptyTiles) {
    FXLinearLayout layout;
    std::vector<QRect> rects{QRect(1, 2, 3, 4)};
    FXLinearLayoutSettings s;
    s.ItemWidth = 0;
    // With a zero ItemWidth Run returns false and leaves the output untouched, as the kept
    // rectangle below shows.
    EXPECT_FALSE(layout.Run(s, QRect(0, 0, 100, 100), {true}, rects));
    EXPECT_EQ(rects[0], QRect(1, 2, 3, 4));
    // A client narrower than the gap still gives one item per line.
    s.ItemWidth = 50;
    // Only ItemWidth was set on s, so the height 100 and the gap 8 seen in rects[1] at y 108 come
    // from the defaults.
    EXPECT_TRUE(layout.Run(s, QRect(0, 0, 0, 0), {true, true}, rects));
    EXPECT_EQ(layout.LineItemCount(), 1);
    EXPECT_EQ(rects[1], QRect(0, 108, 50, 100));
}

TEST(ListLayout, BandSearchMatchesAFullScan) {
    // A fixed seed makes the random visibility pattern the same on every run.
    std::mt19937 random(7);
    for (const FXOrientation orientation : {FXOrientation::Vertical, FXOrientation::Horizontal}) {
        FXLinearLayoutSettings s;
        s.Orientation = orientation;
        std::vector<bool> visible(500);
        for (std::size_t i = 0; i < visible.size(); ++i)
            visible[i] = random() % 4 != 0;
        FXLinearLayout layout;
        std::vector<QRect> rects;
        ASSERT_TRUE(layout.Run(s, QRect(0, 0, 700, 500), visible, rects));
        // Bands 333 long start every 97 from -50, so bands before the content and past its end are
        // tried as well.
        for (int from = -50; from < 12000; from += 97) {
            const int to = from + 333;
            std::vector<int> expected;
            for (int index : layout.Placed()) {
                const QRect& r = rects[std::size_t(index)];
                const int a = orientation == FXOrientation::Vertical ? r.y() : r.x();
                const int b = a + (orientation == FXOrientation::Vertical ? r.height() : r.width());
                // A half-open overlap: a tile that ends exactly at from, or starts exactly at to,
                // is outside the band.
                if (b > from && a < to)
                    expected.push_back(index);
            }
            // PlacedInBand returns a [first, last) range of positions within Placed, not item
            // indices; they are turned into indices on the next line.
            const auto [first, last] = layout.PlacedInBand(rects, from, to);
            const std::vector<int> found(layout.Placed().begin() + std::ptrdiff_t(first),
                                         layout.Placed().begin() + std::ptrdiff_t(last));
            ASSERT_EQ(found, expected) << "band " << from;
        }
    }
}

TEST(ListLayout, ScrollRangesAndWheelAmounts) {
    struct RangeCase {
        int contentEnd, viewEnd, extend, position;
        int maximum, newPosition;
    };
    for (const RangeCase& c : {
             RangeCase{1000, 400, 100, 0, 700, 0},     // overflow 600 plus the extra 100
             RangeCase{1000, 400, 100, 900, 700, 700}, // position kept inside the range
             RangeCase{300, 400, 100, 0, 0, 0},        // content fits: nothing to scroll
             RangeCase{300, 400, 100, 50, 0, 0},       // and a stale position goes back to 0
             RangeCase{401, 400, 0, 5, 1, 1},
         }) {
        // From the cases: Maximum is contentEnd - viewEnd + extend when the content overflows,
        // else 0 (401 against 400 with no extend gives 1). Position is clamped into [0, Maximum].
        const FXScrollRange r = ComputeScrollRange(c.contentEnd, c.viewEnd, c.extend, c.position);
        EXPECT_EQ(r.Maximum, c.maximum) << c.contentEnd << " " << c.position;
        EXPECT_EQ(r.Position, c.newPosition) << c.contentEnd << " " << c.position;
    }
    struct WheelCase {
        // delta is in wheel units, lines is the lines per notch with -1 meaning a page, and height
        // is the page size.
        int delta, lines, height, amount;
    };
    for (const WheelCase& c : {
             // The amount is -delta / 120 notches times lines times 50 here; for example -40 gives
             // a third of 150, so 50. With lines -1, a notch scrolls the whole height (500 or
             // 480).
             WheelCase{120, 3, 500, -150}, // away from the user: towards the start
             WheelCase{-120, 3, 500, 150},
             WheelCase{-120, 1, 500, 50},
             WheelCase{-120, -1, 500, 500}, // a page
             WheelCase{120, -1, 480, -480},
             WheelCase{-240, 3, 500, 300}, // two notches in one event
             WheelCase{-40, 3, 500, 50},   // a fine-grained wheel scrolls in proportion
             WheelCase{0, 3, 500, 0},
         })
        EXPECT_EQ(WheelScrollAmount(c.delta, c.lines, c.height), c.amount)
            << c.delta << " " << c.lines;
}

} // namespace
} // namespace quillet
