/*
 * Drives TDisplayQuery over a TCatalogue built in memory: two libraries (FILMS with a Director
 * property, BOOKS with Author) and a group G. The group mixes real entries with ids that resolve
 * to nothing. DisplayItems chooses what is shown and resets the query state. SetFilter, ChooseSort
 * and SetSortDescending then reshape the visible list, which is read back through ItemCount and
 * VisibleItem. Filtering matches against the normalised concatenation of every property value.
 * Sorting compares the properties' text ordinally. Missing group entries keep their slots.
 */
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/DisplayQuery.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// The defaults leave genre empty and year and rating at zero, and these still take part in sorting
// and in the joined search text.
struct MediaSpec {
    const char* id;
    const char* name;
    const char* genre = "";
    int year = 0;
    float rating = 0;
    std::vector<std::pair<const char*, const char*>> properties = {};
};

// A catalogue held in memory: two libraries and a group, nothing on disk.
class DisplayQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The libraries and media below sit under /nowhere and are never saved. Only the data
        // folder is real.
        catalogue.SetDataFolder(test::MakeTempFolder());
        films = AddLibrary(QStringLiteral("FILMS"), {QStringLiteral("Director")});
        books = AddLibrary(QStringLiteral("BOOKS"), {QStringLiteral("Author")});
        Add(films, {"M1", "Spider-Man", "Action", 2002, 7.5f, {{"Director", "Sam Raimi"}}});
        Add(films, {"M2", "Spider Man", "Parody", 2019, 10});
        Add(films, {"M3", "A", "bold", 1999, 3});
        Add(films, {"M4", "apple", "", 2000, 7.5f});
        // M5 is the only films entry that is also in the group, so it links the library and group
        // tests.
        Add(films, {"M5", "Zebra", "Nature", 2019, 0, {{"Director", "Nobody"}}});
        Add(books, {"B1", "Emma", "Novel", 1815, 9, {{"Author", "Jane Austen"}}});
        auto group = std::make_unique<TItemRelationGroup>(QStringLiteral("/nowhere/G.json"));
        group->MediaAdd(QStringLiteral("FILMS"), QStringLiteral("M5"));
        // GONE is not in FILMS and NOLIB is not a library. Both become missing entries that keep
        // their slot in the group.
        group->MediaAdd(QStringLiteral("FILMS"), QStringLiteral("GONE"));
        group->MediaAdd(QStringLiteral("BOOKS"), QStringLiteral("B1"));
        group->MediaAdd(QStringLiteral("NOLIB"), QStringLiteral("M1"));
        group->MediaAdd(QStringLiteral("FILMS"), QStringLiteral("M3"));
        catalogue.RelatedGroups()[QStringLiteral("G")] = std::move(group);
    }

    // Returns a raw pointer into the catalogue's map. It stays valid as long as the catalogue
    // holds the library.
    TItemLibrary* AddLibrary(const QString& id, const QStringList& properties) {
        auto library = std::make_unique<TItemLibrary>(QStringLiteral("/nowhere/") + id +
                                                      QStringLiteral(".json"));
        library->SetMediaProperties(properties);
        TItemLibrary* raw = library.get();
        catalogue.Libraries()[id] = std::move(library);
        return raw;
    }

    void Add(TItemLibrary* library, const MediaSpec& spec) {
        // The entry's file lives in the library's folder under its id, but nothing is written.
        auto media = std::make_unique<TItemMedia>(library->Folder() + QLatin1String(spec.id) +
                                                  QStringLiteral(".json"));
        media->SetName(QString::fromUtf8(spec.name));
        media->SetGenre(QString::fromUtf8(spec.genre));
        media->SetYear(static_cast<std::uint16_t>(spec.year));
        media->SetRating(spec.rating);
        // Every entry gets the same creation date, so this date cannot change the relative order
        // of entries.
        media->SetCreationDate(45658);
        for (const auto& [name, value] : spec.properties)
            media->PropPut(QString::fromUtf8(name), QString::fromUtf8(value));
        library->Media()[QLatin1String(spec.id)] = std::move(media);
    }

    // The visible entries' ids in display order; missing entries as "!id".
    QStringList Visible() const {
        QStringList ids;
        for (int i = 0; i < query.ItemCount(); ++i) {
            const TDisplayItem& item = query.VisibleItem(i);
            // A missing entry has no Media but keeps its UUID, so "!" marks it.
            ids.append(item.Media ? item.UUID : QStringLiteral("!") + item.UUID);
        }
        return ids;
    }

    TCatalogue catalogue;
    TDisplayQuery query{catalogue};
    TItemLibrary* films = nullptr;
    TItemLibrary* books = nullptr;
};

} // namespace

TEST_F(DisplayQueryTest, NormalizeLowersAndDropsTheIgnoredPunctuation) {
    // Hyphen, colon, brackets and "!" are dropped while spaces are kept, so "Spider-Man" becomes
    // "spiderman". The second case shows that a string of only such characters becomes empty.
    EXPECT_EQ(TDisplayQuery::NormalizeSearchText(QStringLiteral("Spider-Man: Far (From) Home!")),
              QStringLiteral("spiderman far from home"));
    EXPECT_EQ(
        TDisplayQuery::NormalizeSearchText(QStringLiteral("~!@#$%^&*()_-=+[]{};:\"\\|<>,./?'`")),
        QString());
    // Non-ASCII letters are lower-cased, and § and digits survive.
    EXPECT_EQ(TDisplayQuery::NormalizeSearchText(QStringLiteral("Ünïcode ÄÖ 1§2")),
              QStringLiteral("ünïcode äö 1§2"));
}

TEST_F(DisplayQueryTest, FilterMatchesTheJoinedValuesOfEveryProperty) {
    ASSERT_TRUE(query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false,
                                   QStringLiteral("Name")));
    struct Case {
        const char* filter;
        QStringList expected; // sorted by name
    };
    // Ordinal name order: "A" < "Spider Man" < "Spider-Man" (space 0x20 before hyphen 0x2D) <
    // "Zebra" < "apple". An empty filter shows all entries, but a filter of only punctuation shows
    // none.
    const std::vector<Case> cases{
        {"", {"M3", "M2", "M1", "M5", "M4"}},
        {"...", {}},
        {"spiderman", {"M1"}},
        {"spider-man", {"M1"}},
        {"SPIDER MAN", {"M2"}},
        {"2019", {"M2", "M5"}},
        {"ab", {"M3"}}, // "A" joined with "bold"
        {"raimi", {"M1"}},
        {"nobody", {"M5"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        query.SetFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(Visible(), c.expected) << "filter " << c.filter;
    }
}

TEST_F(DisplayQueryTest, SortIsOrdinalOnTheTextAndKeepsTheFilter) {
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false);
    // Before any sort is chosen the sort name is empty, the caption is "Sort", and the order is
    // the library's own.
    EXPECT_EQ(query.DisplayQuerySort(), QString());
    EXPECT_EQ(query.SortCaption(), QStringLiteral("Sort"));

    query.ChooseSort(QStringLiteral("Name"));
    EXPECT_EQ(query.SortCaption(), QStringLiteral("By: Name"));
    // Upper case sorts before lower case.
    EXPECT_EQ(Visible(), QStringList({"M3", "M2", "M1", "M5", "M4"}));
    query.SetSortDescending(true);
    EXPECT_EQ(Visible(), QStringList({"M4", "M5", "M1", "M2", "M3"}));
    query.SetSortDescending(false);

    // Numbers sort by their text: 10 comes before 3 and 7.5.
    query.ChooseSort(QStringLiteral("Rating"));
    // Rating text for M5, M2, M3, M4 and M1 is "0", "10", "3", "7.5" and "7.5", so ordinal order
    // puts 10 second.
    const QStringList byRating = Visible();
    EXPECT_EQ(byRating.first(), QStringLiteral("M5")); // "0"
    EXPECT_EQ(byRating[1], QStringLiteral("M2"));      // "10"
    EXPECT_EQ(byRating[2], QStringLiteral("M3"));      // "3"

    query.ChooseSort(QStringLiteral("Director"));
    // M2, M3 and M4 have no Director and sort first on empty text. Only the last two positions are
    // fixed.
    EXPECT_EQ(Visible().mid(3), QStringList({"M5", "M1"})); // "Nobody", "Sam Raimi"

    query.SetFilter(QStringLiteral("2019"));
    // Changing the sort rebuilds the list without dropping the filter.
    query.ChooseSort(QStringLiteral("Name"));
    EXPECT_EQ(query.DisplayQueryFilter(), QStringLiteral("2019"));
    EXPECT_EQ(Visible(), QStringList({"M2", "M5"}));

    // A name that is not sortable here clears the sort.
    query.ChooseSort(QStringLiteral("Author"));
    EXPECT_EQ(query.DisplayQuerySort(), QString());
    query.ChooseSort(QString());
    EXPECT_EQ(query.SortCaption(), QStringLiteral("Sort"));
}

TEST_F(DisplayQueryTest, UnknownDefaultSortLeavesTheOrderAlone) {
    query.DisplayItems(QStringLiteral("BOOKS"), TDisplayListType::LibraryList, false);
    // A default sort passed to DisplayItems is kept by name even when FILMS lacks it, unlike
    // ChooseSort, and it leaves the unsorted order. That order is ascending id order, as the
    // expected M1 to M5 shows.
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false,
                       QStringLiteral("Author"));
    EXPECT_EQ(query.DisplayQuerySort(), QStringLiteral("Author"));
    EXPECT_EQ(Visible(), QStringList({"M1", "M2", "M3", "M4", "M5"})); // the map's order
}

TEST_F(DisplayQueryTest, GroupsKeepMissingEntriesInPlaceAndNeverMatchThem) {
    ASSERT_TRUE(query.DisplayItems(QStringLiteral("G"), TDisplayListType::RelatedList, false));
    EXPECT_FALSE(query.CanAddMedia());
    // Group order is the order of MediaAdd. The missing entries GONE and M1 (from NOLIB) stay at
    // positions 1 and 3.
    EXPECT_EQ(Visible(), QStringList({"M5", "!GONE", "B1", "!M1", "M3"}));
    // The library id of a missing entry is kept even though that library does not exist.
    EXPECT_EQ(query.VisibleItem(3).LibraryUUID, QStringLiteral("NOLIB"));
    // Only the built-in properties sort a group.
    EXPECT_EQ(query.DisplayPropertyNames(), DefaultMediaProperties);

    query.ChooseSort(QStringLiteral("Name"));
    // Only the present entries are sorted, within slots 0, 2 and 4: "A" (M3) < "Emma" (B1) <
    // "Zebra" (M5). The missing entries do not move.
    EXPECT_EQ(Visible(), QStringList({"M3", "!GONE", "B1", "!M1", "M5"}));
    query.SetSortDescending(true);
    EXPECT_EQ(Visible(), QStringList({"M5", "!GONE", "B1", "!M1", "M3"}));

    query.SetFilter(QStringLiteral("nature"));
    EXPECT_EQ(Visible(), QStringList({"M5"}));
    query.SetFilter(QStringLiteral("gone"));
    // Missing entries have no text to search, so even their own id does not match.
    EXPECT_TRUE(Visible().isEmpty());
}

TEST_F(DisplayQueryTest, NewDisplayResetsTheQueryAndReloadKeepsIt) {
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false);
    query.SetSortDescending(true);
    // The sort and descending flag are set before the filter, and all three apply together.
    query.ChooseSort(QStringLiteral("Year"));
    query.SetFilter(QStringLiteral("spider"));
    EXPECT_EQ(Visible(), QStringList({"M2", "M1"}));

    Add(films, {"M6", "Spider-Verse", "", 2018});
    // A reload rebuilds from the current library contents and keeps the filter, sort and
    // direction. The new M6 (2018) falls between 2019 and 2002.
    ASSERT_TRUE(query.DisplayReload());
    EXPECT_EQ(Visible(), QStringList({"M2", "M6", "M1"}));

    query.DisplayItems(QStringLiteral("BOOKS"), TDisplayListType::LibraryList, false,
                       QStringLiteral("Genre"));
    // Opening another list clears the filter and takes the given default sort, but the descending
    // flag survives.
    EXPECT_EQ(query.DisplayQueryFilter(), QString());
    EXPECT_EQ(query.DisplayQuerySort(), QStringLiteral("Genre"));
    EXPECT_TRUE(query.DisplayQuerySortDescending());
    EXPECT_TRUE(query.CanAddMedia());
    // A library's own properties come after the built-in ones.
    EXPECT_EQ(query.DisplayPropertyNames().last(), QStringLiteral("Author"));
}

TEST_F(DisplayQueryTest, UnknownIdsShowNothing) {
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false);
    // Each case is rejected for a different reason: an unknown id, a library id asked for as a
    // group, a group id asked for as a library, an empty id, or the None type.
    const std::vector<std::pair<QString, TDisplayListType>> cases{
        {QStringLiteral("NOPE"), TDisplayListType::LibraryList},
        {QStringLiteral("FILMS"), TDisplayListType::RelatedList},
        {QStringLiteral("G"), TDisplayListType::LibraryList},
        {QString(), TDisplayListType::LibraryList},
        {QStringLiteral("FILMS"), TDisplayListType::None},
    };
    for (const auto& [id, type] : cases) {
        // A failed DisplayItems does not keep the previous FILMS display; it leaves the query
        // showing nothing.
        EXPECT_FALSE(query.DisplayItems(id, type, true));
        EXPECT_EQ(query.DisplayType(), TDisplayListType::None);
        EXPECT_TRUE(query.DisplayUUID().isEmpty());
        EXPECT_EQ(query.ItemCount(), 0);
    }
    // Asking for an item out of range throws rather than returning a placeholder.
    EXPECT_THROW(query.VisibleItem(0), Exception);
}

TEST_F(DisplayQueryTest, EditedEntriesAreSearchedWithTheirNewValues) {
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false);
    query.SetFilter(QStringLiteral("zebra"));
    EXPECT_EQ(Visible(), QStringList({"M5"}));
    films->Media()[QStringLiteral("M5")]->SetName(QStringLiteral("Okapi"));
    // The search text is built again from the entries' current values, so the old name "Zebra" no
    // longer matches.
    query.DisplayCreateVisibleList();
    EXPECT_TRUE(Visible().isEmpty());
    // A library property value is searched the same way as the built-in ones.
    films->Media()[QStringLiteral("M4")]->PropPut(QStringLiteral("Director"),
                                                  QStringLiteral("Zebra Crossing"));
    query.DisplayCreateVisibleList();
    EXPECT_EQ(Visible(), QStringList({"M4"}));
}

TEST_F(DisplayQueryTest, SortMenuListsNoneThenTheBuiltInThenTheLibraryProperties) {
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false,
                       QStringLiteral("Year"));
    const auto menu = query.SortMenu();
    // 8 entries: "None" at 0, the built-in properties at 1 to 6 with a separator before the first,
    // and the library's Director at 7 with its own separator.
    ASSERT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu[0].Caption, QStringLiteral("None"));
    EXPECT_TRUE(menu[0].Hint.isEmpty());
    EXPECT_FALSE(menu[0].Checked);
    EXPECT_TRUE(menu[1].SeparatorBefore);
    // Year, the current sort, is entry 3. It is the only one checked and carries its property name
    // as the hint.
    EXPECT_TRUE(menu[3].Checked);
    EXPECT_EQ(menu[3].Hint, QStringLiteral("Year"));
    EXPECT_FALSE(menu[6].SeparatorBefore);
    EXPECT_TRUE(menu[7].SeparatorBefore);
    EXPECT_EQ(menu[7].Caption, QStringLiteral("Director"));
}

TEST_F(DisplayQueryTest, SearchTextIsTheJoinedTextOfEveryValueAsShown) {
    // Fractions, dates before the epoch and times of day must give the same text as the
    // values shown elsewhere.
    TItemMedia& m4 = *films->Media()[QStringLiteral("M4")];
    // A negative, fractional date and a time close to the end of a day test that the values are
    // turned into text the same way.
    m4.SetCreationDate(-700.75);
    m4.SetLastModified(46000.999999);
    query.DisplayItems(QStringLiteral("FILMS"), TDisplayListType::LibraryList, false);
    for (const auto& [id, media] : films->Media()) {
        QString whole;
        // The filter is the built-in property strings followed by the library property values, in
        // that order and with no separators, so the search text must be built the same way.
        for (const QString& name : DefaultMediaProperties)
            whole += media->PropGetAsString(name);
        for (const QString& value : media->Properties())
            whole += value;
        query.SetFilter(whole);
        EXPECT_TRUE(Visible().contains(id)) << whole.toStdString();
    }
}
