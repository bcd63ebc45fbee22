#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

namespace quillet {

// Vertical: items run left to right and lines stack downwards.
// Horizontal: items run top to bottom and lines stack to the right.
enum class FXOrientation { Horizontal, Vertical };

// How the space left over on a line is used.
enum class FXContentJustify {
    Start,
    Center,
    SpaceBetween,
    SpaceAround,
    SpaceEvenly,
    Ending,
    Stretch
};

struct FXLinearLayoutSettings {
    FXOrientation Orientation = FXOrientation::Vertical;
    int ItemWidth = 150;
    int ItemHeight = 100;
    int SpacingRow = 8;
    int SpacingColumn = 8;
    FXContentJustify JustifyContent = FXContentJustify::Start;
    bool FullLine = false;
};

// The tile layout of a linear list, kept free of widgets so that it can be measured and tested
// on its own. Equal tiles flow along a line and wrap; hidden items take no place.
class FXLinearLayout {
public:
    // Lays out visible.size() items inside client (content coordinates), one rectangle per item
    // into rects; hidden items get an empty rectangle. Returns false and leaves the rectangles
    // alone when the item size is not positive.
    bool Run(const FXLinearLayoutSettings& settings, const QRect& client,
             const std::vector<bool>& visible, std::vector<QRect>& rects);

    // The visible items in placement order; their lines never go backwards.
    const std::vector<int>& Placed() const { return placed_; }

    // The tile size after stretching.
    QSize ActualSize() const { return actualSize_; }
    // Items per line (at least 1) and whether lines are columns.
    int LineItemCount() const { return lineItemCount_; }
    bool LineIsColumn() const { return lineIsColumn_; }
    // Largest right and bottom edge (exclusive) over the visible items; the client's top-left
    // corner when none is visible.
    QPoint ContentEnd() const { return contentEnd_; }

    // The positions [first, last) in Placed() whose lines cross the band [from, to) of the
    // across-the-lines axis (y for Vertical, x for Horizontal). Logarithmic in the item count.
    // rects are those of the last Run.
    std::pair<std::size_t, std::size_t> PlacedInBand(const std::vector<QRect>& rects, int from,
                                                     int to) const;

private:
    std::vector<int> placed_;
    QSize actualSize_;
    int lineItemCount_ = 1;
    bool lineIsColumn_ = false;
    QPoint contentEnd_;
};

// What the overflow of the content means for one scroll bar: the new range maximum and
// position. Content that fits resets the bar to 0 so that no empty range is left to scroll.
struct FXScrollRange {
    int Maximum = 0;
    int Position = 0;
};
FXScrollRange ComputeScrollRange(int contentEnd, int viewEnd, int extend, int position);

// Pixels a wheel turn of delta (120 a notch) scrolls: negative moves towards the start.
// wheelLines is the user's lines-per-notch setting, -1 meaning one page.
int WheelScrollAmount(int delta, int wheelLines, int clientHeight);

} // namespace quillet
