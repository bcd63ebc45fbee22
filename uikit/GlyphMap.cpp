/*
 * Holds a compile-time table that maps Windows icon-font code points to Material Design Icons code
 * points, and answers lookups into it. The build checks that the table is strictly ascending by
 * Glyph, which lets FindGlyphMapping use a binary search. FallbackCodePoint builds on that lookup,
 * and TranslateGlyphText applies FallbackCodePoint to every UTF-16 unit of a string. Nothing is
 * mutable, so the functions share only the constant table.
 */
#include "uikit/GlyphMap.h"

#include <algorithm>
#include <array>

namespace quillet {

namespace {

// Material Design Icons 1.6 code points (the Debian font package). Keep sorted by glyph.
constexpr std::array kMappings{
    FXGlyphMapping{0xE005, 0xF132, "checkbox-marked", "selection badge tick"},
    FXGlyphMapping{0xE101, 0xF054, "arrow-right", "next page"},
    FXGlyphMapping{0xE107, 0xF1C1, "delete-variant", "uninstalling"},
    FXGlyphMapping{0xE163, 0xF0ED, "calendar", "Calendar"},
    FXGlyphMapping{0xE1C3, 0xF462, "road-variant", "Street"},
    FXGlyphMapping{0xE1D5, 0xF57D, "voicemail", "Casette"},
    FXGlyphMapping{0xE29B, 0xF230, "filmstrip", "Video"},
    FXGlyphMapping{0xE2AC, 0xF573, "view-module", "Blocks, groups"},
    FXGlyphMapping{0xE700, 0xF35C, "menu", "navigation menu"},
    FXGlyphMapping{0xE709, 0xF01D, "airplane", "Airplane"},
    FXGlyphMapping{0xE70D, 0xF140, "chevron-down", "drop-down arrow"},
    FXGlyphMapping{0xE70E, 0xF143, "chevron-up", "collapse arrow"},
    FXGlyphMapping{0xE70F, 0xF3EB, "pencil", "edit"},
    FXGlyphMapping{0xE710, 0xF415, "plus", "add"},
    FXGlyphMapping{0xE711, 0xF156, "close", "cancel"},
    FXGlyphMapping{0xE712, 0xF1D8, "dots-horizontal", "more"},
    FXGlyphMapping{0xE713, 0xF493, "settings", "settings"},
    FXGlyphMapping{0xE714, 0xF567, "video", "Camcorder, video file"},
    FXGlyphMapping{0xE71E, 0xF34B, "magnify-plus", "zoom, display scale"},
    FXGlyphMapping{0xE721, 0xF349, "magnify", "search"},
    FXGlyphMapping{0xE722, 0xF100, "camera", "Camera"},
    FXGlyphMapping{0xE72A, 0xF054, "arrow-right", "forward"},
    FXGlyphMapping{0xE72B, 0xF04D, "arrow-left", "back"},
    FXGlyphMapping{0xE72C, 0xF450, "refresh", "reset"},
    FXGlyphMapping{0xE734, 0xF4D2, "star-outline", "Favorite, empty star"},
    FXGlyphMapping{0xE735, 0xF4CE, "star", "full star"},
    FXGlyphMapping{0xE736, 0xF0BE, "book-open-variant", "Book"},
    FXGlyphMapping{0xE738, 0xF374, "minus", "remove"},
    FXGlyphMapping{0xE739, 0xF131, "checkbox-blank-outline", "check box frame"},
    FXGlyphMapping{0xE73B, 0xF12E, "checkbox-blank", "filled check box"},
    FXGlyphMapping{0xE73E, 0xF12C, "check", "done, check mark"},
    FXGlyphMapping{0xE74A, 0xF05D, "arrow-up", "up"},
    FXGlyphMapping{0xE74B, 0xF045, "arrow-down", "down"},
    FXGlyphMapping{0xE74D, 0xF1C0, "delete", "delete"},
    FXGlyphMapping{0xE76B, 0xF141, "chevron-left", "left arrow"},
    FXGlyphMapping{0xE76C, 0xF142, "chevron-right", "open, right arrow"},
    FXGlyphMapping{0xE774, 0xF59F, "web", "globe, website"},
    FXGlyphMapping{0xE776, 0xF64D, "human-male", "Human"},
    FXGlyphMapping{0xE77F, 0xF192, "content-paste", "paste"},
    FXGlyphMapping{0xE783, 0xF5D6, "alert-circle-outline", "error"},
    FXGlyphMapping{0xE790, 0xF0E3, "brush", "Paint Brush"},
    FXGlyphMapping{0xE794, 0xF4CF, "star-circle", "Sparkles"},
    FXGlyphMapping{0xE7A6, 0xF44E, "redo", "redo"},
    FXGlyphMapping{0xE7A7, 0xF54C, "undo", "undo"},
    FXGlyphMapping{0xE7BA, 0xF02A, "alert-outline", "warning"},
    FXGlyphMapping{0xE7BE, 0xF474, "school", "Education"},
    FXGlyphMapping{0xE7C0, 0xF52C, "train", "Train"},
    FXGlyphMapping{0xE7C5, 0xF24F, "folder-image", "browse for a picture"},
    FXGlyphMapping{0xE7C6, 0xF4D0, "star-half", "half star"},
    FXGlyphMapping{0xE7F4, 0xF502, "television", "TV"},
    FXGlyphMapping{0xE7F6, 0xF2CB, "headphones", "Headphones"},
    FXGlyphMapping{0xE7FC, 0xF297, "gamepad-variant", "Game"},
    FXGlyphMapping{0xE804, 0xF10B, "car", "Car"},
    FXGlyphMapping{0xE896, 0xF1DA, "download", "download"},
    FXGlyphMapping{0xE8A4, 0xF279, "format-list-bulleted", "List"},
    FXGlyphMapping{0xE8A5, 0xF219, "file-document", "document file"},
    FXGlyphMapping{0xE8A7, 0xF3CC, "open-in-new", "open"},
    FXGlyphMapping{0xE8AA, 0xF36B, "message-video", "Video Bubble"},
    FXGlyphMapping{0xE8B2, 0xF381, "movie", "Movie"},
    FXGlyphMapping{0xE8B5, 0xF2FA, "import", "import"},
    FXGlyphMapping{0xE8B7, 0xF24B, "folder", "folder"},
    FXGlyphMapping{0xE8BB, 0xF5AD, "window-close", "close window"},
    FXGlyphMapping{0xE8C8, 0xF18F, "content-copy", "copy, clone"},
    FXGlyphMapping{0xE8CB, 0xF4BA, "sort", "sort"},
    FXGlyphMapping{0xE8D6, 0xF387, "music-note", "Audio"},
    FXGlyphMapping{0xE8DE, 0xF252, "folder-move", "move to library"},
    FXGlyphMapping{0xE8E5, 0xF3E2, "paperclip", "linked files"},
    FXGlyphMapping{0xE8F1, 0xF332, "library-books", "Library Books"},
    FXGlyphMapping{0xE909, 0xF1E7, "earth", "World"},
    FXGlyphMapping{0xE910, 0xF1EE, "email", "Email"},
    FXGlyphMapping{0xE91B, 0xF2E9, "image", "picture file"},
    FXGlyphMapping{0xE921, 0xF5B0, "window-minimize", "minimize window"},
    FXGlyphMapping{0xE922, 0xF5AF, "window-maximize", "maximize window"},
    FXGlyphMapping{0xE923, 0xF5B2, "window-restore", "restore window"},
    FXGlyphMapping{0xE930, 0xF5E1, "check-circle-outline", "completed"},
    FXGlyphMapping{0xE946, 0xF2FD, "information-outline", "information"},
    FXGlyphMapping{0xE968, 0xF48B, "server", "Server"},
    FXGlyphMapping{0xE9CE, 0xF625, "help-circle-outline", "question"},
    FXGlyphMapping{0xEA39, 0xF15A, "close-circle-outline", "error, end processes"},
    FXGlyphMapping{0xEA3A, 0xF130, "checkbox-blank-circle-outline", "ring behind a check"},
    FXGlyphMapping{0xEA69, 0xF331, "library", "manage libraries"},
    FXGlyphMapping{0xEA6B, 0xF625, "help-circle-outline", "help and support"},
    FXGlyphMapping{0xEA80, 0xF336, "lightbulb-outline", "Lightbulb"},
    FXGlyphMapping{0xEB51, 0xF2D5, "heart-outline", "Heart"},
    FXGlyphMapping{0xEBE8, 0xF0E4, "bug", "Bug"},
    FXGlyphMapping{0xEC05, 0xF43B, "radio-tower", "Broadcast"},
    FXGlyphMapping{0xEC27, 0xF59F, "web", "the web"},
    FXGlyphMapping{0xECAD, 0xF238, "fire", "Fire"},
    FXGlyphMapping{0xECC9, 0xF2EC, "image-area-close", "remove cover art"},
    FXGlyphMapping{0xECE4, 0xF667, "stop-circle-outline", "halt"},
    FXGlyphMapping{0xED1E, 0xF15E, "closed-caption", "subtitles"},
    FXGlyphMapping{0xED25, 0xF256, "folder-outline", "Folder"},
    FXGlyphMapping{0xED54, 0xF1F5, "emoticon-happy", "Happy"},
    FXGlyphMapping{0xEDE1, 0xF207, "export", "export"},
    FXGlyphMapping{0xEE71, 0xF2F5, "image-filter-hdr", "cover placeholder"},
    FXGlyphMapping{0xF012, 0xF5C4, "zip-box", "archive file"},
    FXGlyphMapping{0xF168, 0xF255, "folder-multiple-outline", "relation groups"},
    FXGlyphMapping{0xF259, 0xF614, "application", "running processes"},
    FXGlyphMapping{0xF2B7, 0xF5CA, "translate", "language"},
    FXGlyphMapping{0xF6C7, 0xF068, "auto-fix", "Magic Pen"},
    FXGlyphMapping{0xF6FA, 0xF349, "magnify", "search online"},
    FXGlyphMapping{0xF7BB, 0xF3EA, "pen", "Pen"},
};

// Requires each Glyph to be strictly greater than the one before it, so both an out-of-order entry
// and a repeated Glyph fail the build. Repeated Fallback values are allowed, such as the two
// entries that draw 0xF625.
constexpr bool SortedByGlyph() {
    for (std::size_t i = 1; i < kMappings.size(); ++i)
        if (kMappings[i - 1].Glyph >= kMappings[i].Glyph)
            return false;
    return true;
}
// Evaluated at compile time, so a table edit that breaks the order std::lower_bound relies on
// stops the build instead of making lookups miss.
static_assert(SortedByGlyph(), "glyph table must be sorted and free of duplicates");

// Returned by FallbackCodePoint for icon-font code points that have no table entry.
constexpr char32_t kUnknownIcon = 0xF2D6; // "help"

} // namespace

// The span views the namespace-scope constexpr array, so it stays valid for the whole run and
// keeps the table's sorted order.
std::span<const FXGlyphMapping> GlyphMappings() {
    return kMappings;
}

// Binary search: lower_bound returns the first entry whose Glyph is not below glyph, and the
// equality test turns a near miss into nullptr. For 0xE710 it lands on the "plus" entry. For
// 0xE102 it lands on 0xE107, which differs, so the result is nullptr.
const FXGlyphMapping* FindGlyphMapping(char16_t glyph) {
    const auto it =
        std::lower_bound(kMappings.begin(), kMappings.end(), glyph,
                         [](const FXGlyphMapping& m, char16_t g) { return m.Glyph < g; });
    // Testing for end first avoids dereferencing past the array when glyph is above the last
    // entry, for example 0xF800.
    return it != kMappings.end() && it->Glyph == glyph ? &*it : nullptr;
}

// Three cases, in order. A table entry gives its Fallback (0xE710 gives 0xF415). An unmapped code
// point in U+E000..U+F8FF, such as 0xE102, gives kUnknownIcon. Anything else, such as 'A', comes
// back unchanged.
char32_t FallbackCodePoint(char16_t glyph) {
    if (const FXGlyphMapping* m = FindGlyphMapping(glyph))
        return m->Fallback;
    return IsIconFontCodePoint(glyph) ? kUnknownIcon : glyph;
}

// Works one UTF-16 unit at a time. A surrogate half in the input lies outside U+E000..U+F8FF, so
// it is copied unchanged and a supplementary character survives intact. An output code point above
// U+FFFF is written as a high and low surrogate pair.
QString TranslateGlyphText(const QString& glyphs) {
    QString out;
    // The input length is enough room whenever every fallback stays in the Basic Multilingual
    // Plane: one unit in, one unit out.
    out.reserve(glyphs.size());
    for (const QChar c : glyphs) {
        const char32_t cp = FallbackCodePoint(c.unicode());
        if (QChar::requiresSurrogates(cp)) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(static_cast<char16_t>(cp));
        }
    }
    return out;
}

} // namespace quillet
