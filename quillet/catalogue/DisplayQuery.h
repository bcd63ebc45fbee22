#pragma once

#include "Catalogue.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace quillet {

enum class TDisplayListType { None, LibraryList, RelatedList };

// One entry of the shown library or group. Media is null when a group refers to an entry that
// does not exist; the library owns the entry, never the list.
struct TDisplayItem {
    TItemMedia* Media = nullptr;
    QString UUID;
    QString LibraryUUID;
};

// One line of the sort drop-down: a radio item, possibly after a separator.
struct TSortMenuItem {
    QString Caption;
    // The property name the item chooses; empty for "None".
    QString Hint;
    bool Checked = false;
    bool SeparatorBefore = false;
};

// What the card view shows and in which order: the entries of one library or relation group,
// filtered by the search text and sorted by one property. The main window holds one and
// paints card i from VisibleItem(i); the command line lists the same order.
class TDisplayQuery {
public:
    explicit TDisplayQuery(TCatalogue& catalogue) : FCatalogue(catalogue) {}

    // Shows a library or group, or nothing when the id names none. With persistQuery false
    // the search is cleared and the sort becomes defaultSort. True when something is shown.
    bool DisplayItems(const QString& uuid, TDisplayListType type, bool persistQuery,
                      const QString& defaultSort = {});
    // Rebuilds the shown library or group, keeping search and sort.
    bool DisplayReload();
    void DisplayNothing();
    // Rebuilds the visible order from the list with the current search and sort.
    void DisplayCreateVisibleList();
    // The sortable properties: the built-in ones, then the shown library's own.
    QStringList DisplayPropertyNames() const;

    // Lower case by the user's locale, without the punctuation the search ignores.
    static QString NormalizeSearchText(const QString& text);

    // Search box: Enter or the search button. Checked state of the button = !filter.isEmpty().
    void SetFilter(const QString& text);
    // A sort drop-down choice by its hint; a hint that is empty or not sortable clears the sort.
    void ChooseSort(const QString& hint);
    // The direction toggle; the order changes only when a sort is set.
    void SetSortDescending(bool descending);
    // The "Sort" button's caption: "By: " and the name, or "Sort".
    QString SortCaption() const;
    std::vector<TSortMenuItem> SortMenu() const;

    TDisplayListType DisplayType() const { return FDisplayType; }
    const QString& DisplayUUID() const { return FDisplayUUID; }
    const std::vector<TDisplayItem>& DisplayList() const { return FDisplayList; }
    const std::vector<int>& DisplayListVisible() const { return FDisplayListVisible; }
    const QString& DisplayQueryFilter() const { return FDisplayQueryFilter; }
    const QString& DisplayQuerySort() const { return FDisplayQuerySort; }
    bool DisplayQuerySortDescending() const { return FDisplayQuerySortDescending; }
    bool IsDisplaying() const { return FDisplayType != TDisplayListType::None; }
    // "Add new media" adds to the shown library, so it exists only for libraries.
    bool CanAddMedia() const { return FDisplayType == TDisplayListType::LibraryList; }

    int ItemCount() const { return static_cast<int>(FDisplayListVisible.size()); }
    const TDisplayItem& VisibleItem(int cardIndex) const;

private:
    // The normalised search text of one entry, kept while the entry's values stay the same.
    struct TSearchText {
        QString Name;
        QString Genre;
        quint16 Year = 0;
        float Rating = 0;
        double CreationDate = 0;
        double LastModified = 0;
        QMap<QString, QString> Properties;
        QString Text;
    };
    class TSearchTextFormatter;
    const QString& SearchText(const TItemMedia& media, TSearchTextFormatter& formatter);
    void SortVisible();

    TCatalogue& FCatalogue;
    TDisplayListType FDisplayType = TDisplayListType::None;
    QString FDisplayUUID;
    std::vector<TDisplayItem> FDisplayList;
    std::vector<int> FDisplayListVisible;
    QString FDisplayQueryFilter;
    QString FDisplayQuerySort;
    bool FDisplayQuerySortDescending = false;
    std::unordered_map<const TItemMedia*, TSearchText> FSearchTexts;
};

} // namespace quillet
