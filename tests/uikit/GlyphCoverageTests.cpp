#include "support/TestEnvironment.h"
#include "uikit/FXGlyphs.h"
#include "uikit/GlyphMap.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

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

} // namespace

TEST(GlyphCoverage, EveryUsedCodePointHasAMapping) {
    const QList<char16_t> used = UsedCodePoints();
    // The list covers the library icon table alone with 36 glyphs; far fewer means it was lost.
    ASSERT_GE(used.size(), 36);
    for (const char16_t glyph : used) {
        EXPECT_TRUE(IsIconFontCodePoint(glyph)) << std::hex << int(glyph);
        EXPECT_NE(FindGlyphMapping(glyph), nullptr)
            << "no fallback icon for U+" << std::hex << std::uppercase << int(glyph);
    }
}

TEST(GlyphCoverage, EveryMappedIconExistsInTheFallbackFont) {
    const QString file = FXGlyphs::FallbackFontFile();
    ASSERT_FALSE(file.isEmpty()) << "fallback icon font is not installed";
    const QRawFont font(file, 24);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QString::fromLatin1(FallbackIconFontFamily));
    for (const FXGlyphMapping& m : GlyphMappings())
        EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(m.Fallback)))
            << m.IconName << " for U+" << std::hex << std::uppercase << int(m.Glyph);
    EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(FallbackCodePoint(0xE000))));
}

TEST(GlyphCoverage, TranslationKeepsPlainTextAndCoversUnknownGlyphs) {
    const FXGlyphMapping* library = FindGlyphMapping(0xE8F1);
    ASSERT_NE(library, nullptr);
    const QString translated = TranslateGlyphText(QStringLiteral("a\uE8F1 \uE001"));
    ASSERT_EQ(translated.size(), 4);
    EXPECT_EQ(translated.at(0), QLatin1Char('a'));
    EXPECT_EQ(translated.at(1).unicode(), library->Fallback);
    EXPECT_EQ(translated.at(2), QLatin1Char(' '));
    // An unmapped icon code point still draws an icon instead of an empty box.
    EXPECT_TRUE(IsIconFontCodePoint(translated.at(3).unicode()));
    EXPECT_EQ(FallbackCodePoint(0x0041), char32_t(0x0041));
}

TEST(GlyphCoverage, MissingWindowsFontDrawsThroughTheLoadedFallback) {
    const QString windowsFont = QStringLiteral("Segoe MDL2 Assets");
    if (!FXGlyphs::UsesFallback(windowsFont))
        GTEST_SKIP() << "the Windows icon font is installed";
    ASSERT_TRUE(FXGlyphs::EnsureFallbackFont());
    const QFont font = FXGlyphs::Font(windowsFont, 32);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(FallbackIconFontFamily));
    const QString text = FXGlyphs::DrawText(windowsFont, QStringLiteral("\uE74D"));
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(text.at(0).unicode()));

    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        FXGlyphs::Draw(p, QRectF(4, 4, 32, 32), QStringLiteral("\uE74D"), Qt::black, windowsFont);
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    // A bin icon covers a good part of its square but not all of it (a missing-glyph box
    // would be a thin frame, an unloaded font nothing at all).
    EXPECT_GT(inked, 150);
    EXPECT_LT(inked, 32 * 32);
}
