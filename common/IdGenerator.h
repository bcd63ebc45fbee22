#pragma once

#include <QString>

namespace quillet {

class TIDGenerator {
public:
    // A fresh random GUID: 36 characters, upper-case hex in groups 8-4-4-4-12, no braces.
    static QString GenerateUUID();
};

} // namespace quillet
