#pragma once

#include "ItemLibrary.h"
#include "ItemRelationGroup.h"
#include "UserIcons.h"
#include "common/SharedDataManager.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace quillet {

using TLibraryMap = std::map<QString, std::unique_ptr<TItemLibrary>>;
using TRelatedGroupMap = std::map<QString, std::unique_ptr<TItemRelationGroup>>;

// Asks the user whether the empty catalogue should get the default libraries; the main window
// answers with its Yes/No dialog, the command line and the tests answer directly.
class IFirstRunQuestion {
public:
    virtual ~IFirstRunQuestion() = default;
    // True for Yes.
    virtual bool Ask(const QString& title, const QString& text) = 0;
};

struct TDefaultLibrary {
    QString Name;
    TUserIcon Icon;
    QStringList MediaProperties;
};

// The catalogue of one data folder: its folders, every loaded library and relation group, and
// the cache of decoded covers. Lives as long as the window (or command) that shows it; only the
// user-interface thread touches it.
class TCatalogue {
public:
    TCatalogue() = default;
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    // Sets the three folder paths below dataFolder (each with one trailing delimiter).
    void SetDataFolder(const QString& dataFolder);
    const QString& DatabaseFolder() const { return FDatabaseFolder; }
    const QString& LibrariesFolder() const { return FLibrariesFolder; }
    const QString& RelatedGroupsFolder() const { return FRelatedGroupsFolder; }

    // Registers every library file with its entries; a file that fails to load is registered
    // with what was read. Replaces what was loaded before.
    void LoadLibraries();
    // Registers every relation-group file the same way.
    void LoadRelatedGroups();
    // Both of the above.
    void Load();

    bool IsEmpty() const { return FLibraries.empty() && FRelatedGroups.empty(); }

    // The first start: when nothing is loaded, asks question and on Yes creates the default
    // libraries. True when they were created. Writing errors propagate.
    bool OfferDefaultLibraries(IFirstRunQuestion& question);
    // Creates, saves and registers the default libraries in their order; returns their ids.
    QStringList CreateDefaultLibraries();
    static const std::vector<TDefaultLibrary>& DefaultLibraries();
    static QString FirstRunTitle();
    static QString FirstRunText();

    TLibraryMap& Libraries() { return FLibraries; }
    const TLibraryMap& Libraries() const { return FLibraries; }
    TRelatedGroupMap& RelatedGroups() { return FRelatedGroups; }
    const TRelatedGroupMap& RelatedGroups() const { return FRelatedGroups; }

    // Null when absent.
    TItemLibrary* LibraryFind(const QString& libraryUUID) const;
    TItemRelationGroup* GroupFind(const QString& groupUUID) const;
    TItemMedia* MediaFind(const QString& libraryUUID, const QString& mediaUUID) const;

    // The entry's decoded cover, read from disk once and then kept (a missing or damaged
    // cover is kept as a null image). Null image, and nothing kept, when the entry is not
    // loaded.
    QImage CacheMediaCoverGet(const QString& mediaUUID, const QString& libraryUUID);
    void CacheMediaCoverRemove(const QString& mediaUUID, const QString& libraryUUID);
    void CacheMediaCoversClear();
    // For windows that read covers off the user-interface thread: whether the entry's slot
    // exists (cover then holds it, possibly null) without touching the disk, and storing a cover
    // read elsewhere (a null image records that there is none).
    bool CacheMediaCoverTryGet(const QString& mediaUUID, const QString& libraryUUID,
                               QImage& cover) const;
    void CacheMediaCoverPut(const QString& mediaUUID, const QString& libraryUUID,
                            const QImage& cover);
    // Drops the oldest slots until at most keep remain, so that browsing a large library does
    // not keep every cover it ever showed.
    void CacheMediaCoversTrim(int keep);
    const TSharedDataManager& MediaCoversCache() const { return FMediaCoversCache; }

private:
    static QString CoverKey(const QString& mediaUUID, const QString& libraryUUID);

    QString FDatabaseFolder;
    QString FLibrariesFolder;
    QString FRelatedGroupsFolder;
    TLibraryMap FLibraries;
    TRelatedGroupMap FRelatedGroups;
    TSharedDataManager FMediaCoversCache;
};

} // namespace quillet
