/*
 * Tests the sidebar model over the shared fixture. It covers the library buttons (their order,
 * captions, glyphs, and which one carries the accent pill for the shown library) and what a click
 * on a button asks the view to show. Both functions are static and take the catalogue or the view
 * as arguments.
 */
#include "MainViewTestSupport.h"
#include "quillet/catalogue/SidebarModel.h"

using namespace quillet;
using namespace quillet::test;

namespace {

using SidebarTest = MainViewFixture;

TEST_F(SidebarTest, ButtonsAreInOrdinalNameOrderWithThePillOnTheShownLibrary) {
    // With no libraries, the empty-catalogue text shows and there are no buttons.
    EXPECT_TRUE(TSidebarModel::NoLibrariesTextVisible(catalogue));
    EXPECT_TRUE(TSidebarModel::LibraryButtons(catalogue, view).empty());

    AddLibrary(QStringLiteral("L1"), QStringLiteral("apple"));
    AddLibrary(QStringLiteral("L2"), QStringLiteral("Zebra"), u'\uE7FC');
    AddLibrary(QStringLiteral("L3"), QStringLiteral("\u00C9cole"));
    AddLibrary(QStringLiteral("L4"), QStringLiteral("Movies"));
    // L0 and L4 share a name to check that the tie is broken by id.
    AddLibrary(QStringLiteral("L0"), QStringLiteral("Movies"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Group"), {});
    EXPECT_FALSE(TSidebarModel::NoLibrariesTextVisible(catalogue));

    ShowLibrary(QStringLiteral("L2"));
    const auto buttons = TSidebarModel::LibraryButtons(catalogue, view);
    QStringList order;
    for (const TLibraryButton& button : buttons)
        order.append(button.Hint + QLatin1Char('=') + button.Caption);
    // Upper case before lower case, accented letters after both; equal names by id.
    EXPECT_EQ(order, (QStringList{QStringLiteral("L0=Movies"), QStringLiteral("L4=Movies"),
                                  QStringLiteral("L2=Zebra"), QStringLiteral("L1=apple"),
                                  QStringLiteral("L3=\u00C9cole")}));
    // Only L2, the shown library, carries the pill.
    for (const TLibraryButton& button : buttons)
        EXPECT_EQ(button.AccentPill, button.Hint == QStringLiteral("L2"))
            << button.Hint.toStdString();
    // Index 2 is Zebra in the sorted order, and its glyph is the icon passed to AddLibrary.
    EXPECT_EQ(buttons[2].Glyph, QString(QChar(0xE7FC)));

    // When a group is shown, no button carries the pill.
    ShowGroup(QStringLiteral("G"));
    for (const TLibraryButton& button : TSidebarModel::LibraryButtons(catalogue, view))
        EXPECT_FALSE(button.AccentPill);
}

TEST_F(SidebarTest, ClickingTheShownLibraryAgainShowsNothing) {
    AddLibrary(QStringLiteral("L1"), QStringLiteral("Films"));
    AddLibrary(QStringLiteral("L2"), QStringLiteral("Books"));
    // With nothing shown, a click asks to show the clicked library.
    const TLibraryButtonClick first =
        TSidebarModel::LibraryButtonClicked(QStringLiteral("L1"), view);
    EXPECT_FALSE(first.ShowNothing);
    EXPECT_EQ(first.LibraryUUID, QStringLiteral("L1"));

    ShowLibrary(QStringLiteral("L1"));
    // Clicking the library already shown asks to show nothing, while another library is still
    // returned.
    EXPECT_TRUE(TSidebarModel::LibraryButtonClicked(QStringLiteral("L1"), view).ShowNothing);
    EXPECT_EQ(TSidebarModel::LibraryButtonClicked(QStringLiteral("L2"), view).LibraryUUID,
              QStringLiteral("L2"));
}

} // namespace
