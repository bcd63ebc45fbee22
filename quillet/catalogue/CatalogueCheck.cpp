/*
 * Builds a problem list by reading the catalogue's files again into fresh library, entry and group
 * objects, apart from those the catalogue already holds, and collects every load failure instead
 * of stopping at the first. Only group references are checked against the catalogue passed in,
 * which must be loaded for those checks to mean anything.
 */
#include "CatalogueCheck.h"

#include "Catalogue.h"
#include "CatalogueFiles.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

namespace {

QString ErrorText(const std::exception& error) {
    // A project Exception gives its own message; any other std::exception falls back to what(),
    // read as UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

std::vector<TCatalogueProblem> CheckCatalogue(const TCatalogue& catalogue) {
    using TKind = TCatalogueProblem::TKind;
    std::vector<TCatalogueProblem> problems;
    for (const QString& path : ListJsonFiles(catalogue.LibrariesFolder())) {
        TItemLibrary library(path);
        try {
            library.Load();
        } catch (const std::exception& error) {
            problems.push_back({TKind::DamagedRecord, path, ErrorText(error)});
        }
        // Runs even when the library failed to load, so its entries and covers are still checked.
        for (const QString& mediaPath : ListJsonFiles(library.Folder())) {
            TItemMedia media(mediaPath);
            try {
                media.Load();
            } catch (const std::exception& error) {
                problems.push_back({TKind::DamagedRecord, mediaPath, ErrorText(error)});
            }
        }
        const QDir folder(library.Folder());
        const QStringList covers =
            folder.entryList({QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name);
        for (const QString& cover : covers) {
            const QString coverPath = folder.filePath(cover);
            // A cover "X.jpeg" counts as orphaned when no "X.json" lies beside it.
            if (!QFileInfo::exists(ChangeFileExt(coverPath, QStringLiteral(".json"))))
                problems.push_back(
                    {TKind::OrphanCover, coverPath, QStringLiteral("Cover without an entry.")});
        }
    }
    for (const QString& path : ListJsonFiles(catalogue.RelatedGroupsFolder())) {
        TItemRelationGroup group(path);
        try {
            group.Load();
        } catch (const std::exception& error) {
            problems.push_back({TKind::DamagedRecord, path, ErrorText(error)});
        }
        for (int i = 0; i < group.MediaCount(); ++i) {
            QString libraryUUID;
            QString mediaUUID;
            group.MediaGet(i, libraryUUID, mediaUUID);
            // Looked up among the catalogue's loaded entries, so an entry whose file exists but
            // which the catalogue has not loaded is reported as well.
            if (!catalogue.MediaFind(libraryUUID, mediaUUID))
                problems.push_back(
                    {TKind::MissingReference, path,
                     QStringLiteral("Reference to a missing entry: %1").arg(group.Media().at(i))});
        }
    }
    return problems;
}

} // namespace quillet
