#pragma once

#include "JsonValue.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace quillet {

// An ordered list of key/value pairs with unique, case-sensitive keys. Pairs keep their order of
// insertion unless Sorted is on; then they stay in ascending ordinal order of their keys.
// Put stores a deep copy of what it is given; Get returns a deep copy, GetMemory the stored
// value itself. Index errors raise "List index out of bounds (n)", unknown keys
// "There is no key with the name \"key\".".
class TJObject : public TJValue {
public:
    struct TPair {
        QString Key;
        IJValue Item;
    };
    using TForEachCallback = std::function<void(const QString& Key, const IJValue& Value)>;

    TJObject() = default;

    static IJObject CreateNew();

    IJObject AsObject() override;
    bool IsObject() const override { return true; }
    IJValue Copy() const override;
    void AppendJson(QString& out) const override;
    void AppendFormatted(QString& out, int Indentation, int BaseIdent) const override;

    bool Sorted() const { return FSorted; }
    // Turning it on sorts the pairs at once; turning it off leaves the order as it is.
    void SetSorted(bool Value);

    void Clear();
    // Callback(Key, copy of the value) for each pair in order.
    void ForEach(const TForEachCallback& Callback) const;
    QString GetItemKey(int Index) const;
    // -1 when absent.
    int GetKeyIndex(const QString& Key) const;
    bool KeyExists(const QString& Key) const;
    // Value receives a copy of the stored value, or an empty handle when Key is absent.
    bool KeyExists(const QString& Key, IJValue& Value) const;

    IJValue Get(int Index) const;
    IJValue Get(const QString& Key) const;
    IJValue GetMemory(int Index) const;
    IJValue GetMemory(const QString& Key) const;

    // Replace the value at Index with a copy of Value. An empty handle stores null.
    void Put(int Index, const IJValue& Value);
    void Put(int Index, const QString& Value);
    void Put(int Index, std::int32_t Value);
    void Put(int Index, double Value);
    template <typename B>
    requires std::same_as<B, bool>
    void Put(int Index, B Value) { PutBoolean(Index, Value); }

    // Replace the value of an existing Key; otherwise add a pair at the end, or at its ordered
    // place when Sorted is on.
    void Put(const QString& Key, const IJValue& Value);
    void Put(const QString& Key, const QString& Value);
    void Put(const QString& Key, std::int32_t Value);
    void Put(const QString& Key, double Value);
    template <typename B>
    requires std::same_as<B, bool>
    void Put(const QString& Key, B Value) { PutBoolean(Key, Value); }

    void Remove(int Index);
    void Remove(const QString& Key);
    // NewName must not exist yet ("A key with the name \"name\" already exists.");
    // renaming a key to itself does nothing. With Sorted on, the pair moves to keep the order.
    void Rename(const QString& Key, const QString& NewName);
    void Rename(int Index, const QString& NewName);
    // Moves one pair so that it ends at the target's index; turns Sorted off.
    void MoveBefore(const QString& KeyToMove, const QString& TargetKey);
    void MoveBefore(int IndexToMove, int TargetIndex);
    // Exchanges two pairs; turns Sorted off.
    void SwitchWith(const QString& Key1, const QString& Key2);
    void SwitchWith(int Index1, int Index2);
    int Count() const { return static_cast<int>(FPairs.size()); }
    // Sorts the pairs by key once (Sorted stays as it is).
    void Sort();

    // The pairs themselves, for writers and readers that walk the whole object.
    const std::vector<TPair>& Pairs() const { return FPairs; }

private:
    // The reader stores the fresh values it builds without copying them again.
    friend class TJsonReader;

    void PutBoolean(int Index, bool Value);
    void PutBoolean(const QString& Key, bool Value);
    int IndexOfKeyOrFail(const QString& Key) const;
    void CheckIndex(int Index) const;
    void PutStored(const QString& Key, IJValue Stored);

    std::vector<TPair> FPairs;
    bool FSorted = false;
};

} // namespace quillet
