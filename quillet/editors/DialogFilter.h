#pragma once

#include <QString>

namespace quillet {

// File dialog filters as the windows give them: "Description|*.a;*.b|Other|*.c". Qt's dialogs
// want "Description (*.a *.b);;Other (*.c)".
class TDialogFilter {
public:
    static QString ToQt(const QString& filter);
};

} // namespace quillet
