/*
 * Tests TContextMenuModel, which turns the catalogue and the current view into the refreshed state
 * of a card's context menu. That state covers group checkmarks, library move targets, whether Go
 * to library shows, and the selected-count caption. It also checks the fixed single-card and
 * multi-card menu layouts. The fixture builds two libraries with three media in SetUp. Each test
 * picks a view with ShowLibrary or ShowGroup, then calls Refresh with a focused card index and a
 * selection count. Submenu items are looked up by Hint, which carries a group or library id.
 */
#include "MainViewTestSupport.h"
#include "quillet/catalogue/ContextMenuModel.h"

using namespace quillet;
using namespace quillet::test;

namespace {

// These ids serve both as catalogue keys and as the Hint of their submenu items.
const QString Films = QStringLiteral("FILMS");
const QString Books = QStringLiteral("BOOKS");

class ContextMenuTest : public MainViewFixture {
protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        AddLibrary(Films, QStringLiteral("Films"), u'\uE8B2');
        AddLibrary(Books, QStringLiteral("Books"), u'\uE736');
        AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
        AddMedia(Films, QStringLiteral("B"), QStringLiteral("Blade Runner"));
        AddMedia(Books, QStringLiteral("C"), QStringLiteral("Contact"));
    }

    // A missing state is reported as a failure, but a default state is still returned so the test
    // can carry on.
    TCardMenuState Refresh(int focused, int selected) const {
        const auto state = TContextMenuModel::Refresh(catalogue, view, focused, selected);
        EXPECT_TRUE(state.has_value());
        return state.value_or(TCardMenuState{});
    }

    static const TCardSubmenuItem& ItemWithHint(const std::vector<TCardSubmenuItem>& items,
                                                const QString& hint) {
        for (const TCardSubmenuItem& item : items)
            if (item.Hint == hint)
                return item;
        // On a miss the helper returns a static empty item, so the returned reference stays valid
        // after the failure is recorded.
        static const TCardSubmenuItem none;
        ADD_FAILURE() << "no item " << hint.toStdString();
        return none;
    }
};

TEST_F(ContextMenuTest, NothingIsRefreshedWithoutAFocusedCard) {
    ShowLibrary(Films);
    // Both -1 and ItemCount, one past the last card, count as no focused card and produce no
    // state.
    EXPECT_FALSE(TContextMenuModel::Refresh(catalogue, view, -1, 0).has_value());
    EXPECT_FALSE(TContextMenuModel::Refresh(catalogue, view, view.ItemCount(), 1).has_value());
}

TEST_F(ContextMenuTest, GroupsSubmenuChecksTheGroupsOfTheFocusedCard) {
    ShowLibrary(Films);
    // With no groups, the submenu holds a single disabled radio item reading List empty.
    const TCardMenuState empty = Refresh(CardOf(Films, QStringLiteral("A")), 1);
    ASSERT_EQ(empty.Groups.size(), 1u);
    EXPECT_EQ(empty.Groups[0].Caption, QStringLiteral("List empty"));
    EXPECT_FALSE(empty.Groups[0].Enabled);
    EXPECT_TRUE(empty.Groups[0].Radio);

    AddGroup(QStringLiteral("G1"), QStringLiteral("Scott"), {{Films, QStringLiteral("A")}});
    AddGroup(QStringLiteral("G2"), QStringLiteral("Gibson"), {{Films, QStringLiteral("B")}});
    ShowLibrary(Films);
    // The multi-card menu asks the same of the focused card only.
    const TCardMenuState state = Refresh(CardOf(Films, QStringLiteral("A")), 2);
    ASSERT_EQ(state.Groups.size(), 2u);
    const TCardSubmenuItem& scott = ItemWithHint(state.Groups, QStringLiteral("G1"));
    EXPECT_EQ(scott.Caption, QStringLiteral("Scott"));
    EXPECT_TRUE(scott.Checked);
    EXPECT_TRUE(scott.Enabled);
    EXPECT_FALSE(ItemWithHint(state.Groups, QStringLiteral("G2")).Checked);
}

// Selection counts of 0 and 1 both get the single-card rule, which disables the card's own
// library. With three cards selected, every library is enabled.
TEST_F(ContextMenuTest, OwnLibraryIsDisabledOnlyForASingleCard) {
    ShowLibrary(Films);
    const int alien = CardOf(Films, QStringLiteral("A"));
    for (const int selected : {0, 1}) {
        const TCardMenuState one = Refresh(alien, selected);
        ASSERT_EQ(one.Libraries.size(), 2u);
        EXPECT_FALSE(ItemWithHint(one.Libraries, Films).Enabled) << selected;
        EXPECT_TRUE(ItemWithHint(one.Libraries, Books).Enabled) << selected;
    }
    const TCardMenuState several = Refresh(alien, 3);
    EXPECT_TRUE(ItemWithHint(several.Libraries, Films).Enabled);
    EXPECT_TRUE(ItemWithHint(several.Libraries, Books).Enabled);
    const TCardSubmenuItem& books = ItemWithHint(several.Libraries, Books);
    EXPECT_EQ(books.Caption, QStringLiteral("Books"));
    EXPECT_EQ(books.Glyph, QString(QChar(0xE736)));
    EXPECT_FALSE(books.Checked);
    EXPECT_EQ(several.SelectedCountCaption, QStringLiteral("Selected count: 3"));
}

TEST_F(ContextMenuTest, GoToLibraryShowsOnlyOutsideTheEntrysOwnLibrary) {
    AddGroup(QStringLiteral("G"), QStringLiteral("Mixed"),
             {{Films, QStringLiteral("A")},
              {Books, QStringLiteral("C")},
              {QStringLiteral("NOLIB"), QStringLiteral("X")}});
    ShowLibrary(Films);
    // In a library view every card belongs to the shown library, so Go to library stays hidden. In
    // a group view it shows for cards from either library.
    EXPECT_FALSE(Refresh(CardOf(Films, QStringLiteral("A")), 1).GoToLibraryVisible);
    ShowGroup(QStringLiteral("G"));
    EXPECT_TRUE(Refresh(CardOf(Films, QStringLiteral("A")), 1).GoToLibraryVisible);
    EXPECT_TRUE(Refresh(CardOf(Books, QStringLiteral("C")), 1).GoToLibraryVisible);
    // A card whose library is gone still opens its menu; its own library is simply not listed.
    const TCardMenuState invalid = Refresh(CardOf(QStringLiteral("NOLIB"), QStringLiteral("X")), 1);
    EXPECT_TRUE(ItemWithHint(invalid.Libraries, Films).Enabled);
}

TEST_F(ContextMenuTest, LibrariesSubmenuSaysListEmptyWithoutLibraries) {
    AddGroup(QStringLiteral("G"), QStringLiteral("Orphans"), {{Films, QStringLiteral("A")}});
    // Emptying the map directly leaves the group's entries pointing at a library that no longer
    // exists.
    catalogue.Libraries().clear();
    ShowGroup(QStringLiteral("G"));
    // The placeholder item carries an empty Hint, so it cannot be mistaken for a library.
    const TCardMenuState state = Refresh(0, 1);
    ASSERT_EQ(state.Libraries.size(), 1u);
    EXPECT_EQ(state.Libraries[0].Caption, QStringLiteral("List empty"));
    EXPECT_FALSE(state.Libraries[0].Enabled);
    EXPECT_TRUE(state.Libraries[0].Hint.isEmpty());
}

// The fixed items the window builds once: the tagged items carry the refreshed parts.
TEST(ContextMenuItems, TaggedItemsAndDefaultsAreWhereTheWindowLooksForThem) {
    // Collects the caption and tag of each entry with a non-zero tag, in menu order.
    const auto tags = [](const std::vector<TCardMenuEntry>& menu) {
        std::vector<std::pair<QString, int>> tagged;
        for (const TCardMenuEntry& entry : menu)
            if (entry.Tag != 0)
                tagged.emplace_back(entry.Caption, entry.Tag);
        return tagged;
    };
    const auto& single = TContextMenuModel::SingleCardMenu();
    EXPECT_EQ(tags(single),
              (std::vector<std::pair<QString, int>>{{QStringLiteral("Part of groups..."), 1},
                                                    {QStringLiteral("Move to library"), 2},
                                                    {QStringLiteral("Go to library..."), 3}}));
    // The doubled ampersand is Qt's escape for a literal & in a menu caption. Index 9 is the web
    // submenu, with its three commands in a fixed order.
    ASSERT_EQ(single.size(), 12u);
    EXPECT_EQ(single.front().Caption, QStringLiteral("View && edit"));
    EXPECT_TRUE(single.front().Default);
    EXPECT_EQ(single.back().Command, TCardCommand::Delete);
    const TCardMenuEntry& web = single[9];
    ASSERT_EQ(web.Submenu.size(), 3u);
    EXPECT_EQ(web.Submenu[0].Command, TCardCommand::SearchOnline);
    EXPECT_EQ(web.Submenu[1].Command, TCardCommand::FindSubtitles);
    EXPECT_EQ(web.Submenu[2].Command, TCardCommand::FindTrailer);

    const auto& multi = TContextMenuModel::MultiCardMenu();
    // The multi-card menu ends with a disabled entry tagged 4.
    ASSERT_EQ(multi.size(), 6u);
    EXPECT_EQ(multi[3].Caption, QStringLiteral("Delete selected"));
    EXPECT_EQ(multi.back().Tag, 4);
    EXPECT_FALSE(multi.back().Enabled);
}

} // namespace
