/*
 * Drives the main window through start-up: the first-run question that offers default libraries,
 * how the sidebar, placeholder and card view are built from the catalogue and settings, window
 * dragging and closing, and the zoom popup that resizes cards. Each test writes a catalogue to
 * disk through the fixture, queues any expected dialogs with FXModalScript, then calls OpenWindow
 * and inspects the form. Calling form.reset() before another OpenWindow acts as a fresh program
 * start on the same data folder. Settings written with TQuilletSettingsManager before opening are
 * the ones the window reads.
 */
#include "MainWindowTestSupport.h"
#include "quillet/catalogue/CardLayout.h"
#include "quillet/catalogue/MainWindowSetup.h"
#include "quillet/mainwindow/PopupZoom.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXSlider.h"

#include <QDir>
#include <QMouseEvent>

namespace quillet::test {
namespace {

using FirstRunTest = MainWindowFixture;

// The script answers Yes to the one first-run question. Seven library files and seven buttons are
// then expected, with the captions in alphabetical order.
TEST_F(FirstRunTest, YesCreatesTheDefaultLibrariesAndTheSidebarListsThemByName) {
    FXModalScript script;
    script.Then(Answer(true));
    OpenWindow();
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(form->FormCreated());
    EXPECT_EQ(form->Catalogue().Libraries().size(), 7u);
    QStringList captions;
    for (FXButton* button : form->LibraryButtons())
        captions << button->text();
    EXPECT_EQ(captions, (QStringList{"Anime", "Audio Books", "Books", "Games", "Movies", "Music",
                                     "TV Shows"}));
    // Once libraries exist, the empty-sidebar text must be hidden.
    EXPECT_FALSE(form->NoLibrariesText()->isVisible());
    // Only .json files are counted, one for each created library.
    EXPECT_EQ(
        QDir(catalogue.LibrariesFolder()).entryList(QStringList{"*.json"}, QDir::Files).size(), 7);

    // The next start loads them and asks nothing.
    form.reset();
    // This script has no steps and only counts dialogs, so zero shown proves the libraries written
    // before were loaded.
    FXModalScript second;
    OpenWindow();
    EXPECT_EQ(second.Shown(), 0);
    EXPECT_EQ(form->LibraryButtons().size(), 7u);
}

// Runs two starts in a row. Answering No must leave the libraries folder empty, which is why the
// question is asked again on the second start.
TEST_F(FirstRunTest, NoCreatesNothingAndAsksAgainNextTime) {
    for (int start = 0; start < 2; ++start) {
        FXModalScript script;
        script.Then(Answer(false));
        OpenWindow();
        EXPECT_EQ(script.Shown(), 1);
        EXPECT_TRUE(form->Catalogue().Libraries().empty());
        EXPECT_TRUE(form->LibraryButtons().empty());
        EXPECT_TRUE(form->NoLibrariesText()->isVisible());
        EXPECT_TRUE(QDir(catalogue.LibrariesFolder()).entryList(QDir::Files).isEmpty());
        // The window is destroyed at the end of each pass so the next pass opens a new one.
        form.reset();
    }
}

TEST_F(FirstRunTest, AFailedWriteIsReportedAndTheWindowStillOpens) {
    // A file where the libraries folder belongs makes every library write fail.
    QDir(catalogue.LibrariesFolder()).removeRecursively();
    // LibrariesFolder ends with a separator, so chopped(1) gives the folder's own path, and the
    // file takes its place.
    WriteFileAtomically(catalogue.LibrariesFolder().chopped(1), "in the way");
    FXModalScript script;
    script.Then(Answer(true));
    // The second dialog is the error report. Closing it lets the window finish opening.
    script.Then([](FXCustomForm& report) { report.close(); });
    OpenWindow();
    // Two dialogs are expected: the question and the report.
    EXPECT_EQ(script.Shown(), 2);
    EXPECT_FALSE(form->FormCreated());
    EXPECT_TRUE(form->LibraryButtons().empty());
    EXPECT_FALSE(form->RefreshCardMenu(false));
    EXPECT_TRUE(form->close());
}

// A catalogue holding only a group and no libraries is not a first run. No question is asked, yet
// the empty-sidebar text still shows.
TEST_F(FirstRunTest, AGroupAloneIsNoFirstRun) {
    AddGroup("G1", "Favourites", {});
    FXModalScript script;
    OpenWindow();
    EXPECT_EQ(script.Shown(), 0);
    EXPECT_TRUE(form->NoLibrariesText()->isVisible());
}

using SetupTest = MainWindowFixture;

TEST_F(SetupTest, StartsWithThePlaceholderAndTheEmptyViewDrawing) {
    AddLibrary("L1", "Movies");
    OpenWindow();
    EXPECT_TRUE(form->PlaceholderText()->isVisible());
    EXPECT_FALSE(form->ContentArea()->isVisible());
    EXPECT_EQ(form->Display().DisplayType(), TDisplayListType::None);
    EXPECT_EQ(form->Cards()->NoItemsOutputText(), TMainWindowSetup::EmptyViewText());
    EXPECT_TRUE(QFontInfo(form->Cards()->font()).fixedPitch());
    // The picture should be visible only in December. isVisibleTo checks it against the form
    // rather than the screen.
    EXPECT_EQ(form->DecemberPicture()->isVisibleTo(form.get()), QDate::currentDate().month() == 12);
}

// A file that is not valid JSON still gets a button, while the .txt file gets none, so exactly two
// buttons are expected.
TEST_F(SetupTest, ADamagedLibraryFileStillGetsItsButton) {
    AddLibrary("L1", "Movies");
    WriteFileAtomically(catalogue.LibrariesFolder() + "BROKEN.json", "{not json");
    WriteFileAtomically(catalogue.LibrariesFolder() + "notes.txt", "ignored");
    OpenWindow();
    const std::vector<FXButton*> buttons = form->LibraryButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // An empty name sorts first.
    EXPECT_EQ(buttons[0]->text(), "");
    EXPECT_EQ(buttons[0]->Glyph(), QString(QChar(u'\uE8F1')));
    // The library id is the file name without .json.
    EXPECT_EQ(buttons[0]->property("LibraryUUID").toString(), "BROKEN");
    // Opening the damaged library shows an empty content area and does not fail.
    buttons[0]->click();
    EXPECT_TRUE(form->ContentArea()->isVisible());
    EXPECT_EQ(form->Cards()->ItemCount(), 0);
}

// Cards measure 175x250 at 100%. At 150%, 175 × 1.5 = 262.5 is truncated to 262 and 250 × 1.5 =
// 375. Landscape swaps width and height.
TEST_F(SetupTest, CardSizeComesFromTheZoomSettings) {
    struct Case {
        int Level;
        bool Landscape;
        QSize Expected;
    };
    const Case cases[] = {
        {100, false, {175, 250}},
        {100, true, {250, 175}},
        {150, false, {262, 375}},
        {150, true, {375, 262}},
    };
    AddLibrary("L1", "Movies");
    for (const Case& c : cases) {
        TQuilletSettingsManager settings(DataFolder() + "settings.ini");
        settings.SetZoomLevel(c.Level);
        settings.SetZoomLandscape(c.Landscape);
        OpenWindow();
        // The window must not be scaled by the display, or the pixel sizes expected here would be
        // multiplied.
        ASSERT_EQ(form->ScaleFactor(), 1.0);
        EXPECT_EQ(QSize(form->Cards()->ItemWidth(), form->Cards()->ItemHeight()), c.Expected)
            << c.Level << (c.Landscape ? " landscape" : "");
        form.reset();
    }
}

TEST_F(SetupTest, TranslucencyOffMakesThePanelsPlainAndTheMenusFlat) {
    AddLibrary("L1", "Movies");
    // Smooth scrolling is always set opposite to translucency. That shows the cards' scroll
    // animation follows the smooth-scrolling setting and not translucency.
    for (const bool translucent : {true, false}) {
        TQuilletSettingsManager settings(DataFolder() + "settings.ini");
        settings.SetTranslucentEffects(translucent);
        settings.SetSmoothScrolling(!translucent);
        // Menus are reset to non-flat before each open, so the flat state seen afterwards comes
        // from the window.
        ThemeManager().SetSystemMenuFlat(false);
        OpenWindow();
        auto* sidebar = static_cast<FXBlurMaterial*>(form->SidebarPanel());
        auto* strip = static_cast<FXBlurMaterial*>(form->TitleStripPanel());
        EXPECT_EQ(sidebar->Plain(), !translucent);
        EXPECT_EQ(strip->Plain(), !translucent);
        EXPECT_EQ(ThemeManager().SystemMenuFlat(), !translucent);
        // Menu animation and corner radius are expected to be the same whichever way translucency
        // is set.
        EXPECT_EQ(ThemeManager().SystemMenuAnimation(), FXAnimateSelection::Square);
        EXPECT_FALSE(ThemeManager().SystemMenuEnableRadius());
        EXPECT_EQ(form->Cards()->ScrollAnimation(), !translucent);
        form.reset();
    }
}

// A press, a move of (30, 20) and a release are sent straight to each background area. The window
// must move by exactly that offset.
TEST_F(SetupTest, SidebarAndToolbarBackgroundsDragTheWindow) {
    AddLibrary("L1", "Movies");
    OpenWindow();
    ClickLibrary("L1");
    for (QWidget* area : {form->SidebarPanel(), form->Toolbar()}) {
        const QPoint start = form->pos();
        const QPoint local(area->width() / 2, area->height() - 5);
        const QPoint global = area->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(area, &press);
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPoint(30, 20),
                            global + QPoint(30, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &release);
        // The class name in the failure message tells which area failed.
        EXPECT_EQ(form->pos(), start + QPoint(30, 20)) << area->metaObject()->className();
    }
}

// Even with a library open and a record in it, close succeeds and hides the window.
TEST_F(SetupTest, ClosingIsAlwaysAllowed) {
    AddLibrary("L1", "Movies");
    AddMedia("L1", "M1", "Dune");
    OpenWindow();
    ClickLibrary("L1");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

using ZoomTest = MainWindowFixture;

// Landscape is stored, so cards start at 250x175. Changes in the popup apply to the cards at once,
// but the settings are written only when the popup closes.
TEST_F(ZoomTest, PopupOpensFromTheCardsAndStoresItsChoiceWhenClosed) {
    TQuilletSettingsManager settings(DataFolder() + "settings.ini");
    settings.SetZoomLandscape(true);
    AddLibrary("L1", "Movies");
    OpenWindow();
    ASSERT_EQ(QSize(form->Cards()->ItemWidth(), form->Cards()->ItemHeight()), QSize(250, 175));

    QPointer<TPopupZoom> popup = form->OpenZoomPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Slider()->value(), 100);
    EXPECT_TRUE(popup->Landscape()->isChecked());

    // At 150% landscape the cards are 375x262. Clicking the checkbox turns landscape off and gives
    // 262x375.
    popup->Slider()->setValue(150);
    EXPECT_EQ(QSize(form->Cards()->ItemWidth(), form->Cards()->ItemHeight()), QSize(375, 262));
    EXPECT_EQ(popup->Slider()->toolTip(), "150%");
    popup->Landscape()->click();
    EXPECT_EQ(QSize(form->Cards()->ItemWidth(), form->Cards()->ItemHeight()), QSize(262, 375));

    popup->close();
    // Running deferred deletes destroys the closed popup, so the QPointer goes null; the settings
    // are checked after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(settings.ZoomLevel(), 150);
    EXPECT_FALSE(settings.ZoomLandscape());
}

TEST_F(ZoomTest, DoubleClickOnTheSliderGoesBackToTheDesignedSize) {
    AddLibrary("L1", "Movies");
    OpenWindow();
    QPointer<TPopupZoom> popup = form->OpenZoomPopup();
    // At 60%, 175 × 0.6 = 105 wide. SliderReset brings the slider back to 100 and the cards to
    // 175x250.
    popup->Slider()->setValue(60);
    EXPECT_EQ(form->Cards()->ItemWidth(), 105);
    popup->SliderReset();
    EXPECT_EQ(popup->Slider()->value(), 100);
    EXPECT_EQ(QSize(form->Cards()->ItemWidth(), form->Cards()->ItemHeight()), QSize(175, 250));
    popup->close();
}

} // namespace
} // namespace quillet::test
