/*
 * Implements the keyed object value as a vector of key/value pairs. Lookups scan the pairs
 * linearly, or, while FSorted is true, binary-search keys kept in ordinal order. Every path that
 * adds or renames a key looks it up first, which keeps keys unique, and the sorted paths insert at
 * the upper_bound slot so the order holds. MoveBefore and SwitchWith clear FSorted instead of
 * keeping the order.
 */
#include "JsonObject.h"

#include "JsonWriter.h"
#include "common/Exception.h"

#include <algorithm>

namespace quillet {
namespace {

[[noreturn]] void NoSuchKey(const QString& Key) {
    throw Exception(QStringLiteral("There is no key with the name \"%1\".").arg(Key));
}

[[noreturn]] void KeyAlreadyExists(const QString& Key) {
    throw Exception(QStringLiteral("A key with the name \"%1\" already exists.").arg(Key));
}

// Ordinal order of UTF-16 code units.
inline bool KeyLess(const QString& a, const QString& b) {
    // Compares code units without locale rules, so "Z" sorts before "a". Sorting, binary search
    // and sorted insertion must all use this same order, or lookups miss keys.
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

IJValue CopyOrNull(const IJValue& Value) {
    return Value ? Value->Copy() : TJValue::CreateNew();
}

void AppendSpaces(QString& out, int count) {
    if (count > 0)
        out.resize(out.size() + count, QLatin1Char(' '));
}

} // namespace

IJObject TJObject::CreateNew() {
    return std::make_shared<TJObject>();
}

IJObject TJObject::AsObject() {
    return std::static_pointer_cast<TJObject>(shared_from_this());
}

IJValue TJObject::Copy() const {
    auto copy = std::make_shared<TJObject>();
    copy->FPairs.reserve(FPairs.size());
    for (const TPair& pair : FPairs)
        copy->FPairs.push_back({pair.Key, pair.Item->Copy()});
    return copy;
}

void TJObject::AppendJson(QString& out) const {
    out += QLatin1Char('{');
    bool first = true;
    for (const TPair& pair : FPairs) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        AppendEscapedJsonString(out, pair.Key);
        out += QLatin1Char(':');
        pair.Item->AppendJson(out);
    }
    out += QLatin1Char('}');
}

void TJObject::AppendFormatted(QString& out, int Indentation, int BaseIdent) const {
    out += QLatin1Char('{');
    if (FPairs.empty()) {
        AppendSpaces(out, BaseIdent);
        out += QLatin1Char('}');
        return;
    }
    out += QLatin1Char('\r');
    bool first = true;
    for (const TPair& pair : FPairs) {
        if (!first)
            out += QLatin1String(",\r");
        first = false;
        AppendSpaces(out, Indentation + BaseIdent);
        AppendEscapedJsonString(out, pair.Key);
        // The formatted form puts a space after the colon; the compact AppendJson does not.
        out += QLatin1String(": ");
        pair.Item->AppendFormatted(out, Indentation, Indentation + BaseIdent);
    }
    out += QLatin1Char('\r');
    AppendSpaces(out, BaseIdent);
    out += QLatin1Char('}');
}

void TJObject::SetSorted(bool Value) {
    // Sorting happens only when Sorted goes from off to on; while it is already on, the pairs are
    // already in order.
    if (Value && !FSorted)
        Sort();
    FSorted = Value;
}

void TJObject::Clear() {
    FPairs.clear();
}

void TJObject::ForEach(const TForEachCallback& Callback) const {
    // Over a snapshot, so a callback that changes this object cannot invalidate the walk.
    const std::vector<TPair> pairs = FPairs;
    for (const TPair& pair : pairs)
        Callback(pair.Key, pair.Item->Copy());
}

QString TJObject::GetItemKey(int Index) const {
    CheckIndex(Index);
    return FPairs[static_cast<size_t>(Index)].Key;
}

int TJObject::GetKeyIndex(const QString& Key) const {
    // Binary search is valid only because every change made while FSorted is true keeps the pairs
    // ascending by KeyLess.
    if (FSorted) {
        const auto it = std::lower_bound(
            FPairs.begin(), FPairs.end(), Key,
            [](const TPair& pair, const QString& key) { return KeyLess(pair.Key, key); });
        // lower_bound gives the first key that is not less than Key, and it counts as a hit only
        // when that key is equal. For example, searching "b" in a, c stops at c and returns -1.
        if (it != FPairs.end() && it->Key == Key)
            return static_cast<int>(it - FPairs.begin());
        return -1;
    }
    // Unsorted lookup is a linear scan, so Put, Rename and every key-based method cost O(n) per
    // call.
    for (size_t i = 0; i < FPairs.size(); ++i)
        if (FPairs[i].Key == Key)
            return static_cast<int>(i);
    return -1;
}

bool TJObject::KeyExists(const QString& Key) const {
    return GetKeyIndex(Key) >= 0;
}

bool TJObject::KeyExists(const QString& Key, IJValue& Value) const {
    const int index = GetKeyIndex(Key);
    if (index < 0) {
        Value.reset();
        return false;
    }
    Value = FPairs[static_cast<size_t>(index)].Item->Copy();
    return true;
}

IJValue TJObject::Get(int Index) const {
    return GetMemory(Index)->Copy();
}
IJValue TJObject::Get(const QString& Key) const {
    return GetMemory(Key)->Copy();
}

IJValue TJObject::GetMemory(int Index) const {
    CheckIndex(Index);
    return FPairs[static_cast<size_t>(Index)].Item;
}

IJValue TJObject::GetMemory(const QString& Key) const {
    // The returned handle is the stored one, so changes made through it change this object.
    return FPairs[static_cast<size_t>(IndexOfKeyOrFail(Key))].Item;
}

void TJObject::Put(int Index, const IJValue& Value) {
    CheckIndex(Index);
    FPairs[static_cast<size_t>(Index)].Item = CopyOrNull(Value);
}
void TJObject::Put(int Index, const QString& Value) {
    CheckIndex(Index);
    FPairs[static_cast<size_t>(Index)].Item = TJValue::CreateNew(Value);
}
void TJObject::Put(int Index, std::int32_t Value) {
    CheckIndex(Index);
    FPairs[static_cast<size_t>(Index)].Item = TJValue::CreateNew(Value);
}
void TJObject::Put(int Index, double Value) {
    CheckIndex(Index);
    FPairs[static_cast<size_t>(Index)].Item = TJValue::CreateNew(Value);
}
void TJObject::PutBoolean(int Index, bool Value) {
    CheckIndex(Index);
    FPairs[static_cast<size_t>(Index)].Item = TJValue::CreateNew(Value);
}

void TJObject::Put(const QString& Key, const IJValue& Value) {
    PutStored(Key, CopyOrNull(Value));
}
void TJObject::Put(const QString& Key, const QString& Value) {
    PutStored(Key, TJValue::CreateNew(Value));
}
void TJObject::Put(const QString& Key, std::int32_t Value) {
    PutStored(Key, TJValue::CreateNew(Value));
}
void TJObject::Put(const QString& Key, double Value) {
    PutStored(Key, TJValue::CreateNew(Value));
}
void TJObject::PutBoolean(const QString& Key, bool Value) {
    PutStored(Key, TJValue::CreateNew(Value));
}

void TJObject::PutStored(const QString& Key, IJValue Stored) {
    const int index = GetKeyIndex(Key);
    // An existing key keeps its position even with Sorted on, because its key does not change.
    if (index >= 0) {
        FPairs[static_cast<size_t>(index)].Item = std::move(Stored);
        return;
    }
    if (FSorted) {
        // The key was just found to be absent, so upper_bound gives its ordered slot. For example,
        // adding "b" to a, c inserts it at index 1.
        const auto it = std::upper_bound(
            FPairs.begin(), FPairs.end(), Key,
            [](const QString& key, const TPair& pair) { return KeyLess(key, pair.Key); });
        FPairs.insert(it, TPair{Key, std::move(Stored)});
    } else {
        FPairs.push_back(TPair{Key, std::move(Stored)});
    }
}

void TJObject::Remove(int Index) {
    CheckIndex(Index);
    FPairs.erase(FPairs.begin() + Index);
}

void TJObject::Remove(const QString& Key) {
    Remove(IndexOfKeyOrFail(Key));
}

void TJObject::Rename(const QString& Key, const QString& NewName) {
    // The lookup comes first, so an unknown Key raises even when NewName equals it.
    const int index = IndexOfKeyOrFail(Key);
    if (NewName == Key)
        return;
    Rename(index, NewName);
}

void TJObject::Rename(int Index, const QString& NewName) {
    CheckIndex(Index);
    // In this overload the pair's current key also counts as existing, so renaming a pair to its
    // own name raises here.
    if (GetKeyIndex(NewName) >= 0)
        KeyAlreadyExists(NewName);
    if (!FSorted) {
        FPairs[static_cast<size_t>(Index)].Key = NewName;
        return;
    }
    // The pair is taken out and reinserted at the new name's ordered slot. For example, renaming a
    // to d in a, b, c gives b, c, d.
    TPair pair{NewName, std::move(FPairs[static_cast<size_t>(Index)].Item)};
    FPairs.erase(FPairs.begin() + Index);
    const auto it =
        std::upper_bound(FPairs.begin(), FPairs.end(), NewName,
                         [](const QString& key, const TPair& p) { return KeyLess(key, p.Key); });
    FPairs.insert(it, std::move(pair));
}

void TJObject::MoveBefore(const QString& KeyToMove, const QString& TargetKey) {
    // Both keys are looked up before anything moves, so an unknown key leaves the order unchanged.
    const int from = IndexOfKeyOrFail(KeyToMove);
    MoveBefore(from, IndexOfKeyOrFail(TargetKey));
}

void TJObject::MoveBefore(int IndexToMove, int TargetIndex) {
    CheckIndex(IndexToMove);
    CheckIndex(TargetIndex);
    // Sorted is cleared even when the move turns out to do nothing.
    FSorted = false;
    if (IndexToMove == TargetIndex)
        return;
    TPair pair = std::move(FPairs[static_cast<size_t>(IndexToMove)]);
    FPairs.erase(FPairs.begin() + IndexToMove);
    // The insert comes after the erase, so TargetIndex counts positions in the shortened list. For
    // example, MoveBefore(0, 2) on a, b, c, d gives b, c, a, d.
    FPairs.insert(FPairs.begin() + TargetIndex, std::move(pair));
}

void TJObject::SwitchWith(const QString& Key1, const QString& Key2) {
    const int first = IndexOfKeyOrFail(Key1);
    SwitchWith(first, IndexOfKeyOrFail(Key2));
}

void TJObject::SwitchWith(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    FSorted = false;
    std::swap(FPairs[static_cast<size_t>(Index1)], FPairs[static_cast<size_t>(Index2)]);
}

void TJObject::Sort() {
    // Keys are unique, so stability does not change the result. FSorted is left as it is, so
    // sorting while it is false does not turn on binary search.
    std::stable_sort(FPairs.begin(), FPairs.end(),
                     [](const TPair& a, const TPair& b) { return KeyLess(a.Key, b.Key); });
}

int TJObject::IndexOfKeyOrFail(const QString& Key) const {
    const int index = GetKeyIndex(Key);
    if (index < 0)
        NoSuchKey(Key);
    return index;
}

void TJObject::CheckIndex(int Index) const {
    // All index-based methods share this check; valid indexes run from 0 to Count() - 1.
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

} // namespace quillet
