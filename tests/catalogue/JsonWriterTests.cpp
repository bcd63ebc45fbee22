/*
 * Pins the exact text the Json writer produces for floats and strings, one table row per case.
 */
#include "quillet/catalogue/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace quillet {
namespace {

// Integral values print without a point, and plain notation runs from 0.0001 up to
// 999999999999999. Outside that range an E exponent without a plus sign is used. Digits round to
// 15 significant, so 9999999999999999 becomes 1E16, and NaN and infinity write null.
TEST(JsonWriter, FloatText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {4.0, "4"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000123, "0.000123"},
        {1.0 / 3.0, "0.333333333333333"},
        {2147483648.0, "2147483648"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e15, "1.5E15"},
        {-1.25e20, "-1.25E20"},
        {1.5e-7, "1.5E-7"},
        {45638.527682407, "45638.527682407"},
        {123456789012345678.0, "1.23456789012346E17"},
        {9999999999999999.0, "1E16"},
        {1e300, "1E300"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonFloatToText(c.value).toStdString(), c.text);
}

// Control characters get their short escapes or four uppercase hex digits, and a character outside
// the Basic Multilingual Plane is escaped as two surrogate units.
TEST(JsonWriter, EscapesByCodeUnit) {
    const struct {
        QString input;
        const char* text;
    } cases[] = {
        {QStringLiteral("plain text"), "\"plain text\""},
        {QString::fromUtf16(u"\b\t\n\f\r"), "\"\\b\\t\\n\\f\\r\""},
        {QString::fromUtf16(u"\u0001\u001F") + QChar(0) + QLatin1Char('x'),
         "\"\\u0001\\u001F\\u0000x\""},
        {QStringLiteral("\"/\\"), "\"\\\"\\/\\\\\""},
        {QString::fromUtf16(u"\u00E9\u03A9\u0416\u20AB"), nullptr},
        {QString::fromUtf16(u"\u20AC\u4E2D"), "\"\\u20AC\\u4E2D\""},
        {QString::fromUtf16(u"\U0001F600"), "\"\\uD83D\\uDE00\""},
        {QString::fromUtf16(u"\u007F\uFFFF"), nullptr},
    };
    for (const auto& c : cases) {
        // A null text means the input is written unescaped between quotes, except for the 7F, FFFF
        // row, where only FFFF is escaped.
        const QString expected = c.text ? QString::fromLatin1(c.text)
                                 : c.input == QString::fromUtf16(u"\u007F\uFFFF")
                                     ? QString::fromUtf16(u"\"\u007F\\uFFFF\"")
                                     : QLatin1Char('"') + c.input + QLatin1Char('"');
        EXPECT_EQ(EscapeJsonString(c.input).toStdString(), expected.toStdString());
    }
}

} // namespace
} // namespace quillet
