/*
 * Each test queues an FXModalScript handler and then clicks a sidebar button, which opens a
 * manager, the settings or help as a modal. The handler drives that dialog while it is open,
 * sometimes through a nested script that answers the dialog's own prompts, and then closes it.
 * Once the click returns, the test checks the sidebar buttons, the display and the folders on
 * disk.
 */
#include "MainWindowTestSupport.h"
#include "quillet/editors/FormHelp.h"
#include "quillet/editors/FormManageLibraries.h"
#include "quillet/editors/FormManageRelatedGroups.h"
#include "quillet/editors/FormSettings.h"
#include "uikit/FXLinearControlList.h"

#include <QFileInfo>
#include <QLineEdit>

namespace quillet::test {
namespace {

// The sidebar's bottom buttons open the managers, the settings and help; what they change
// shows in the sidebar and the cards once they close.
class ManagerWiringTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddLibrary("L1", "Movies");
        AddLibrary("L2", "Books");
        AddMedia("L1", "M1", "Dune", 2021);
        AddMedia("L1", "M2", "Heat", 1995);
        AddMedia("L2", "B1", "Emma", 1815);
        AddGroup("G1", "Watch list", {{"L1", "M2"}, {"L2", "B1"}});
    }

    void ClickSidebar(const QString& caption) {
        // Buttons are found by object name equal to their caption. ASSERT_NE here only leaves this
        // helper, so the test itself continues after a failure.
        auto* button = form->findChild<FXButton*>(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        button->click();
    }

    QStringList SidebarCaptions() const {
        QStringList captions;
        // Captions come in sidebar order, which the tests expect to be alphabetical.
        for (FXButton* button : form->LibraryButtons())
            captions << button->text();
        return captions;
    }
};

TEST_F(ManagerWiringTest, NewLibraryShowsInTheSidebarAtOnce) {
    OpenWindow();
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        auto& manager = dynamic_cast<TFormManageLibraries&>(w);
        FXModalScript prompt;
        // The nested script must exist before NewButton is clicked, because the name prompt opens
        // during the click. It types "Games" and confirms with Return.
        prompt.Then([](FXCustomForm& input) {
            auto* edit = input.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("Games"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        manager.NewButton()->click();
        manager.DoneButton()->click();
    });
    ClickSidebar(QStringLiteral("Manage libraries"));
    // Zero unanswered confirms that the manager was shown and handled.
    EXPECT_EQ(script.Unanswered(), 0);
    EXPECT_EQ(SidebarCaptions(), (QStringList{"Books", "Games", "Movies"}));
}

TEST_F(ManagerWiringTest, DeletingTheShownLibraryEmptiesTheCardsAndTheSidebar) {
    OpenWindow();
    ClickLibrary("L1");
    ASSERT_EQ(form->Cards()->ItemCount(), 2);
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        auto& manager = dynamic_cast<TFormManageLibraries&>(w);
        // The row for L1 is found through the manager's row list, not assumed to be at a fixed
        // index.
        manager.List()->SetItemIndex(int(manager.Rows().indexOf(QStringLiteral("L1"))));
        FXModalScript question;
        question.Then(Answer(true));
        manager.DeleteLibrary();
        manager.DoneButton()->click();
    });
    ClickSidebar(QStringLiteral("Manage libraries"));
    EXPECT_EQ(SidebarCaptions(), QStringList{"Books"});
    // The deleted library was on display, so no cards remain, and its media folder is removed from
    // disk.
    EXPECT_EQ(form->Cards()->ItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(MediaFolder(QStringLiteral("L1"))));
}

TEST_F(ManagerWiringTest, OpeningAGroupShowsItsCardsWithoutTheSearch) {
    OpenWindow();
    ClickLibrary("L1");
    form->SearchBox()->setText(QStringLiteral("dune"));
    // A filter is active before the group is opened through the manager.
    form->SearchApply();
    ASSERT_EQ(CardNames(), QStringList{"Dune"});
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        auto& manager = dynamic_cast<TFormManageRelatedGroups&>(w);
        manager.List()->SetItemIndex(0);
        manager.OpenGroup();
    });
    ClickSidebar(QStringLiteral("Manage related groups"));
    EXPECT_EQ(form->Display().DisplayType(), TDisplayListType::RelatedList);
    EXPECT_EQ(form->Display().DisplayUUID(), QStringLiteral("G1"));
    // The group is shown with the filter cleared, and its cards keep the group's order.
    EXPECT_TRUE(form->Display().DisplayQueryFilter().isEmpty());
    EXPECT_EQ(CardNames(), (QStringList{"Heat", "Emma"}));
}

TEST_F(ManagerWiringTest, SettingsAndHelpOpenOverTheMainWindow) {
    OpenWindow();
    FXModalScript script;
    QWidget* settingsOwner = nullptr;
    QWidget* helpOwner = nullptr;
    // Handlers run in queue order: settings first, then help. Zero pending means both dialogs were
    // shown, and both must be owned by the main window.
    script
        .Then([&](FXCustomForm& w) {
            auto& settings = dynamic_cast<TFormSettings&>(w);
            settingsOwner = settings.parentWidget();
            settings.DoneButton()->click();
        })
        .Then([&](FXCustomForm& w) {
            auto& help = dynamic_cast<TFormHelp&>(w);
            helpOwner = help.parentWidget();
            help.DoneButton()->click();
        });
    ClickSidebar(QStringLiteral("Configurations"));
    ClickSidebar(QStringLiteral("Help & support"));
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(settingsOwner, form.get());
    EXPECT_EQ(helpOwner, form.get());
}

} // namespace
} // namespace quillet::test
