#pragma once

#include <QString>

namespace quillet::test {

// The temporary folder that stands in for the user's home for this test process.
// APPDATA, TEMP, TMPDIR, HOME, XDG_* and QUILLET_REGISTRY_DIR all point inside it.
QString SandboxRoot();

// Points every user folder at a fresh temporary folder; called once by the test mains.
void EnterSandbox();

// Folder of the checked-in fixtures (tests/data), with a trailing delimiter.
QString TestDataFolder();

// A new empty folder inside the sandbox, with a trailing delimiter.
QString MakeTempFolder(const QString& hint = QString());

} // namespace quillet::test
