/*
 * Implements the array value as a vector of shared value handles. Add, Put and Insert first build
 * the value to store, then pass it to push_back, PutStored or InsertStored. Get and ForEach hand
 * out deep copies, while GetMemory and Items hand out the stored handles. Both text forms recurse
 * into each element's AppendJson or AppendFormatted.
 */
#include "JsonArray.h"

#include "common/Exception.h"

namespace quillet {
namespace {

IJValue CopyOrNull(const IJValue& Value) {
    // An empty handle becomes a fresh null value rather than an empty slot, because Copy and the
    // writers dereference every element.
    return Value ? Value->Copy() : TJValue::CreateNew();
}

void AppendSpaces(QString& out, int count) {
    // A zero or negative count appends nothing.
    if (count > 0)
        out.resize(out.size() + count, QLatin1Char(' '));
}

[[noreturn]] void IndexOutOfBounds(int Index) {
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

} // namespace

IJArray TJArray::CreateNew() {
    return std::make_shared<TJArray>();
}

IJArray TJArray::AsArray() {
    return std::static_pointer_cast<TJArray>(shared_from_this());
}

// Each element is copied through its own Copy, so later edits to this array's slots do not affect
// the copy.
IJValue TJArray::Copy() const {
    auto copy = std::make_shared<TJArray>();
    copy->FItems.reserve(FItems.size());
    for (const IJValue& item : FItems)
        copy->FItems.push_back(item->Copy());
    return copy;
}

void TJArray::AppendJson(QString& out) const {
    out += QLatin1Char('[');
    bool first = true;
    for (const IJValue& item : FItems) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        item->AppendJson(out);
    }
    out += QLatin1Char(']');
}

void TJArray::AppendFormatted(QString& out, int Indentation, int BaseIdent) const {
    out += QLatin1Char('[');
    // An empty array stays on one line: with BaseIdent 4 it writes "[", four spaces, then "]".
    if (FItems.empty()) {
        AppendSpaces(out, BaseIdent);
        out += QLatin1Char(']');
        return;
    }
    // Lines are separated by a lone carriage return. For example, [1,2] with Indentation 2 and
    // BaseIdent 0 gives "[\r  1,\r  2\r]", and a nested container gets BaseIdent 2, so its
    // elements are indented by 4.
    out += QLatin1Char('\r');
    bool first = true;
    for (const IJValue& item : FItems) {
        if (!first)
            out += QLatin1String(",\r");
        first = false;
        AppendSpaces(out, Indentation + BaseIdent);
        item->AppendFormatted(out, Indentation, Indentation + BaseIdent);
    }
    out += QLatin1Char('\r');
    AppendSpaces(out, BaseIdent);
    out += QLatin1Char(']');
}

void TJArray::Clear() {
    FItems.clear();
}

void TJArray::ForEach(const TForEachCallback& Callback) const {
    // Over a snapshot, so a callback that changes this array cannot invalidate the walk.
    const std::vector<IJValue> items = FItems;
    // Each callback receives a deep copy, so changing it does not touch the stored element.
    for (const IJValue& item : items)
        Callback(item->Copy());
}

IJValue TJArray::Get(int Index) const {
    // GetMemory runs the index check, and the copy is taken only after the check passes.
    return GetMemory(Index)->Copy();
}

IJValue TJArray::GetMemory(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TJArray::Put(int Index, const IJValue& Value) {
    PutStored(Index, CopyOrNull(Value));
}
void TJArray::Put(int Index, const QString& Value) {
    PutStored(Index, TJValue::CreateNew(Value));
}
void TJArray::Put(int Index, std::int32_t Value) {
    PutStored(Index, TJValue::CreateNew(Value));
}
void TJArray::Put(int Index, double Value) {
    PutStored(Index, TJValue::CreateNew(Value));
}

void TJArray::Remove(int Index) {
    CheckIndex(Index);
    // After the erase, every element past Index moves down one place.
    FItems.erase(FItems.begin() + Index);
}

void TJArray::Add(const IJValue& Value) {
    FItems.push_back(CopyOrNull(Value));
}
void TJArray::Add(const QString& Value) {
    FItems.push_back(TJValue::CreateNew(Value));
}
void TJArray::Add(std::int32_t Value) {
    FItems.push_back(TJValue::CreateNew(Value));
}
void TJArray::Add(double Value) {
    FItems.push_back(TJValue::CreateNew(Value));
}

void TJArray::Insert(int Index, const IJValue& Value) {
    InsertStored(Index, CopyOrNull(Value));
}
void TJArray::Insert(int Index, const QString& Value) {
    InsertStored(Index, TJValue::CreateNew(Value));
}
void TJArray::Insert(int Index, std::int32_t Value) {
    InsertStored(Index, TJValue::CreateNew(Value));
}
void TJArray::Insert(int Index, double Value) {
    InsertStored(Index, TJValue::CreateNew(Value));
}

void TJArray::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        IndexOutOfBounds(Index);
}

void TJArray::PutStored(int Index, IJValue Stored) {
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)] = std::move(Stored);
}

void TJArray::InsertStored(int Index, IJValue Stored) {
    // Unlike CheckIndex, this accepts Count itself: with three elements, Insert(3, x) appends and
    // Insert(4, x) raises.
    if (Index < 0 || Index > Count())
        IndexOutOfBounds(Index);
    FItems.insert(FItems.begin() + Index, std::move(Stored));
}

} // namespace quillet
