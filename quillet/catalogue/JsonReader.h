#pragma once

#include "JsonValue.h"

#include <QString>

namespace quillet {

// Containers nested deeper than this fail to parse instead of exhausting the stack.
inline constexpr int JsonMaxNestingDepth = 512;

// Decodes a string token with its outer quotation marks; raises the reader's escape messages.
QString UnescapeJsonString(const QString& Token);

} // namespace quillet
