/*
 * Writes the string and number text of the catalogue's JSON. AppendEscapedJsonString quotes and
 * escapes a string straight into the caller's buffer. AppendJsonFloat formats a double with
 * std::to_chars, then rewrites its digits as plain decimal or as a compact E form.
 * EscapeJsonString and JsonFloatToText are wrappers that return a fresh QString.
 */
#include "JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quillet {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Whether the code unit is written as itself.
inline bool IsPlain(char16_t unit) {
    // Plain covers U+0020 up to U+20AB, except the three characters that take a backslash; DEL and
    // Latin text stay literal, while control characters and every unit from U+20AC up, surrogates
    // included, are escaped.
    return unit >= 0x20 && unit < 0x20AC && unit != u'"' && unit != u'/' && unit != u'\\';
}

} // namespace

void AppendEscapedJsonString(QString& out, const QString& Value) {
    const char16_t* in = reinterpret_cast<const char16_t*>(Value.constData());
    const qsizetype size = Value.size();
    // Room for the worst case (every code unit as a six-unit escape), written through a pointer
    // and cut back afterwards; the capacity grows geometrically so whole trees append cheaply.
    const qsizetype old = out.size();
    const qsizetype worst = old + size * 6 + 2;
    if (out.capacity() < worst)
        out.reserve(std::max(worst, out.capacity() * 2));
    // Resizing first makes the whole worst-case span writable through data(); the final resize
    // trims the unused tail.
    out.resize(worst);
    char16_t* const base = reinterpret_cast<char16_t*>(out.data());
    char16_t* p = base + old;
    *p++ = u'"';
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = in[i];
        if (IsPlain(unit)) {
            *p++ = unit;
            continue;
        }
        *p++ = u'\\';
        switch (unit) {
        case 0x08:
            *p++ = u'b';
            break;
        case 0x09:
            *p++ = u't';
            break;
        case 0x0A:
            *p++ = u'n';
            break;
        case 0x0C:
            *p++ = u'f';
            break;
        case 0x0D:
            *p++ = u'r';
            break;
        case u'"':
        case u'/':
        case u'\\':
            *p++ = unit;
            break;
        default:
            *p++ = u'u';
            *p++ = static_cast<char16_t>(HexDigits[(unit >> 12) & 0xF]);
            *p++ = static_cast<char16_t>(HexDigits[(unit >> 8) & 0xF]);
            *p++ = static_cast<char16_t>(HexDigits[(unit >> 4) & 0xF]);
            *p++ = static_cast<char16_t>(HexDigits[unit & 0xF]);
            break;
        }
    }
    *p++ = u'"';
    out.resize(p - base);
}

QString EscapeJsonString(const QString& Value) {
    QString out;
    AppendEscapedJsonString(out, Value);
    return out;
}

void AppendJsonFloat(QString& out, double Value) {
    if (!std::isfinite(Value)) {
        // No JSON text stands for these; null keeps the file readable.
        out += QLatin1String("null");
        return;
    }
    // Negative zero compares equal too, so -0.0 is written as 0.
    if (Value == 0) {
        out += QLatin1Char('0');
        return;
    }
    // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]x
    char buf[64];
    // Precision 14 after the point gives 15 significant digits; 1234.5 becomes
    // 1.23450000000000e+03.
    const auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 14);
    const char* end = res.ptr;
    const char* ePos = static_cast<const char*>(std::memchr(buf, 'e', end - buf));
    const bool negative = buf[0] == '-';
    const char* mantissa = buf + (negative ? 1 : 0);
    // Significant digits without the point, trailing zeros dropped.
    char digits[20];
    int count = 0;
    for (const char* p = mantissa; p < ePos; ++p)
        if (*p != '.')
            digits[count++] = *p;
    // For 1234.5 the digits 123450000000000 shrink to 12345, a count of 5; at least one digit
    // always remains.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exp10 = 0; // value = d.ddd * 10^exp10
    const char* expText = ePos + 1;
    if (*expText == '+')
        ++expText;
    std::from_chars(expText, end, exp10);
    // For 1234.5 exp10 is 3 and e is 4; for 0.00012 exp10 is -4 and e is -3.
    const int e = exp10 + 1; // value = 0.dddd * 10^e

    char text[64];
    int n = 0;
    if (negative)
        text[n++] = '-';
    // 1234.5 takes four digits, 1234, then .5; 0.00012 gives 0., three zeros, then 12.
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text[n++] = '0';
            text[n++] = '.';
            for (int i = 0; i < -e; ++i)
                text[n++] = '0';
            for (int i = 0; i < count; ++i)
                text[n++] = digits[i];
        } else {
            // Zeros pad an integer longer than its digits: 1E14 has e 15 and is written as
            // 100000000000000.
            for (int i = 0; i < e; ++i)
                text[n++] = i < count ? digits[i] : '0';
            if (count > e) {
                text[n++] = '.';
                for (int i = e; i < count; ++i)
                    text[n++] = digits[i];
            }
        }
    } else {
        // Out-of-range values are written as digits, E and the exponent, with no plus sign or
        // padding: 0.00001 gives 1E-5 and 1E15 gives 1E15.
        text[n++] = digits[0];
        if (count > 1) {
            text[n++] = '.';
            for (int i = 1; i < count; ++i)
                text[n++] = digits[i];
        }
        text[n++] = 'E';
        const auto er = std::to_chars(text + n, text + sizeof text, exp10);
        n = static_cast<int>(er.ptr - text);
    }
    out += QLatin1String(text, n);
}

QString JsonFloatToText(double Value) {
    QString out;
    AppendJsonFloat(out, Value);
    return out;
}

} // namespace quillet
