/*
 * Keeps an editor's pending list of linked texts and sorts each text by its shape alone: local
 * path or web address, folder or file, the name a row shows, and its glyph. ApplyTo is where the
 * list reaches the entry.
 */
#include "MediaFileList.h"

#include "quillet/catalogue/ItemMedia.h"

#include <QRegularExpression>

namespace quillet {

namespace {

bool IsDelimiter(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The text after the last "." of the last path component, without the dot.
QString Extension(const QString& text) {
    // The scan stops at the last delimiter, so a dot in a folder name does not count:
    // "C:/a.b/file" gives empty text, "/x/clip.mkv" gives "mkv".
    qsizetype start = text.size();
    while (start > 0 && !IsDelimiter(text.at(start - 1)))
        --start;
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < start)
        return QString();
    return text.mid(dot + 1);
}

bool OneOf(const QString& ext, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (ext == QLatin1String(name))
            return true;
    return false;
}

} // namespace

void TMediaFileList::Delete(const QString& text) {
    FFiles.removeOne(text);
}

// When paths lists a text twice, the first copy is added, so the second one finds it through
// Contains and is returned as already there.
QStringList TMediaFileList::AddPaths(const QStringList& paths) {
    QStringList already;
    for (const QString& path : paths) {
        if (Contains(path))
            already.append(path);
        else
            Add(path);
    }
    return already;
}

void TMediaFileList::ApplyTo(TItemMedia& media) const {
    // The entry's list is copied first, so removing files does not disturb the loop and new files
    // are checked against the list the entry had before the call.
    const QStringList current = media.Files();
    for (const QString& file : current)
        if (!Contains(file))
            media.FileDelete(file);
    for (const QString& file : FFiles)
        if (!current.contains(file))
            media.FileAdd(file);
}

bool TMediaFileList::IsFolder(const QString& text) {
    // A web address may end in "/" too; only a local path names a folder that way.
    if (text.endsWith(QLatin1Char('\\')))
        return true;
    return text.endsWith(QLatin1Char('/')) && IsLocalPath(text);
}

bool TMediaFileList::IsLocalPath(const QString& text) {
    // "\\\\" in the source is two backslashes, the start of a network share path. A second
    // character of ":" counts only when the first character is a letter.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("\\\\")))
        return true;
    return text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter();
}

QString TMediaFileList::DisplayName(const QString& text) {
    if (!IsLocalPath(text))
        return text;
    QString path = text;
    // Trailing delimiters are removed but one character always stays: "C:\\Films\\" shows as
    // "Films", while "/" leaves an empty name and is shown whole.
    while (path.size() > 1 && IsDelimiter(path.back()))
        path.chop(1);
    qsizetype start = path.size();
    while (start > 0 && !IsDelimiter(path.at(start - 1)))
        --start;
    const QString name = path.mid(start);
    return name.isEmpty() ? path : name;
}

char16_t TMediaFileList::Glyph(const QString& text) {
    if (IsFolder(text))
        return 0xE8B7;
    // Extensions are compared with case, so "clip.MKV" gets the plain file glyph, as does a text
    // with no dot in its last component.
    const QString ext = Extension(text);
    if (OneOf(ext, {"png", "jpg", "jpeg", "bmp", "gif", "heif", "heic", "webp", "tif", "tiff",
                    "ico", "svg"}))
        return 0xE91B;
    if (OneOf(ext, {"mkv", "mov", "flv", "webm", "mpeg", "mpg", "m4v", "3gp", "mp4", "avi", "m3u8",
                    "wmv"}))
        return 0xE714;
    if (OneOf(ext, {"mp3", "flav", "opus", "ogg", "wav", "aac", "wma", "m4a", "mid"}))
        return 0xE8D6;
    if (OneOf(ext, {"zip", "7z", "tar", "gz", "rar"}))
        return 0xF012;
    if (OneOf(ext, {"epub", "cbz", "cbr"}))
        return 0xE8F1;
    return 0xE8A5;
}

bool TMediaFileList::IsValidURI(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+\\-\\.]*:"));
    const QRegularExpressionMatch match = scheme.match(text);
    return match.hasMatch() && !match.captured().isEmpty();
}

QString TMediaFileList::FolderText(const QString& folder) {
    if (folder.isEmpty() || IsFolder(folder))
        return folder;
    // A "/" is added whatever delimiter the path uses: "/home/films" becomes "/home/films/". An
    // empty folder stays empty.
    return folder + QLatin1Char('/');
}

} // namespace quillet
