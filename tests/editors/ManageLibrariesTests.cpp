/*
 * Drives the library manager form and TLibraryManager through creating, renaming, re-iconing,
 * editing media properties and deleting libraries. Each prompt, question or picker is answered by
 * an FXModalScript step queued before the click that opens it, one step per modal window in queue
 * order, so Pending() tells whether every expected window appeared. Results are checked on the
 * edited catalogue and again through Reloaded(), and ChangesMade() must stay false after a refused
 * name or a Cancel.
 */
#include "ManagerTestSupport.h"
#include "catalogue/ArchiveTestSupport.h"
#include "quillet/catalogue/GroupManager.h"
#include "quillet/editors/FormEditList.h"
#include "quillet/editors/FormManageLibraries.h"
#include "quillet/editors/FormPickIcon.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXLinearStringsList.h"
#include "uikit/FXValueLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillet;
using namespace quillet::test;

namespace {

// Adds a helper that clicks one control of the template the control list paints each row with.
class ManageLibrariesTest : public ManagerFixture {
protected:
    // The control's geometry is relative to the row template, so offsetting its centre by the
    // row's top-left gives where it is drawn in that row; for a row at (0, 80) and a control
    // centred at (30, 12) the click lands at (30, 92).
    static void ClickInRow(FXLinearControlList* list, int row, QWidget* control) {
        list->repaint(); // lays the template out for the rows
        const QPoint at = list->ItemDisplayRect(row).topLeft() + control->geometry().center();
        QTest::mouseMove(list, at);
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
    }
};

} // namespace

// An empty list shows [none]; up to three names are joined by newlines, and any beyond the third
// are replaced by one trailing more line.
TEST(LibraryManagerRules, PropertiesSummaryShowsThreeNamesAndMarksMore) {
    const QString more = QStringLiteral("... (more)");
    EXPECT_EQ(TLibraryManager::PropertiesSummary({}), QStringLiteral("[none]"));
    EXPECT_EQ(TLibraryManager::PropertiesSummary({"Studio"}), QStringLiteral("Studio"));
    EXPECT_EQ(TLibraryManager::PropertiesSummary({"Studio", "Director", "Length"}),
              QStringLiteral("Studio\nDirector\nLength"));
    EXPECT_EQ(TLibraryManager::PropertiesSummary({"Studio", "Director", "Length", "Seasons"}),
              QStringLiteral("Studio\nDirector\nLength\n") + more);
}

// New accepts the suggested name unchanged; the library must then be registered, listed, saved
// with the default icon and no properties, and own an empty media folder.
TEST_F(ManageLibrariesTest, NewLibraryGetsItsFileIconAndEmptyMediaFolder) {
    TFormManageLibraries manager(nullptr, catalogue);
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("Manage Libraries"));
    EXPECT_FALSE(manager.ChangesMade());

    FXModalScript script;
    TPromptSeen prompt;
    script.Then(AcceptAnswer(&prompt));
    manager.NewButton()->click();

    EXPECT_EQ(prompt.Value, QStringLiteral("New library"));
    ASSERT_EQ(catalogue.Libraries().size(), 1u);
    // The id is generated, so it is read from the only registered entry rather than known in
    // advance.
    const QString id = catalogue.Libraries().begin()->first;
    EXPECT_TRUE(manager.ChangesMade());
    EXPECT_EQ(manager.Rows(), QStringList{id});

    const std::unique_ptr<TCatalogue> reloaded = Reloaded();
    const TItemLibrary* library = reloaded->LibraryFind(id);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->Name(), QStringLiteral("New library"));
    EXPECT_EQ(library->Icon(), u'\uE8F1');
    EXPECT_TRUE(library->MediaProperties().isEmpty());
    EXPECT_TRUE(QFileInfo(MediaFolder(id)).isDir());
    EXPECT_TRUE(QDir(MediaFolder(id)).isEmpty());
}

TEST_F(ManageLibrariesTest, RowsShowNameDatesCountAndPropertiesInNameOrder) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Shows"));
    AddLibrary(QStringLiteral("L2"), QStringLiteral("Films"));
    catalogue.LibraryFind(QStringLiteral("L1"))
        ->SetMediaProperties({"Studio", "Director", "Length", "Seasons"});
    AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Lost"));
    AddMedia(QStringLiteral("L1"), QStringLiteral("M2"), QStringLiteral("Dark"));
    TFormManageLibraries manager(nullptr, catalogue);
    // Rows follow the names, not the order of adding: Films (L2) sorts before Shows (L1).
    EXPECT_EQ(manager.Rows(), (QStringList{"L2", "L1"}));
    ShowLaidOut(manager);
    // The template holds the values of the row painted last, the second one.
    manager.List()->repaint();
    EXPECT_EQ(manager.NameLabel()->text(), QStringLiteral("Shows"));
    EXPECT_EQ(manager.CountLabel()->text(), QStringLiteral("Media count: 2"));
    EXPECT_TRUE(manager.CreatedLabel()->text().startsWith(QStringLiteral("Created on: ")));
    // A heading line comes first, then the four properties cut to three plus the more marker, as
    // PropertiesSummary produces.
    EXPECT_EQ(manager.PropertiesLabel()->text(),
              QStringLiteral("Media properties:\nStudio\nDirector\nLength\n... (more)"));
}

TEST_F(ManageLibrariesTest, ClickingNameRenamesAndEmptyNamesAreRefused) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    TFormManageLibraries manager(nullptr, catalogue);
    ShowLaidOut(manager);
    FXModalScript script;
    TPromptSeen prompt;
    // One step is used per click: the first answers with empty text, which must be refused, the
    // second with the new name.
    script.Then(TypeAnswer(QString(), &prompt)).Then(TypeAnswer(QStringLiteral("Movies")));
    ClickInRow(manager.List(), 0, manager.NameLabel());
    EXPECT_EQ(prompt.Value, QStringLiteral("Films"));
    EXPECT_FALSE(manager.ChangesMade());
    EXPECT_EQ(catalogue.LibraryFind(QStringLiteral("L1"))->Name(), QStringLiteral("Films"));
    ClickInRow(manager.List(), 0, manager.NameLabel());
    EXPECT_TRUE(manager.ChangesMade());
    EXPECT_EQ(Reloaded()->LibraryFind(QStringLiteral("L1"))->Name(), QStringLiteral("Movies"));
}

// The picker offers one icon fewer than UserIcons holds and starts with nothing picked.
// Preselecting an offered icon picks it without enabling Done, while an unknown icon or zero
// clears the pick; the click on an item below is what enables Done.
TEST_F(ManageLibrariesTest, IconPickerPreselectsWithoutEnablingDone) {
    TFormPickIcon picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pick Icon"));
    EXPECT_EQ(picker.Icons().size(), UserIcons.size() - 1);
    EXPECT_EQ(picker.List()->ItemCount(), int(UserIcons.size()) - 1);
    EXPECT_EQ(picker.PickedIcon(), u'\0');

    picker.PreselectIcon(u'\uE8B2'); // Movie
    EXPECT_EQ(picker.PickedIcon(), u'\uE8B2');
    EXPECT_FALSE(picker.DoneButton()->isEnabled());
    // An icon that is not offered resets the pick to none instead of leaving the previous one.
    picker.PreselectIcon(u'\u1234'); // not offered
    EXPECT_EQ(picker.PickedIcon(), u'\0');
    picker.PreselectIcon(u'\0');
    EXPECT_EQ(picker.PickedIcon(), u'\0');

    ShowLaidOut(picker);
    FXLinearControlList* list = picker.List();
    list->repaint();
    // The clicked item's index is also its index in Icons(), so item 5 must yield Icons()[5].
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemDisplayRect(5).center());
    EXPECT_TRUE(picker.DoneButton()->isEnabled());
    EXPECT_EQ(picker.PickedIcon(), picker.Icons()[5].Icon);
}

// The first picker opening is cancelled and must leave the icon and ChangesMade() alone; the
// second picks item 0 and confirms, and item 0 is expected to hold UserIcons[1].Icon.
TEST_F(ManageLibrariesTest, ChangingTheIconKeepsItOnCancelAndStoresThePickedOne) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"), u'\uE8B2');
    TFormManageLibraries manager(nullptr, catalogue);
    ShowLaidOut(manager);

    FXModalScript script;
    // Both start opposite to what is expected, so the assertions below also prove the first step
    // ran.
    bool doneEnabledAtFirst = true;
    TUserIcon focusedAtFirst = 0;
    script
        .Then([&](FXCustomForm& w) {
            // A reference dynamic_cast throws std::bad_cast if some other window is shown, failing
            // the test.
            auto& picker = dynamic_cast<TFormPickIcon&>(w);
            doneEnabledAtFirst = picker.DoneButton()->isEnabled();
            focusedAtFirst = picker.PickedIcon();
            picker.CancelButton()->click();
        })
        .Then([&](FXCustomForm& w) {
            auto& picker = dynamic_cast<TFormPickIcon&>(w);
            FXLinearControlList* list = picker.List();
            list->repaint();
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier,
                              list->ItemDisplayRect(0).center());
            picker.DoneButton()->click();
        });
    ClickInRow(manager.List(), 0, manager.IconLabel());
    EXPECT_FALSE(doneEnabledAtFirst);
    EXPECT_EQ(focusedAtFirst, u'\uE8B2');
    EXPECT_EQ(catalogue.LibraryFind(QStringLiteral("L1"))->Icon(), u'\uE8B2');
    EXPECT_FALSE(manager.ChangesMade());

    ClickInRow(manager.List(), 0, manager.IconLabel());
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(Reloaded()->LibraryFind(QStringLiteral("L1"))->Icon(), UserIcons[1].Icon);
    EXPECT_TRUE(manager.ChangesMade());
}

// The first opening checks what the list editor is given and that deleting then cancelling changes
// nothing; the second adds two names, of which the built-in one is refused, and confirms.
TEST_F(ManageLibrariesTest, PropertyListIsEditedThroughTheListEditor) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    catalogue.LibraryFind(QStringLiteral("L1"))->SetMediaProperties({"Studio", "Director"});
    TFormManageLibraries manager(nullptr, catalogue);
    ShowLaidOut(manager);

    FXModalScript script;
    QStringList offered;
    script
        .Then([&](FXCustomForm& w) { // Cancel: nothing changes
            auto& editor = dynamic_cast<TFormEditList&>(w);
            offered = editor.Items();
            // The editor is set up to reject duplicates and the default media property names.
            EXPECT_TRUE(editor.UniqueValues());
            EXPECT_EQ(editor.ItemsDisallowed(), DefaultMediaProperties);
            editor.List()->SetItemSelected(0, true);
            editor.DeleteSelected();
            editor.CancelButton()->click();
        })
        .Then([&](FXCustomForm& w) {
            auto& editor = dynamic_cast<TFormEditList&>(w);
            // This script, set up inside the step, answers the windows opened while the editor is
            // itself modal: two prompts and the message refusing the first name.
            FXModalScript inner;
            inner.Then(TypeAnswer(QStringLiteral("Year")))
                .Then(PressFirst()) // refused: a built-in name
                .Then(TypeAnswer(QStringLiteral("Length")));
            // Three inner steps serve the two AddItem calls, the refusal message taking one of
            // them.
            editor.AddItem();
            editor.AddItem();
            editor.DoneButton()->click();
        });
    ClickInRow(manager.List(), 0, manager.PropertiesLabel());
    EXPECT_EQ(offered, (QStringList{"Studio", "Director"}));
    EXPECT_FALSE(manager.ChangesMade());
    EXPECT_EQ(catalogue.LibraryFind(QStringLiteral("L1"))->MediaProperties(),
              (QStringList{"Studio", "Director"}));

    ClickInRow(manager.List(), 0, manager.PropertiesLabel());
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(manager.ChangesMade());
    EXPECT_EQ(Reloaded()->LibraryFind(QStringLiteral("L1"))->MediaProperties(),
              (QStringList{"Studio", "Director", "Length"}));
}

// Answering No must keep everything; answering Yes must remove the library's record file and media
// folder, drop its cached covers and empty the view that showed it, while groups and the other
// library stay intact on disk.
TEST_F(ManageLibrariesTest, DeleteRemovesFileAndMediaFolderAndEmptiesTheShownView) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    AddLibrary(QStringLiteral("L2"), QStringLiteral("Shows"));
    AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Dune"), 2021, true);
    AddMedia(QStringLiteral("L2"), QStringLiteral("M2"), QStringLiteral("Lost"));
    AddGroup(QStringLiteral("G1"), QStringLiteral("Mixed"),
             {{QStringLiteral("L1"), QStringLiteral("M1")},
              {QStringLiteral("L2"), QStringLiteral("M2")}});
    ShowLibrary(QStringLiteral("L1"));
    // A cover of M1 is cached first, so the cache count reaching zero shows that deleting purged
    // it.
    ASSERT_FALSE(catalogue.CacheMediaCoverGet(QStringLiteral("M1"), QStringLiteral("L1")).isNull());
    TFormManageLibraries manager(nullptr, catalogue, &view);
    ShowLaidOut(manager);

    FXModalScript script;
    script.Then(Press(QStringLiteral("No"))).Then(Press(QStringLiteral("Yes")));
    ClickInRow(manager.List(), 0, manager.RowDeleteButton()); // Films, answered No
    EXPECT_TRUE(QFile::exists(catalogue.LibrariesFolder() + QStringLiteral("L1.json")));
    EXPECT_EQ(view.ItemCount(), 1);
    // Still row 0 and still Films, since No kept it; this time the script answers Yes.
    ClickInRow(manager.List(), 0, manager.RowDeleteButton());

    EXPECT_TRUE(manager.ChangesMade());
    EXPECT_EQ(manager.Rows(), QStringList{"L2"});
    EXPECT_EQ(catalogue.LibraryFind(QStringLiteral("L1")), nullptr);
    EXPECT_FALSE(QFile::exists(catalogue.LibrariesFolder() + QStringLiteral("L1.json")));
    EXPECT_FALSE(QFileInfo::exists(MediaFolder(QStringLiteral("L1"))));
    EXPECT_TRUE(QFileInfo(MediaFolder(QStringLiteral("L2"))).isDir());
    EXPECT_EQ(catalogue.MediaCoversCache().Count(), 0);
    // The view that showed it is rebuilt at once and shows nothing.
    EXPECT_EQ(view.ItemCount(), 0);
    // Groups keep their references; the other library's entry is untouched.
    const std::unique_ptr<TCatalogue> reloaded = Reloaded();
    // The group still counts two entries, one of them in the deleted library.
    EXPECT_EQ(reloaded->GroupFind(QStringLiteral("G1"))->MediaCount(), 2);
    EXPECT_NE(reloaded->MediaFind(QStringLiteral("L2"), QStringLiteral("M2")), nullptr);
}

TEST_F(ManageLibrariesTest, DeletingALibraryRebuildsAGroupViewThatShowedItsEntries) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Dune"));
    AddGroup(QStringLiteral("G1"), QStringLiteral("Mixed"),
             {{QStringLiteral("L1"), QStringLiteral("M1")}});
    ShowGroup(QStringLiteral("G1"));
    ASSERT_NE(view.VisibleItem(0).Media, nullptr);
    TLibraryManager libraries(catalogue, &view);
    ASSERT_TRUE(libraries.Delete(QStringLiteral("L1")));
    // The card stays, as an invalid card, but no longer points at the freed entry.
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.VisibleItem(0).Media, nullptr);
}

// A record that cannot be written is never registered, so the managers and the sidebar never
// show a library or group that the next start would not find.
TEST_F(ManageLibrariesTest, RecordsThatCannotBeWrittenAreNotRegistered) {
    // Each record folder is replaced by a plain file at its path, chopped(1) dropping the trailing
    // separator, so writing any record there fails.
    for (const QString& folder : {catalogue.LibrariesFolder(), catalogue.RelatedGroupsFolder()}) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        WriteTestFile(folder.chopped(1), "a file where the folder belongs");
    }
    TLibraryManager libraries(catalogue);
    TGroupManager groups(catalogue);
    EXPECT_ANY_THROW(libraries.Create(QStringLiteral("Films")));
    EXPECT_ANY_THROW(groups.Create(QStringLiteral("Watch later")));
    // A failed Create leaves nothing registered.
    EXPECT_TRUE(catalogue.Libraries().empty());
    EXPECT_TRUE(catalogue.RelatedGroups().empty());
}
