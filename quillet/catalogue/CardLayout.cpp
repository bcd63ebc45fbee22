/*
 * Converts between zoom slider values and card sizes and derives the rectangles drawn inside a
 * card. Sizes scale the designed portrait size by the slider percentage times a display scale,
 * landscape swaps the sides, and fractional pixels go through RoundHalfEven.
 */
#include "CardLayout.h"

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// A scale factor that cannot be right (zero, negative, not a number) counts as none.
double UsableScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

} // namespace

int TCardLayout::RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0))
        rounded = lower + 1;
    return static_cast<int>(rounded);
}

QSize TCardLayout::StartupCardSize(int zoomLevel, bool landscape, double scale) {
    // The default portrait zoom ignores scale and returns the designed size.
    if (zoomLevel == ZoomDefault && !landscape)
        return {DesignedWidth, DesignedHeight};
    // A hand-edited level of 0 would make cards without size.
    return ZoomCardSize(std::clamp(zoomLevel, ZoomMinimum, ZoomMaximum), landscape, scale);
}

QSize TCardLayout::ZoomCardSize(int sliderValue, bool landscape, double scale) {
    const double factor = sliderValue / 100.0 * UsableScale(scale);
    const int width = RoundHalfEven(factor * DesignedWidth);
    const int height = RoundHalfEven(factor * DesignedHeight);
    return landscape ? QSize(height, width) : QSize(width, height);
}

TZoomState TCardLayout::ZoomStateOfCard(QSize card, double scale) {
    const int longer = std::max(card.width(), card.height());
    // The inverse of ZoomCardSize: the longer side is measured against the designed height, so at
    // scale 2 a longer side of twice DesignedHeight gives 100.
    const int value = RoundHalfEven(longer / (UsableScale(scale) * DesignedHeight) * 100);
    // A square card counts as portrait.
    return {std::clamp(value, ZoomMinimum, ZoomMaximum), card.height() < card.width()};
}

QRect TCardLayout::CoverRect(const QRect& card, bool selected) {
    return selected ? card.adjusted(5, 5, -5, -5) : card;
}

QRect TCardLayout::PlaceholderRect(const QRect& card) {
    // A 110-wide card gives margin 40, width 30 and a rect 60 tall, centred vertically.
    const int margin = RoundHalfEven(card.width() / 2.75);
    const int width = card.width() - 2 * margin;
    const int centre = card.top() + card.height() / 2;
    return {card.left() + margin, centre - width, width, 2 * width};
}

QRect TCardLayout::SelectionBadgeRect(const QRect& card) {
    // Integer division: a 60 by 90 card gives side 10, inset 3.
    const int side = std::min(card.width() / 6, card.height() / 6);
    return {card.left() + side / 3, card.top() + side / 3, side, side};
}

QRect TCardLayout::TitleBandRect(const QRect& card) {
    const int height = RoundHalfEven(card.height() / 4.5);
    // The band overhangs each side by one pixel; a card 90 tall gives a band 20 tall.
    return {card.left() - 1, card.top() + card.height() - height, card.width() + 2, height};
}

QRect TCardLayout::TitleTextRect(const QRect& card) {
    return TitleBandRect(card).adjusted(7, 7, -7, -7);
}

} // namespace quillet
