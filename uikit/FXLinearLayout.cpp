/*
 * Computes tile rectangles for a wrapping list, plus the scroll numbers around it. Run works on
 * two axes, along the line and across the lines, so both orientations share one loop. It derives
 * how many tiles fit on a line, spreads the leftover space by the justify mode, then places the
 * visible items in order, recording them in placed_ together with the tile size and the content
 * end. PlacedInBand binary-searches placed_, using the rectangles from that same Run.
 */
#include "uikit/FXLinearLayout.h"

#include <algorithm>

namespace quillet {

bool FXLinearLayout::Run(const FXLinearLayoutSettings& s, const QRect& client,
                         const std::vector<bool>& visible, std::vector<QRect>& rects) {
    // Set before the size check, so ActualSize holds the raw size even when Run fails.
    actualSize_ = QSize(s.ItemWidth, s.ItemHeight);
    if (s.ItemWidth <= 0 || s.ItemHeight <= 0)
        return false;
    const bool vertical = s.Orientation == FXOrientation::Vertical;

    // Along the line and across it, so one loop serves both orientations.
    const int lineLength = vertical ? client.width() : client.height();
    int tile = vertical ? s.ItemWidth : s.ItemHeight;
    int gap = vertical ? s.SpacingColumn : s.SpacingRow;
    if (s.FullLine) {
        tile = lineLength;
        gap = 0;
    }
    const int across = vertical ? s.ItemHeight : s.ItemWidth;
    const int acrossStep = vertical ? s.ItemHeight + s.SpacingRow : s.ItemWidth + s.SpacingColumn;

    const int step = tile + gap;
    // Example: a 500 line, 150 tile and 8 gap give a step of 158 and (500+8)/158 = 3 tiles per
    // line, using 3*158-8 = 466 and leaving 34. A line holds at least one tile, even one that does
    // not fit.
    const int perLine = step > 0 ? std::max(1, (lineLength + gap) / step) : 1;
    const int used = std::max(0, step * perLine - gap);
    const int remaining = lineLength - used;
    lineItemCount_ = perLine;
    lineIsColumn_ = !vertical;

    int offset = 0;
    int extraGap = 0;
    int growth = 0;
    switch (s.JustifyContent) {
    case FXContentJustify::Start:
        break;
    case FXContentJustify::Center:
        offset = remaining / 2;
        break;
    case FXContentJustify::SpaceBetween:
        if (perLine > 1)
            extraGap = remaining / (perLine - 1);
        break;
    case FXContentJustify::SpaceAround:
        if (perLine >= 2) {
            // With 34 left over and 3 tiles per line: offset 34/5 = 6 and extra gap (34-12)/2 =
            // 11.
            offset = remaining / (2 * perLine - 1);
            extraGap = (remaining - 2 * offset) / (perLine - 1);
        }
        break;
    case FXContentJustify::SpaceEvenly:
        // 34/4 = 8 goes before the first tile and into each gap; this also applies when a line
        // holds a single tile.
        offset = extraGap = remaining / (perLine + 1);
        break;
    case FXContentJustify::Ending:
        offset = remaining;
        break;
    case FXContentJustify::Stretch:
        // Stretch grows each tile by 34/3 = 11, and ActualSize grows by the same amount along the
        // line.
        growth = remaining / perLine;
        if (vertical)
            actualSize_.rwidth() += growth;
        else
            actualSize_.rheight() += growth;
        break;
    }

    const int length = tile + growth;
    const int advance = length + gap + extraGap;
    const int lineStart = (vertical ? client.left() : client.top()) + offset;
    const int farEdge = vertical ? client.left() + client.width() : client.top() + client.height();

    const std::size_t count = visible.size();
    rects.assign(count, QRect());
    placed_.clear();
    placed_.reserve(count);
    int along = lineStart;
    int line = vertical ? client.top() : client.left();
    int maxRight = client.left();
    int maxBottom = client.top();
    for (std::size_t i = 0; i < count; ++i) {
        if (!visible[i])
            continue;
        const QRect r =
            vertical ? QRect(along, line, length, across) : QRect(line, along, across, length);
        rects[i] = r;
        placed_.push_back(static_cast<int>(i));
        maxRight = std::max(maxRight, r.x() + r.width());
        maxBottom = std::max(maxBottom, r.y() + r.height());
        along += advance;
        // Wraps after placing a tile when the next one would cross the far edge, so the first tile
        // of a line is always placed.
        if (along + length > farEdge) {
            along = lineStart;
            line += acrossStep;
        }
    }
    // Starts from the client's top-left corner, so with no visible item the content end is that
    // corner.
    contentEnd_ = QPoint(maxRight, maxBottom);
    return true;
}

std::pair<std::size_t, std::size_t> FXLinearLayout::PlacedInBand(const std::vector<QRect>& rects,
                                                                 int from, int to) const {
    const auto start = [&](int index) {
        const QRect& r = rects[static_cast<std::size_t>(index)];
        return lineIsColumn_ ? r.x() : r.y();
    };
    const auto end = [&](int index) {
        const QRect& r = rects[static_cast<std::size_t>(index)];
        return lineIsColumn_ ? r.x() + r.width() : r.y() + r.height();
    };
    // Lines are equal in depth and never go backwards, so both ends are monotone.
    const auto first = std::partition_point(placed_.begin(), placed_.end(),
                                            [&](int index) { return end(index) <= from; });
    // first is the first item whose line ends after from; last is the first item whose line starts
    // at or after to.
    const auto last =
        std::partition_point(first, placed_.end(), [&](int index) { return start(index) < to; });
    return {static_cast<std::size_t>(first - placed_.begin()),
            static_cast<std::size_t>(last - placed_.begin())};
}

FXScrollRange ComputeScrollRange(int contentEnd, int viewEnd, int extend, int position) {
    const int overflow = std::max(0, contentEnd - viewEnd);
    FXScrollRange range;
    if (overflow > 0) {
        // extend adds room beyond the overflow only when there is overflow: content end 900, view
        // end 600 and extend 40 give a maximum of 340.
        range.Maximum = overflow + std::max(0, extend);
        range.Position = std::clamp(position, 0, range.Maximum);
    }
    return range;
}

int WheelScrollAmount(int delta, int wheelLines, int clientHeight) {
    // One notch (120) scrolls the full amount; finer wheels and touchpads scroll in proportion
    // instead of a whole notch per tiny event.
    const long long notch = wheelLines == -1 ? clientHeight : 50LL * wheelLines;
    // Example: delta 120 with 3 lines gives -(120*150)/120 = -150, and delta 40 gives -50. The
    // long long keeps delta times a page height from overflowing.
    return int(-(delta * notch) / 120);
}

} // namespace quillet
