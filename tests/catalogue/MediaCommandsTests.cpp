/*
 * Tests the media commands (clone, move, delete, group toggle, new entry, edit, library jump and
 * web search texts) against a catalogue stored on disk. Each test builds records through the
 * fixture, runs one command on card indexes of the shown view, and then checks the disk through a
 * reloaded catalogue. It also checks the in-memory catalogue, the cover cache, and that every card
 * still points at a live entry. Failure cases put a folder where a group record should be, so that
 * saving the group throws midway and the test can see which steps had already run. TAnswer
 * supplies the confirmation replies, and its recorded title and text pin the wording.
 */
#include "MainViewTestSupport.h"
#include "quillet/catalogue/CatalogueDates.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

using namespace quillet;
using namespace quillet::test;

namespace {

// Library ids shared by the tests; their display names differ from them only in case.
const QString Films = QStringLiteral("FILMS");
const QString Books = QStringLiteral("BOOKS");

QByteArray FileBytes(const QString& path) {
    return ReadWholeFile(path);
}

// Every card of the view must show an entry that is still in the catalogue, or none at all.
void ExpectViewHoldsOnlyLiveEntries(const TCatalogue& catalogue, const TDisplayQuery& view) {
    for (int i = 0; i < view.ItemCount(); ++i) {
        const TDisplayItem& item = view.VisibleItem(i);
        EXPECT_EQ(item.Media, catalogue.MediaFind(item.LibraryUUID, item.UUID)) << i;
    }
}

// A record file that cannot be replaced: a folder with something inside stands at its path.
void BlockRecordFile(const QString& path) {
    // The file is replaced by a folder of the same name, and the file written inside keeps that
    // folder from being removed as empty, so any save to this path fails.
    QFile::remove(path);
    ForceFolder(path);
    WriteFileAtomically(path + QStringLiteral("/keep"), "x");
}

using MediaCommandsTest = MainViewFixture;

TEST_F(MediaCommandsTest, CloneJoinsEveryGroupOfTheOriginalAndCopiesTheCover) {
    AddLibrary(Films, QStringLiteral("Films"));
    const TItemMedia& dune =
        AddMedia(Films, QStringLiteral("DUNE"), QStringLiteral("Dune"), 2021, true);
    AddMedia(Films, QStringLiteral("HEAT"), QStringLiteral("Heat"), 1995);
    AddGroup(QStringLiteral("G1"), QStringLiteral("Arrakis"), {{Films, QStringLiteral("DUNE")}});
    AddGroup(QStringLiteral("G2"), QStringLiteral("Villeneuve"),
             {{Films, QStringLiteral("HEAT")}, {Films, QStringLiteral("DUNE")}});
    AddGroup(QStringLiteral("G3"), QStringLiteral("Mann"), {{Films, QStringLiteral("HEAT")}});
    // G3 does not hold DUNE, so its bytes are kept to prove that the clone does not rewrite groups
    // without the original.
    const QByteArray untouchedGroup =
        FileBytes(catalogue.GroupFind(QStringLiteral("G3"))->FileData());
    ShowLibrary(Films);
    // The filter is set before cloning to check that the rebuilt view keeps it.
    view.SetFilter(QStringLiteral("dune"));
    // The copy's creation date must not be earlier than this, allowing 1e-6 for rounding of the
    // date value.
    const TDateTime before = DateTimeNow();

    // Clone takes a card index rather than an entry id and returns the new entry's id.
    const QString id = commands.Clone(CardOf(Films, QStringLiteral("DUNE")));

    // 36 characters is the length of a textual UUID with hyphens.
    ASSERT_EQ(id.size(), 36);
    const auto disk = Reloaded();
    const TItemMedia* copy = disk->MediaFind(Films, id);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), QStringLiteral("Dune (Copy)"));
    EXPECT_EQ(copy->Year(), 2021);
    EXPECT_EQ(copy->PropGet(QStringLiteral("Director")), QStringLiteral("Dune director"));
    EXPECT_EQ(copy->Files(), QStringList{QStringLiteral("/films/DUNE")});
    EXPECT_GE(copy->CreationDate(), before - 1e-6);
    EXPECT_EQ(FileBytes(copy->FileCover()), FileBytes(dune.FileCover()));
    EXPECT_EQ(disk->MediaFind(Films, QStringLiteral("DUNE"))->Name(), QStringLiteral("Dune"));

    // In G1 the clone is appended after the original; G2 is only checked for containment.
    EXPECT_EQ(disk->GroupFind(QStringLiteral("G1"))->Media(),
              (QStringList{Films + QStringLiteral(":DUNE"), Films + QLatin1Char(':') + id}));
    EXPECT_TRUE(disk->GroupFind(QStringLiteral("G2"))->MediaContains(Films, id));
    // Compares the bytes now on disk at G3's path with the snapshot, so any rewrite, even an
    // identical one in content, would show.
    EXPECT_EQ(FileBytes(catalogue.GroupFind(QStringLiteral("G3"))->FileData()), untouchedGroup);

    // The view was rebuilt with its search kept: both Dunes show.
    EXPECT_EQ(view.DisplayQueryFilter(), QStringLiteral("dune"));
    // The filter "dune" matches both "Dune" and "Dune (Copy)".
    EXPECT_EQ(view.ItemCount(), 2);
    ExpectViewHoldsOnlyLiveEntries(catalogue, view);
}

// Card 0 shows a reference to an entry that does not exist and card 5 is past the end; both give
// an empty id and no record is written.
TEST_F(MediaCommandsTest, CloneOfAnInvalidCardDoesNothing) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Lost"), {{Films, QStringLiteral("GONE")}});
    ShowGroup(QStringLiteral("G"));
    EXPECT_TRUE(commands.Clone(0).isEmpty());
    EXPECT_TRUE(commands.Clone(5).isEmpty());
    EXPECT_TRUE(ListJsonFiles(MediaFolder(Films)).isEmpty());
}

// Cards 0 to 2 of G are A and B from Films and C from Books; moving all three to Books moves A and
// B, and C is already there, so the result is 2.
TEST_F(MediaCommandsTest, MoveOfThreeCardsMovesTheTwoFromOtherLibraries) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddLibrary(Books, QStringLiteral("Books"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"), 1979);
    const QByteArray cover =
        FileBytes(AddMedia(Films, QStringLiteral("B"), QStringLiteral("Blade Runner"), 1982, true)
                      .FileCover());
    AddMedia(Books, QStringLiteral("C"), QStringLiteral("Contact"), 1985);
    AddGroup(
        QStringLiteral("G"), QStringLiteral("Science fiction"),
        {{Films, QStringLiteral("A")}, {Films, QStringLiteral("B")}, {Books, QStringLiteral("C")}});
    // A hand-edited group may name an entry twice; both references follow the entry.
    AddGroup(
        QStringLiteral("H"), QStringLiteral("Twice"),
        {{Films, QStringLiteral("B")}, {Books, QStringLiteral("C")}, {Films, QStringLiteral("B")}});
    ShowGroup(QStringLiteral("G"));
    // B's cover is loaded into the cache so that the test can check the move evicts the key
    // "FILMS@B".
    catalogue.CacheMediaCoverGet(QStringLiteral("B"), Films);
    TAnswer yes(true);

    // The question counts all 3 selected cards, while the return value counts only the entries
    // actually moved.
    EXPECT_EQ(commands.Move(Books, {0, 1, 2}, yes), 2);

    EXPECT_EQ(yes.Title, QStringLiteral("Move 3 item(s) to the \"Books\" library?"));
    EXPECT_EQ(yes.Text, QStringLiteral("Are you sure you want to move the selected items. This "
                                       "action is irreversible."));
    EXPECT_TRUE(ListJsonFiles(MediaFolder(Films)).isEmpty());
    // The whole folder is empty, so the covers left along with the records.
    EXPECT_TRUE(QDir(MediaFolder(Films)).isEmpty());
    EXPECT_FALSE(catalogue.MediaCoversCache().Exists(Films + QStringLiteral("@B")));

    const auto disk = Reloaded();
    EXPECT_TRUE(disk->LibraryFind(Films)->Media().empty());
    ASSERT_EQ(disk->LibraryFind(Books)->Media().size(), 3u);
    const TItemRelationGroup* group = disk->GroupFind(QStringLiteral("G"));
    ASSERT_EQ(group->MediaCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QString library;
        QString media;
        // MediaGet fills the library and media ids of reference i through its out-parameters.
        group->MediaGet(i, library, media);
        EXPECT_EQ(library, Books);
        const TItemMedia* entry = disk->MediaFind(library, media);
        ASSERT_NE(entry, nullptr);
        names.append(entry->Name());
    }
    // Each reference kept its place; the one already in the target is unchanged.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alien"), QStringLiteral("Blade Runner"),
                                  QStringLiteral("Contact")}));
    // C kept its id, while the moved entries got new ids, which is why B's new id is read back
    // from the group.
    EXPECT_EQ(group->Media()[2], Books + QStringLiteral(":C"));
    QString library;
    QString movedB;
    group->MediaGet(1, library, movedB);
    const TItemMedia* blade = disk->MediaFind(Books, movedB);
    EXPECT_EQ(FileBytes(blade->FileCover()), cover);
    // The creation date set by AddMedia survives the move.
    EXPECT_EQ(blade->CreationDate(), 45658);
    EXPECT_EQ(blade->Files(), QStringList{QStringLiteral("/films/B")});
    // Both duplicate references in H now point to the new id, and every reference keeps its
    // position.
    EXPECT_EQ(disk->GroupFind(QStringLiteral("H"))->Media(),
              (QStringList{Books + QLatin1Char(':') + movedB, Books + QStringLiteral(":C"),
                           Books + QLatin1Char(':') + movedB}));

    // The rebuilt view of G still shows 3 cards.
    EXPECT_EQ(view.ItemCount(), 3);
    ExpectViewHoldsOnlyLiveEntries(catalogue, view);
}

TEST_F(MediaCommandsTest, MoveAsksFirstAndANoChangesNothing) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddLibrary(Books, QStringLiteral("Books"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
    ShowLibrary(Films);

    TAnswer no(false);
    // A refusal returns -1 after exactly one question.
    EXPECT_EQ(commands.Move(Books, {0}, no), -1);
    EXPECT_EQ(no.Asked, 1);
    TAnswer yes(true);
    // An unknown target library and an empty selection both return -1 before any question, so
    // yes.Asked stays 0.
    EXPECT_EQ(commands.Move(QStringLiteral("NOLIB"), {0}, yes), -1);
    EXPECT_EQ(commands.Move(Books, {}, yes), -1);
    EXPECT_EQ(yes.Asked, 0);
    // Each Reloaded call builds a fresh catalogue from disk.
    EXPECT_NE(Reloaded()->MediaFind(Films, QStringLiteral("A")), nullptr);
    EXPECT_TRUE(Reloaded()->LibraryFind(Books)->Media().empty());
}

TEST_F(MediaCommandsTest, MoveThatFailsHalfwayKeepsTheOriginal) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddLibrary(Books, QStringLiteral("Books"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"), 1979, true);
    AddGroup(QStringLiteral("G"), QStringLiteral("Stuck"), {{Films, QStringLiteral("A")}});
    // G's record path is blocked, so rewriting the group fails partway through the move.
    BlockRecordFile(catalogue.GroupFind(QStringLiteral("G"))->FileData());
    ShowLibrary(Films);
    TAnswer yes(true);

    // The exception from the failed save propagates out of Move.
    EXPECT_THROW(commands.Move(Books, {0}, yes), std::exception);

    // The group could not follow, so the original stays where the group finds it.
    EXPECT_TRUE(QFileInfo::exists(MediaFolder(Films) + QStringLiteral("A.json")));
    // The cover also stays in the source folder.
    EXPECT_TRUE(QFileInfo::exists(MediaFolder(Films) + QStringLiteral("A.jpeg")));
    EXPECT_NE(catalogue.MediaFind(Films, QStringLiteral("A")), nullptr);
    // The view keeps one card, pointing at the still-live original.
    EXPECT_EQ(view.ItemCount(), 1);
    ExpectViewHoldsOnlyLiveEntries(catalogue, view);
}

TEST_F(MediaCommandsTest, DeleteFromAGroupViewRemovesFilesReferencesAndCachedCovers) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddLibrary(Books, QStringLiteral("Books"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"), 1979, true);
    AddMedia(Films, QStringLiteral("B"), QStringLiteral("Blade Runner"), 1982);
    AddMedia(Books, QStringLiteral("C"), QStringLiteral("Contact"), 1985);
    AddGroup(QStringLiteral("G"), QStringLiteral("Shown"),
             {{Films, QStringLiteral("A")},
              {Films, QStringLiteral("GONE")},
              {Books, QStringLiteral("C")}});
    AddGroup(
        QStringLiteral("H"), QStringLiteral("Other"),
        {{Films, QStringLiteral("A")}, {Films, QStringLiteral("B")}, {Films, QStringLiteral("A")}});
    AddGroup(QStringLiteral("K"), QStringLiteral("Untouched"), {{Films, QStringLiteral("B")}});
    const QByteArray untouched = FileBytes(catalogue.GroupFind(QStringLiteral("K"))->FileData());
    ShowGroup(QStringLiteral("G"));
    // A's cover is cached so that the test can check the delete evicts it.
    catalogue.CacheMediaCoverGet(QStringLiteral("A"), Films);
    TAnswer yes(true);

    // Two cards are selected, A and the dangling GONE reference; only A is an entry, so the result
    // is 1 while the question counts 2.
    EXPECT_EQ(commands.Delete(
                  {CardOf(Films, QStringLiteral("A")), CardOf(Films, QStringLiteral("GONE"))}, yes),
              1);

    EXPECT_EQ(yes.Title, QStringLiteral("Delete 2 item(s)?"));
    EXPECT_EQ(yes.Text, QStringLiteral("Are you sure you want to delete all the selected items? "
                                       "This action is irreversible."));
    EXPECT_FALSE(QFileInfo::exists(MediaFolder(Films) + QStringLiteral("A.json")));
    EXPECT_FALSE(QFileInfo::exists(MediaFolder(Films) + QStringLiteral("A.jpeg")));
    EXPECT_FALSE(catalogue.MediaCoversCache().Exists(Films + QStringLiteral("@A")));
    const auto disk = Reloaded();
    EXPECT_EQ(disk->MediaFind(Films, QStringLiteral("A")), nullptr);
    // The reference to a missing entry is no entry to delete and stays.
    EXPECT_EQ(disk->GroupFind(QStringLiteral("G"))->Media(),
              (QStringList{Films + QStringLiteral(":GONE"), Books + QStringLiteral(":C")}));
    // H listed A twice and B; both A references are removed and B remains.
    EXPECT_EQ(disk->GroupFind(QStringLiteral("H"))->Media(),
              QStringList{Films + QStringLiteral(":B")});
    EXPECT_EQ(FileBytes(catalogue.GroupFind(QStringLiteral("K"))->FileData()), untouched);

    // The rebuilt view of G shows the GONE reference and C.
    EXPECT_EQ(view.ItemCount(), 2);
    ExpectViewHoldsOnlyLiveEntries(catalogue, view);
}

TEST_F(MediaCommandsTest, DeleteHandlesAnEntryListedTwiceOnceAndAsksOnlyWithASelection) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Twice"),
             {{Films, QStringLiteral("A")}, {Films, QStringLiteral("A")}});
    ShowGroup(QStringLiteral("G"));

    TAnswer no(false);
    // A refusal returns -1 and leaves both cards in the view.
    EXPECT_EQ(commands.Delete({0, 1}, no), -1);
    EXPECT_EQ(view.ItemCount(), 2);
    TAnswer yes(true);
    EXPECT_EQ(commands.Delete({}, yes), -1);
    EXPECT_EQ(yes.Asked, 0);

    // Two cards that name the same entry delete it once (result 1), and both references leave the
    // group.
    EXPECT_EQ(commands.Delete({0, 1}, yes), 1);
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_TRUE(Reloaded()->GroupFind(QStringLiteral("G"))->Media().isEmpty());
}

TEST_F(MediaCommandsTest, DeleteThatFailsLeavesNoFreedEntryInTheView) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
    AddMedia(Films, QStringLiteral("B"), QStringLiteral("Blade Runner"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Stuck"), {{Films, QStringLiteral("B")}});
    BlockRecordFile(catalogue.GroupFind(QStringLiteral("G"))->FileData());
    ShowLibrary(Films);
    // With name sort, card 0 is Alien and card 1 is Blade Runner.
    view.ChooseSort(QStringLiteral("Name"));
    TAnswer yes(true);

    EXPECT_THROW(commands.Delete({0, 1}, yes), std::exception);

    // Blade Runner (the higher card) went first and stopped at its group.
    EXPECT_EQ(catalogue.MediaFind(Films, QStringLiteral("B")), nullptr);
    EXPECT_NE(catalogue.MediaFind(Films, QStringLiteral("A")), nullptr);
    // The view was still rebuilt after the throw, leaving one card for the live A.
    EXPECT_EQ(view.ItemCount(), 1);
    ExpectViewHoldsOnlyLiveEntries(catalogue, view);
}

TEST_F(MediaCommandsTest, ToggleFollowsTheFocusedCardsCheckForTheWholeSelection) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
    AddMedia(Films, QStringLiteral("B"), QStringLiteral("Blade Runner"));
    AddMedia(Films, QStringLiteral("C"), QStringLiteral("Contact"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Picked"),
             {{Films, QStringLiteral("A")}, {Films, QStringLiteral("A")}});
    ShowLibrary(Films);
    // With name sort, cards 0, 1 and 2 are Alien, Blade Runner and Contact.
    view.ChooseSort(QStringLiteral("Name"));
    const auto onDisk = [&] { return Reloaded()->GroupFind(QStringLiteral("G"))->Media(); };

    // Shown unchecked: the entries not yet in the group join it, none twice.
    EXPECT_TRUE(commands.ToggleGroupMembership(QStringLiteral("G"), false, {0, 1}));
    EXPECT_EQ(onDisk(), (QStringList{Films + QStringLiteral(":A"), Films + QStringLiteral(":A"),
                                     Films + QStringLiteral(":B")}));
    // Shown checked: every selected entry leaves, also one that was not in it.
    EXPECT_TRUE(commands.ToggleGroupMembership(QStringLiteral("G"), true, {0, 2}));
    EXPECT_EQ(onDisk(), QStringList{Films + QStringLiteral(":B")});

    // An unknown group or an empty selection returns false and leaves the file as it was.
    EXPECT_FALSE(commands.ToggleGroupMembership(QStringLiteral("NOGROUP"), false, {0}));
    EXPECT_FALSE(commands.ToggleGroupMembership(QStringLiteral("G"), false, {}));
    EXPECT_EQ(onDisk(), QStringList{Films + QStringLiteral(":B")});
}

TEST_F(MediaCommandsTest, NewMediaIsWrittenOnlyAfterTheEditorsOk) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Group"), {});
    ShowGroup(QStringLiteral("G"));
    // A group view has no library to add into, so Prepare gives no Media.
    EXPECT_EQ(commands.NewMediaPrepare().Media, nullptr);

    ShowLibrary(Films);
    TNewMedia entry = commands.NewMediaPrepare();
    ASSERT_NE(entry.Media, nullptr);
    EXPECT_EQ(entry.Library, catalogue.LibraryFind(Films));
    EXPECT_EQ(entry.Media->Name(), QStringLiteral("New Media"));
    EXPECT_TRUE(entry.Media->Genre().isEmpty());
    // The year defaults to the current year.
    EXPECT_EQ(entry.Media->Year(), QDate::currentDate().year());
    EXPECT_EQ(entry.Media->Rating(), 0);
    // The record path is fixed at prepare time from the new UUID, yet no file exists until the
    // commit.
    EXPECT_EQ(entry.Media->FileData(), MediaFolder(Films) + entry.UUID + QStringLiteral(".json"));
    EXPECT_TRUE(ListJsonFiles(MediaFolder(Films)).isEmpty());
    EXPECT_TRUE(catalogue.LibraryFind(Films)->Media().empty());

    // Cancelled after the editor already wrote a cover: nothing is left behind.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Loading a cover writes its file next to the record path, so Discard must remove that file to
    // leave the folder empty.
    entry.Media->CoverLoad(TGraphic(picture));
    commands.NewMediaDiscard(std::move(entry));
    EXPECT_TRUE(QDir(MediaFolder(Films)).isEmpty());

    TNewMedia confirmed = commands.NewMediaPrepare();
    confirmed.Media->SetName(QStringLiteral("Arrival"));
    // Commit writes the record, registers the entry and returns its id.
    const QString id = commands.NewMediaCommit(std::move(confirmed));
    EXPECT_EQ(Reloaded()->MediaFind(Films, id)->Name(), QStringLiteral("Arrival"));
    // The shown library is rebuilt with the new entry as its only card.
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.VisibleItem(0).UUID, id);
}

TEST_F(MediaCommandsTest, GoToLibraryNamesTheFocusedEntrysLibraryWhileItExists) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"));
    AddGroup(QStringLiteral("G"), QStringLiteral("Group"),
             {{Films, QStringLiteral("A")}, {QStringLiteral("NOLIB"), QStringLiteral("X")}});
    ShowGroup(QStringLiteral("G"));
    // The result is the library id of the card's entry.
    EXPECT_EQ(commands.GoToLibrary(CardOf(Films, QStringLiteral("A"))), Films);
    // A reference into a library that does not exist gives an empty id, and so does the
    // out-of-range index -1.
    EXPECT_TRUE(
        commands.GoToLibrary(CardOf(QStringLiteral("NOLIB"), QStringLiteral("X"))).isEmpty());
    EXPECT_TRUE(commands.GoToLibrary(-1).isEmpty());
}

TEST_F(MediaCommandsTest, EditSavesInPlaceAndDropsTheCachedCover) {
    AddLibrary(Films, QStringLiteral("Films"));
    AddMedia(Films, QStringLiteral("A"), QStringLiteral("Alien"), 1979, true);
    AddGroup(QStringLiteral("G"), QStringLiteral("Group"),
             {{Films, QStringLiteral("A")}, {QStringLiteral("NOLIB"), QStringLiteral("X")}});
    ShowGroup(QStringLiteral("G"));
    // A card without an entry gives no Media to edit.
    EXPECT_EQ(commands.EditTarget(CardOf(QStringLiteral("NOLIB"), QStringLiteral("X"))).Media,
              nullptr);

    const TEditTarget target = commands.EditTarget(CardOf(Films, QStringLiteral("A")));
    ASSERT_NE(target.Media, nullptr);
    EXPECT_EQ(target.Library, catalogue.LibraryFind(Films));
    // The cover is cached first so that the eviction on commit can be observed.
    EXPECT_FALSE(catalogue.CacheMediaCoverGet(QStringLiteral("A"), Films).isNull());
    target.Media->SetName(QStringLiteral("Aliens"));
    // EditCommit saves the same object in place under its existing id.
    commands.EditCommit(target);

    EXPECT_FALSE(catalogue.MediaCoversCache().Exists(Films + QStringLiteral("@A")));
    EXPECT_EQ(Reloaded()->MediaFind(Films, QStringLiteral("A"))->Name(), QStringLiteral("Aliens"));
    // After the commit, the card still points at the very object that was edited.
    EXPECT_EQ(view.VisibleItem(0).Media, target.Media);
}

TEST(MediaCommandsWeb, SearchTextsTakeTheYearOnlyWhenKnown) {
    TItemMedia heat(QStringLiteral("/nowhere/H.json"));
    heat.SetName(QStringLiteral("Heat"));
    // An unset year of 0 is left out, and a known year is appended after " - "; the subtitle text
    // never carries the year.
    EXPECT_EQ(TMediaCommands::SearchOnlineText(heat), QStringLiteral("Heat"));
    heat.SetYear(1995);
    EXPECT_EQ(TMediaCommands::SearchOnlineText(heat), QStringLiteral("Heat - 1995"));
    EXPECT_EQ(TMediaCommands::TrailerSearchText(heat), QStringLiteral("Heat - 1995"));
    EXPECT_EQ(TMediaCommands::SubtitleSearchText(heat), QStringLiteral("Heat"));
}

TEST(MediaCommandsWeb, SearchAddressCarriesTheWholeTextAsTheQueryValue) {
    const QString engine = QStringLiteral("https://search.example");
    // Each case pairs a title with the exact percent-encoded query value expected for it.
    const struct {
        const char* text;
        const char* query;
    } cases[] = {
        {"Heat - 1995", "Heat%20-%201995"},
        {"Tom & Jerry", "Tom%20%26%20Jerry"},
        {"Fast + Furious = 2", "Fast%20%2B%20Furious%20%3D%202"},
        {"100% Wolf #1?", "100%25%20Wolf%20%231%3F"},
        {"AC/DC", "AC%2FDC"},
        {"Amélie", "Am%C3%A9lie"},
        {"千と千尋", "%E5%8D%83%E3%81%A8%E5%8D%83%E5%B0%8B"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString address = TMediaCommands::SearchOnlineAddress(text, engine);
        // The address is the engine, then "/?q=", then the encoded text. Space, &, +, =, %, #, ?
        // and / are all escaped so the whole text stays one query value, and non-ASCII characters
        // go as escaped UTF-8 bytes.
        EXPECT_EQ(address, engine + QStringLiteral("/?q=") + QLatin1String(c.query)) << c.text;
        // What the browser is given reads back as exactly the text.
        const QUrl url = QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << c.text;
        EXPECT_EQ(url.toEncoded(), address.toLatin1()) << c.text;
        // Decoding the q value must return the original text exactly.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), text)
            << c.text;
    }
    // An engine address given with its trailing slash gets no second one.
    EXPECT_EQ(TMediaCommands::SearchOnlineAddress(QStringLiteral("Heat"),
                                                  QStringLiteral("https://127.0.0.1:8443/")),
              QStringLiteral("https://127.0.0.1:8443/?q=Heat"));
}

} // namespace
