/*
 * Adds or strips trailing path delimiters and picks roaming-data and temp folders from environment
 * variables, falling back to fixed locations. Each folder it returns ends with the delimiter, so
 * callers can append names directly.
 */
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace quillet {

QString IncludeTrailingPathDelimiter(const QString& path) {
    if (path.endsWith(PathDelimiter))
        return path;
    return path + PathDelimiter;
}

QString ExcludeTrailingPathDelimiter(const QString& path) {
    QString result = path;
    // Stops at one character, so "/" stays "/" while "a//" becomes "a".
    while (result.size() > 1 && result.endsWith(PathDelimiter))
        result.chop(1);
    return result;
}

static QString EnvFolder(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // An unset or empty variable gives an empty string, which the callers treat as absent.
    return value.isEmpty() ? QString() : IncludeTrailingPathDelimiter(value);
}

QString RoamingAppDataFolder() {
    if (QString v = EnvFolder("APPDATA"); !v.isEmpty())
        return v;
    if (QString v = EnvFolder("XDG_DATA_HOME"); !v.isEmpty())
        return v;
    return IncludeTrailingPathDelimiter(QDir::homePath()) + QStringLiteral(".local/share/");
}

QString TempFolder() {
    if (QString v = EnvFolder("TEMP"); !v.isEmpty())
        return v;
    if (QString v = EnvFolder("TMPDIR"); !v.isEmpty())
        return v;
    return QStringLiteral("/tmp/");
}

QString FileNameWithoutExtension(const QString& path) {
    // Accept both delimiters so catalogues written on Windows keep working.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // With neither delimiter present slash is -1, so mid(0) keeps the whole path; "C:\x\Y.json"
    // gives "Y.json", then "Y".
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace quillet
