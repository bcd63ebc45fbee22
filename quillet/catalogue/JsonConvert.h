#pragma once

#include "JsonArray.h"
#include "JsonObject.h"
#include "JsonValue.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace quillet {

// Plain string lists and string maps to and from JSON, as the catalogue records store them.
// The reading functions raise "JValue is not of [STRING] type." for a non-string element and
// "Interface not supported" when Value is not the container kind they read (or is empty).

using TJStringDictionary = QMap<QString, QString>;

IJArray JsonArrayFromStrings(const QStringList& List);
QStringList JsonArrayToStrings(const IJValue& Value);
// One string pair per entry, in the map's order (ascending keys).
IJObject JsonObjectFromDictionary(const TJStringDictionary& Map);
TJStringDictionary JsonObjectToDictionary(const IJValue& Value);

} // namespace quillet
