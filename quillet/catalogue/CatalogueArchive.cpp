/*
 * Moves a whole catalogue folder into and out of ZIP archives and manages the backup folders an
 * import leaves. Every working folder and file it creates (staging, dated backup, discarded copy,
 * pending note) lies beside the catalogue folder, so each swap is a plain rename inside one parent
 * folder. An import extracts and checks into staging, flushes it to disk, renames the old
 * catalogue to a backup and renames staging into its place; RestoreImportBackup reverses that
 * swap. Each function that is given a backup folder, by its caller or by the note, checks it with
 * IsBackupOf before using it.
 */
#include "CatalogueArchive.h"

#include "CatalogueFiles.h"
#include "common/Exception.h"
#include "common/IdGenerator.h"
#include "common/Paths.h"
#include "common/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillet {
namespace {

const QString LibrariesName = QStringLiteral("libraries");
const QString RelatedGroupsName = QStringLiteral("related-groups");

// Must be called right after the failing call; callers read it before RemoveQuietly or another
// rename, either of which could overwrite errno.
QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The catalogue folder without its trailing delimiter, and the folder it lies in.
struct TCataloguePlace {
    QString Folder;
    QString Parent;
    QString Name;

    // For "/srv/q/database/" Folder is "/srv/q/database", Parent "/srv/q" and Name "database"; a
    // relative path is first made absolute against the current directory.
    explicit TCataloguePlace(const QString& databaseFolder)
        : Folder(QFileInfo(ExcludeTrailingPathDelimiter(databaseFolder)).absoluteFilePath()),
          Parent(QFileInfo(Folder).path()), Name(QFileInfo(Folder).fileName()) {}

    // Sibling("-import-1a2b3c4d") gives "/srv/q/database-import-1a2b3c4d", a folder next to the
    // catalogue in the same parent.
    QString Sibling(const QString& suffix) const {
        return IncludeTrailingPathDelimiter(Parent) + Name + suffix;
    }
    QString BackupPrefix() const { return Name + QStringLiteral("-backup-"); }
    // No delimiter separates Name from the suffix, so the note is the file
    // "/srv/q/database.import-pending" beside the catalogue, not a file inside the folder an
    // import replaces.
    QString PendingNote() const { return Sibling(QStringLiteral(".import-pending")); }
};

bool RenamePath(const QString& from, const QString& to) {
    // POSIX rename refuses to replace a non-empty folder, so callers move an existing catalogue
    // aside before renaming another folder onto its path.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void SyncFolder(const QString& folder) {
    // Flushes the folder's own entries so that renames inside it survive a crash; a folder that
    // cannot be opened is skipped without error.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Everything extracted reaches the disk before it replaces the catalogue; one flush of the
// file system is far cheaper than one per cover.
void SyncFileSystemOf(const QString& folder) {
#ifdef __linux__
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // syncfs flushes only the file system that holds folder; when the folder cannot be opened,
        // when syncfs fails, or on systems without it, the whole-system sync below runs instead.
        const int result = ::syncfs(fd);
        ::close(fd);
        if (result == 0)
            return;
    }
#else
    (void)folder;
#endif
    ::sync();
}

// An archive with members must hold the catalogue's own folders; anything else (a photo
// collection, an archive of the data folder one level up) would load as an empty catalogue.
void CheckHoldsCatalogue(const QString& staging) {
    const QDir folder(staging);
    // An extracted archive with no entries at all passes and imports as an empty catalogue; only a
    // non-empty one needs at least one of the two folders.
    if (folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return;
    if (!folder.exists(LibrariesName) && !folder.exists(RelatedGroupsName))
        throw Exception(QStringLiteral("The archive does not hold a catalogue: it has no \"%1\" "
                                       "or \"%2\" folder.")
                            .arg(LibrariesName, RelatedGroupsName));
}

// The archive stores files only, so a library without entries arrives without its media folder;
// entries could not be saved into it later.
void RecreateMediaFolders(const QString& staging) {
    // For the member "libraries/L.json" the folder "libraries/L" is made, the file's path without
    // its extension.
    for (const QString& library :
         ListJsonFiles(IncludeTrailingPathDelimiter(staging) + LibrariesName))
        ForceFolder(ChangeFileExt(library, QString()));
}

QString FreeBackupName(const TCataloguePlace& place) {
    // The stamp runs from the largest unit to the smallest, so sorting backup names as text sorts
    // them by time, which ImportBackupFolders relies on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = place.Sibling(QStringLiteral("-backup-") + stamp);
    // A second import within the same second gets "-2" after the stamp, a third "-3", and so on
    // until the name is free.
    for (int n = 2; PathEntryExists(candidate); ++n)
        candidate = place.Sibling(QStringLiteral("-backup-") + stamp + QLatin1Char('-') +
                                  QString::number(n));
    return candidate;
}

void RemoveQuietly(const QString& folder) {
    try {
        DeleteFolderTree(folder);
    } catch (const Exception&) {
        // A leftover staging folder is harmless; the reason the caller reports matters more.
    }
}

// Accepts only a real folder, not a symbolic link, whose parent resolves to the catalogue's parent
// and whose name is the prefix plus at least one character: beside "/srv/q/database",
// "database-backup-x" passes, while "database-backup-", "database" or a folder elsewhere do not.
bool IsBackupOf(const TCataloguePlace& place, const QString& backupFolder) {
    const QFileInfo backup(ExcludeTrailingPathDelimiter(backupFolder));
    return backup.isDir() && !backup.isSymLink() &&
           QFileInfo(backup.absolutePath()).canonicalFilePath() ==
               QFileInfo(place.Parent).canonicalFilePath() &&
           backup.fileName().startsWith(place.BackupPrefix()) &&
           backup.fileName().size() > place.BackupPrefix().size();
}

} // namespace

void ExportCatalogue(const QString& databaseFolder, const QString& zipFileName,
                     const TZipProgress& progress) {
    ZipFolder(databaseFolder, zipFileName, progress);
}

QString ExportFileNameProposal(const QDate& date, const QLocale& locale) {
    // A short date format can contain "/" or "\", which would turn the proposed file name into a
    // path, so both are replaced.
    QString name = locale.toString(date, QLocale::ShortFormat);
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name + QStringLiteral(".zip");
}

TCatalogueImport ImportCatalogue(const QString& zipFileName, const QString& databaseFolder,
                                 const TArchiveLimits& limits) {
    const TCataloguePlace place(databaseFolder);
    // Eight characters of a fresh UUID keep the staging name short while making a clash with a
    // leftover staging folder unlikely.
    const QString staging =
        place.Sibling(QStringLiteral("-import-") + TIDGenerator::GenerateUUID().left(8));
    // Builds the exception instead of throwing it, so each failure path can clean up first and
    // then throw fail(...).
    auto fail = [&](const QString& reason) -> Exception {
        return Exception(QStringLiteral("Cannot import \"%1\": %2 The current catalogue was left "
                                        "unchanged.")
                             .arg(zipFileName, reason));
    };

    // Everything in this block touches only the staging folder, so deleting it undoes any failure
    // here and the current catalogue is still untouched.
    try {
        UnzipFolder(zipFileName, staging, limits);
        CheckHoldsCatalogue(staging);
        // Both folders are made even when the archive held only one of them, so the loaded
        // catalogue finds both.
        ForceFolder(IncludeTrailingPathDelimiter(staging) + LibrariesName);
        ForceFolder(IncludeTrailingPathDelimiter(staging) + RelatedGroupsName);
        RecreateMediaFolders(staging);
        // Flushed before the swap so that a crash after the renames cannot leave a catalogue whose
        // file names exist but whose contents never reached the disk.
        SyncFileSystemOf(staging);
    } catch (const Exception& error) {
        RemoveQuietly(staging);
        throw fail(error.message());
    }

    TCatalogueImport result;
    // When the catalogue folder does not exist yet, no backup is made and BackupFolder stays
    // empty.
    if (PathEntryExists(place.Folder)) {
        const QString backup = FreeBackupName(place);
        if (!RenamePath(place.Folder, backup)) {
            const QString reason = ErrnoText();
            RemoveQuietly(staging);
            throw fail(QStringLiteral("The catalogue folder \"%1\" cannot be moved aside: %2.")
                           .arg(place.Folder, reason));
        }
        result.BackupFolder = IncludeTrailingPathDelimiter(backup);
    }
    // If the staged catalogue cannot take its place, the backup is renamed back first; when that
    // also fails, the message names both paths so the user can restore it by hand.
    if (!RenamePath(staging, place.Folder)) {
        const QString reason = ErrnoText();
        if (!result.BackupFolder.isEmpty() && !RenamePath(result.BackupFolder, place.Folder))
            throw Exception(QStringLiteral("Cannot import \"%1\": the new catalogue cannot be "
                                           "moved into place (%2) and the current one is in "
                                           "\"%3\"; move it back to \"%4\" by hand.")
                                .arg(zipFileName, reason, result.BackupFolder, place.Folder));
        RemoveQuietly(staging);
        throw fail(QStringLiteral("The new catalogue cannot be moved into place: %1.").arg(reason));
    }
    // Makes both renames in the parent durable before the caller starts using the new catalogue.
    SyncFolder(place.Parent);
    return result;
}

QStringList ImportBackupFolders(const QString& databaseFolder) {
    const TCataloguePlace place(databaseFolder);
    const QDir parent(place.Parent);
    QStringList result;
    for (const QString& name :
         parent.entryList({place.BackupPrefix() + QLatin1Char('*')},
                          QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString path = parent.filePath(name);
        if (IsBackupOf(place, path))
            result.append(IncludeTrailingPathDelimiter(path));
    }
    return result;
}

void RemoveImportBackup(const QString& databaseFolder, const QString& backupFolder) {
    const TCataloguePlace place(databaseFolder);
    // Refusing anything that is not a backup keeps this recursive delete confined to backup
    // folders of this catalogue.
    if (!IsBackupOf(place, backupFolder))
        throw Exception(QStringLiteral("\"%1\" is not a backup of the catalogue \"%2\".")
                            .arg(backupFolder, databaseFolder));
    DeleteFolderTree(backupFolder);
}

void MarkImportBackupPending(const QString& databaseFolder, const QString& backupFolder) {
    const TCataloguePlace place(databaseFolder);
    if (!IsBackupOf(place, backupFolder))
        throw Exception(QStringLiteral("\"%1\" is not a backup of the catalogue \"%2\".")
                            .arg(backupFolder, databaseFolder));
    const QString name = QFileInfo(ExcludeTrailingPathDelimiter(backupFolder)).fileName();
    // Only the folder's name is stored, not its path; FinishPendingImport joins it to the
    // catalogue's parent again.
    WriteFileAtomically(place.PendingNote(), name.toUtf8());
}

QString FinishPendingImport(const QString& databaseFolder) {
    const TCataloguePlace place(databaseFolder);
    QFile note(place.PendingNote());
    if (!note.exists())
        return QString();
    QString removed;
    // A note of 4096 bytes or more, or one that cannot be opened, is treated as naming nothing and
    // is just removed below.
    if (note.size() < 4096 && note.open(QIODevice::ReadOnly)) {
        // Only a plain folder name beside the catalogue is taken from the note.
        const QString name = QString::fromUtf8(note.readAll()).trimmed();
        note.close();
        const QString backup = IncludeTrailingPathDelimiter(place.Parent) + name;
        // A name containing "/" is rejected before IsBackupOf so the note cannot point into
        // another folder; a note holding "database-backup-x" names "/srv/q/database-backup-x".
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && IsBackupOf(place, backup)) {
            DeleteFolderTree(backup);
            removed = IncludeTrailingPathDelimiter(backup);
        }
    }
    note.remove();
    return removed;
}

void RestoreImportBackup(const QString& databaseFolder, const QString& backupFolder) {
    const TCataloguePlace place(databaseFolder);
    if (!IsBackupOf(place, backupFolder))
        throw Exception(QStringLiteral("\"%1\" is not a backup of the catalogue \"%2\".")
                            .arg(backupFolder, databaseFolder));
    const QString backup = ExcludeTrailingPathDelimiter(backupFolder);
    // The current catalogue is moved to a "-discarded-" sibling instead of being deleted, so it
    // can be renamed back if the backup cannot be moved in.
    const QString discarded =
        place.Sibling(QStringLiteral("-discarded-") + TIDGenerator::GenerateUUID().left(8));
    const bool hadCatalogue = PathEntryExists(place.Folder);
    if (hadCatalogue && !RenamePath(place.Folder, discarded))
        throw Exception(QStringLiteral("The catalogue folder \"%1\" cannot be moved aside: %2.")
                            .arg(place.Folder, ErrnoText()));
    // If the backup cannot take the place, the discarded catalogue is renamed back before the
    // exception is thrown.
    if (!RenamePath(backup, place.Folder)) {
        const QString reason = ErrnoText();
        if (hadCatalogue)
            RenamePath(discarded, place.Folder);
        throw Exception(QStringLiteral("The backup \"%1\" cannot be moved back: %2.")
                            .arg(backupFolder, reason));
    }
    // The replaced catalogue is deleted only after the swap is synced, so a crash before this
    // point leaves it under the discarded name.
    SyncFolder(place.Parent);
    if (hadCatalogue)
        DeleteFolderTree(discarded);
}

} // namespace quillet
