/*
 * Carries out the main window's card commands against the catalogue in memory and on disk. Each
 * command first turns card indices into library and entry ids through ItemsOfCards or
 * FocusedMedia, then saves every new or changed record and group at once and updates the in-memory
 * maps. A TViewRebuild guard on the stack notes when the catalogue changed and reloads the display
 * when the command returns or throws. New records get a fresh id and path from CreateEntry and are
 * written through SaveNewEntry, which removes a copied cover when the save fails. An editor-made
 * entry goes through NewMediaPrepare, then either NewMediaCommit or NewMediaDiscard.
 */
#include "MediaCommands.h"

#include "CatalogueDates.h"
#include "CatalogueFiles.h"
#include "common/IdGenerator.h"
#include "common/Paths.h"

#include <QDate>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace quillet {
namespace {

// Rebuilds the view when the catalogue changed, on the way out of a command whether it finished
// or raised: entries freed by the command must not stay behind in the view.
class TViewRebuild {
public:
    // Holds a reference only, so the guard must not outlive the display it was given.
    explicit TViewRebuild(TDisplayQuery& display) : FDisplay(display) {}
    TViewRebuild(const TViewRebuild&) = delete;
    TViewRebuild& operator=(const TViewRebuild&) = delete;
    // Reloads only after Changed was called. A throwing reload is swallowed because the destructor
    // may run during unwinding, where a second exception would call std::terminate.
    ~TViewRebuild() {
        if (!FChanged)
            return;
        try {
            FDisplay.DisplayReload();
        } catch (...) {
        }
    }
    void Changed() { FChanged = true; }

private:
    TDisplayQuery& FDisplay;
    bool FChanged = false;
};

} // namespace

// The record path is the libraries folder, the library id, a delimiter, then "<id>.json". The
// entry exists only in memory until something saves it.
std::unique_ptr<TItemMedia> TMediaCommands::CreateEntry(const QString& libraryUUID,
                                                        QString& id) const {
    id = TIDGenerator::GenerateUUID();
    const QString folder = FCatalogue.LibrariesFolder() + libraryUUID + PathDelimiter;
    // A media folder removed by hand while the program runs would make every save fail.
    ForceFolder(folder);
    return std::make_unique<TItemMedia>(folder + id + QStringLiteral(".json"));
}

void TMediaCommands::SaveNewEntry(TItemMedia& media) {
    try {
        media.Save();
    } catch (...) {
        // The cover was copied before the record; without the record it would be a stray file.
        try {
            DeleteFileIfExists(media.FileCover());
        } catch (...) {
        }
        // Rethrows the save's own error, so a failed cleanup never hides why the save failed.
        throw;
    }
}

// Returns an empty TNewMedia, with null Media and Library, unless a library list is shown and that
// library still exists. No record is written here.
TNewMedia TMediaCommands::NewMediaPrepare() const {
    TNewMedia entry;
    if (FDisplay.DisplayType() != TDisplayListType::LibraryList)
        return entry;
    TItemLibrary* library = FCatalogue.LibraryFind(FDisplay.DisplayUUID());
    if (!library)
        return entry;
    entry.Media = CreateEntry(FDisplay.DisplayUUID(), entry.UUID);
    entry.LibraryUUID = FDisplay.DisplayUUID();
    entry.Library = library;
    entry.Media->SetName(QStringLiteral("New Media"));
    entry.Media->SetGenre(QString());
    entry.Media->SetYear(static_cast<std::uint16_t>(QDate::currentDate().year()));
    entry.Media->SetRating(0);
    entry.Media->SetCreationDate(DateTimeNow());
    return entry;
}

// Takes the entry by value, so callers must move it in. When the library vanished while the editor
// was open, the entry's files are removed and an empty id is returned.
QString TMediaCommands::NewMediaCommit(TNewMedia entry) {
    if (!entry.Media)
        return {};
    TItemLibrary* library = FCatalogue.LibraryFind(entry.LibraryUUID);
    if (!library) {
        NewMediaDiscard(std::move(entry));
        return {};
    }
    // Created before the save: if Save throws, Changed has not been called yet and no reload
    // happens.
    TViewRebuild rebuild(FDisplay);
    entry.Media->Save();
    // The library's map takes ownership. Only the pointer is moved out of entry, so entry.UUID is
    // still valid for the return.
    library->Media()[entry.UUID] = std::move(entry.Media);
    rebuild.Changed();
    return entry.UUID;
}

void TMediaCommands::NewMediaDiscard(TNewMedia entry) {
    if (!entry.Media)
        return;
    // The editor writes a chosen cover at once; the entry it belongs to is never saved.
    DeleteFileIfExists(entry.Media->FileCover());
    DeleteFileIfExists(entry.Media->FileData());
}

// std::unique only drops adjacent duplicates, hence the sort first. Example: cards {2, 5, 2, 9}
// with 6 visible items sort to 9, 5, 2, 2, lose the second 2, and then lose 9 as out of range,
// giving the items of cards 5 and 2.
std::vector<TDisplayItem> TMediaCommands::ItemsOfCards(const std::vector<int>& cards) const {
    std::vector<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<TDisplayItem> items;
    items.reserve(sorted.size());
    for (const int card : sorted)
        if (card >= 0 && card < FDisplay.ItemCount())
            items.push_back(FDisplay.VisibleItem(card));
    return items;
}

// The bounds check comes first because VisibleItem is indexed. The result is also null when the
// card's entry is no longer in the catalogue.
TItemMedia* TMediaCommands::FocusedMedia(int focusedCard) const {
    if (focusedCard < 0 || focusedCard >= FDisplay.ItemCount())
        return nullptr;
    const TDisplayItem& item = FDisplay.VisibleItem(focusedCard);
    return FCatalogue.MediaFind(item.LibraryUUID, item.UUID);
}

// FocusedMedia has already checked the card's range, so the VisibleItem call below is in bounds.
TEditTarget TMediaCommands::EditTarget(int focusedCard) const {
    TEditTarget target;
    TItemMedia* media = FocusedMedia(focusedCard);
    if (!media)
        return target;
    const TDisplayItem& item = FDisplay.VisibleItem(focusedCard);
    target.Media = media;
    target.Library = FCatalogue.LibraryFind(item.LibraryUUID);
    target.UUID = item.UUID;
    target.LibraryUUID = item.LibraryUUID;
    return target;
}

void TMediaCommands::EditCommit(const TEditTarget& target) {
    if (!target.Media)
        return;
    // The editor may have written a new cover; the next paint reads it.
    FCatalogue.CacheMediaCoverRemove(target.UUID, target.LibraryUUID);
    target.Media->Save();
}

QString TMediaCommands::Clone(int focusedCard) {
    TItemMedia* source = FocusedMedia(focusedCard);
    if (!source)
        return {};
    // Kept by value, since its ids are used again after the catalogue has changed.
    const TDisplayItem focused = FDisplay.VisibleItem(focusedCard);
    TItemLibrary* library = FCatalogue.LibraryFind(focused.LibraryUUID);

    TViewRebuild rebuild(FDisplay);
    QString id;
    std::unique_ptr<TItemMedia> copy = CreateEntry(focused.LibraryUUID, id);
    source->CopyTo(*copy);
    copy->SetName(copy->Name() + QStringLiteral(" (Copy)"));
    copy->SetCreationDate(DateTimeNow());
    // Saved before it enters the library's map: a failed save leaves the map as it was and marks
    // no reload.
    SaveNewEntry(*copy);
    library->Media()[id] = std::move(copy);
    rebuild.Changed();

    // The groups are updated only after the copy is in its library. A failing group save throws
    // out of Clone with the copy already saved, and the guard still reloads the view.
    for (const auto& [groupId, group] : FCatalogue.RelatedGroups()) {
        if (!group->MediaContains(focused.LibraryUUID, focused.UUID))
            continue;
        group->MediaAdd(focused.LibraryUUID, id);
        group->Save();
    }
    return id;
}

bool TMediaCommands::ToggleGroupMembership(const QString& groupUUID, bool wasChecked,
                                           const std::vector<int>& selectedCards) {
    TItemRelationGroup* group = FCatalogue.GroupFind(groupUUID);
    const std::vector<TDisplayItem> items = ItemsOfCards(selectedCards);
    if (!group || items.empty())
        return false;
    TViewRebuild rebuild(FDisplay);
    // Marked before the loop, so the view reloads even when no membership actually changed.
    rebuild.Changed();
    for (const TDisplayItem& item : items) {
        if (wasChecked) {
            // A hand-edited group may list an entry twice; leaving means leaving entirely.
            while (group->MediaDelete(item.LibraryUUID, item.UUID)) {
            }
        } else if (!group->MediaContains(item.LibraryUUID, item.UUID)) {
            group->MediaAdd(item.LibraryUUID, item.UUID);
        }
    }
    // A single save once every selected entry has been applied; if it throws, memory already holds
    // the new membership.
    group->Save();
    return true;
}

// MediaDelete is repeated until it finds nothing, so duplicate references go too. Only groups that
// lost a reference are written.
void TMediaCommands::GroupsForget(const QString& libraryUUID, const QString& mediaUUID) {
    for (const auto& [groupId, group] : FCatalogue.RelatedGroups()) {
        bool changed = false;
        while (group->MediaDelete(libraryUUID, mediaUUID))
            changed = true;
        if (changed)
            group->Save();
    }
}

// Example: a group that lists the old entry twice has both references replaced and is saved once.
void TMediaCommands::GroupsRedirect(const QString& libraryUUID, const QString& mediaUUID,
                                    const QString& newLibraryUUID, const QString& newMediaUUID) {
    for (const auto& [groupId, group] : FCatalogue.RelatedGroups()) {
        bool changed = false;
        while (group->MediaReplace(libraryUUID, mediaUUID, newLibraryUUID, newMediaUUID))
            changed = true;
        if (changed)
            group->Save();
    }
}

// Returns -1 without asking when the target is unknown or no card resolves to an item. A result of
// 0 means every selected entry was already in the target or had vanished.
int TMediaCommands::Move(const QString& targetLibraryUUID, const std::vector<int>& selectedCards,
                         ICommandQuestion& question) {
    TItemLibrary* target = FCatalogue.LibraryFind(targetLibraryUUID);
    const std::vector<TDisplayItem> items = ItemsOfCards(selectedCards);
    if (!target || items.empty())
        return -1;
    // The count in the title includes items that are already in the target and will be skipped.
    if (!question.Ask(MoveQuestionTitle(static_cast<int>(items.size()), target->Name()),
                      MoveQuestionText()))
        return -1;

    TViewRebuild rebuild(FDisplay);
    int moved = 0;
    for (const TDisplayItem& item : items) {
        if (item.LibraryUUID == targetLibraryUUID)
            continue;
        TItemLibrary* source = FCatalogue.LibraryFind(item.LibraryUUID);
        // Also skips an entry a second card of the same entry has already moved.
        TItemMedia* media = FCatalogue.MediaFind(item.LibraryUUID, item.UUID);
        if (!source || !media)
            continue;

        // The copy is complete on disk, and every group points at it, before the original goes:
        // a failure on the way leaves a duplicate, never a lost entry or a dangling reference.
        QString id;
        std::unique_ptr<TItemMedia> copy = CreateEntry(targetLibraryUUID, id);
        media->CopyTo(*copy);
        SaveNewEntry(*copy);
        target->Media()[id] = std::move(copy);
        rebuild.Changed();
        GroupsRedirect(item.LibraryUUID, item.UUID, targetLibraryUUID, id);

        // Removes the original's files, its cached cover, and then the map entry. Erasing destroys
        // the object media points at, so media is not used after that line.
        media->Delete();
        FCatalogue.CacheMediaCoverRemove(item.UUID, item.LibraryUUID);
        source->Media().erase(item.UUID);
        ++moved;
    }
    return moved;
}

// The range check comes first because VisibleItem is indexed. A card whose library has been
// removed gives an empty id.
QString TMediaCommands::GoToLibrary(int focusedCard) const {
    if (focusedCard < 0 || focusedCard >= FDisplay.ItemCount())
        return {};
    const QString& libraryUUID = FDisplay.VisibleItem(focusedCard).LibraryUUID;
    return FCatalogue.LibraryFind(libraryUUID) ? libraryUUID : QString();
}

int TMediaCommands::Delete(const std::vector<int>& selectedCards, ICommandQuestion& question) {
    const std::vector<TDisplayItem> items = ItemsOfCards(selectedCards);
    if (items.empty())
        return -1;
    if (!question.Ask(DeleteQuestionTitle(static_cast<int>(items.size())), DeleteQuestionText()))
        return -1;

    TViewRebuild rebuild(FDisplay);
    int deleted = 0;
    for (const TDisplayItem& item : items) {
        TItemLibrary* library = FCatalogue.LibraryFind(item.LibraryUUID);
        TItemMedia* media = FCatalogue.MediaFind(item.LibraryUUID, item.UUID);
        if (!library || !media)
            continue;
        // Marked before any file is touched, so a failure partway through the loop still reloads
        // the view.
        rebuild.Changed();
        media->Delete();
        FCatalogue.CacheMediaCoverRemove(item.UUID, item.LibraryUUID);
        library->Media().erase(item.UUID);
        // Runs after the erase. If a group save throws, the entry is already gone from disk and
        // memory, and its remaining group references stay until they are cleared.
        GroupsForget(item.LibraryUUID, item.UUID);
        ++deleted;
    }
    return deleted;
}

// A year of 0 counts as unknown. Example: name "Arrival" with year 2016 gives "Arrival - 2016";
// with year 0 it gives "Arrival".
QString TMediaCommands::SearchOnlineText(const TItemMedia& media) {
    if (media.Year() == 0)
        return media.Name();
    return media.Name() + QStringLiteral(" - ") + QString::number(media.Year());
}

// Example: an engine address ending in two slashes loses both, and the text "A&B 1" becomes
// "A%26B%201".
QString TMediaCommands::SearchOnlineAddress(const QString& text, const QString& engineAddress) {
    QString engine = engineAddress;
    while (engine.endsWith(QLatin1Char('/')))
        engine.chop(1);
    // The text is one query value: "&", "=", "#" or "+" in a title must not end or change it.
    const QByteArray value = QUrl::toPercentEncoding(text);
    // Percent-encoded output is plain ASCII, so reading it as Latin-1 keeps it unchanged.
    return engine + QStringLiteral("/?q=") + QString::fromLatin1(value);
}

// The two-argument arg fills %1 and %2 in one pass, so a library name that contains "%1" is not
// substituted a second time.
QString TMediaCommands::MoveQuestionTitle(int count, const QString& libraryName) {
    return QStringLiteral("Move %1 item(s) to the \"%2\" library?")
        .arg(QString::number(count), libraryName);
}

QString TMediaCommands::MoveQuestionText() {
    return QStringLiteral(
        "Are you sure you want to move the selected items. This action is irreversible.");
}

QString TMediaCommands::DeleteQuestionTitle(int count) {
    return QStringLiteral("Delete %1 item(s)?").arg(QString::number(count));
}

QString TMediaCommands::DeleteQuestionText() {
    return QStringLiteral(
        "Are you sure you want to delete all the selected items? This action is irreversible.");
}

} // namespace quillet
