/*
 * Handles the export and import commands of the command line. Export packs the catalogue's
 * database folder into a ZIP archive. Import replaces that folder by the archive's contents. Both
 * report the archive path, and for import the backup folder, either as text or as JSON.
 */
#include "ArchiveCommands.h"

#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueArchive.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillet {

namespace {

void PrintJson(QTextStream& out, const QJsonObject& object) {
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace

QString ArchiveCommandsUsage() {
    return QStringLiteral(
        "  export ARCHIVE.zip             writes the whole catalogue into a ZIP archive\n"
        "  import ARCHIVE.zip             replaces the catalogue by the one in the archive;\n"
        "                                 the previous one is kept in a backup folder\n");
}

int RunArchiveCommand(const TCliArguments& args, const QString& dataFolder, QTextStream& out,
                      QTextStream& /*err*/) {
    const bool exporting = args.Command == QLatin1String("export");
    if (!exporting && args.Command != QLatin1String("import"))
        return -1;
    // Exactly one positional argument, the archive, is accepted, so constFirst always has an
    // element. It is made absolute so that the path printed is the very path that was used.
    const TCommandLine line(args.Rest, {}, 1, 1);
    const QString archive = QFileInfo(line.Positional().constFirst()).absoluteFilePath();
    TCatalogue catalogue;
    // Load is never called: both directions only need DatabaseFolder, which is derived from the
    // data folder.
    catalogue.SetDataFolder(dataFolder);

    if (exporting) {
        ExportCatalogue(catalogue.DatabaseFolder(), archive);
        if (args.Json)
            PrintJson(out, {{QStringLiteral("archive"), archive}});
        else
            out << "Exported the catalogue to \"" << archive << "\".\n";
        return 0;
    }

    // Nothing is asked here: the catalogue being replaced is kept, not erased.
    const TCatalogueImport result = ImportCatalogue(archive, catalogue.DatabaseFolder());
    // In JSON the backup key is always present; it holds an empty string when there was no earlier
    // catalogue, which the text branch reports in words.
    if (args.Json) {
        PrintJson(out, {{QStringLiteral("archive"), archive},
                        {QStringLiteral("backup"), result.BackupFolder}});
        return 0;
    }
    out << "Imported the catalogue from \"" << archive << "\".\n";
    if (result.BackupFolder.isEmpty())
        out << "There was no catalogue before.\n";
    else
        out << "The previous catalogue was kept in \"" << result.BackupFolder << "\".\n";
    return 0;
}

} // namespace quillet
