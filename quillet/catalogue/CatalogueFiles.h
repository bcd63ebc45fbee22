#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// Full paths of the "*.json" files directly inside folder, in the order the file system lists
// them; an empty list when the folder does not exist.
QStringList ListJsonFiles(const QString& folder);

// The record id a file stands for: its last path component without the extension.
QString UUIDFromFileName(const QString& path);

// path with the extension of its last component replaced by extension (".json", or empty to
// drop it); a path without an extension gets one.
QString ChangeFileExt(const QString& path, const QString& extension);

// Whether something exists at path; a symbolic link counts as itself, even when dangling.
bool PathEntryExists(const QString& path);

// Removes the file or link at path if there is one; a link is removed, never its target.
// Raises Exception when it cannot.
void DeleteFileIfExists(const QString& path);

// Removes folder and everything in it if it exists. Links inside it, or the folder itself when
// it is a link, are removed as links: nothing outside the folder is touched. Raises Exception at
// the first entry that cannot be removed; what was removed before stays removed.
void DeleteFolderTree(const QString& folder);

// Creates folder with any missing parents; raises Exception when it cannot.
void ForceFolder(const QString& folder);

} // namespace quillet
