#pragma once

namespace quillet {

// The widths of the card view's toolbar for a window width, so that the search box and the sort
// button shrink on narrow windows. Pixels are device-independent; scale is the window's
// pixel-density factor.
struct TToolbarLayout {
    int SearchWidth = 0;
    int SortWidth = 0;
    bool SortCaptionShown = false;

    static TToolbarLayout ForWindowWidth(int windowWidth, double scale);
    // The search area's left margin that centres it between the zoom/add group and the sort
    // button; never negative.
    static int SearchLeftMargin(int toolbarWidth, int searchWidth, int zoomAddWidth, int sortWidth);
};

} // namespace quillet
