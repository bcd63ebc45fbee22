#pragma once

#include "JsonValue.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace quillet {

// An ordered list of values. Put, Add and Insert store a deep copy of what they are given;
// Get returns a deep copy, GetMemory the stored value itself. Index errors raise
// "List index out of bounds (n)".
class TJArray : public TJValue {
public:
    using TForEachCallback = std::function<void(const IJValue& Value)>;

    TJArray() = default;

    static IJArray CreateNew();

    IJArray AsArray() override;
    bool IsArray() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;
    void AppendFormatted(QString& out, int Indentation, int BaseIdent) const override;

    void Clear();
    // Callback(copy of the value) for each element in order.
    void ForEach(const TForEachCallback& Callback) const;
    IJValue Get(int Index) const;
    IJValue GetMemory(int Index) const;

    // Replace the element at Index with a copy of Value. An empty handle stores null.
    void Put(int Index, const IJValue& Value);
    void Put(int Index, const QString& Value);
    void Put(int Index, std::int32_t Value);
    void Put(int Index, double Value);
    template <typename B>
    requires std::same_as<B, bool>
    void Put(int Index, B Value) { PutStored(Index, TJValue::CreateNew(Value)); }

    void Remove(int Index);
    int Count() const { return static_cast<int>(FItems.size()); }

    // Append a copy.
    void Add(const IJValue& Value);
    void Add(const QString& Value);
    void Add(std::int32_t Value);
    void Add(double Value);
    template <typename B>
    requires std::same_as<B, bool>
    void Add(B Value) { FItems.push_back(TJValue::CreateNew(Value)); }

    // Insert a copy before Index (0 to Count).
    void Insert(int Index, const IJValue& Value);
    void Insert(int Index, const QString& Value);
    void Insert(int Index, std::int32_t Value);
    void Insert(int Index, double Value);
    template <typename B>
    requires std::same_as<B, bool>
    void Insert(int Index, B Value) { InsertStored(Index, TJValue::CreateNew(Value)); }

    // The elements themselves, for writers that walk the whole array.
    const std::vector<IJValue>& Items() const { return FItems; }

private:
    // The reader stores the fresh values it builds without copying them again.
    friend class TJsonReader;

    void CheckIndex(int Index) const;
    void PutStored(int Index, IJValue Stored);
    void InsertStored(int Index, IJValue Stored);

    std::vector<IJValue> FItems;
};

} // namespace quillet
