/*
 * Tests the edit-list rules and the window built on them. TEditListItems rejects empty values and
 * built-in property names, and when unique values are on it also rejects duplicates that differ
 * only in case. It also drops disallowed names on SetItems and deletes by a set of positions.
 * TFormEditList applies the same rules through a prompt that FXModalScript answers, ties its
 * Delete button to the list selection, and closes with Cancel or Done results.
 */
#include "ManagerTestSupport.h"
#include "quillet/catalogue/EditListItems.h"
#include "quillet/editors/FormEditList.h"
#include "uikit/FXLinearStringsList.h"

using namespace quillet;
using namespace quillet::test;

namespace {

using EditListTest = ManagerFixture;

// The default media property names form the disallowed set; the cases below show that "Rating",
// "Name" and "Year" are among them.
const QStringList Builtins = DefaultMediaProperties;

} // namespace

TEST(EditListRules, AddFollowsUniquenessAndDisallowedValues) {
    using R = TEditListItems::TAddResult;
    // Each case starts from Studio and Director. Only an Added result grows the list to three,
    // with the new value placed last.
    struct Case {
        bool unique;
        QString value;
        R result;
    };
    const Case cases[] = {
        {true, QStringLiteral("studio"), R::Duplicate}, // case-blind duplicate
        {true, QStringLiteral("STUDIO"), R::Duplicate},
        {false, QStringLiteral("studio"), R::Added},     // duplicates allowed when not unique
        {true, QStringLiteral("Rating"), R::Disallowed}, // built-in name
        {true, QStringLiteral("rating"), R::Added},      // disallowed values compare exactly
        {true, QString(), R::Empty},
        {true, QStringLiteral("Length"), R::Added},
    };
    for (const Case& c : cases) {
        TEditListItems items;
        items.SetItemsDisallowed(Builtins);
        items.SetUniqueValues(c.unique);
        items.SetItems({QStringLiteral("Studio"), QStringLiteral("Director")});
        EXPECT_EQ(items.Add(c.value), c.result) << c.value.toStdString();
        // A refused value of any kind leaves the list exactly as it was.
        const int expected = c.result == R::Added ? 3 : 2;
        EXPECT_EQ(items.Items().size(), expected) << c.value.toStdString();
        if (c.result == R::Added) {
            EXPECT_EQ(items.Items().last(), c.value);
        }
    }
}

TEST(EditListRules, WritingItemsDropsDisallowedAndDeleteKeepsOrder) {
    TEditListItems items;
    items.SetItemsDisallowed(Builtins);
    items.SetItems({QStringLiteral("A"), QStringLiteral("Name"), QStringLiteral("B"),
                    QStringLiteral("C"), QStringLiteral("Year"), QStringLiteral("D"),
                    QStringLiteral("E")});
    // SetItems silently drops Name and Year because they are disallowed, keeping the others in
    // their order.
    EXPECT_EQ(items.Items(), (QStringList{"A", "B", "C", "D", "E"}));
    // Unordered, repeated and out-of-range positions.
    items.Delete({3, 0, 3, 9, -1});
    // Only A (position 0) and D (position 3) are removed. The second 3, the 9 and the -1 cause no
    // extra removal and no error.
    EXPECT_EQ(items.Items(), (QStringList{"B", "C", "E"}));
}

TEST_F(EditListTest, AddingThroughTheWindowAsksAndShowsTheMessageForDisallowedValues) {
    TFormEditList editor;
    editor.SetItemsDisallowed(Builtins);
    editor.SetItems({QStringLiteral("Studio")});
    editor.SetUniqueValues(true);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit List"));

    // The script answers modal windows in the order they open. "studio" is a silent duplicate,
    // "Rating" brings a prompt and then a message, "Length" is added, and empty text adds nothing.
    FXModalScript script;
    TPromptSeen prompt;
    script
        .Then(TypeAnswer(QStringLiteral("studio"), &prompt)) // ignored without a message
        .Then(TypeAnswer(QStringLiteral("Rating")))
        .Then(PressFirst()) // the message
        .Then(TypeAnswer(QStringLiteral("Length")))
        .Then(TypeAnswer(QString())); // empty: nothing
    // Four clicks use five script steps, because the Rating click opens both its prompt and the
    // refusal message.
    for (int i = 0; i < 4; ++i)
        editor.AddButton()->click();
    // A cancelled prompt adds nothing either.
    FXModalScript cancel;
    // The cancel script handles the fifth click's prompt by closing it. This is why the first
    // script counts only five shown windows.
    cancel.Then([](FXCustomForm& w) { w.close(); });
    editor.AddButton()->click();

    // Zero pending and zero unanswered mean every step was used and every window was answered.
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(script.Unanswered(), 0);
    EXPECT_EQ(prompt.Value, QString());
    EXPECT_EQ(script.Shown(), 5) << "four prompts and one message";
    EXPECT_EQ(editor.Items(), (QStringList{"Studio", "Length"}));
    // The visible list must mirror the stored items after every add.
    EXPECT_EQ(editor.List()->Items(), editor.Items());
}

TEST_F(EditListTest, DeleteButtonFollowsTheSelectionAndRemovesEverySelectedItem) {
    TFormEditList editor;
    editor.SetItems(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    ShowLaidOut(editor);
    // With no row selected, the Delete button starts disabled.
    EXPECT_FALSE(editor.DeleteButton()->isEnabled());

    // Click the second row, Ctrl+click the fourth.
    FXLinearStringsList* list = editor.List();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemDisplayRect(1).center());
    EXPECT_TRUE(editor.DeleteButton()->isEnabled());
    // Ctrl adds the fourth row to the selection instead of replacing the selection, giving two
    // selected rows.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, list->ItemDisplayRect(3).center());
    EXPECT_EQ(list->SelectedItemCount(), 2);

    // The Delete key removes both selected rows, B and D. With no selection left, the button is
    // disabled again.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(editor.Items(), (QStringList{"A", "C"}));
    EXPECT_FALSE(editor.DeleteButton()->isEnabled());

    // Moved first, so the press is not taken for the second half of a double click.
    QTest::mouseMove(list, list->ItemDisplayRect(0).center());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemDisplayRect(0).center());
    // The Delete button does the same work as the key, here removing the single selected row, A.
    editor.DeleteButton()->click();
    EXPECT_EQ(editor.Items(), (QStringList{"C"}));
}

TEST_F(EditListTest, CancelAndDoneCloseWithTheirAnswers) {
    // Each caption must close the modal window with its own result: Cancel gives mrCancel and Done
    // gives mrOk.
    for (const auto& [caption, answer] : {std::pair{QStringLiteral("Cancel"), int(mrCancel)},
                                          std::pair{QStringLiteral("Done"), int(mrOk)}}) {
        TFormEditList editor;
        FXModalScript script;
        script.Then(Press(caption));
        EXPECT_EQ(editor.ShowModal(), answer);
    }
}
