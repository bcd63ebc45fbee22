/*
 * Picks the toolbar's search and sort widths from three window-width bands scaled by pixel
 * density, and centres the search area in what is left.
 */
#include "ToolbarLayout.h"

#include "CardLayout.h"

#include <algorithm>
#include <cmath>

namespace quillet {

TToolbarLayout TToolbarLayout::ForWindowWidth(int windowWidth, double scale) {
    // A scale that is NaN, infinite, zero or negative counts as 1.
    const double s = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    auto scaled = [s](int pixels) { return TCardLayout::RoundHalfEven(pixels * s); };
    // Example: at scale 1.5, a width of 1800 is below 1950, so the result is 450, 225 with the
    // caption shown.
    if (windowWidth < 1100 * s)
        return {scaled(200), scaled(75), false};
    if (windowWidth < 1300 * s)
        return {scaled(300), scaled(150), true};
    return {scaled(325), scaled(200), true};
}

int TToolbarLayout::SearchLeftMargin(int toolbarWidth, int searchWidth, int zoomAddWidth,
                                     int sortWidth) {
    // Example: (1000 - 300 - 200 - 150) / 2 gives 175; a toolbar narrower than its parts gives 0.
    return std::max(0, (toolbarWidth - searchWidth - zoomAddWidth - sortWidth) / 2);
}

} // namespace quillet
