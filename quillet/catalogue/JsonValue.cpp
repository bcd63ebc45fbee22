/*
 * Implements the base value's behaviour and the scalar kinds. The base TJValue answers every As...
 * call by throwing through NotOfType, writes itself as null and copies as a fresh TJNull. Each
 * scalar subclass overrides only its own accessor, Copy and AppendJson, so for scalars
 * AppendFormatted falls back to the compact text. ToJSON and Format each create one buffer and
 * hand it to the appenders. LoadFromFile and SaveToFile wrap ParseJson and the appenders with a
 * whole-file read and an atomic write, stripping or adding a UTF-8 byte-order mark.
 */
#include "JsonValue.h"

#include "JsonArray.h"
#include "JsonObject.h"
#include "JsonWriter.h"
#include "common/Exception.h"
#include "common/SafeFile.h"

#include <charconv>

namespace quillet {
namespace {

// Shared by all six accessors so the message has one format; being noreturn lets each accessor end
// without a return statement.
[[noreturn]] void NotOfType(const char* kind) {
    throw Exception(QStringLiteral("JValue is not of [%1] type.").arg(QLatin1String(kind)));
}

} // namespace

IJObject TJValue::AsObject() {
    NotOfType("OBJECT");
}
IJArray TJValue::AsArray() {
    NotOfType("ARRAY");
}
QString TJValue::AsString() const {
    NotOfType("STRING");
}
std::int64_t TJValue::AsInteger() const {
    NotOfType("INTEGER");
}
double TJValue::AsFloat() const {
    NotOfType("FLOAT");
}
bool TJValue::AsBoolean() const {
    NotOfType("BOOLEAN");
}

bool TJValue::IsNull() const {
    // A TJNull and a bare TJValue override none of the six tests, so both report null; an integer
    // is never null, since it answers both IsInteger and IsFloat.
    return !IsObject() && !IsArray() && !IsString() && !IsInteger() && !IsFloat() && !IsBoolean();
}

IJValue TJValue::Copy() const {
    return std::make_shared<TJNull>();
}

QString TJValue::ToJSON() const {
    QString out;
    AppendJson(out);
    return out;
}

QString TJValue::Format(int Indentation, int BaseIdent) const {
    QString out;
    AppendFormatted(out, Indentation, BaseIdent);
    return out;
}

void TJValue::AppendJson(QString& out) const {
    out += QLatin1String("null");
}

void TJValue::AppendFormatted(QString& out, int, int) const {
    AppendJson(out);
}

IJValue TJValue::CreateNew() {
    return std::make_shared<TJNull>();
}
IJValue TJValue::CreateNew(const QString& Value) {
    return std::make_shared<TJString>(Value);
}
// The 32-bit argument is widened into TJInteger's 64-bit field.
IJValue TJValue::CreateNew(std::int32_t Value) {
    return std::make_shared<TJInteger>(Value);
}
IJValue TJValue::CreateNew(double Value) {
    return std::make_shared<TJFloat>(Value);
}
IJValue TJValue::CreateBoolean(bool Value) {
    return std::make_shared<TJBoolean>(Value);
}

IJValue TJValue::LoadFromFile(const QString& FilePath) {
    const QByteArray bytes = ReadWholeFile(FilePath);
    QByteArrayView text(bytes);
    // Only one leading mark is stripped, the one SaveToFile writes; a second mark would reach the
    // parser as text.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // Malformed sequences become U+FFFD, so a damaged file fails as bad text, never worse.
    return ParseJson(QString::fromUtf8(text));
}

void TJValue::SaveToFile(const IJValue& Value, const QString& FilePath,
                         TJValueWriteToFileFlags Flags) {
    QString text;
    // A null handle is written as the literal null, the same text a TJNull value produces.
    if (Value) {
        if (Flags.testFlag(TJValueWriteToFileFlag::PrettyPrint))
            Value->AppendFormatted(text, 4, 0);
        else
            Value->AppendJson(text);
    } else {
        text = QStringLiteral("null");
    }
    // The text holds no code unit from U+20AC up (they are escaped), so UTF-8 is lossless.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    // Always the crash-safe replacement: a record is never left half written, with or
    // without the flush flag.
    WriteFileAtomically(FilePath, bytes);
}

IJValue TJString::Copy() const {
    return std::make_shared<TJString>(FValue);
}
void TJString::AppendJson(QString& out) const {
    AppendEscapedJsonString(out, FValue);
}

IJValue TJInteger::Copy() const {
    return std::make_shared<TJInteger>(FValue);
}
void TJInteger::AppendJson(QString& out) const {
    out += QString::number(FValue);
}

IJValue TJFloat::Copy() const {
    return std::make_shared<TJFloat>(FValue);
}
// Goes through AppendJsonFloat, so infinities and NaN come out as null.
void TJFloat::AppendJson(QString& out) const {
    AppendJsonFloat(out, FValue);
}

IJValue TJBoolean::Copy() const {
    return std::make_shared<TJBoolean>(FValue);
}
void TJBoolean::AppendJson(QString& out) const {
    out += FValue ? QLatin1String("true") : QLatin1String("false");
}

} // namespace quillet
