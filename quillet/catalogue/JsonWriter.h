#pragma once

#include <QString>

namespace quillet {

// The string in quotation marks, with the escapes the catalogue files use: control characters,
// quotation mark, solidus and reverse solidus, and every code unit from U+20AC up.
QString EscapeJsonString(const QString& Value);
void AppendEscapedJsonString(QString& out, const QString& Value);

// At most 15 significant digits, plain for decimal exponents -3..15, else like 1E-5 or 1E15.
QString JsonFloatToText(double Value);
void AppendJsonFloat(QString& out, double Value);

} // namespace quillet
