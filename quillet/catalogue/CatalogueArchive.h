#pragma once

#include "ZipArchive.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quillet {

// Export and import of the whole catalogue folder as a ZIP archive, the part of them that needs
// no window: the settings window and quillet-cli both call these. Members are stored relative
// to the catalogue folder ("libraries/{L}.json", "related-groups/{G}.json").

// Writes every file of the catalogue in databaseFolder into zipFileName (see ZipFolder: a
// failure leaves nothing under that name).
void ExportCatalogue(const QString& databaseFolder, const QString& zipFileName,
                     const TZipProgress& progress = {});

// The name the export proposes: date in locale's short format, "\" and "/" turned into "-",
// followed by ".zip".
QString ExportFileNameProposal(const QDate& date, const QLocale& locale = QLocale::system());

struct TCatalogueImport {
    // Where the replaced catalogue now lies (ending in a delimiter); empty when there was none.
    QString BackupFolder;
};

// Replaces the catalogue in databaseFolder by the one in zipFileName. The archive is extracted
// into a staging folder beside the catalogue and checked there (see UnzipFolder; it must also
// hold a catalogue). Only then is the old catalogue renamed to a dated backup folder beside it
// and the staged one renamed into its place. The backup stays until the caller knows the new
// catalogue loads (RemoveImportBackup) or wants it back (RestoreImportBackup). On any failure
// the catalogue is left exactly as it was and Exception says why.
TCatalogueImport ImportCatalogue(const QString& zipFileName, const QString& databaseFolder,
                                 const TArchiveLimits& limits = TArchiveLimits::ForCatalogue());

// The backup folders imports left beside databaseFolder, oldest first.
QStringList ImportBackupFolders(const QString& databaseFolder);

// Deletes one backup folder of databaseFolder; refuses any folder that is not one.
void RemoveImportBackup(const QString& databaseFolder, const QString& backupFolder);

// The window program keeps an import's backup only until the imported catalogue has loaded in
// the restarted program: the import leaves a note naming the backup beside the catalogue, and
// the next start that loads the catalogue removes that backup and the note. Imports from the
// command line keep their backups.
void MarkImportBackupPending(const QString& databaseFolder, const QString& backupFolder);
// Removes the backup a note names, if any; returns the removed folder (empty when none). A note
// that names no backup of this catalogue is dropped without touching anything. Raises when the
// backup cannot be deleted; the note then stays for the next start.
QString FinishPendingImport(const QString& databaseFolder);

// Puts a backup folder back in place of the catalogue that replaced it, which is deleted.
// When the swap fails the catalogue in place stays.
void RestoreImportBackup(const QString& databaseFolder, const QString& backupFolder);

} // namespace quillet
