/*
 * Converts between plain string lists or string maps and the JSON array and object values that
 * hold them. It checks the container kind before reading and leaves each element's AsString to
 * reject values that are not strings.
 */
#include "JsonConvert.h"

#include "common/Exception.h"

namespace quillet {
namespace {

[[noreturn]] void NotSupported() {
    throw Exception(QStringLiteral("Interface not supported"));
}

} // namespace

IJArray JsonArrayFromStrings(const QStringList& List) {
    IJArray array = TJArray::CreateNew();
    for (const QString& item : List)
        array->Add(item);
    return array;
}

QStringList JsonArrayToStrings(const IJValue& Value) {
    if (!Value || !Value->IsArray())
        NotSupported();
    QStringList list;
    // The stored elements are read directly rather than through Get, so no element is copied.
    const auto& items = Value->AsArray()->Items();
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const IJValue& item : items)
        list.append(item->AsString());
    return list;
}

IJObject JsonObjectFromDictionary(const TJStringDictionary& Map) {
    IJObject object = TJObject::CreateNew();
    for (auto it = Map.cbegin(); it != Map.cend(); ++it)
        object->Put(it.key(), it.value());
    return object;
}

TJStringDictionary JsonObjectToDictionary(const IJValue& Value) {
    if (!Value || !Value->IsObject())
        NotSupported();
    TJStringDictionary map;
    // Object keys are unique, so no insert overwrites an earlier one. The map then orders the
    // entries by key, whatever their order was in the object.
    for (const TJObject::TPair& pair : Value->AsObject()->Pairs())
        map.insert(pair.Key, pair.Item->AsString());
    return map;
}

} // namespace quillet
