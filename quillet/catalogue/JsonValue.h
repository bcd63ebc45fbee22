#pragma once

// The catalogue's JSON values: a tree of shared values handled through std::shared_ptr.
// A value lives as long as any handle to it. Containers store deep copies of what they are
// given (see JsonObject.h and JsonArray.h), so two records never share a subtree by accident.

#include <QFlags>
#include <QString>
#include <concepts>
#include <cstdint>
#include <memory>

namespace quillet {

class TJValue;
class TJObject;
class TJArray;

using IJValue = std::shared_ptr<TJValue>;
using IJObject = std::shared_ptr<TJObject>;
using IJArray = std::shared_ptr<TJArray>;

enum class TJValueWriteToFileFlag : unsigned {
    FlushFileToDisk = 0x1,
    PrettyPrint = 0x2,
};
Q_DECLARE_FLAGS(TJValueWriteToFileFlags, TJValueWriteToFileFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TJValueWriteToFileFlags)

// Every value. A bare TJValue behaves as null. Values are always owned by a shared_ptr
// (create them with CreateNew, ParseJson, Copy or std::make_shared).
class TJValue : public std::enable_shared_from_this<TJValue> {
public:
    TJValue() = default;
    TJValue(const TJValue&) = delete;
    TJValue& operator=(const TJValue&) = delete;
    virtual ~TJValue() = default;

    // Each As... raises Exception "JValue is not of [KIND] type." unless the value is of a
    // kind that answers it (an integer answers AsFloat too).
    virtual IJObject AsObject();
    virtual IJArray AsArray();
    virtual QString AsString() const;
    virtual std::int64_t AsInteger() const;
    virtual double AsFloat() const;
    virtual bool AsBoolean() const;

    virtual bool IsObject() const { return false; }
    virtual bool IsArray() const { return false; }
    virtual bool IsString() const { return false; }
    virtual bool IsInteger() const { return false; }
    virtual bool IsFloat() const { return false; }
    virtual bool IsBoolean() const { return false; }
    // True exactly when none of the six tests above is.
    bool IsNull() const;

    // A deep copy; a copied object keeps the order of its pairs and has Sorted off.
    virtual IJValue Copy() const;
    // Compact text, no whitespace.
    QString ToJSON() const;
    // Indented text: lines end with a single carriage return, nested levels are indented by
    // Indentation more spaces than BaseIdent.
    QString Format(int Indentation, int BaseIdent) const;

    // Appenders behind ToJSON and Format, so a whole tree is written into one buffer.
    virtual void AppendJson(QString& out) const;
    virtual void AppendFormatted(QString& out, int Indentation, int BaseIdent) const;

    static IJValue CreateNew();
    static IJValue CreateNew(const QString& Value);
    static IJValue CreateNew(std::int32_t Value);
    static IJValue CreateNew(double Value);
    // Only a real bool: a string literal must not turn into true.
    template <typename B>
    requires std::same_as<B, bool>
    static IJValue CreateNew(B Value) { return CreateBoolean(Value); }

    // Reads JSON text leniently; raises Exception with the reader's message on bad text.
    static IJValue ParseJson(const QString& Source);
    // ParseJson of the file's bytes decoded as UTF-8 (a leading byte-order mark is skipped).
    static IJValue LoadFromFile(const QString& FilePath);
    // Writes the UTF-8 byte-order mark and the value's text (Format(4, 0) with PrettyPrint,
    // else ToJSON). The file is replaced crash-safely and is on the disk when this returns.
    static void SaveToFile(const IJValue& Value, const QString& FilePath,
                           TJValueWriteToFileFlags Flags = {});

private:
    static IJValue CreateBoolean(bool Value);
};

class TJNull : public TJValue {
public:
    TJNull() = default;
};

class TJString : public TJValue {
public:
    explicit TJString(QString Value) : FValue(std::move(Value)) {}
    QString AsString() const override { return FValue; }
    bool IsString() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;

private:
    QString FValue;
};

class TJInteger : public TJValue {
public:
    explicit TJInteger(std::int64_t Value) : FValue(Value) {}
    std::int64_t AsInteger() const override { return FValue; }
    double AsFloat() const override { return static_cast<double>(FValue); }
    bool IsInteger() const override { return true; }
    bool IsFloat() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;

private:
    std::int64_t FValue;
};

class TJFloat : public TJValue {
public:
    explicit TJFloat(double Value) : FValue(Value) {}
    double AsFloat() const override { return FValue; }
    bool IsFloat() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;

private:
    double FValue;
};

class TJBoolean : public TJValue {
public:
    explicit TJBoolean(bool Value) : FValue(Value) {}
    bool AsBoolean() const override { return FValue; }
    bool IsBoolean() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;

private:
    bool FValue;
};

} // namespace quillet
