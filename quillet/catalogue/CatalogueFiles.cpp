/*
 * Wraps Qt, POSIX and std::filesystem calls for the catalogue's record folders: it lists JSON
 * record files, derives ids and extensions from paths, and checks, deletes and creates entries.
 * Every path goes to the system as QFile::encodeName bytes, so the POSIX calls and std::filesystem
 * see the same native name. The deleting and creating helpers report failure by throwing Exception
 * with the system's error text, while the others return plain values.
 */
#include "CatalogueFiles.h"

#include "common/Exception.h"
#include "common/Paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quillet {
namespace {

// The error_code overloads of std::filesystem take this path; building it from encodeName bytes
// keeps the same encoding the unlink and lstat calls use.
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// error_code::message is text in the locale's narrow encoding, hence fromLocal8Bit.
QString SystemErrorText(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message().c_str());
}

} // namespace

QStringList ListJsonFiles(const QString& folder) {
    QStringList result;
    const QDir dir(folder);
    if (!dir.exists())
        return result;
    // Hidden and System let dot-named and special entries through, Files leaves folders out, so a
    // folder named "x.json" is skipped, and CaseSensitive means "*.JSON" does not match.
    const QStringList names = dir.entryList(
        {QStringLiteral("*.json")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive,
        QDir::Unsorted);
    const QString base = IncludeTrailingPathDelimiter(folder);
    result.reserve(names.size());
    for (const QString& name : names)
        result.append(base + name);
    return result;
}

QString UUIDFromFileName(const QString& path) {
    return FileNameWithoutExtension(path);
}

QString ChangeFileExt(const QString& path, const QString& extension) {
    // Both separators are checked so a dot in a folder name is never taken for an extension: for
    // "a.b/c" slash is 3 and dot 1, so the extension is appended; for "a/c.txt" dot 3 > slash 1
    // gives "a/c" + extension.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + extension;
}

bool PathEntryExists(const QString& path) {
    // lstat does not follow a final symbolic link, which is why a dangling link still counts as
    // existing.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

void DeleteFileIfExists(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Unlinking directly and taking ENOENT as success needs no separate existence check
    // beforehand; errno is read at once, before any other call can change it.
    if (::unlink(native.constData()) == 0 || errno == ENOENT)
        return;
    throw Exception(QStringLiteral("Cannot delete \"%1\": %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

void DeleteFolderTree(const QString& folder) {
    // remove_all removes links as links and stops at the first failure.
    std::error_code error;
    // Stripping the trailing delimiter makes the last component name the folder entry itself,
    // which lets a folder that is a link be removed as a link; a missing folder is no error.
    std::filesystem::remove_all(NativePath(ExcludeTrailingPathDelimiter(folder)), error);
    if (error)
        throw Exception(
            QStringLiteral("Cannot delete \"%1\": %2").arg(folder, SystemErrorText(error)));
}

void ForceFolder(const QString& folder) {
    std::error_code error;
    const std::filesystem::path native = NativePath(ExcludeTrailingPathDelimiter(folder));
    std::filesystem::create_directories(native, error);
    // The is_directory check catches a non-folder entry with that name when create_directories
    // reports no error, and the fallback text covers that case.
    if (error || !std::filesystem::is_directory(native))
        throw Exception(QStringLiteral("Cannot create the folder \"%1\": %2")
                            .arg(folder, error ? SystemErrorText(error)
                                               : QStringLiteral("a file has that name")));
}

} // namespace quillet
