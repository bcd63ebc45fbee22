#pragma once

#include <QString>
#include <span>

namespace quillet {

// The programs name their icons by code points of the Windows icon fonts ("Segoe Fluent Icons",
// "Segoe MDL2 Assets"). Where neither font is installed, each of those code points is drawn
// with an icon of the open-licensed Material Design Icons font instead, through this table.
struct FXGlyphMapping {
    char16_t Glyph;       // code point in the Windows icon fonts
    char32_t Fallback;    // code point of the matching Material Design icon
    const char* IconName; // that icon's name in the Material Design set
    const char* Meaning;  // what the glyph shows where the programs use it
};

inline constexpr char FallbackIconFontFamily[] = "Material Design Icons";

// Every mapped glyph, sorted by Glyph.
std::span<const FXGlyphMapping> GlyphMappings();

// The mapping of glyph, or nullptr when the table has none.
const FXGlyphMapping* FindGlyphMapping(char16_t glyph);

// The fallback code point drawn for glyph. Unmapped icon-font code points (U+E000..U+F8FF)
// draw a question mark icon so that a damaged library icon still shows something; any other
// character is returned unchanged.
char32_t FallbackCodePoint(char16_t glyph);

// True for the private-use code points the icon fonts live in.
constexpr bool IsIconFontCodePoint(char16_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// Text for the fallback font: every icon-font code point of glyphs replaced by its fallback.
QString TranslateGlyphText(const QString& glyphs);

} // namespace quillet
