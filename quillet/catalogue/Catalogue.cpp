/*
 * Keeps one data folder's catalogue in memory. SetDataFolder fixes the folder paths, Load reads
 * every library (with its entries) and relation group into maps keyed by the UUID in each file
 * name, and the find methods look them up there. On a first start with nothing loaded,
 * OfferDefaultLibraries asks the user and writes a fixed set of libraries. Decoded covers go
 * through one TSharedDataManager keyed by library and entry; a slot is filled on first request and
 * trimmed or cleared by the caller. SetDataFolder must run before any load or creation, since
 * those read and write the folders it sets.
 */
#include "Catalogue.h"

#include "CatalogueDates.h"
#include "CatalogueFiles.h"
#include "common/IdGenerator.h"
#include "common/Paths.h"

#include <algorithm>

namespace quillet {

void TCatalogue::SetDataFolder(const QString& dataFolder) {
    // With dataFolder D, the paths become D, a delimiter, "database" and a delimiter, then that
    // plus "libraries" or "related-groups" and a delimiter; each ends in the delimiter so a file
    // name can be appended directly, as CreateDefaultLibraries does.
    FDatabaseFolder =
        IncludeTrailingPathDelimiter(dataFolder) + QStringLiteral("database") + PathDelimiter;
    FLibrariesFolder = FDatabaseFolder + QStringLiteral("libraries") + PathDelimiter;
    FRelatedGroupsFolder = FDatabaseFolder + QStringLiteral("related-groups") + PathDelimiter;
}

void TCatalogue::LoadLibraries() {
    // Clearing first drops libraries whose files were removed since the last load; the unique_ptrs
    // delete the old objects, so pointers taken earlier from LibraryFind or MediaFind are no
    // longer valid.
    FLibraries.clear();
    for (const QString& path : ListJsonFiles(FLibrariesFolder)) {
        auto library = std::make_unique<TItemLibrary>(path);
        // A damaged library still shows, with what could be read and without its media.
        try {
            library->Load();
            library->LoadMedia();
        } catch (const std::exception&) {
        }
        // The key comes from the file name, not from the file's contents, so a library whose Load
        // failed is still found under its id.
        FLibraries[UUIDFromFileName(path)] = std::move(library);
    }
}

void TCatalogue::LoadRelatedGroups() {
    // Same pattern as LoadLibraries without a media step; a group that fails to load keeps what
    // was read before the exception.
    FRelatedGroups.clear();
    for (const QString& path : ListJsonFiles(FRelatedGroupsFolder)) {
        auto group = std::make_unique<TItemRelationGroup>(path);
        try {
            group->Load();
        } catch (const std::exception&) {
        }
        FRelatedGroups[UUIDFromFileName(path)] = std::move(group);
    }
}

void TCatalogue::Load() {
    // Cover keys are built from library and entry ids only, so the cache is emptied before
    // reloading; otherwise covers of the previously loaded catalogue could be served for the same
    // ids.
    CacheMediaCoversClear();
    LoadLibraries();
    LoadRelatedGroups();
}

const std::vector<TDefaultLibrary>& TCatalogue::DefaultLibraries() {
    // Built once on the first call and shared afterwards; this order is the order in which
    // CreateDefaultLibraries creates them and returns their ids.
    static const std::vector<TDefaultLibrary> libraries{
        {QStringLiteral("Movies"),
         u'\uE8B2',
         {QStringLiteral("Studio"), QStringLiteral("Director"), QStringLiteral("Length")}},
        {QStringLiteral("TV Shows"),
         u'\uE29B',
         {QStringLiteral("Studio"), QStringLiteral("Director"), QStringLiteral("Seasons"),
          QStringLiteral("Episodes")}},
        {QStringLiteral("Books"),
         u'\uE736',
         {QStringLiteral("Author"), QStringLiteral("Publisher")}},
        {QStringLiteral("Audio Books"), u'\uE7F6', {QStringLiteral("Author")}},
        {QStringLiteral("Music"),
         u'\uE7F6',
         {QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Length"),
          QStringLiteral("Release Date")}},
        {QStringLiteral("Games"), u'\uE7FC', {QStringLiteral("Publisher")}},
        {QStringLiteral("Anime"),
         u'\uF6C7',
         {QStringLiteral("Studio"), QStringLiteral("Director"), QStringLiteral("Length")}},
    };
    return libraries;
}

QString TCatalogue::FirstRunTitle() {
    return QStringLiteral("Initialize with default libraries?");
}

QString TCatalogue::FirstRunText() {
    return QStringLiteral("It seems you don't have and libraries at all.\r\r"
                          "It's recommended the software to initialize some default libraries "
                          "for you.\r\r"
                          "Create the default libraries?");
}

bool TCatalogue::OfferDefaultLibraries(IFirstRunQuestion& question) {
    // Depends on Load having run: IsEmpty looks only at the loaded maps, so on a catalogue that
    // was never loaded the question is asked even when library files exist.
    if (!IsEmpty())
        return false;
    if (!question.Ask(FirstRunTitle(), FirstRunText()))
        return false;
    CreateDefaultLibraries();
    return true;
}

QStringList TCatalogue::CreateDefaultLibraries() {
    QStringList ids;
    for (const TDefaultLibrary& entry : DefaultLibraries()) {
        // Each library gets a fresh UUID as its file name, so a second call creates a second set
        // instead of overwriting the first.
        const QString id = TIDGenerator::GenerateUUID();
        auto library =
            std::make_unique<TItemLibrary>(FLibrariesFolder + id + QStringLiteral(".json"));
        library->SetName(entry.Name);
        library->SetIcon(entry.Icon);
        library->SetCreationDate(DateTimeNow());
        library->SetMediaProperties(entry.MediaProperties);
        // Both saves run before the library is registered; if one throws, this library stays out
        // of FLibraries, the ones created before it remain saved and registered, and the exception
        // reaches the caller.
        library->Save();
        library->SaveMedia();
        FLibraries[id] = std::move(library);
        ids.append(id);
    }
    return ids;
}

TItemLibrary* TCatalogue::LibraryFind(const QString& libraryUUID) const {
    const auto it = FLibraries.find(libraryUUID);
    return it == FLibraries.end() ? nullptr : it->second.get();
}

TItemRelationGroup* TCatalogue::GroupFind(const QString& groupUUID) const {
    const auto it = FRelatedGroups.find(groupUUID);
    return it == FRelatedGroups.end() ? nullptr : it->second.get();
}

TItemMedia* TCatalogue::MediaFind(const QString& libraryUUID, const QString& mediaUUID) const {
    const TItemLibrary* library = LibraryFind(libraryUUID);
    if (!library)
        return nullptr;
    // Looks only at the entries loaded into the library; a library registered after a failed load
    // has none, so every lookup in it returns null.
    const auto it = library->Media().find(mediaUUID);
    return it == library->Media().end() ? nullptr : it->second.get();
}

QString TCatalogue::CoverKey(const QString& mediaUUID, const QString& libraryUUID) {
    // The library comes first although it is the second argument: library "L" and entry "M" give
    // the key "L@M".
    return libraryUUID + QLatin1Char('@') + mediaUUID;
}

QImage TCatalogue::CacheMediaCoverGet(const QString& mediaUUID, const QString& libraryUUID) {
    const QString key = CoverKey(mediaUUID, libraryUUID);
    QImage cover;
    // A hit returns even a null image, so an entry already known to have no cover is not read
    // again.
    if (FMediaCoversCache.TryGetValue(key, cover))
        return cover;
    const TItemMedia* media = MediaFind(libraryUUID, mediaUUID);
    if (!media)
        return {};
    // Whatever CoverGet returns, a null image included, is stored, so the disk is read at most
    // once per key until the slot is removed, trimmed or cleared.
    cover = media->CoverGet();
    FMediaCoversCache.SetValue(key, cover);
    return cover;
}

void TCatalogue::CacheMediaCoverRemove(const QString& mediaUUID, const QString& libraryUUID) {
    FMediaCoversCache.Delete(CoverKey(mediaUUID, libraryUUID));
}

bool TCatalogue::CacheMediaCoverTryGet(const QString& mediaUUID, const QString& libraryUUID,
                                       QImage& cover) const {
    return FMediaCoversCache.TryGetValue(CoverKey(mediaUUID, libraryUUID), cover);
}

void TCatalogue::CacheMediaCoverPut(const QString& mediaUUID, const QString& libraryUUID,
                                    const QImage& cover) {
    FMediaCoversCache.SetValue(CoverKey(mediaUUID, libraryUUID), cover);
}

void TCatalogue::CacheMediaCoversTrim(int keep) {
    // A negative keep counts as zero. With 120 slots and keep 100, excess is 20 and ClearStart
    // receives 20; with 80 slots excess is negative and nothing is dropped.
    const int excess = FMediaCoversCache.Count() - std::max(keep, 0);
    if (excess > 0)
        FMediaCoversCache.ClearStart(excess);
}

void TCatalogue::CacheMediaCoversClear() {
    // Dropping each image releases its pixels; the slots are freed in slot order.
    FMediaCoversCache.ClearValues<QImage>([](QImage&) {});
}

} // namespace quillet
