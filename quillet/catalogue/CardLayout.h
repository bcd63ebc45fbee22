#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace quillet {

// The zoom popup's state as it is stored in the settings when the popup closes.
struct TZoomState {
    int Level = 100;
    bool Landscape = false;
};

// The numbers of the card list: card size from the zoom settings and the scale factor, the zoom
// popup's slider, and the rectangles a card is painted in. Sizes are device-independent pixels;
// scale is the window's pixel-density factor (1.0 at 96 dpi).
class TCardLayout {
public:
    static constexpr int DesignedWidth = 175;
    static constexpr int DesignedHeight = 250;
    static constexpr int ZoomMinimum = 25;
    static constexpr int ZoomMaximum = 200;
    static constexpr int ZoomDefault = 100;

    // Nearest integer, halves to the even neighbour.
    static int RoundHalfEven(double value);

    // The card size at start-up: the designed size when the settings are the defaults, else
    // the zoomed size. A stored level outside the slider's range is taken at the nearest end.
    static QSize StartupCardSize(int zoomLevel, bool landscape, double scale);
    // The card size for a slider value: the designed size times value / 100 times scale, the
    // sides swapped for landscape.
    static QSize ZoomCardSize(int sliderValue, bool landscape, double scale);
    // The slider position and "Landscape" tick the popup opens with for the current card size.
    static TZoomState ZoomStateOfCard(QSize card, double scale);

    static QString ZoomButtonHint() { return QStringLiteral("Change display scale"); }
    static QString ZoomCaption() { return QStringLiteral("Media cover/list display scale"); }
    static QString ZoomLandscapeCaption() { return QStringLiteral("Landscape"); }
    static QString ZoomSliderHint(int value) { return QString::number(value) + QLatin1Char('%'); }

    // The rectangles of a card painted in rect.
    static QRect CoverRect(const QRect& card, bool selected);
    static QRect PlaceholderRect(const QRect& card);
    static QRect SelectionBadgeRect(const QRect& card);
    static QRect TitleBandRect(const QRect& card);
    static QRect TitleTextRect(const QRect& card);

    static QString InvalidEntryTitle() { return QStringLiteral("Invalid registration"); }
    static constexpr char16_t PlaceholderGlyph = u'\uEE71';
    static constexpr char16_t InvalidEntryGlyph = u'\uE783';
    static constexpr char16_t BadgeBackGlyph = u'\uE73B';
    static constexpr char16_t BadgeFrontGlyph = u'\uE005';
    static constexpr int HoverAlpha = 50;
    static constexpr int TitleBandAlpha = 200;
    static constexpr int TitleFontPixels = 20;
};

} // namespace quillet
