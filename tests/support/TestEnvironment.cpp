/*
 * Builds the per-process sandbox that replaces the user's folders during tests, and hands out
 * fresh work folders inside it.
 */
#include "TestEnvironment.h"

#include "common/IdGenerator.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace quillet::test {
namespace {
std::unique_ptr<QTemporaryDir>& Sandbox() {
    // Lives for the whole process; a QTemporaryDir removes its folder when it is destroyed at
    // exit.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void SetEnv(const char* name, const QString& value) {
    qputenv(name, QFile::encodeName(value));
}
} // namespace

// Empty until EnterSandbox runs, so MakeTempFolder would then build a path relative to the current
// folder.
QString SandboxRoot() { return Sandbox() ? Sandbox()->path() + QLatin1Char('/') : QString(); }

void EnterSandbox() {
    auto& dir = Sandbox();
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillet-test-XXXXXX"));
    const QString root = dir->path();
    for (const char* sub : {"appdata", "temp", "home", "config", "data", "registry", "runtime"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    SetEnv("APPDATA", root + QStringLiteral("/appdata"));
    SetEnv("TEMP", root + QStringLiteral("/temp"));
    SetEnv("TMPDIR", root + QStringLiteral("/temp"));
    SetEnv("HOME", root + QStringLiteral("/home"));
    SetEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    SetEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    SetEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    SetEnv("QUILLET_REGISTRY_DIR", root + QStringLiteral("/registry"));
    ::chmod(QFile::encodeName(root + QStringLiteral("/runtime")).constData(), 0700);
}

QString TestDataFolder() { return QStringLiteral(QUILLET_TEST_DATA_DIR "/"); }

QString MakeTempFolder(const QString& hint) {
    // The UUID keeps folders with the same hint apart, as in work/placement-<uuid>/.
    const QString path = SandboxRoot() + QStringLiteral("work/") +
                         (hint.isEmpty() ? QString() : hint + QLatin1Char('-')) +
                         TIDGenerator::GenerateUUID() + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
}

} // namespace quillet::test
