/*
 * Lays out equal tiles along wrapping lines by handing the stored settings to an FXLinearLayout
 * and feeding its results back into the FXDrawList base. Each setter that changes a value calls
 * Changed, which runs LayoutPass and repaints. LayoutPass writes the item rects, the keyboard line
 * geometry, the scroll steps, the draw rect and the scroll range. PaintCandidates then asks the
 * layout which placed items cross the scrolled view, so painting relies on a layout pass having
 * run since the last change.
 */
#include "uikit/FXCustomLinearDrawList.h"

#include "uikit/FXDrawListScrollBar.h"

#include <cmath>

namespace quillet {

FXCustomLinearDrawList::FXCustomLinearDrawList(QWidget* parent) : FXDrawList(parent) {
    // Lays out once at construction, so the scroll steps and draw rect exist before the first
    // show. The qualified call names this class's pass explicitly.
    FXCustomLinearDrawList::LayoutPass();
}

// Relayouts before update() so the repaint uses the new rects.
void FXCustomLinearDrawList::Changed() {
    LayoutPass();
    update();
}

void FXCustomLinearDrawList::SetOrientation(FXOrientation value) {
    if (settings_.Orientation == value)
        return;
    settings_.Orientation = value;
    Changed();
}

void FXCustomLinearDrawList::SetItemWidth(int value) {
    // Zero or negative sizes are refused, and an equal value skips the relayout.
    if (value <= 0 || settings_.ItemWidth == value)
        return;
    settings_.ItemWidth = value;
    Changed();
}

void FXCustomLinearDrawList::SetItemHeight(int value) {
    if (value <= 0 || settings_.ItemHeight == value)
        return;
    settings_.ItemHeight = value;
    Changed();
}

// Spacings have no floor; any changed value, including a negative one, is stored and laid out.
void FXCustomLinearDrawList::SetSpacingRow(int value) {
    if (settings_.SpacingRow == value)
        return;
    settings_.SpacingRow = value;
    Changed();
}

void FXCustomLinearDrawList::SetSpacingColumn(int value) {
    if (settings_.SpacingColumn == value)
        return;
    settings_.SpacingColumn = value;
    Changed();
}

void FXCustomLinearDrawList::SetJustifyContent(FXContentJustify value) {
    if (settings_.JustifyContent == value)
        return;
    settings_.JustifyContent = value;
    Changed();
}

void FXCustomLinearDrawList::SetFullLine(bool value) {
    if (settings_.FullLine == value)
        return;
    settings_.FullLine = value;
    Changed();
}

// A factor of 0 or less is ignored. Values scale from their current state, so repeated calls
// compound rounding. Example: width 100, height 1, factor 0.3 gives width 30; the height rounds to
// 0 and is raised to 1, while the spacings may reach 0.
void FXCustomLinearDrawList::ChangeScale(double factor) {
    if (factor <= 0)
        return;
    const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
    settings_.ItemWidth = std::max(1, scaled(settings_.ItemWidth));
    settings_.ItemHeight = std::max(1, scaled(settings_.ItemHeight));
    settings_.SpacingRow = scaled(settings_.SpacingRow);
    settings_.SpacingColumn = scaled(settings_.SpacingColumn);
    Changed();
}

// A visibility change only reruns the layout; no explicit repaint is requested here.
void FXCustomLinearDrawList::ItemVisibilityChanged() {
    LayoutPass();
}

void FXCustomLinearDrawList::LayoutPass() {
    const QRect client = ClientArea();
    // When Run reports false the pass stops early, leaving the select line, scroll steps, draw
    // rect and scroll range as they were.
    if (!layout_.Run(settings_, client, ItemVisibleFlags(), ItemRects()))
        return;
    SetSelectLine(layout_.LineItemCount(), layout_.LineIsColumn());
    // One scroll step moves by one tile plus its spacing; for example width 120 and column spacing
    // 8 give 128 px per horizontal step.
    HorzScrollBar()->setSingleStep(settings_.ItemWidth + settings_.SpacingColumn);
    VertScrollBar()->setSingleStep(settings_.ItemHeight + settings_.SpacingRow);
    SetDrawRect(client);
    // The layout's ContentEnd sets the scrollable extent.
    UpdateScrollbars(layout_.ContentEnd());
}

std::vector<int> FXCustomLinearDrawList::PaintCandidates() const {
    // Lines never go backwards, so the lines crossing the view are found by bisection and
    // the paint cost does not grow with the item count.
    const QRect view = DrawRect().translated(HorzScrollBar()->value(), VertScrollBar()->value());
    // Column lines are searched along x, row lines along y. For example, vertical scroll 300 and
    // view height 200 give the band 300 to 500.
    const bool columns = layout_.LineIsColumn();
    const int from = columns ? view.x() : view.y();
    const int to = columns ? view.x() + view.width() : view.y() + view.height();
    // first and last index into Placed(), with last excluded, and that slice is copied out as the
    // candidates.
    const auto [first, last] = layout_.PlacedInBand(ItemRects(), from, to);
    return {layout_.Placed().begin() + std::ptrdiff_t(first),
            layout_.Placed().begin() + std::ptrdiff_t(last)};
}

} // namespace quillet
