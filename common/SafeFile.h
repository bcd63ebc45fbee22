#pragma once

#include <QByteArray>
#include <QString>

namespace quillet {

// Replaces the file at path with exactly these bytes, crash-safely: a temporary file in the
// same folder is written, flushed and fsynced, renamed over the old file, and the folder is
// fsynced. A crash leaves either the old content or the new one. Raises Exception on failure.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Reads a whole file; raises Exception with a readable message when it cannot.
QByteArray ReadWholeFile(const QString& path);

} // namespace quillet
