/*
 * Checks that FXVersion parses text of up to four unsigned 32-bit fields, compares them field by
 * field and prints them joined by dots. The parse table expects several things. The first
 * separator found (dot, comma or hyphen) must be the only one used. Fields past the fourth are
 * dropped unread, and spaces around fields are tolerated. Signs, hex, empty fields, trailing words
 * and values above 4294967295 are refused. TryParse and Parse must agree, with Parse throwing
 * Exception wherever TryParse fails.
 */
#include "common/Exception.h"
#include "quillet/shell/FXVersion.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(FXVersion, ParsesWithTheFirstSeparatorFound) {
    const struct {
        const char* text;
        bool ok;
        FXVersion version;
    } cases[] = {
        {"1.2.3.4", true, {1, 2, 3, 4}},
        {"2,1,0", true, {2, 1, 0, 0}},
        {"3", true, {3, 0, 0, 0}},
        {"7-8", true, {7, 8, 0, 0}},
        {"1.2.3.4.5", true, {1, 2, 3, 4}},
        {"1.2.3.4.x", true, {1, 2, 3, 4}},
        {" 1 . 2 ", true, {1, 2, 0, 0}},
        {"4294967295.0", true, {4294967295u, 0, 0, 0}},
        {"117.0.2045.28", true, {117, 0, 2045, 28}},
        {"1.2,3", false, {}},
        {"1..2", false, {}},
        {"1.", false, {}},
        {"", false, {}},
        {"a.b", false, {}},
        {"-1", false, {}},
        {"+1", false, {}},
        {"0x10", false, {}},
        {"4294967296", false, {}},
        {"1.2 beta", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a non-empty value so a successful parse is seen to replace all four fields.
        FXVersion parsed(9, 9, 9, 9);
        ASSERT_EQ(FXVersion::TryParse(QString::fromUtf8(c.text), parsed), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed, c.version);
            // Compared through ToString, so the check also covers printing of the parsed value.
            EXPECT_EQ(FXVersion::Parse(QString::fromUtf8(c.text)).ToString(), parsed.ToString());
        } else {
            EXPECT_THROW(FXVersion::Parse(QString::fromUtf8(c.text)), Exception);
        }
    }
}

TEST(FXVersion, ComparesFieldByFieldAndPrintsDotted) {
    const struct {
        FXVersion a, b;
        int expected;
    } cases[] = {
        {{1, 0, 0, 0}, {1, 0, 0, 0}, 0},  {{1, 0, 0, 1}, {1, 0, 0, 0}, 1},
        {{1, 9, 9, 9}, {2, 0, 0, 0}, -1}, {{1, 2, 0, 0}, {1, 10, 0, 0}, -1},
        {{1, 2, 3, 0}, {1, 2, 2, 99}, 1}, {{4294967295u, 0, 0, 0}, {1, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        // The three-way result is reduced to -1, 0 or 1. For example, {1,2,0,0} against {1,10,0,0}
        // gives -1 because the second field compares as a number, not as text.
        const auto order = c.a <=> c.b;
        EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.expected) << c.a.ToString().toStdString();
    }
    FXVersion withAnswer(1, 2, 3, 4);
    withAnswer.APIResponse = QJsonObject{{QStringLiteral("version"), QStringLiteral("1.2.3.4")}};
    EXPECT_EQ(withAnswer, FXVersion(1, 2, 3, 4)); // the answer does not take part
    EXPECT_EQ(withAnswer.ToString(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(FXVersion(4294967295u, 0, 7, 0).ToString(), QStringLiteral("4294967295.0.7.0"));
    // A default-constructed version is empty, while one with only the last field set is not.
    EXPECT_TRUE(FXVersion().Empty());
    EXPECT_FALSE(FXVersion(0, 0, 0, 1).Empty());
}
