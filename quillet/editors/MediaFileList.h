#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

class TItemMedia;

// The linked files, folders and web addresses of an entry while the editor has them: the
// pending list, what may join it, and how a row shows each text.
class TMediaFileList {
public:
    TMediaFileList() = default;
    explicit TMediaFileList(QStringList files) : FFiles(std::move(files)) {}

    const QStringList& Files() const { return FFiles; }
    int Count() const { return int(FFiles.size()); }
    // Exact comparison.
    bool Contains(const QString& text) const { return FFiles.contains(text); }

    void Add(const QString& text) { FFiles.append(text); }
    // Removes the first occurrence only.
    void Delete(const QString& text);
    // Adds every path that is not linked yet, in order (a path given twice joins once);
    // returns the ones that were already there.
    QStringList AddPaths(const QStringList& paths);

    // Makes the entry's list match this one: first removes every linked text that is gone,
    // then adds every new one, each in list order.
    void ApplyTo(TItemMedia& media) const;

    // A folder: the text ends with a backslash, or is a local path ending with "/".
    static bool IsFolder(const QString& text);
    // A path on a disk or a network share rather than a web address: starts with "/", a drive
    // letter and ":", or "\\".
    static bool IsLocalPath(const QString& text);
    // What a row shows: the last path component of a local path (a folder's trailing delimiter
    // left out), any other text whole.
    static QString DisplayName(const QString& text);
    // The row's type glyph, by the text's extension compared exactly.
    static char16_t Glyph(const QString& text);
    // A text that starts with a scheme name and a colon ("https:", "magnet:", also "C:").
    static bool IsValidURI(const QString& text);
    // A picked folder as it is linked: with one trailing path delimiter.
    static QString FolderText(const QString& folder);

private:
    QStringList FFiles;
};

} // namespace quillet
