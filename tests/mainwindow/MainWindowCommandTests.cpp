/*
 * Exercises the main window's card commands on a small catalogue the fixture writes to disk:
 * clone, move, delete, group toggling, the one-card and several-cards menus, online search, adding
 * entries and opening the editor by double-click. Each test opens the window, picks a view by
 * clicking a library or displaying a group, and selects cards. Any question or editor the command
 * raises is answered by an FXModalScript, which must be created before the command runs. Results
 * are checked on the window and on the files, and group contents are read back from disk rather
 * than taken from the window's catalogue.
 */
#include "MainWindowTestSupport.h"
#include "common/Paths.h"
#include "quillet/editors/FormMediaEdit.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXPopupMenu.h"

#include <QDir>
#include <QFile>

namespace quillet::test {
namespace {

class CommandTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddLibrary("L1", "Movies");
        AddLibrary("L2", "Books");
        AddMedia("L1", "M1", "Dune", 2021, true);
        AddMedia("L1", "M2", "Heat", 1995);
        AddMedia("L1", "M3", "Alien", 0);
        AddMedia("L2", "B1", "Emma", 1815);
        AddGroup("G1", "Watch list", {{"L1", "M1"}, {"L2", "B1"}});
        AddGroup("G2", "Classics", {{"L1", "M1"}, {"L1", "M3"}});
    }

    // The group as it is on disk now.
    std::vector<QString> GroupOnDisk(const QString& id) const {
        // A fresh TItemRelationGroup is built from the group's .json file and loaded, so the
        // result shows what the commands wrote. Each entry is returned as "library:media", in file
        // order.
        TItemRelationGroup group(catalogue.RelatedGroupsFolder() + id + ".json");
        group.Load();
        std::vector<QString> refs;
        for (int i = 0; i < group.MediaCount(); ++i) {
            QString library, media;
            group.MediaGet(i, library, media);
            refs.push_back(library + ":" + media);
        }
        return refs;
    }

    QStringList ActionCaptions(QMenu* menu) const {
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << action->text();
        return captions;
    }
};

// Cloning M1 adds a fourth card in the same library.
TEST_F(CommandTest, CloneCopiesIntoTheSameLibraryAndBothGroups) {
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M1"});
    form->CloneFocused();

    EXPECT_EQ(form->Cards()->ItemCount(), 4);
    QString copyId;
    // The copy is found by its name because its id is newly made; only the id's length, 36, is
    // checked.
    for (const auto& [id, media] : form->Catalogue().LibraryFind("L1")->Media())
        if (media->Name() == "Dune (Copy)")
            copyId = id;
    ASSERT_FALSE(copyId.isEmpty());
    EXPECT_EQ(copyId.size(), 36);
    const QString folder = MediaFolder("L1");
    EXPECT_TRUE(QFile::exists(folder + copyId + ".json"));
    EXPECT_TRUE(QFile::exists(folder + copyId + ".jpeg"));
    // M1 belongs to G1 and G2, so the copy must appear in both group files.
    for (const QString group : {"G1", "G2"}) {
        const auto refs = GroupOnDisk(group);
        EXPECT_NE(std::find(refs.begin(), refs.end(), "L1:" + copyId), refs.end())
            << group.toStdString();
    }
}

// G3 mixes two Movies entries with B1, which already lives in Books, so the move must handle a
// card that is already in the target library.
TEST_F(CommandTest, MoveThreeCardsOfWhichOneIsAlreadyThere) {
    OpenWindow();
    form->DisplayItems("G1", TDisplayListType::RelatedList, false);
    AddGroup("G3", "Mixed", {{"L1", "M2"}, {"L1", "M3"}, {"L2", "B1"}});
    // G3 is written after the window opened, so the catalogue is reloaded before G3 can be
    // displayed.
    form->Catalogue().Load();
    form->DisplayItems("G3", TDisplayListType::RelatedList, false);
    SelectCards({"M2", "M3", "B1"});

    FXModalScript script;
    script.Then(Answer(true));
    form->MoveSelected("L2");
    // One confirmation covers all three cards.
    EXPECT_EQ(script.Shown(), 1);

    const TItemLibrary* books = form->Catalogue().LibraryFind("L2");
    // Books goes from 1 to 3 and not 4: B1 is not copied onto itself. Movies keeps only M1.
    EXPECT_EQ(books->Media().size(), 3u);
    EXPECT_EQ(form->Catalogue().LibraryFind("L1")->Media().size(), 1u);
    EXPECT_FALSE(QFile::exists(MediaFolder("L1") + "M2.json"));
    EXPECT_FALSE(QFile::exists(MediaFolder("L1") + "M3.json"));
    // The group follows the moved entries: still three cards, all in Books now.
    const auto refs = GroupOnDisk("G3");
    ASSERT_EQ(refs.size(), 3u);
    for (const QString& ref : refs)
        EXPECT_TRUE(ref.startsWith("L2:")) << ref.toStdString();
    // The view is refreshed, and no card has become "<invalid>", so the group references point at
    // the moved entries.
    EXPECT_EQ(form->Cards()->ItemCount(), 3);
    EXPECT_EQ(CardNames().size(), 3);
    EXPECT_FALSE(CardNames().contains("<invalid>"));
}

// Answering no leaves all three Movies entries in place and both cards still selected.
TEST_F(CommandTest, MoveAnsweredNoChangesNothingAndKeepsTheSelection) {
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M1", "M2"});
    FXModalScript script;
    script.Then(Answer(false));
    form->MoveSelected("L2");
    EXPECT_EQ(form->Catalogue().LibraryFind("L1")->Media().size(), 3u);
    EXPECT_EQ(form->Cards()->SelectedItemCount(), 2);
}

// Deleting from a group view deletes the entry itself, not just its membership. Its .json and
// .jpeg files go, and it leaves every group: G1 as well as the G2 being shown.
TEST_F(CommandTest, DeleteFromAGroupViewRemovesFilesAndReferences) {
    OpenWindow();
    form->DisplayItems("G2", TDisplayListType::RelatedList, false);
    ASSERT_EQ(form->Cards()->ItemCount(), 2);
    SelectCards({"M1"});

    FXModalScript script;
    script.Then(Answer(true));
    QTest::keyClick(form->Cards(), Qt::Key_Delete);
    EXPECT_EQ(script.Shown(), 1);

    EXPECT_EQ(CardNames(), QStringList{"Alien"});
    EXPECT_FALSE(QFile::exists(MediaFolder("L1") + "M1.json"));
    EXPECT_FALSE(QFile::exists(MediaFolder("L1") + "M1.jpeg"));
    EXPECT_EQ(GroupOnDisk("G1"), std::vector<QString>{"L2:B1"});
    EXPECT_EQ(GroupOnDisk("G2"), std::vector<QString>{"L1:M3"});
}

// Whether the selection joins or leaves a group follows the focused card alone, shown by the check
// mark on the group's menu item.
TEST_F(CommandTest, ToggleGroupFollowsTheFocusedCard) {
    OpenWindow();
    ClickLibrary("L1");
    // Focused card in G2: all selected leave it, even those not in it.
    SelectCards({"M1", "M2"});
    // The flag selects the several-cards menu. MenuAction and the submenus take the same flag to
    // pick between the two menus.
    ASSERT_TRUE(form->RefreshCardMenu(true));
    QAction* classics = nullptr;
    for (QAction* action : form->GroupsSubmenu(true)->actions())
        if (action->text() == "Classics")
            classics = action;
    ASSERT_TRUE(classics);
    // M1 is focused and in G2, so "Classics" is checked. Triggering it removes M1 and M2, which
    // was never a member, leaving only M3.
    EXPECT_TRUE(classics->isChecked());
    classics->trigger();
    EXPECT_EQ(GroupOnDisk("G2"), std::vector<QString>{"L1:M3"});

    // Focused card not in G1: all selected join, once each.
    SelectCards({"M2", "M1"});
    // G1 held M1 and B1. M2 joins and M1 is not added twice, so there are three references.
    form->ToggleGroupMembership("G1", false);
    const auto refs = GroupOnDisk("G1");
    EXPECT_EQ(refs.size(), 3u);
    EXPECT_EQ(std::count(refs.begin(), refs.end(), "L1:M1"), 1);
    EXPECT_EQ(std::count(refs.begin(), refs.end(), "L1:M2"), 1);
}

// In a library view "Go to library..." is hidden. Both group items are checked because M1 is in
// both groups. The library items are enabled for every library except the card's own, and each
// item's data holds the library id. "ViewEdit" is the menu's default action.
TEST_F(CommandTest, SingleCardMenuState) {
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M1"});
    ASSERT_TRUE(form->RefreshCardMenu(false));
    EXPECT_FALSE(form->MenuAction(false, TCardCommand::GoToLibrary)->isVisible());
    QStringList groups = ActionCaptions(form->GroupsSubmenu(false));
    groups.sort();
    EXPECT_EQ(groups, (QStringList{"Classics", "Watch list"}));
    for (QAction* action : form->GroupsSubmenu(false)->actions())
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    for (QAction* action : form->LibrariesSubmenu(false)->actions())
        EXPECT_EQ(action->isEnabled(), action->data().toString() != "L1")
            << action->text().toStdString();
    EXPECT_EQ(form->SingleCardMenu()->defaultAction(),
              form->MenuAction(false, TCardCommand::ViewEdit));

    // In a group view "Go to library..." shows and leads to the card's library.
    form->DisplayItems("G1", TDisplayListType::RelatedList, false);
    // B1 lives in L2, so following "Go to library..." switches the display to the list of L2.
    SelectCards({"B1"});
    ASSERT_TRUE(form->RefreshCardMenu(false));
    EXPECT_TRUE(form->MenuAction(false, TCardCommand::GoToLibrary)->isVisible());
    form->MenuAction(false, TCardCommand::GoToLibrary)->trigger();
    EXPECT_EQ(form->Display().DisplayType(), TDisplayListType::LibraryList);
    EXPECT_EQ(form->Display().DisplayUUID(), "L2");

    // No card focused: nothing to refresh.
    form->Cards()->ClearSelection();
    // With no selection and the item index at -1 no card is focused, and RefreshCardMenu reports
    // false.
    form->Cards()->SetItemIndex(-1);
    EXPECT_FALSE(form->RefreshCardMenu(false));
}

TEST_F(CommandTest, SeveralCardsMenuCountsAndEnablesEveryLibrary) {
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M1", "M2", "M3"});
    ASSERT_TRUE(form->RefreshCardMenu(true));
    // The count caption is disabled, so it only shows the number.
    EXPECT_EQ(form->MenuAction(true, TCardCommand::SelectedCount)->text(), "Selected count: 3");
    EXPECT_FALSE(form->MenuAction(true, TCardCommand::SelectedCount)->isEnabled());
    // With several cards every library is enabled, including L1, which holds all three.
    for (QAction* action : form->LibrariesSubmenu(true)->actions())
        EXPECT_TRUE(action->isEnabled());

    // The right button opens the several-cards menu, even over empty space.
    form->CardMouseUp(Qt::RightButton, form->Cards()->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(form->MultiCardMenu()->isVisible());
    form->MultiCardMenu()->close();
    form->Cards()->ClearSelection();
    form->CardMouseUp(Qt::RightButton, form->Cards()->mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(form->MultiCardMenu()->isVisible());
    EXPECT_FALSE(form->SingleCardMenu()->isVisible());
}

TEST_F(CommandTest, EmptyGroupListShowsADisabledListEmptyItem) {
    // The groups are cleared in memory and their files removed before the window opens, so it
    // starts with no groups at all.
    catalogue.RelatedGroups().clear();
    QFile::remove(catalogue.RelatedGroupsFolder() + "G1.json");
    QFile::remove(catalogue.RelatedGroupsFolder() + "G2.json");
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M2"});
    ASSERT_TRUE(form->RefreshCardMenu(false));
    const QList<QAction*> items = form->GroupsSubmenu(false)->actions();
    ASSERT_EQ(items.size(), 1);
    // The submenu then holds one disabled "List empty" item instead of being empty.
    EXPECT_EQ(items[0]->text(), "List empty");
    EXPECT_FALSE(items[0]->isEnabled());
}

// The search address comes from the QUILLET_SEARCH_URL variable, and the static UrlOpener hook is
// replaced so that nothing is really opened. Both are restored before the assertions so that a
// failure cannot leak them into later tests.
TEST_F(CommandTest, SearchOnlineOpensTheEnginesQueryAddress) {
    qputenv("QUILLET_SEARCH_URL", "https://search.example/");
    std::vector<QUrl> opened;
    const auto previous = TFormMain::UrlOpener();
    TFormMain::UrlOpener() = [&](const QUrl& url) { opened.push_back(url); };
    OpenWindow();
    ClickLibrary("L1");
    for (const QString id : {"M2", "M3"}) {
        SelectCards({id});
        form->SearchOnline();
    }
    TFormMain::UrlOpener() = previous;
    qunsetenv("QUILLET_SEARCH_URL");
    ASSERT_EQ(opened.size(), 2u);
    // The query is the name followed by " - year" ("Heat - 1995"). Alien has year 0, so only its
    // name is sent. Spaces are encoded as %20.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), "https://search.example/?q=Heat%20-%201995");
    EXPECT_EQ(opened[1].toString(QUrl::FullyEncoded), "https://search.example/?q=Alien");
}

TEST_F(CommandTest, AddNewMediaSavesOnlyWhenTheEditorSaysOk) {
    OpenWindow();
    ClickLibrary("L1");
    {
        FXModalScript script;
        // Closing the editor without a result must save nothing: still three entries and three
        // .json files.
        script.Then([](FXCustomForm& editor) { editor.close(); });
        form->AddMediaButton()->click();
        EXPECT_EQ(script.Shown(), 1);
    }
    EXPECT_EQ(form->Catalogue().LibraryFind("L1")->Media().size(), 3u);
    EXPECT_EQ(QDir(MediaFolder("L1")).entryList({"*.json"}, QDir::Files).size(), 3);

    {
        FXModalScript script;
        // With mrOk the new entry is saved as a fourth .json file and shown as a "New Media" card.
        script.Then([](FXCustomForm& editor) { editor.SetModalResult(mrOk); });
        form->AddMediaButton()->click();
        EXPECT_EQ(script.Shown(), 1);
    }
    EXPECT_EQ(form->Cards()->ItemCount(), 4);
    EXPECT_TRUE(CardNames().contains("New Media"));
    EXPECT_EQ(QDir(MediaFolder("L1")).entryList({"*.json"}, QDir::Files).size(), 4);
}

TEST_F(CommandTest, DoubleClickOpensTheEditorUnlessCtrlOrShiftIsHeld) {
    OpenWindow();
    ClickLibrary("L1");
    SelectCards({"M2"});
    FXModalScript script;
    // Neither modified double-click shows a modal, so no handler is queued yet.
    form->CardDoubleClick(Qt::ControlModifier);
    form->CardDoubleClick(Qt::ShiftModifier);
    EXPECT_EQ(script.Shown(), 0);
    TItemMedia* shown = nullptr;
    script.Then([&shown](FXCustomForm& editor) {
        // The editor's Media must be the catalogue's own M2 object.
        shown = static_cast<TFormMediaEdit&>(editor).Media;
        editor.close();
    });
    form->CardDoubleClick(Qt::NoModifier);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(shown, form->Catalogue().MediaFind("L1", "M2"));

    // A card without an entry opens nothing.
    form->DisplayItems("G1", TDisplayListType::RelatedList, false);
    // G9 refers to an entry that does not exist; its only card is focused and double-clicked. The
    // queued handler is still waiting, so Shown staying at 1 proves no editor opened.
    AddGroup("G9", "Broken", {{"L1", "NOPE"}});
    form->Catalogue().LoadRelatedGroups();
    form->DisplayItems("G9", TDisplayListType::RelatedList, false);
    form->Cards()->SetItemIndex(0);
    form->CardDoubleClick(Qt::NoModifier);
    EXPECT_EQ(script.Shown(), 1);
}

} // namespace
} // namespace quillet::test
