/*
 * Packs a folder into a ZIP archive and unpacks archives into folders through libzip. ZipFolder
 * lists the folder's regular files in sorted order, writes them to a hidden temporary file beside
 * the target, syncs that file and renames it into place, so the target name is either left as it
 * was or holds a complete archive. UnzipFolder reads every member's name, type and declared size
 * and checks them against TArchiveLimits before writing anything, then extracts while counting the
 * bytes actually read. ExtractFirstMember writes the first non-folder member under its bare file
 * name. Failures raise Exception with a message that names the file involved.
 */
#include "ZipArchive.h"

#include "CatalogueFiles.h"
#include "common/Exception.h"
#include "common/IdGenerator.h"
#include "common/Paths.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace quillet {

TArchiveLimits TArchiveLimits::ForCatalogue() {
    // The qint64 cast comes first so the product is computed in 64 bits rather than overflowing
    // int.
    return TArchiveLimits{qint64(16) * 1024 * 1024 * 1024, 1'000'000};
}

namespace {

// zip_discard closes the archive without writing any changes. It is used for read handles and for
// write handles that fail before zip_close.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

// Turns a code from zip_open, which has no archive to ask, into text; the error struct must be
// finalized after use.
QString ZipCodeText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Mode bits of a Unix file type inside the high half of a member's external attributes.
constexpr zip_uint32_t UnixTypeMask = 0170000;
constexpr zip_uint32_t UnixTypeLink = 0120000;
// FILE_ATTRIBUTE_REPARSE_POINT, how Windows tools mark a link.
constexpr zip_uint32_t DosReparsePoint = 0x400;

// For Unix the file type sits in the high 16 bits: example 0120777 shifted left by 16 masks to
// 0120000, which is a link. Members whose attributes cannot be read, or that were made by other
// systems, count as not links.
bool IsLinkMember(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system == ZIP_OPSYS_UNIX)
        return ((attributes >> 16) & UnixTypeMask) == UnixTypeLink;
    if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS || system == ZIP_OPSYS_VFAT)
        return (attributes & DosReparsePoint) != 0;
    return false;
}

// Example: "C:x" and "c:/x" match, while "1:x" and a non-ASCII letter before the colon do not.
bool IsDriveLetterPath(const QString& name) {
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter() &&
           name.at(0).unicode() < 128;
}

struct TMember {
    zip_uint64_t Index = 0;
    QString Name;      // as stored
    QStringList Parts; // the path below the target folder
    bool IsFolder = false;
    qint64 Size = 0;
};

// The path parts a member is extracted to; raises for a name that could leave the folder.
// Windows tools sometimes write "\" between the parts, so it separates them as well.
QStringList MemberPathParts(const QString& name) {
    // Example: "a\\./b//c" becomes "a/./b//c", giving the parts a, b, c. Any ".." part is refused,
    // even one that would stay inside the folder.
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || IsDriveLetterPath(path))
        throw Exception(
            QStringLiteral("The archive member \"%1\" has an absolute path.").arg(name));
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            throw Exception(
                QStringLiteral("The archive member \"%1\" points outside the folder it is "
                               "extracted to.")
                    .arg(name));
        parts.append(part);
    }
    return parts;
}

// A name ending in either separator is a folder entry.
bool NamesFolder(const QString& name) {
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

// The existence check comes first so a missing file gets its own message. ZIP_CHECKCONS asks
// libzip to check the archive's consistency on open.
ZipHandle OpenForReading(const QString& zipFileName) {
    if (!QFileInfo::exists(zipFileName))
        throw Exception(QStringLiteral("ZIP file \"%1\" does not exist.").arg(zipFileName));
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        throw Exception(QStringLiteral("\"%1\" is not a readable ZIP archive: %2.")
                            .arg(zipFileName, ZipCodeText(code)));
    return ZipHandle(archive);
}

// ZIP_FL_ENC_GUESS makes libzip return the name as UTF-8. A missing size flag gives 0, and
// ExtractMember then refuses any data at all.
TMember ReadMember(zip_t* archive, zip_uint64_t index) {
    TMember member;
    member.Index = index;
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!name || zip_stat_index(archive, index, 0, &stat) != 0)
        throw Exception(QStringLiteral("Cannot read the archive's member list: %1.")
                            .arg(QString::fromUtf8(zip_strerror(archive))));
    member.Name = QString::fromUtf8(name);
    if (IsLinkMember(archive, index))
        throw Exception(QStringLiteral("The archive member \"%1\" is a link.").arg(member.Name));
    member.IsFolder = NamesFolder(member.Name);
    // A declared size beyond what qint64 holds is refused by the limits like any other.
    member.Size = (stat.valid & ZIP_STAT_SIZE)
                      ? qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(INT64_MAX)))
                      : 0;
    return member;
}

[[noreturn]] void ThrowTooLarge(qint64 limit) {
    throw Exception(
        QStringLiteral("The archive expands to more than %1 bytes; it is refused.").arg(limit));
}

// Copies one member's bytes into target, holding them against what it declared and against the
// limit for all members together.
void ExtractMember(zip_t* archive, const TMember& member, const QString& target, qint64& total,
                   qint64 maxTotal) {
    // Checked before open, so a link placed at the target is not written through.
    if (QFileInfo(target).isSymLink())
        throw Exception(QStringLiteral("\"%1\" is a link; the archive is not extracted through it.")
                            .arg(target));
    ZipFileHandle in(zip_fopen_index(archive, member.Index, 0));
    if (!in)
        throw Exception(QStringLiteral("Cannot read the archive member \"%1\": %2.")
                            .arg(member.Name, QString::fromUtf8(zip_strerror(archive))));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create \"%1\": %2.").arg(target, out.errorString()));
    // The buffer is reused for every read, 64 KiB at a time.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            throw Exception(QStringLiteral("Cannot read the archive member \"%1\": %2.")
                                .arg(member.Name, QString::fromUtf8(zip_file_strerror(in.get()))));
        if (n == 0)
            break;
        written += n;
        total += n;
        // Both limits are checked before the chunk is written. Example: a member that declares 100
        // bytes but yields 120 throws with nothing of that chunk on disk.
        if (written > member.Size)
            throw Exception(QStringLiteral("The archive member \"%1\" holds more data than it "
                                           "declares; the archive is refused.")
                                .arg(member.Name));
        if (total > maxTotal)
            ThrowTooLarge(maxTotal);
        // A short write counts as failure.
        if (out.write(buffer.constData(), n) != n)
            throw Exception(
                QStringLiteral("Cannot write \"%1\": %2.").arg(target, out.errorString()));
    }
    // Flushing first lets a write error be reported; close alone would not report it.
    if (!out.flush())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2.").arg(target, out.errorString()));
    out.close();
}

// When the storage is unknown or reports a negative figure, the check is skipped instead of
// refusing.
void CheckFreeSpace(const QString& folder, qint64 needed) {
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        throw Exception(QStringLiteral("The archive needs %1 bytes but only %2 are free on the "
                                       "disk of \"%3\".")
                            .arg(needed)
                            .arg(storage.bytesAvailable())
                            .arg(folder));
}

// Files below folder, links left out (and not followed), as paths relative to it in a fixed
// order so that the same folder always gives the same archive.
QStringList FilesBelow(const QString& folder) {
    // Hidden and system files are included and recursion is on. The sort is by code unit, so
    // "B.txt" comes before "a.txt".
    const QDir base(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    std::sort(files.begin(), files.end());
    return files;
}

// Data must be on disk before the rename makes the file visible under its name. errno is turned
// into text before close can change it.
void SyncFile(const QString& path, const QString& shownName) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Exception(QStringLiteral("Cannot write \"%1\": %2.").arg(shownName, ErrnoText()));
    const bool synced = ::fsync(fd) == 0;
    const QString reason = synced ? QString() : ErrnoText();
    ::close(fd);
    if (!synced)
        throw Exception(QStringLiteral("Cannot write \"%1\": %2.").arg(shownName, reason));
}

// Makes the rename itself durable. Failures to open or sync the folder are ignored.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An archive without members is just the end-of-central-directory record; libzip would delete
// the file instead of writing one.
void WriteEmptyArchive(const QString& path, const QString& shownName) {
    // A 4-byte signature plus 18 zero bytes makes the 22-byte record. NewOnly fails when the file
    // already exists.
    QByteArray record("PK\x05\x06", 4);
    record.append(18, '\0');
    QFile file(path);
    if (!file.open(QIODevice::NewOnly) || file.write(record) != record.size() || !file.flush())
        throw Exception(
            QStringLiteral("Cannot write \"%1\": %2.").arg(shownName, file.errorString()));
}

// Shared with both libzip callbacks through a void pointer. It lives on WriteArchive's stack,
// which outlasts zip_close.
struct TProgressState {
    const TZipProgress* Progress = nullptr;
    bool Stopped = false;
};

// Writes the archive to path; messages name shownName, the file the user asked for.
void WriteArchive(const QString& folder, const QStringList& files, const QString& path,
                  const QString& shownName, const TZipProgress& progress) {
    int code = 0;
    // ZIP_EXCL fails when the path already exists, which keeps another file's temporary from being
    // reused.
    ZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive)
        throw Exception(
            QStringLiteral("Cannot write \"%1\": %2.").arg(shownName, ZipCodeText(code)));
    const QString base = IncludeTrailingPathDelimiter(folder);
    for (const QString& relative : files) {
        // Length -1 takes the whole file. libzip reads the file's data during zip_close, not here.
        zip_source_t* source =
            zip_source_file(archive.get(), QFile::encodeName(base + relative).constData(), 0, -1);
        const zip_int64_t index = source
                                      ? zip_file_add(archive.get(), relative.toUtf8().constData(),
                                                     source, ZIP_FL_ENC_UTF_8)
                                      : -1;
        if (index < 0 ||
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0) {
            const QString reason = QString::fromUtf8(zip_strerror(archive.get()));
            // On success zip_file_add owns the source; only a failed add leaves it for the caller
            // to free.
            if (source && index < 0)
                zip_source_free(source);
            throw Exception(QStringLiteral("Cannot add \"%1\" to the archive: %2.")
                                .arg(base + relative, reason));
        }
    }
    TProgressState state{&progress, false};
    // With an empty progress no callbacks are registered and the export cannot be stopped.
    if (progress) {
        zip_register_progress_callback_with_state(
            archive.get(), 0.001,
            [](zip_t*, double fraction, void* data) {
                auto* s = static_cast<TProgressState*>(data);
                // Once the progress returns false, Stopped sticks and progress is not called
                // again. The cancel callback then returns 1, which makes libzip abort zip_close.
                if (!s->Stopped && !(*s->Progress)(fraction))
                    s->Stopped = true;
            },
            nullptr, &state);
        zip_register_cancel_callback_with_state(
            archive.get(),
            [](zip_t*, void* data) { return static_cast<TProgressState*>(data)->Stopped ? 1 : 0; },
            nullptr, &state);
    }
    if (zip_close(archive.get()) != 0) {
        // A stop by the user gets its own message instead of libzip's error text.
        const QString reason = state.Stopped ? QStringLiteral("the export was stopped")
                                             : QString::fromUtf8(zip_strerror(archive.get()));
        throw Exception(QStringLiteral("Cannot write \"%1\": %2.").arg(shownName, reason));
    }
    (void)archive.release(); // zip_close freed it
}

} // namespace

// Example: the target "/out/lib.zip" gets the temporary "/out/.lib.zip.part-" followed by the
// first 8 characters of a fresh id.
void ZipFolder(const QString& folder, const QString& zipFileName, const TZipProgress& progress) {
    if (!QFileInfo(folder).isDir())
        throw Exception(QStringLiteral("Directory \"%1\" does not exist.").arg(folder));
    const QStringList files = FilesBelow(folder);

    const QFileInfo target(zipFileName);
    const QString targetFolder = target.absolutePath();
    if (!QFileInfo(targetFolder).isDir())
        throw Exception(QStringLiteral("Cannot write \"%1\": the folder \"%2\" does not exist.")
                            .arg(zipFileName, targetFolder));
    const QString temporary = IncludeTrailingPathDelimiter(targetFolder) + QLatin1Char('.') +
                              target.fileName() + QStringLiteral(".part-") +
                              TIDGenerator::GenerateUUID().left(8);
    // Any failure, including a failed rename, removes the temporary file, and the target keeps
    // whatever it held before.
    try {
        if (files.isEmpty())
            WriteEmptyArchive(temporary, zipFileName);
        else
            WriteArchive(folder, files, temporary, zipFileName, progress);
        SyncFile(temporary, zipFileName);
        // rename replaces an existing target in one step.
        if (::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
            throw Exception(
                QStringLiteral("Cannot write \"%1\": %2.").arg(zipFileName, ErrnoText()));
    } catch (...) {
        ::unlink(QFile::encodeName(temporary).constData());
        throw;
    }
    SyncFolder(targetFolder);
    // A final 1.0 reports completion, including for an empty folder where libzip ran no callbacks.
    if (progress)
        progress(1.0);
}

void UnzipFolder(const QString& zipFileName, const QString& folder, const TArchiveLimits& limits) {
    const ZipHandle archive = OpenForReading(zipFileName);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.MaxMemberCount)
        throw Exception(QStringLiteral("The archive has %1 members, more than the %2 accepted; "
                                       "it is refused.")
                            .arg(count)
                            .arg(limits.MaxMemberCount));

    // Everything is checked before the first byte is written.
    std::vector<TMember> members;
    // The max with 0 keeps a negative count from turning into a huge reserve size.
    members.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    qint64 declared = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        TMember member = ReadMember(archive.get(), zip_uint64_t(index));
        member.Parts = MemberPathParts(member.Name);
        // Example: "./" is a folder with no parts and maps to the target folder itself, while "."
        // is not a folder and is refused.
        if (member.Parts.isEmpty() && !member.IsFolder)
            throw Exception(
                QStringLiteral("The archive member \"%1\" has no file name.").arg(member.Name));
        if (!member.IsFolder) {
            // declared never exceeds MaxTotalSize here, so the subtraction cannot go negative and
            // the addition cannot overflow.
            if (member.Size > limits.MaxTotalSize - declared)
                ThrowTooLarge(limits.MaxTotalSize);
            declared += member.Size;
        }
        members.push_back(std::move(member));
    }

    ForceFolder(folder);
    // Free space is checked against the declared sizes; ExtractMember holds each member's actual
    // bytes to what it declared.
    CheckFreeSpace(folder, declared);
    const QString base = IncludeTrailingPathDelimiter(folder);
    qint64 total = 0;
    for (const TMember& member : members) {
        const QString target = base + member.Parts.join(PathDelimiter);
        if (member.IsFolder) {
            ForceFolder(target);
            continue;
        }
        // Creates parent folders for files whose folders have no entry of their own in the
        // archive.
        if (member.Parts.size() > 1)
            ForceFolder(QFileInfo(target).path());
        // total carries across members, so MaxTotalSize limits all of them together.
        ExtractMember(archive.get(), member, target, total, limits.MaxTotalSize);
    }
}

QString ExtractFirstMember(const QString& zipFileName, const QString& folder, qint64 maxSize) {
    const ZipHandle archive = OpenForReading(zipFileName);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    zip_int64_t index = 0;
    // Skips members named as folders. A name libzip cannot return stops the loop, and ReadMember
    // then throws for that index.
    while (index < count) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        if (!name || !NamesFolder(QString::fromUtf8(name)))
            break;
        ++index;
    }
    if (index == count)
        throw Exception(QStringLiteral("The archive \"%1\" holds no file.").arg(zipFileName));
    const TMember member = ReadMember(archive.get(), zip_uint64_t(index));

    // Only the last part of the name reaches the disk, whatever folders or drive it names.
    QString plain = member.Name;
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "a\\b/C:x.txt" becomes "a/b/C:x.txt", and everything up to the last '/' or ':' is
    // dropped, leaving "x.txt".
    plain = plain.mid(
        std::max(plain.lastIndexOf(QLatin1Char('/')), plain.lastIndexOf(QLatin1Char(':'))) + 1);
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String(".."))
        throw Exception(
            QStringLiteral("The archive member \"%1\" has no usable file name.").arg(member.Name));
    // The declared size is refused up front; ExtractMember also holds the bytes actually read to
    // maxSize.
    if (member.Size > maxSize)
        ThrowTooLarge(maxSize);

    ForceFolder(folder);
    const QString target = IncludeTrailingPathDelimiter(folder) + plain;
    qint64 total = 0;
    try {
        ExtractMember(archive.get(), member, target, total, maxSize);
    } catch (...) {
        // Removes a partly written file. A link at the target was refused before opening, so it is
        // left alone.
        if (!QFileInfo(target).isSymLink())
            QFile::remove(target);
        throw;
    }
    return target;
}

} // namespace quillet
