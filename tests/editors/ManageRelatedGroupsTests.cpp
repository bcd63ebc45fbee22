/*
 * Drives the related-groups manager form through creating, renaming, deleting and opening groups,
 * with every prompt, question and closing answered by an FXModalScript step queued beforehand.
 * Checks compare the registered groups, the .json files in the groups folder and a reloaded
 * catalogue, so a change counts only if all three agree. Names that are empty, blank or cancelled,
 * and questions answered No, are expected to leave ChangesMade() false.
 */
#include "ManagerTestSupport.h"
#include "quillet/editors/FormManageRelatedGroups.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXValueLabel.h"

#include <QDir>
#include <QFile>

using namespace quillet;
using namespace quillet::test;

namespace {

class ManageGroupsTest : public ManagerFixture {
protected:
    // Clicks a control of the row's template where it lies in that row.
    static void ClickInRow(FXLinearControlList* list, int row, QWidget* control,
                           bool doubleClick = false) {
        list->repaint(); // lays the template out for the rows
        const QRect rect = list->ItemDisplayRect(row);
        // The control's geometry is relative to the row template, so adding the row's top-left
        // gives its position in that row.
        const QPoint at = rect.topLeft() + control->geometry().center();
        QTest::mouseMove(list, at);
        // A double click's first press selects the row.
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
        if (doubleClick)
            QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Lists the names of group record files on disk, so tests can match them against the
    // registered groups.
    QStringList GroupFiles() const {
        return QDir(catalogue.RelatedGroupsFolder()).entryList({QStringLiteral("*.json")});
    }
};

} // namespace

// New takes the suggested name, registers the group and writes it to a file named after its id at
// once, without waiting for Done.
TEST_F(ManageGroupsTest, NewGroupWithTheSuggestedNameIsSavedAtOnce) {
    TFormManageRelatedGroups manager(nullptr, catalogue);
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("Manage Related Groups"));
    EXPECT_FALSE(manager.ChangesMade());
    EXPECT_EQ(manager.List()->ItemCount(), 0);

    FXModalScript script;
    TPromptSeen prompt;
    script.Then(AcceptAnswer(&prompt));
    manager.NewButton()->click();

    EXPECT_EQ(prompt.Value, QStringLiteral("New group"));
    ASSERT_EQ(catalogue.RelatedGroups().size(), 1u);
    const auto& [id, group] = *catalogue.RelatedGroups().begin();
    EXPECT_EQ(group->Name(), QStringLiteral("New group"));
    EXPECT_EQ(group->MediaCount(), 0);
    EXPECT_EQ(GroupFiles(), QStringList{id + QStringLiteral(".json")});
    EXPECT_EQ(Reloaded()->GroupFind(id)->Name(), QStringLiteral("New group"));
    EXPECT_TRUE(manager.ChangesMade());
    EXPECT_EQ(manager.List()->ItemCount(), 1);

    // The row shows the name and the media count.
    ShowLaidOut(manager);
    manager.List()->repaint();
    EXPECT_EQ(manager.NameLabel()->text(), QStringLiteral("New group"));
    EXPECT_EQ(manager.CountLabel()->text(), QStringLiteral("Media count: 0"));
}

// Three New clicks and two renames are answered with empty text, spaces only, or by closing the
// prompt; none may add a group, a file or a new name.
TEST_F(ManageGroupsTest, EmptyOrCancelledNamesChangeNothing) {
    AddGroup(QStringLiteral("G1"), QStringLiteral("Watch later"), {});
    TFormManageRelatedGroups manager(nullptr, catalogue);
    // Focusing row 0 gives RenameGroup a target without showing the window.
    manager.List()->SetItemIndex(0);
    FXModalScript script;
    script.Then(TypeAnswer(QString()))
        .Then(TypeAnswer(QStringLiteral("   ")))
        .Then([](FXCustomForm& w) { w.close(); })
        .Then(TypeAnswer(QString()))
        .Then([](FXCustomForm& w) { w.close(); });
    manager.NewButton()->click();
    manager.NewButton()->click();
    manager.NewButton()->click();
    manager.RenameGroup();
    manager.RenameGroup();
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(catalogue.RelatedGroups().size(), 1u);
    EXPECT_EQ(GroupFiles().size(), 1);
    EXPECT_EQ(Reloaded()->GroupFind(QStringLiteral("G1"))->Name(), QStringLiteral("Watch later"));
    EXPECT_FALSE(manager.ChangesMade());
}

TEST_F(ManageGroupsTest, ClickingANameRenamesThatGroup) {
    AddGroup(QStringLiteral("G1"), QStringLiteral("Alpha"), {});
    AddGroup(QStringLiteral("G2"), QStringLiteral("Beta"), {});
    TFormManageRelatedGroups manager(nullptr, catalogue);
    ShowLaidOut(manager);
    ASSERT_EQ(manager.Rows(), (QStringList{"G1", "G2"}));

    FXModalScript script;
    TPromptSeen prompt;
    script.Then(TypeAnswer(QStringLiteral("Zeta"), &prompt));
    // Row 1 is Beta, because Rows() lists G1 then G2.
    ClickInRow(manager.List(), 1, manager.NameLabel());

    // Exactly one prompt opens, and it starts from the clicked group's name.
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(prompt.Value, QStringLiteral("Beta"));
    EXPECT_EQ(Reloaded()->GroupFind(QStringLiteral("G2"))->Name(), QStringLiteral("Zeta"));
    EXPECT_EQ(catalogue.GroupFind(QStringLiteral("G1"))->Name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(manager.ChangesMade());
}

TEST_F(ManageGroupsTest, DeleteRemovesOnlyTheGroupFileAfterYes) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Dune"));
    AddGroup(QStringLiteral("G1"), QStringLiteral("Sci-fi"),
             {{QStringLiteral("L1"), QStringLiteral("M1")}});
    TFormManageRelatedGroups manager(nullptr, catalogue);
    ShowLaidOut(manager);

    // Nothing focused: nothing is asked.
    FXModalScript none;
    // The script has no steps; Shown() still counts windows, so zero proves no question was asked.
    manager.DeleteGroup();
    EXPECT_EQ(none.Shown(), 0);

    FXModalScript script;
    script.Then(Press(QStringLiteral("No"))).Then(Press(QStringLiteral("Yes")));
    ClickInRow(manager.List(), 0, manager.RowDeleteButton());
    EXPECT_EQ(catalogue.RelatedGroups().size(), 1u);
    EXPECT_FALSE(manager.ChangesMade());
    // Yes this time: the group, its file and its row must go, and ChangesMade() turns true.
    ClickInRow(manager.List(), 0, manager.RowDeleteButton());

    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(catalogue.RelatedGroups().empty());
    EXPECT_TRUE(GroupFiles().isEmpty());
    EXPECT_EQ(manager.List()->ItemCount(), 0);
    EXPECT_TRUE(manager.ChangesMade());
    // The entry stays in its library, on disk too.
    EXPECT_NE(Reloaded()->MediaFind(QStringLiteral("L1"), QStringLiteral("M1")), nullptr);
}

// The manager gets the main view, so deleting the group it shows must clear it and stop it
// displaying.
TEST_F(ManageGroupsTest, DeletingTheShownGroupEmptiesTheView) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    AddMedia(QStringLiteral("L1"), QStringLiteral("M1"), QStringLiteral("Dune"));
    AddGroup(QStringLiteral("G1"), QStringLiteral("Sci-fi"),
             {{QStringLiteral("L1"), QStringLiteral("M1")}});
    ShowGroup(QStringLiteral("G1"));
    ASSERT_EQ(view.ItemCount(), 1);
    TFormManageRelatedGroups manager(nullptr, catalogue, &view);
    manager.List()->SetItemIndex(0);
    FXModalScript script;
    script.Then(Press(QStringLiteral("Yes")));
    manager.DeleteGroup();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_FALSE(view.IsDisplaying());
}

// Both the row's open button and a double click on the row end ShowModal with mrOk and report the
// opened group's id without counting as a change; Done ends it with no id.
TEST_F(ManageGroupsTest, OpeningAGroupClosesWithItsId) {
    AddGroup(QStringLiteral("G1"), QStringLiteral("Alpha"), {});
    AddGroup(QStringLiteral("G2"), QStringLiteral("Beta"), {});
    for (bool doubleClick : {false, true}) {
        TFormManageRelatedGroups manager(nullptr, catalogue);
        FXModalScript script;
        // The click is made from inside the step, so it lands while the manager is modal and its
        // closing returns from ShowModal.
        script.Then([&](FXCustomForm&) {
            if (doubleClick)
                ClickInRow(manager.List(), 1, manager.CountLabel(), true);
            else
                ClickInRow(manager.List(), 1, manager.RowOpenButton());
        });
        EXPECT_EQ(manager.ShowModal(), mrOk) << doubleClick;
        EXPECT_EQ(manager.OpenedGroupUUID(), QStringLiteral("G2")) << doubleClick;
        EXPECT_FALSE(manager.ChangesMade());
    }
    // Done closes without a group.
    TFormManageRelatedGroups manager(nullptr, catalogue);
    FXModalScript script;
    script.Then(Press(QStringLiteral("Done")));
    EXPECT_EQ(manager.ShowModal(), mrOk);
    EXPECT_TRUE(manager.OpenedGroupUUID().isEmpty());
}
