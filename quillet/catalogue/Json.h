#pragma once

// The catalogue's JSON document library.

#include "JsonArray.h"
#include "JsonConvert.h"
#include "JsonObject.h"
#include "JsonReader.h"
#include "JsonValue.h"
#include "JsonWriter.h"
