#pragma once

#include "Catalogue.h"
#include "DisplayQuery.h"

#include <QString>
#include <memory>
#include <vector>

namespace quillet {

// Asks the user to confirm a command that cannot be undone; the main window answers with its
// Yes/No dialog, the tests answer directly.
class ICommandQuestion {
public:
    virtual ~ICommandQuestion() = default;
    // True for Yes.
    virtual bool Ask(const QString& title, const QString& text) = 0;
};

// An entry made by "Add new media" that exists only in memory until the editor confirms it.
struct TNewMedia {
    std::unique_ptr<TItemMedia> Media;
    QString UUID;
    QString LibraryUUID;
    // The library the editor shows the entry in; null when nothing was prepared.
    TItemLibrary* Library = nullptr;
};

// The entry "View && edit" and a double click open in the editor.
struct TEditTarget {
    TItemMedia* Media = nullptr;
    TItemLibrary* Library = nullptr;
    QString UUID;
    QString LibraryUUID;
};

// The commands on the cards of the main window, as they change the catalogue in memory and on
// disk. Cards are the indices of the shown view; each command resolves them to entries before it
// changes anything, saves every record it changed at once, and rebuilds the view (keeping search
// and sort) whenever the catalogue changed, also when it stops on an error, so the view never
// keeps an entry that was freed.
class TMediaCommands {
public:
    TMediaCommands(TCatalogue& catalogue, TDisplayQuery& display)
        : FCatalogue(catalogue), FDisplay(display) {}

    // A new entry "New Media" of the current year in the shown library, not yet saved. Media is
    // null when no library is shown.
    TNewMedia NewMediaPrepare() const;
    // After the editor's OK: saves the entry and adds it to its library. Returns its id.
    QString NewMediaCommit(TNewMedia entry);
    // After any other answer: forgets the entry and removes a cover the editor already wrote.
    void NewMediaDiscard(TNewMedia entry);

    // The focused card's entry and its library for the editor; Media is null for a card without
    // an entry or whose library is gone.
    TEditTarget EditTarget(int focusedCard) const;
    // After the editor's OK with changes: drops the entry's cached cover and saves it. The card
    // keeps its place, so the view is only repainted.
    void EditCommit(const TEditTarget& target);

    // Copies the focused entry into its own library as "<name> (Copy)", created now, in every
    // group the original is in. Returns the copy's id; empty when the card has no entry.
    QString Clone(int focusedCard);

    // A group item of the "Part of groups..." menu: when it was shown checked, the selected
    // entries leave the group, otherwise those not yet in it join. False when the group or the
    // selection is gone.
    bool ToggleGroupMembership(const QString& groupUUID, bool wasChecked,
                               const std::vector<int>& selectedCards);

    // Moves the selected entries to another library after the user confirmed: each gets a new id
    // there with its record and cover, and every group follows it. Entries already in the target
    // stay. Returns the number moved; -1 when nothing was asked or the answer was No.
    int Move(const QString& targetLibraryUUID, const std::vector<int>& selectedCards,
             ICommandQuestion& question);

    // The library "Go to library..." shows; empty when the focused card's library is gone.
    QString GoToLibrary(int focusedCard) const;

    // Deletes the selected entries after the user confirmed: their files, their cached covers and
    // every group reference to them. Returns the number deleted; -1 when nothing was asked or the
    // answer was No.
    int Delete(const std::vector<int>& selectedCards, ICommandQuestion& question);

    // The focused card's entry for the web commands; null for a card without one.
    TItemMedia* FocusedMedia(int focusedCard) const;

    // What "Search online" and "Try to find trailer" look for: the name, and " - year" when the
    // year is known.
    static QString SearchOnlineText(const TItemMedia& media);
    static QString TrailerSearchText(const TItemMedia& media) { return SearchOnlineText(media); }
    // What "Find subtitles" looks for: the name alone.
    static QString SubtitleSearchText(const TItemMedia& media) { return media.Name(); }
    // The engine's query address for text: engine + "/?q=" + the text escaped as one query value
    // (UTF-8, everything but letters, digits and "-._~" percent-encoded).
    static QString SearchOnlineAddress(const QString& text, const QString& engineAddress);

    static QString ErrorTitle() { return QStringLiteral("Error"); }
    static QString TrailerFailedText() {
        return QStringLiteral("We failed the search for that trailer");
    }
    static QString MoveQuestionTitle(int count, const QString& libraryName);
    static QString MoveQuestionText();
    static QString DeleteQuestionTitle(int count);
    static QString DeleteQuestionText();

private:
    // The selected cards' entries, from the highest card to the lowest; unknown cards are left out.
    std::vector<TDisplayItem> ItemsOfCards(const std::vector<int>& cards) const;
    // Removes every reference to the entry from every group; saves the groups that changed.
    void GroupsForget(const QString& libraryUUID, const QString& mediaUUID);
    // Points every reference to the old entry at the new one; saves the groups that changed.
    void GroupsRedirect(const QString& libraryUUID, const QString& mediaUUID,
                        const QString& newLibraryUUID, const QString& newMediaUUID);
    // Saves a new entry; on failure the cover already copied for it is removed again.
    static void SaveNewEntry(TItemMedia& media);
    // A new entry under a fresh id (returned in id) in the library's media folder.
    std::unique_ptr<TItemMedia> CreateEntry(const QString& libraryUUID, QString& id) const;

    TCatalogue& FCatalogue;
    TDisplayQuery& FDisplay;
};

} // namespace quillet
