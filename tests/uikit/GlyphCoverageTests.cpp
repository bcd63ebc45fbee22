/*
 * Checks that every icon-font code point the programs use has a mapping to the fallback icon font,
 * and that the fallback font really contains the mapped glyphs. Code points come from a data file
 * listing them as U+ followed by four hex digits, and from a scan of source folders for
 * backslash-u escapes and 0x literals that IsIconFontCodePoint accepts. Further tests check that
 * TranslateGlyphText handles mixed text, and that drawing with a missing Windows icon font goes
 * through the loaded fallback and leaves ink.
 */
#include "support/TestEnvironment.h"
#include "uikit/FXGlyphs.h"
#include "uikit/GlyphMap.h"

#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quillet;
using namespace Qt::StringLiterals;

namespace {

// A missing file yields an empty list, which the caller's size check turns into a failure; only
// four hex digits are captured, so each value fits in char16_t.
QList<char16_t> UsedCodePoints() {
    QFile file(test::TestDataFolder() + QStringLiteral("uikit/glyph-codepoints.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<char16_t> result;
    static const QRegularExpression re(QStringLiteral("U\\+([0-9A-Fa-f]{4})"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        result.append(static_cast<char16_t>(it.next().captured(1).toUInt(nullptr, 16)));
    return result;
}

struct GlyphUse {
    QString Where;
    char16_t Glyph;
};

// Icon code points written in the programs' sources, as "\uE8F1" escapes or 0xE8F1 literals.
// The mapping table itself is left out: its second column holds the fallback set's code points.
std::vector<GlyphUse> GlyphsInSources() {
    // The source root is two folders above the test data folder, and the scan depends on this
    // folder layout.
    const QString root = test::TestDataFolder() + QStringLiteral("../../");
    // Both alternatives take four hex digits starting with E or F; group 1 is the escape form and
    // group 2 the literal form, and the word boundaries keep longer hex literals from matching.
    static const QRegularExpression re(
        QStringLiteral("\\\\u([EFef][0-9A-Fa-f]{3})|\\b0x([EFef][0-9A-Fa-f]{3})\\b"));
    std::vector<GlyphUse> result;
    for (const QString& folder : {u"common"_s, u"quillet"_s, u"uninstaller"_s, u"uikit"_s}) {
        QDirIterator it(root + folder, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path fragment matches the mapping table's header and source alike.
            if (path.contains(u"/GlyphMap."_s))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            // n is zero-based, so n + 1 is the line number shown in the reported location.
            for (qsizetype n = 0; n < lines.size(); ++n) {
                for (auto m = re.globalMatch(lines[n]); m.hasNext();) {
                    const QRegularExpressionMatch match = m.next();
                    const QString hex =
                        match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
                    const auto glyph = static_cast<char16_t>(hex.toUInt(nullptr, 16));
                    // Only values in the icon font's range are recorded; other E or F hex literals
                    // are dropped.
                    if (IsIconFontCodePoint(glyph))
                        result.push_back(
                            {path.mid(root.size()) + u':' + QString::number(n + 1), glyph});
                }
            }
        }
    }
    return result;
}

} // namespace

TEST(GlyphCoverage, EveryUsedCodePointHasAMapping) {
    const QList<char16_t> used = UsedCodePoints();
    // The list covers the library icon table alone with 36 glyphs; far fewer means it was lost.
    ASSERT_GE(used.size(), 36);
    for (const char16_t glyph : used) {
        // Every listed value must itself be in the icon range, which catches bad entries in the
        // data file.
        EXPECT_TRUE(IsIconFontCodePoint(glyph)) << std::hex << int(glyph);
        EXPECT_NE(FindGlyphMapping(glyph), nullptr)
            << "no fallback icon for U+" << std::hex << std::uppercase << int(glyph);
    }
}

TEST(GlyphCoverage, EveryCodePointInTheSourcesHasAMapping) {
    const std::vector<GlyphUse> uses = GlyphsInSources();
    // The kit alone draws a few dozen; none found means the sources were not reached.
    ASSERT_GE(uses.size(), 20u);
    for (const GlyphUse& use : uses)
        EXPECT_NE(FindGlyphMapping(use.Glyph), nullptr)
            << qPrintable(use.Where) << ": no fallback icon for U+" << std::hex << std::uppercase
            << int(use.Glyph);
}

TEST(GlyphCoverage, EveryMappedIconExistsInTheFallbackFont) {
    const QString file = FXGlyphs::FallbackFontFile();
    ASSERT_FALSE(file.isEmpty()) << "fallback icon font is not installed";
    // Loads the font straight from its file, so the check does not rely on which fonts are
    // installed.
    const QRawFont font(file, 24);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QString::fromLatin1(FallbackIconFontFamily));
    for (const FXGlyphMapping& m : GlyphMappings())
        EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(m.Fallback)))
            << m.IconName << " for U+" << std::hex << std::uppercase << int(m.Glyph);
    // Even 0xE000 must map through FallbackCodePoint to a glyph the font has.
    EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(FallbackCodePoint(0xE000))));
}

TEST(GlyphCoverage, TranslationKeepsPlainTextAndCoversUnknownGlyphs) {
    const FXGlyphMapping* library = FindGlyphMapping(0xE8F1);
    ASSERT_NE(library, nullptr);
    // Four characters go in and four come out, so each index of the result matches the same index
    // of the input.
    const QString translated = TranslateGlyphText(QStringLiteral("a\uE8F1 \uE001"));
    ASSERT_EQ(translated.size(), 4);
    EXPECT_EQ(translated.at(0), QLatin1Char('a'));
    EXPECT_EQ(translated.at(1).unicode(), library->Fallback);
    EXPECT_EQ(translated.at(2), QLatin1Char(' '));
    // An unmapped icon code point still draws an icon instead of an empty box.
    EXPECT_TRUE(IsIconFontCodePoint(translated.at(3).unicode()));
    // Values outside the icon range pass through unchanged.
    EXPECT_EQ(FallbackCodePoint(0x0041), char32_t(0x0041));
}

TEST(GlyphCoverage, MissingWindowsFontDrawsThroughTheLoadedFallback) {
    const QString windowsFont = QStringLiteral("Segoe MDL2 Assets");
    // Skipped where the Windows icon font is present, since no fallback is used then.
    if (!FXGlyphs::UsesFallback(windowsFont))
        GTEST_SKIP() << "the Windows icon font is installed";
    ASSERT_TRUE(FXGlyphs::EnsureFallbackFont());
    const QFont font = FXGlyphs::Font(windowsFont, 32);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(FallbackIconFontFamily));
    // DrawText translates the text for the given family, and its first unit must exist in the font
    // that was resolved.
    const QString text = FXGlyphs::DrawText(windowsFont, QStringLiteral("\uE74D"));
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(text.at(0).unicode()));

    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        FXGlyphs::Draw(p, QRectF(4, 4, 32, 32), QStringLiteral("\uE74D"), Qt::black, windowsFont);
    }
    // Counts pixels above half alpha in the 40 by 40 image; the bounds below are 150 and the 32 by
    // 32 area of the glyph box.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    // A bin icon covers a good part of its square but not all of it (a missing-glyph box
    // would be a thin frame, an unloaded font nothing at all).
    EXPECT_GT(inked, 150);
    EXPECT_LT(inked, 32 * 32);
}
