/*
 * Keeps the entries shown for one library or relation group and the visible subset after filtering
 * and sorting. DisplayItems rebuilds FDisplayList from the catalogue, then
 * DisplayCreateVisibleList derives FDisplayListVisible as indexes into it. It matches a normalised
 * filter against each entry's search text and, when a known property is chosen, sorts on that
 * property's text. SetFilter, ChooseSort and SetSortDescending change the query and rebuild the
 * visible list; VisibleItem maps a card index through it. Search texts are cached per media
 * pointer and remade only when a field they came from has changed.
 */
#include "DisplayQuery.h"

#include "CatalogueDates.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <array>
#include <string_view>

namespace quillet {

namespace {

// The punctuation that searching ignores, as a table over the ASCII range.
constexpr std::array<bool, 128> IgnoredInSearch = [] {
    // Built at compile time; characters at 128 and above lie outside the table and are
    // range-checked in IsIgnoredInSearch.
    std::array<bool, 128> table{};
    for (const char c : std::string_view("~!@#$%^&*()_-=+[]{};:\"\\|<>,./?'`"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsIgnoredInSearch(QChar c) {
    const char16_t unit = c.unicode();
    // Code units at 128 and above are never ignored, and the check keeps the lookup inside the
    // table.
    return unit < 128 && IgnoredInSearch[unit];
}

// Lower-casing through the locale is costly; plain ASCII text lowers the same way in every
// locale but those that dot or undot the letter i.
bool AsciiLowersPlainly(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    return language != QLocale::Turkish && language != QLocale::Azerbaijani;
}

bool IsAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

// Writes the values of the built-in properties as PropGetAsString gives them, with the locale
// looked up once and each day's date text made once: the first search of a view formats every
// entry in it.
class TDisplayQuery::TSearchTextFormatter {
public:
    // The rating locale is a copy with group separators off; the fast lowering path is decided
    // once per formatter.
    TSearchTextFormatter() : FLocale(QLocale::system()), FRatingLocale(FLocale) {
        FRatingLocale.setNumberOptions(QLocale::OmitGroupSeparator);
        FAsciiPlain = AsciiLowersPlainly(FLocale);
    }

    // Fields are joined without separators, so a filter can match across two: a name ending "ab"
    // followed by a genre starting "cd" matches "bcd".
    QString Text(const TItemMedia& media) {
        QString text = media.Name();
        text += media.Genre();
        text += QString::number(media.Year());
        // 'g' with 15 significant digits drops trailing zeros: 7.5 gives "7.5" and 8 gives "8",
        // with the locale's decimal mark.
        text += FRatingLocale.toString(static_cast<double>(media.Rating()), 'g', 15);
        text += DateText(media.CreationDate());
        text += DateText(media.LastModified());
        for (const QString& value : media.Properties())
            text += value;
        return Normalize(text);
    }

    QString Normalize(const QString& text) const {
        // ASCII text in a plainly lowering locale is lowered and stripped in one pass; the result
        // is never longer than the input, so the preallocated string suffices.
        if (FAsciiPlain && IsAscii(text)) {
            QString lower(text.size(), Qt::Uninitialized);
            QChar* out = lower.data();
            for (const QChar c : text) {
                const char16_t unit = c.unicode();
                // IsAscii has already held every unit under 128, so the table is indexed directly.
                if (IgnoredInSearch[unit])
                    continue;
                *out++ = QChar(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
            }
            // Cut to what was written: "A-B" writes "ab", so the length goes from 3 to 2.
            lower.truncate(static_cast<qsizetype>(out - lower.constData()));
            return lower;
        }
        // Locale lowering can change the length, so punctuation is removed afterwards.
        QString lower = FLocale.toLower(text);
        lower.removeIf(IsIgnoredInSearch);
        return lower;
    }

private:
    const QString& DateText(TDateTime value) {
        // Keyed by Julian day so times of day do not split one date into several entries.
        const QDate date = DateTimeToQDate(value);
        auto found = FDates.find(date.toJulianDay());
        if (found == FDates.end())
            found = FDates.insert(date.toJulianDay(), FLocale.toString(date, QLocale::ShortFormat));
        return *found;
    }

    QLocale FLocale;
    QLocale FRatingLocale;
    bool FAsciiPlain = true;
    QHash<qint64, QString> FDates;
};

bool TDisplayQuery::DisplayItems(const QString& uuid, TDisplayListType type, bool persistQuery,
                                 const QString& defaultSort) {
    // Cover caches are cleared on every call, even when nothing ends up displayed.
    FCatalogue.CacheMediaCoversClear();
    // An empty id, type None, or an id naming no library or group displays nothing.
    bool nothing = uuid.isEmpty() || type == TDisplayListType::None;
    if (!nothing && type == TDisplayListType::LibraryList)
        nothing = FCatalogue.LibraryFind(uuid) == nullptr;
    if (!nothing && type == TDisplayListType::RelatedList)
        nothing = FCatalogue.GroupFind(uuid) == nullptr;

    // The old lists go before any early return, so a refused call leaves an empty view of type
    // None.
    FDisplayType = TDisplayListType::None;
    FDisplayUUID.clear();
    FDisplayList.clear();
    FDisplayListVisible.clear();
    if (nothing)
        return false;

    // With persistQuery the current filter and sort survive; otherwise the sort becomes
    // defaultSort and the filter is emptied.
    if (!persistQuery) {
        FDisplayQuerySort = defaultSort;
        FDisplayQueryFilter.clear();
    }
    FDisplayType = type;
    FDisplayUUID = uuid;

    if (type == TDisplayListType::LibraryList) {
        const TItemLibrary* library = FCatalogue.LibraryFind(uuid);
        FDisplayList.reserve(library->Media().size());
        for (const auto& [id, media] : library->Media())
            FDisplayList.push_back({media.get(), id, uuid});
    } else {
        const TItemRelationGroup* group = FCatalogue.GroupFind(uuid);
        FDisplayList.reserve(static_cast<size_t>(group->MediaCount()));
        for (int j = 0; j < group->MediaCount(); ++j) {
            QString libraryUUID;
            QString mediaUUID;
            group->MediaGet(j, libraryUUID, mediaUUID);
            // Entries whose record is not found keep a null Media; filtering and sorting below
            // skip them.
            FDisplayList.push_back(
                {FCatalogue.MediaFind(libraryUUID, mediaUUID), mediaUUID, libraryUUID});
        }
    }
    DisplayCreateVisibleList();
    return true;
}

bool TDisplayQuery::DisplayReload() {
    // Copied first: DisplayItems clears FDisplayUUID before reading its uuid argument, which would
    // otherwise refer to the member and see it empty.
    const QString uuid = FDisplayUUID;
    return DisplayItems(uuid, FDisplayType, true);
}

void TDisplayQuery::DisplayNothing() {
    DisplayItems(QString(), TDisplayListType::None, false);
}

QStringList TDisplayQuery::DisplayPropertyNames() const {
    // Built-in names come first and a library's own properties after; SortMenu relies on that
    // order for its separators.
    QStringList names = DefaultMediaProperties;
    if (FDisplayType == TDisplayListType::LibraryList)
        if (const TItemLibrary* library = FCatalogue.LibraryFind(FDisplayUUID))
            names += library->MediaProperties();
    return names;
}

QString TDisplayQuery::NormalizeSearchText(const QString& text) {
    // A temporary formatter looks up the system locale on each call.
    return TSearchTextFormatter().Normalize(text);
}

const QString& TDisplayQuery::SearchText(const TItemMedia& media, TSearchTextFormatter& formatter) {
    // operator[] adds an empty entry on first use; its null Text marks it as not yet made.
    TSearchText& cached = FSearchTexts[&media];
    // Every field the text is made from is compared, so an edited record gets a fresh text without
    // any notification.
    const bool current =
        !cached.Text.isNull() && cached.Name == media.Name() && cached.Genre == media.Genre() &&
        cached.Year == media.Year() && cached.Rating == media.Rating() &&
        cached.CreationDate == media.CreationDate() &&
        cached.LastModified == media.LastModified() && cached.Properties == media.Properties();
    if (current)
        return cached.Text;
    cached.Name = media.Name();
    cached.Genre = media.Genre();
    cached.Year = media.Year();
    cached.Rating = media.Rating();
    cached.CreationDate = media.CreationDate();
    cached.LastModified = media.LastModified();
    cached.Properties = media.Properties();
    cached.Text = formatter.Text(media);
    // An empty text must still count as computed.
    if (cached.Text.isNull())
        cached.Text = QLatin1String("");
    return cached.Text;
}

void TDisplayQuery::DisplayCreateVisibleList() {
    FDisplayListVisible.clear();
    const int count = static_cast<int>(FDisplayList.size());
    if (!FDisplayQueryFilter.isEmpty()) {
        // Entries that were deleted leave stale keys behind; start over when they pile up.
        if (FSearchTexts.size() > 2 * FDisplayList.size() + 1024)
            FSearchTexts.clear();
        FSearchTexts.reserve(FDisplayList.size());
        TSearchTextFormatter formatter;
        // The filter is normalised like the texts, so case and ignored punctuation never matter:
        // "Star-Wars" searches as "starwars".
        const QString filter = formatter.Normalize(FDisplayQueryFilter);
        // A filter of nothing but ignored characters matches no entry.
        if (!filter.isEmpty()) {
            // Matches keep FDisplayList order; any sorting comes afterwards.
            for (int j = 0; j < count; ++j) {
                const TItemMedia* media = FDisplayList[static_cast<size_t>(j)].Media;
                if (media && SearchText(*media, formatter).contains(filter))
                    FDisplayListVisible.push_back(j);
            }
        }
    } else {
        // With no filter every entry is visible, including those without a record.
        FDisplayListVisible.resize(static_cast<size_t>(count));
        for (int j = 0; j < count; ++j)
            FDisplayListVisible[static_cast<size_t>(j)] = j;
    }
    // A sort name that the current view's properties do not contain leaves the natural order.
    if (!FDisplayQuerySort.isEmpty() && DisplayPropertyNames().contains(FDisplayQuerySort))
        SortVisible();
}

void TDisplayQuery::SortVisible() {
    // Entries without a record cannot be ordered against the others: they keep their places
    // and the real entries are sorted, stably, into the remaining slots.
    struct TKeyed {
        // The first four code units, big end first, settle most comparisons without touching
        // the strings.
        quint64 Prefix;
        QString Key;
        int Index;
    };
    // Packs four UTF-16 units into 64 bits, first unit highest: "ab" becomes 0x0061006200000000.
    auto prefixOf = [](const QString& key) {
        quint64 prefix = 0;
        for (qsizetype i = 0; i < 4; ++i)
            prefix = (prefix << 16) | (i < key.size() ? key[i].unicode() : 0u);
        return prefix;
    };
    std::vector<TKeyed> keyed;
    std::vector<size_t> slots;
    keyed.reserve(FDisplayListVisible.size());
    slots.reserve(FDisplayListVisible.size());
    for (size_t slot = 0; slot < FDisplayListVisible.size(); ++slot) {
        const int index = FDisplayListVisible[slot];
        const TItemMedia* media = FDisplayList[static_cast<size_t>(index)].Media;
        if (!media)
            continue;
        // Each key is computed once here rather than in every comparison.
        QString key = media->PropGetAsString(FDisplayQuerySort);
        const quint64 prefix = prefixOf(key);
        keyed.push_back({prefix, std::move(key), index});
        slots.push_back(slot);
    }
    // A shorter text that is a prefix of a longer one pads with zeros and so sorts first, as
    // the ordinal comparison wants; equal prefixes fall back to the whole texts.
    auto less = [](const TKeyed& a, const TKeyed& b) {
        if (a.Prefix != b.Prefix)
            return a.Prefix < b.Prefix;
        // QString's operator< compares UTF-16 code units, so the order is ordinal: "Z" sorts
        // before "a".
        return a.Key < b.Key;
    };
    // Descending swaps the arguments of the comparison, so equal keys keep their relative order in
    // both directions.
    if (FDisplayQuerySortDescending)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&less](const TKeyed& a, const TKeyed& b) { return less(b, a); });
    else
        std::stable_sort(keyed.begin(), keyed.end(), less);
    // Sorted entries go back into the slots they came from: visible [A, null, B] with B before A
    // becomes [B, null, A].
    for (size_t i = 0; i < keyed.size(); ++i)
        FDisplayListVisible[slots[i]] = keyed[i].Index;
}

void TDisplayQuery::SetFilter(const QString& text) {
    FDisplayQueryFilter = text;
    DisplayCreateVisibleList();
}

void TDisplayQuery::ChooseSort(const QString& hint) {
    // An unknown hint clears the sort rather than keeping the old one.
    FDisplayQuerySort = hint.isEmpty() || !DisplayPropertyNames().contains(hint) ? QString() : hint;
    DisplayCreateVisibleList();
}

void TDisplayQuery::SetSortDescending(bool descending) {
    FDisplayQuerySortDescending = descending;
    // Without a sort the direction changes nothing, so the list is not rebuilt.
    if (!FDisplayQuerySort.isEmpty())
        DisplayCreateVisibleList();
}

QString TDisplayQuery::SortCaption() const {
    return FDisplayQuerySort.isEmpty() ? QStringLiteral("Sort")
                                       : QStringLiteral("By: ") + FDisplayQuerySort;
}

std::vector<TSortMenuItem> TDisplayQuery::SortMenu() const {
    std::vector<TSortMenuItem> items;
    // "None" carries an empty hint and is checked when no sort is set.
    items.push_back({QStringLiteral("None"), QString(), FDisplayQuerySort.isEmpty(), false});
    const QStringList names = DisplayPropertyNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A separator after "None", and another before the library's own properties.
        const bool separator = i == 0 || i == DefaultMediaProperties.size();
        items.push_back({names[i], names[i], names[i] == FDisplayQuerySort, separator});
    }
    return items;
}

const TDisplayItem& TDisplayQuery::VisibleItem(int cardIndex) const {
    // cardIndex is a position among the visible items, mapped through FDisplayListVisible to the
    // full list.
    if (cardIndex < 0 || cardIndex >= ItemCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(cardIndex));
    return FDisplayList[static_cast<size_t>(FDisplayListVisible[static_cast<size_t>(cardIndex)])];
}

} // namespace quillet
