/*
 * Covers how the main window shows cards. Library buttons toggle their view, group views show
 * missing entries, search runs on demand, the sort menu and direction order the cards, and the
 * toolbar resizes with the window. Covers are loaded only for visible cards, and a missing cover
 * is cached. The last two tests call TCoverLoader::ScaleToCover and TItemMedia::CoverRead
 * directly, without a window.
 */
#include "MainWindowTestSupport.h"
#include "quillet/mainwindow/CoverLoader.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXPopupMenu.h"

namespace quillet::test {
namespace {

// The names are chosen to expose ordering and matching rules: "apple" is lowercase and
// "Spider-Man" has punctuation. G1 also refers to an entry "GONE" that does not exist.
class DisplayTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddLibrary("L1", "Movies");
        AddLibrary("L2", "Books");
        AddMedia("L1", "M1", "Zebra", 2019);
        AddMedia("L1", "M2", "apple", 1995);
        AddMedia("L1", "M3", "Spider-Man", 2002);
        AddMedia("L2", "B1", "Dune", 1965);
        AddGroup("G1", "Favourites", {{"L1", "M3"}, {"L2", "B1"}, {"L2", "GONE"}});
    }

    // Setting the text alone does not filter, as the next test shows; Return runs the search.
    void Search(const QString& text) {
        form->SearchBox()->setText(text);
        QTest::keyClick(form->SearchBox(), Qt::Key_Return);
    }
};

// The first click shows L1 with its three cards and the add button, and only L1's button carries
// the accent pill.
TEST_F(DisplayTest, LibraryButtonShowsTheLibraryAndAgainHidesIt) {
    OpenWindow();
    ClickLibrary("L1");
    EXPECT_TRUE(form->ContentArea()->isVisible());
    EXPECT_FALSE(form->PlaceholderText()->isVisible());
    EXPECT_EQ(form->Cards()->ItemCount(), 3);
    EXPECT_TRUE(form->AddMediaButton()->isVisible());
    for (FXButton* button : form->LibraryButtons())
        EXPECT_EQ(button->AccentPill(), button->property("LibraryUUID").toString() == "L1");

    // Clicking the shown library again returns to no display and clears every pill.
    ClickLibrary("L1");
    EXPECT_TRUE(form->PlaceholderText()->isVisible());
    EXPECT_EQ(form->Display().DisplayType(), TDisplayListType::None);
    for (FXButton* button : form->LibraryButtons())
        EXPECT_FALSE(button->AccentPill());
}

// Group cards keep the group's order, and the missing "GONE" entry shows as "<invalid>". No
// library pill is lit in a group view.
TEST_F(DisplayTest, GroupViewHasNoAddButtonAndShowsMissingEntries) {
    OpenWindow();
    form->DisplayItems("G1", TDisplayListType::RelatedList, false);
    EXPECT_TRUE(form->ContentArea()->isVisible());
    EXPECT_FALSE(form->AddMediaButton()->isVisible());
    EXPECT_EQ(CardNames(), (QStringList{"Spider-Man", "Dune", "<invalid>"}));
    for (FXButton* button : form->LibraryButtons())
        EXPECT_FALSE(button->AccentPill());

    // An unknown group id gives back the placeholder.
    form->DisplayItems("NO-SUCH-GROUP", TDisplayListType::RelatedList, false);
    EXPECT_TRUE(form->PlaceholderText()->isVisible());
}

TEST_F(DisplayTest, SearchRunsOnEnterOrTheButtonNotWhileTyping) {
    OpenWindow();
    ClickLibrary("L1");
    // Typing alone leaves all three cards; only Return filters.
    QTest::keyClicks(form->SearchBox(), "zeb");
    EXPECT_EQ(form->Cards()->ItemCount(), 3);
    QTest::keyClick(form->SearchBox(), Qt::Key_Return);
    EXPECT_EQ(CardNames(), QStringList{"Zebra"});
    EXPECT_TRUE(form->SearchButton()->ShowChecked());

    // Punctuation is ignored: "spiderman" finds "Spider-Man"; digits match the year.
    Search("spiderman");
    EXPECT_EQ(CardNames(), QStringList{"Spider-Man"});
    Search("1995");
    EXPECT_EQ(CardNames(), QStringList{"apple"});
    // A query with only punctuation matches nothing.
    Search("...");
    EXPECT_EQ(form->Cards()->ItemCount(), 0);

    // Clicking the button with an empty box restores all cards and unchecks the button.
    form->SearchBox()->clear();
    form->SearchButton()->click();
    EXPECT_EQ(form->Cards()->ItemCount(), 3);
    EXPECT_FALSE(form->SearchButton()->ShowChecked());
}

TEST_F(DisplayTest, SortMenuAndDirectionOrderTheCards) {
    OpenWindow();
    ClickLibrary("L1");
    // The menu is rebuilt explicitly before its captions are read; "-" stands for a separator.
    form->SortMenuRebuild();
    QStringList captions;
    for (QAction* action : form->SortButton()->DropDownMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions.mid(0, 8), (QStringList{"None", "-", "Name", "Genre", "Year", "Rating",
                                               "Creation Date", "Last Modified"}));

    form->SortChoose("Name");
    // Ascending by name puts capitalised names before "apple", so the name comparison is
    // case-sensitive.
    EXPECT_EQ(CardNames(), (QStringList{"Spider-Man", "Zebra", "apple"}));
    EXPECT_EQ(form->SortButton()->text(), "By: Name");
    EXPECT_TRUE(form->SortButton()->ShowChecked());
    EXPECT_TRUE(form->SortDirectionButton()->ShowChecked());

    form->SortDirectionButton()->click();
    EXPECT_TRUE(form->Display().DisplayQuerySortDescending());
    EXPECT_EQ(CardNames(), (QStringList{"apple", "Zebra", "Spider-Man"}));

    // A new filter keeps the sort; choosing a sort keeps the filter.
    Search("e");
    EXPECT_EQ(CardNames(), (QStringList{"apple", "Zebra", "Spider-Man"}));
    Search("a");
    form->SortChoose("Year");
    EXPECT_EQ(CardNames(), (QStringList{"Zebra", "Spider-Man", "apple"}));
    EXPECT_EQ(form->Display().DisplayQueryFilter(), "a");

    // An empty sort name clears the sort, and the button returns to its "Sort" caption.
    form->SortChoose(QString());
    EXPECT_FALSE(form->SortButton()->ShowChecked());
    EXPECT_EQ(form->SortButton()->text(), "Sort");
    EXPECT_TRUE(form->Display().DisplayQuerySort().isEmpty());
}

TEST_F(DisplayTest, OpeningAnotherLibraryResetsSearchAndSortButReloadKeepsThem) {
    // The default sort is written to the settings file before the window opens. It orders L1 by
    // ascending year (1995, 2002, 2019), and the caption is "Year" with no "By: " prefix.
    TQuilletSettingsManager(DataFolder() + "settings.ini").SetDefaultSort("Year");
    OpenWindow();
    ClickLibrary("L1");
    EXPECT_EQ(form->Display().DisplayQuerySort(), "Year");
    EXPECT_EQ(form->SortButton()->text(), "Year");
    EXPECT_TRUE(form->SortButton()->ShowChecked());
    EXPECT_EQ(CardNames(), (QStringList{"apple", "Spider-Man", "Zebra"}));
    Search("a");
    form->DisplayReload();
    EXPECT_EQ(form->SearchBox()->text(), "a");
    EXPECT_EQ(form->Display().DisplayQueryFilter(), "a");

    // Opening L2 clears the search box and its button, and the sort returns to the default "Year".
    ClickLibrary("L2");
    EXPECT_TRUE(form->SearchBox()->text().isEmpty());
    EXPECT_FALSE(form->SearchButton()->ShowChecked());
    EXPECT_EQ(form->Display().DisplayQuerySort(), "Year");
    EXPECT_EQ(CardNames(), QStringList{"Dune"});
}

TEST_F(DisplayTest, ToolbarFollowsTheWindowWidth) {
    OpenWindow();
    ClickLibrary("L1");
    struct Case {
        int Width;
        int Search;
        int Sort;
        bool Caption;
    };
    // Each case gives a window width and the expected search container width, sort button width,
    // and whether the sort button has a caption; at 1000 px it is 75 wide with none.
    for (const Case& c :
         {Case{1000, 200, 75, false}, Case{1200, 300, 150, true}, Case{1400, 325, 200, true}}) {
        form->resize(c.Width, 760);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->SortButton()->width(), c.Sort) << c.Width;
        EXPECT_EQ(form->SortButton()->text().isEmpty(), !c.Caption) << c.Width;
        EXPECT_EQ(form->SearchBox()->parentWidget()->width(), c.Search) << c.Width;
        // The direction toggle follows the sort button; nothing overlaps.
        EXPECT_EQ(form->SortDirectionButton()->x(), form->SortButton()->geometry().right() + 1 + 6);
        EXPECT_LE(form->SearchBox()->parentWidget()->geometry().right(), form->SortButton()->x());
        EXPECT_GE(form->SearchBox()->parentWidget()->x(),
                  form->AddMediaButton()->geometry().right());
    }
}

TEST_F(DisplayTest, CoversAreReadForTheCardsOnScreenOnly) {
    AddLibrary("L3", "Many");
    // The ids are padded to three digits (C000 to C119), and each of these 120 entries has a cover
    // file.
    for (int i = 0; i < 120; ++i)
        AddMedia("L3", QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Cover %1").arg(i), 2000 + i, true);
    AddMedia("L3", "NOCOVER", "No cover", 1);
    OpenWindow();
    form->resize(900, 600);
    ClickLibrary("L3");
    // All "Cover …" names sort before "No cover", so the one entry without a cover ends last and
    // stays off screen. The cover check at the end relies on this.
    form->SortChoose("Name");
    QCoreApplication::processEvents();
    form->Cards()->repaint();
    // The repaint starts cover reads for the visible cards; the test waits up to 5 s for the
    // loader to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->CoverLoader()->Pending() == 0; }, 5000));
    QCoreApplication::processEvents();

    const int onScreen = int(form->Cards()->VisibleList().size());
    const int cached = form->Catalogue().MediaCoversCache().Count();
    EXPECT_GT(onScreen, 0);
    EXPECT_LT(onScreen, 121);
    EXPECT_GT(cached, 0);
    // Only what was on screen was read, far from the whole library.
    EXPECT_LE(cached, 2 * onScreen);
    EXPECT_LT(cached, 121);
    // Every card on screen has its cover now.
    for (const FXDrawList::TRectSet& card : form->Cards()->VisibleList()) {
        const TDisplayItem& item = form->Display().VisibleItem(card.Index);
        QImage cover;
        ASSERT_TRUE(form->Catalogue().CacheMediaCoverTryGet(item.UUID, item.LibraryUUID, cover))
            << item.Media->Name().toStdString();
        EXPECT_FALSE(cover.isNull());
    }
}

// B1 has no cover file. Its lookup still succeeds but gives a null image, so the absence is cached
// and not retried. B2 gets a real cover.
TEST_F(DisplayTest, AMissingCoverIsRememberedAsMissing) {
    AddMedia("L2", "B2", "Emma", 1815, true);
    OpenWindow();
    ClickLibrary("L2");
    form->Cards()->repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->CoverLoader()->Pending() == 0; }, 5000));
    QCoreApplication::processEvents();
    QImage cover;
    ASSERT_TRUE(form->Catalogue().CacheMediaCoverTryGet("B1", "L2", cover));
    EXPECT_TRUE(cover.isNull());
    ASSERT_TRUE(form->Catalogue().CacheMediaCoverTryGet("B2", "L2", cover));
    EXPECT_FALSE(cover.isNull());
}

TEST(CoverLoaderScale, ScalesDownToCoverNeverUp) {
    QImage picture(700, 900, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture keeps its aspect and must cover the card on both sides. 700x900 scaled to height
    // 250 is about 194x250, so one side matches exactly and the other is larger.
    const QImage reduced = TCoverLoader::ScaleToCover(picture, QSize(175, 250));
    EXPECT_GE(reduced.width(), 175);
    EXPECT_GE(reduced.height(), 250);
    EXPECT_TRUE(reduced.width() == 175 || reduced.height() == 250);
    // A target as large as the picture returns it at its own size, with no upscaling.
    EXPECT_EQ(TCoverLoader::ScaleToCover(picture, QSize(800, 900)).size(), picture.size());
}

TEST(CoverLoaderScale, CoversAreDecodedNoLargerThanTheCardNeeds) {
    QImage picture(700, 900, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const QString file = MakeTempFolder() + "cover.jpeg";
    WriteFileAtomically(file, EncodeJpeg(picture));
    struct Case {
        QSize Card;
        QSize Decoded;
    };
    // Each expected size is the smallest of 1/1, 1/2, 1/4 and 1/8 of 700x900 that still covers the
    // card. For 175x250, a quarter (175x225) is too short, so 350x450 is expected. For 60x80, an
    // eighth is 88x113, with halves rounded up. For 400x500 and an empty size, the full picture is
    // expected.
    for (const Case& c :
         {Case{{175, 250}, {350, 450}}, Case{{100, 120}, {175, 225}}, Case{{60, 80}, {88, 113}},
          Case{{400, 500}, {700, 900}}, Case{{}, {700, 900}}}) {
        const QImage decoded = TItemMedia::CoverRead(file, c.Card);
        EXPECT_EQ(decoded.size(), c.Decoded) << c.Card.width() << "x" << c.Card.height();
        // Colours survive the reduced decode.
        EXPECT_NEAR(QColor(decoded.pixel(decoded.width() / 2, decoded.height() / 2)).blue(), 200,
                    4);
    }
}

} // namespace
} // namespace quillet::test
