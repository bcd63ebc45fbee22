/*
 * Parses the lenient Json text by plain recursion over copied substrings. Parse trims the text and
 * picks a kind from its outer characters or its literal spelling. For a container, it hands the
 * inner text to ParseObject or ParseArray, which cut it into member texts by tracking strings and
 * nesting and call Parse on each. A depth counter passed down limits nesting. Describe renders a
 * result so that integers, floats and exact float values stay distinct, and Outcome folds a
 * reader's value or Exception message into one comparable string.
 */
#pragma once

// A deliberately plain reader that copies every nested container's inner text and parses each
// member text on its own, exactly as the lenient format is defined. The product reader must give
// the same values and the same errors; the tests and the fuzz target compare the two.

#include "common/Exception.h"
#include "quillet/catalogue/Json.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>

namespace quillet::reference {

// Every code unit up to and including the space counts as blank, so tabs, line breaks, other
// control characters and NUL are all skipped.
inline bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

// Strips by index with IsBlank rather than QString::trimmed, so the blank set matches the scanners
// below; an all-blank text gives an empty string.
inline QString Trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Accepts an optional sign, then decimal digits, or hex digits after a $, x, X, 0x or 0X prefix,
// and nothing else; value is written only on success. For example "-$1F" gives -31, "x" or "0x"
// alone fails for lack of digits, and "12a" fails.
inline bool TryInteger(const QString& t, std::int32_t& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    int base = 10;
    if (i < t.size() && (t[i] == u'$' || t[i] == u'x' || t[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    std::int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        // Checked after every digit against 2147483647, or 2147483648 when negative, so the 64-bit
        // magnitude stays small. "-2147483648" passes, while "2147483648" fails here and Parse
        // then reads it as a float.
        if (magnitude > (negative ? 2147483648LL : 2147483647LL))
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Mantissa digits before and after the point count together, so ".5" and "5." pass while "." and
// "1e" fail; only text matching this grammar reaches the conversion.
inline bool TryFloat(const QString& t, double& value) {
    // sign? digits [. digits] [e sign? digits], at least one mantissa digit
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i != t.size())
        return false;
    // Overflow is not a number for us; underflow reads as zero.
    bool ok = false;
    const double parsed = QLocale::c().toDouble(t, &ok);
    // A failed conversion that still returns a nonzero result is refused; one returning zero is
    // kept as zero with the text's sign, so a leading - gives -0.0.
    if (!ok && parsed != 0)
        return false;
    value = ok ? parsed : (t.startsWith(u'-') ? -0.0 : 0.0);
    return true;
}

// Declared ahead because the container parsers call back into it; depth counts containers already
// entered, 0 for the outermost text.
inline IJValue Parse(const QString& source, int depth = 0);

// Each member is a quoted key, a colon and a value text cut out by scanning, then passed to Parse
// at the same depth. Positions are 1-based, so error messages count from 1 in the trimmed inner
// text. Any run of commas and blanks between members is skipped, so trailing or doubled commas are
// accepted.
inline IJValue ParseObject(const QString& inner, int depth) {
    const QString I = Trimmed(inner);
    IJObject object = TJObject::CreateNew();
    const qsizetype n = I.size();
    qsizetype p = 1; // positions count from 1
    auto at = [&](qsizetype k) { return I[k - 1]; };
    if (n == 0)
        return object;
    while (p <= n) {
        while (p <= n && IsBlank(at(p)))
            ++p;
        if (p > n || at(p) != u'"')
            throw Exception(QStringLiteral("Expected string key at position ") +
                            QString::number(p));
        qsizetype q = p + 1;
        // Steps two units past a backslash so an escaped quote does not end the key; for "ab"
        // starting at p = 1, q stops at 4 and raw becomes ab.
        while (q <= n && at(q) != u'"')
            q += at(q) == u'\\' ? 2 : 1;
        // An unterminated key takes the rest of the text and leaves p past the end, so the colon
        // check throws at position n + 1.
        const qsizetype keyEnd = q <= n ? q : n + 1; // exclusive, 1-based
        const QString raw = I.mid(p, keyEnd - p - 1);
        p = q <= n ? q + 1 : n + 1;
        const QString key = UnescapeJsonString(QLatin1Char('"') + raw + QLatin1Char('"'));
        while (p <= n && IsBlank(at(p)))
            ++p;
        if (p > n || at(p) != u':')
            throw Exception(QStringLiteral("Expected \":\" after key at position ") +
                            QString::number(p));
        ++p;
        while (p <= n && IsBlank(at(p)))
            ++p;
        const qsizetype start = p;
        bool inString = false;
        int braces = 0;
        int brackets = 0;
        // A top-level comma ends the value, and so does a closing brace at brace depth 0. That
        // brace is not skipped, so the next loop turn throws for a missing key at its position.
        while (p <= n) {
            const QChar c = at(p);
            if (inString) {
                // A backslash as the last unit pushes p to n + 2, which the clamp below brings
                // back to n + 1.
                if (c == u'\\')
                    ++p;
                else if (c == u'"')
                    inString = false;
            } else if (c == u'"') {
                inString = true;
            } else if (c == u',' && braces == 0 && brackets == 0) {
                break;
            } else if (c == u'}' && braces == 0) {
                break;
            } else if (c == u'{') {
                ++braces;
            } else if (c == u'}') {
                --braces;
            } else if (c == u'[') {
                ++brackets;
            } else if (c == u']') {
                --brackets;
            }
            ++p;
        }
        if (p > n + 1)
            p = n + 1;
        // Parse trims the value itself; an empty value, as in "a": with nothing after it, makes
        // Parse throw its invalid format error.
        object->Put(key, Parse(I.mid(start - 1, p - start), depth));
        while (p <= n && (at(p) == u',' || IsBlank(at(p))))
            ++p;
    }
    return object;
}

// Uses 0-based positions and splits only at commas outside strings and nesting; unlike
// ParseObject, a stray closing brace does not end an element.
inline IJValue ParseArray(const QString& inner, int depth) {
    const QString D = Trimmed(inner);
    IJArray array = TJArray::CreateNew();
    const qsizetype n = D.size();
    qsizetype p = 0;
    while (p < n) {
        while (p < n && IsBlank(D[p]))
            ++p;
        if (p >= n)
            break;
        const qsizetype start = p;
        bool inString = false;
        int braces = 0;
        int brackets = 0;
        while (p < n) {
            const QChar c = D[p];
            if (inString) {
                if (c == u'\\')
                    ++p;
                else if (c == u'"')
                    inString = false;
            } else if (c == u'"') {
                inString = true;
            } else if (c == u',' && braces == 0 && brackets == 0) {
                break;
            } else if (c == u'{') {
                ++braces;
            } else if (c == u'}') {
                --braces;
            } else if (c == u'[') {
                ++brackets;
            } else if (c == u']') {
                --brackets;
            }
            ++p;
        }
        if (p > n)
            p = n;
        const QString element = Trimmed(D.mid(start, p - start));
        // Only leading commas produce an empty element, since later ones are skipped below, so
        // "[,1]" gives a one-element array.
        if (!element.isEmpty())
            array->Add(Parse(element, depth));
        while (p < n && (D[p] == u',' || IsBlank(D[p])))
            ++p;
    }
    return array;
}

// The kind is chosen in a fixed order: quoted string, the three literals in any letter case,
// object or array, integer, float. So "4" is an integer, "4.0" is a float and "TRUE" is true.
inline IJValue Parse(const QString& source, int depth) {
    const QString T = Trimmed(source);
    const qsizetype n = T.size();
    if (n >= 2 && T.front() == u'"' && T.back() == u'"')
        return TJValue::CreateNew(UnescapeJsonString(T));
    if (T.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return TJValue::CreateNew(true);
    if (T.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return TJValue::CreateNew(false);
    if (T.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return TJValue::CreateNew();
    const bool object = n >= 2 && T.front() == u'{' && T.back() == u'}';
    const bool array = n >= 2 && T.front() == u'[' && T.back() == u']';
    if (object || array) {
        // The outermost container is at depth 1, so JsonMaxNestingDepth containers nested in one
        // another pass and one more throws.
        if (depth + 1 > JsonMaxNestingDepth)
            throw Exception(QStringLiteral("Json nesting is deeper than 512 levels."));
        return object ? ParseObject(T.mid(1, n - 2), depth + 1)
                      : ParseArray(T.mid(1, n - 2), depth + 1);
    }
    std::int32_t integer = 0;
    if (TryInteger(T, integer))
        return TJValue::CreateNew(integer);
    double number = 0;
    if (TryFloat(T, number))
        return TJValue::CreateNew(number);
    throw Exception(QStringLiteral("Invalid Json format provided."));
}

// A text that tells every kind apart (an integer 4 from a float 4) and shows floats exactly.
inline QString Describe(const IJValue& value) {
    // Every member is followed by a comma, the last included, so {"a":4} describes as {"a":i4,}
    // and an empty array as [].
    if (value->IsObject()) {
        QString out = QStringLiteral("{");
        for (const auto& pair : value->AsObject()->Pairs())
            out += EscapeJsonString(pair.Key) + QLatin1Char(':') + Describe(pair.Item) +
                   QLatin1Char(',');
        return out + QLatin1Char('}');
    }
    if (value->IsArray()) {
        QString out = QStringLiteral("[");
        for (const auto& item : value->AsArray()->Items())
            out += Describe(item) + QLatin1Char(',');
        return out + QLatin1Char(']');
    }
    if (value->IsString())
        return EscapeJsonString(value->AsString());
    if (value->IsInteger())
        return QStringLiteral("i") + QString::number(value->AsInteger());
    // Seventeen significant digits tell any two distinct doubles apart, so values that share a
    // shorter text still compare unequal.
    if (value->IsFloat())
        return QStringLiteral("f") + QString::number(value->AsFloat(), 'g', 17);
    if (value->IsBoolean())
        return value->AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("null");
}

// "ok:" and the description of the value, or "error:" and the message.
template <typename Reader> QString Outcome(Reader&& read, const QString& text) {
    // Only Exception is caught; any other exception from the reader reaches the caller.
    try {
        return QStringLiteral("ok:") + Describe(read(text));
    } catch (const Exception& e) {
        return QStringLiteral("error:") + e.message();
    }
}

} // namespace quillet::reference
