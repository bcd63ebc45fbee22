#pragma once

#include <QString>

namespace quillet {

// The delimiter this platform joins paths with.
inline constexpr QChar PathDelimiter = QLatin1Char('/');

QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);

// Roaming application data: $APPDATA, else $XDG_DATA_HOME, else ~/.local/share.
QString RoamingAppDataFolder();
// $TEMP, else $TMPDIR, else /tmp; always ends with a path delimiter.
QString TempFolder();

// The last path component without its extension ("a/b/X.json" -> "X").
QString FileNameWithoutExtension(const QString& path);

} // namespace quillet
