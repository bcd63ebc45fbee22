/*
 * Drives the media editor window end to end through MediaEditFixture's RunEditor. RunEditor runs a
 * body against the open editor, handles each message, question or prompt with the next entry of a
 * scripted list, and returns the modal result. The tests cover loading the entry into fields,
 * tiles and the linked-file list, as well as tile layout and editing. They also cover the save
 * question on close, applying fields, files and rating, linking URIs, files and folders with
 * reports of duplicates, drag and drop, and browsing, removing and pasting a cover. Fixture fields
 * record what the editor opened and the picker filter it used, feed answers to the file, folder
 * and picture pickers, and count script steps left pending or windows left unanswered.
 */
#include "MediaEditFixture.h"
#include "quillet/editors/FormMediaEdit.h"
#include "quillet/shell/QuilletSettingsManager.h"
#include "uikit/FXButton.h"
#include "uikit/FXEdit.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXNumberEdit.h"
#include "uikit/FXRatingControl.h"
#include "uikit/FXScrollText.h"

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace quillet::test {
namespace {

using MediaEditTest = MediaEditFixture;

// Opened with only Media assigned, ShowModal returns mrNone at once, and the script sees no window
// at all.
TEST_F(MediaEditTest, NoEntryClosesAtOnce) {
    TFormMediaEdit editor;
    editor.Media = media.get();
    FXModalScript script;
    EXPECT_EQ(editor.ShowModal(), mrNone);
    EXPECT_EQ(script.Shown(), 0);
}

// Each check builds a fresh editor after changing the setting, and that editor's panels follow the
// setting's current value.
TEST_F(MediaEditTest, TranslucencyFollowsTheSetting) {
    TQuilletSettingsManager settings;
    settings.SetTranslucentEffects(false);
    EXPECT_FALSE(TFormMediaEdit().TranslucentPanels());
    settings.SetTranslucentEffects(true);
    EXPECT_TRUE(TFormMediaEdit().TranslucentPanels());
}

TEST_F(MediaEditTest, LoadsTheEntry) {
    media->SetGenre(QStringLiteral("Horror"));
    media->SetRating(8.5f);
    media->PropPut(QStringLiteral("Director"), QStringLiteral("Scott"));
    media->PropPut(QStringLiteral("Length"), QStringLiteral("117"));
    media->FileAdd(QStringLiteral("/films/alien.mkv"));
    // The body checks what loading put into each control, then makes one change so that Cancel has
    // something to ask about.
    RunEditor(
        [&](TFormMediaEdit& e) {
            EXPECT_EQ(e.TitleEdit()->text(), QStringLiteral("Alien"));
            EXPECT_EQ(e.GenreEdit()->text(), QStringLiteral("Horror"));
            EXPECT_EQ(e.YearEdit()->Value(), 1979);
            EXPECT_DOUBLE_EQ(e.RatingControl()->Rating(), 8.5);
            EXPECT_EQ(e.TileNames(),
                      QStringList({QStringLiteral("Studio"), QStringLiteral("Director"),
                                   QStringLiteral("Length")}));
            EXPECT_EQ(e.TileEdit(QStringLiteral("Director"))->text(), QStringLiteral("Scott"));
            // Library properties cannot be deleted; the entry's own can.
            EXPECT_EQ(e.TileDeleteButton(QStringLiteral("Director")), nullptr);
            ASSERT_NE(e.TileDeleteButton(QStringLiteral("Length")), nullptr);
            EXPECT_EQ(e.TileEdit(QStringLiteral("Length"))->TextHint(),
                      QStringLiteral("[leave empty to delete]"));
            EXPECT_EQ(e.FilesValues(), QStringList{QStringLiteral("/films/alien.mkv")});
            EXPECT_EQ(e.FilesList()->ItemCount(), 1);
            // The entry has no cover, so Remove is disabled, and loading alone does not count as a
            // change.
            EXPECT_FALSE(e.RemoveCoverButton()->isEnabled());
            EXPECT_FALSE(e.ChangesMade());
            // With no row selected, the file line says none. Clicking the row selects it and shows
            // its full path.
            EXPECT_EQ(e.FileLine()->Text(), QStringLiteral("File: none"));
            // The file list is shown first, and processEvents lets it lay out before its row
            // rectangles are used as click targets.
            e.ShowLinkedFiles(true);
            QCoreApplication::processEvents();
            QTest::mouseClick(e.FilesList(), Qt::LeftButton, {},
                              e.FilesList()->ItemDisplayRect(0).topLeft() + QPoint(20, 5));
            EXPECT_EQ(e.FilesList()->ItemIndex(), 0);
            EXPECT_EQ(e.FileLine()->Text(), QStringLiteral("File: /films/alien.mkv"));

            // The row's own buttons: open, then delete.
            const QRect row = e.FilesList()->ItemDisplayRect(0);
            // These two points, 105 and 34 pixels in from the row's right edge, hit the row's open
            // button and then its delete button.
            for (const QPoint at : {QPoint(row.right() - 105, row.center().y()),
                                    QPoint(row.right() - 34, row.center().y())}) {
                QTest::mouseMove(e.FilesList(), at);
                QTest::mouseClick(e.FilesList(), Qt::LeftButton, {}, at);
            }
            // Open reported the path through the fixture's opened list, and delete removed the
            // only file and marked a change.
            EXPECT_EQ(opened, QStringList{QStringLiteral("/films/alien.mkv")});
            EXPECT_TRUE(e.FilesValues().isEmpty());
            EXPECT_TRUE(e.ChangesMade());
            e.CancelButton()->click();
        },
        {Answer(QStringLiteral("Save your changes?"), QStringLiteral("No"))});
    EXPECT_EQ(unanswered, 0);
    EXPECT_EQ(media->Files(), QStringList{QStringLiteral("/films/alien.mkv")});
}

// Six entry properties plus the library's two give eight tiles. They are stacked below the add
// button and move to a new column on the right once the column is full.
TEST_F(MediaEditTest, PropertyTilesFlowDownThenRight) {
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"})
        media->PropPut(QString::fromLatin1(name), QStringLiteral("x"));
    RunEditor([&](TFormMediaEdit& e) {
        QCoreApplication::processEvents();
        const auto at = [&](const QString& name) {
            return e.TileEdit(name)->parentWidget()->pos();
        };
        // The add button's own panel sets where the first column starts, so the first tile shares
        // its x and sits below it.
        const QPoint add = e.AddPropertyButton()->parentWidget()->pos();
        const QPoint first = at(e.TileNames().first());
        EXPECT_EQ(first.x(), add.x());
        EXPECT_GT(first.y(), add.y());
        // Eight tiles do not fit in one column of this height: the last one starts a new one.
        const QPoint last = at(e.TileNames().last());
        EXPECT_GT(last.x(), add.x());
        const QWidget* area = e.AddPropertyButton()->parentWidget()->parentWidget();
        for (const QString& name : e.TileNames())
            EXPECT_LE(at(name).y() + 85, area->height()) << name.toStdString();
        e.CancelButton()->click();
    });
}

// Each button click opens one window from the list below, in order. Refused, cancelled and No
// answers leave the tiles as they were.
TEST_F(MediaEditTest, PropertyTiles) {
    media->PropPut(QStringLiteral("Length"), QStringLiteral("117"));
    media->PropPut(QStringLiteral("Language"), QStringLiteral("en"));
    const int result = RunEditor(
        [&](TFormMediaEdit& e) {
            e.AddPropertyButton()->click(); // "Studio": a library property, refused
            EXPECT_EQ(e.TileNames().size(), 4);
            e.AddPropertyButton()->click(); // "Genre": built-in names are allowed
            EXPECT_EQ(e.TileEdit(QStringLiteral("Genre"))->text(), QStringLiteral("New value"));
            e.AddPropertyButton()->click();                           // cancelled
            e.TileEdit(QStringLiteral("Length"))->setText(QString()); // cleared: removed
            e.TileEdit(QStringLiteral("Studio"))->setText(QStringLiteral("Brandywine"));
            e.TileDeleteButton(QStringLiteral("Language"))->click(); // answered No
            EXPECT_TRUE(e.DoGetEditorExists(QStringLiteral("Language")));
            e.TileDeleteButton(QStringLiteral("Language"))->click(); // answered Yes
            EXPECT_FALSE(e.DoGetEditorExists(QStringLiteral("Language")));
            e.AddPropertyButton()->click(); // "Language" again: starts over
            EXPECT_EQ(e.TileEdit(QStringLiteral("Language"))->text(), QStringLiteral("New value"));
            EXPECT_TRUE(e.ChangesMade());
            e.DoneButton()->click();
        },
        {Prompt(QStringLiteral("New property"), QStringLiteral("Studio")),
         Expect(QStringLiteral("Property exists"),
                QStringLiteral("The specified property already exists.")),
         Prompt(QStringLiteral("New property"), QStringLiteral("Genre")),
         Answer(QStringLiteral("New property"), QStringLiteral("Cancel")),
         Answer(QStringLiteral("Delete \"Language\"?"), QStringLiteral("No")),
         Answer(QStringLiteral("Delete \"Language\"?"), QStringLiteral("Yes")),
         Prompt(QStringLiteral("New property"), QStringLiteral("Language"))});
    // Done returns mrOk and asks the caller to save the changes.
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(saveMediaChanges);
    // Zero pending and zero unanswered mean each scripted step handled exactly one window.
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(unanswered, 0);
    // Studio keeps its typed value, and Length is gone because its value was cleared. Genre and
    // Language hold "New value" from being added, Language having been deleted and added again.
    EXPECT_EQ(media->Properties(),
              (TMediaPropertyMap{{QStringLiteral("Genre"), QStringLiteral("New value")},
                                 {QStringLiteral("Language"), QStringLiteral("New value")},
                                 {QStringLiteral("Studio"), QStringLiteral("Brandywine")}}));
    // The built-in field is untouched by the extra property of that name.
    EXPECT_TRUE(media->Genre().isEmpty());
}

TEST_F(MediaEditTest, ClosingAsksAboutUnsavedChanges) {
    const struct {
        const char* answer;
        int result;
        const char* name;
        bool saved;
    } cases[] = {
        {"Yes", mrOk, "Aliens", true},
        {"No", mrCancel, "Alien", false},
    };
    // The name is reset before each case because a Yes answer writes "Aliens" into the shared
    // entry.
    for (const auto& c : cases) {
        media->SetName(QStringLiteral("Alien"));
        const int result = RunEditor(
            [&](TFormMediaEdit& e) {
                e.TitleEdit()->setText(QStringLiteral("Aliens"));
                e.CancelButton()->click();
            },
            {Answer(QStringLiteral("Save your changes?"), QString::fromLatin1(c.answer))});
        // Yes applies the edit and returns mrOk; No discards it and returns mrCancel, leaving
        // saveMediaChanges false.
        EXPECT_EQ(result, c.result) << c.answer;
        EXPECT_EQ(media->Name(), QString::fromLatin1(c.name)) << c.answer;
        EXPECT_EQ(saveMediaChanges, c.saved) << c.answer;
        EXPECT_EQ(unanswered, 0) << c.answer;
    }

    // Cancel keeps the window open with the edit; the title bar's close asks again.
    media->SetName(QStringLiteral("Alien"));
    bool stillOpen = false;
    const int result = RunEditor(
        [&](TFormMediaEdit& e) {
            e.TitleEdit()->setText(QStringLiteral("Alien 3"));
            e.CancelButton()->click();
            // Checked right after Cancel was chosen in the question: the window must still be
            // showing, with the edit kept.
            stillOpen = e.isVisible() && !e.ThreadExpired();
            // The title bar's close asks the same question again, and the Yes answer applies
            // "Alien 3".
            e.close();
        },
        {Answer(QStringLiteral("Save your changes?"), QStringLiteral("Cancel")),
         Answer(QStringLiteral("Save your changes?"), QStringLiteral("Yes"))});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(media->Name(), QStringLiteral("Alien 3"));

    // Without changes nothing is asked; Done with no changes applies nothing.
    EXPECT_EQ(RunEditor([](TFormMediaEdit& e) { e.CancelButton()->click(); }), mrCancel);
    // Done with no edits still returns mrOk but leaves saveMediaChanges false, because nothing
    // needs saving.
    EXPECT_EQ(RunEditor([](TFormMediaEdit& e) { e.DoneButton()->click(); }), mrOk);
    EXPECT_FALSE(saveMediaChanges);
    EXPECT_EQ(unanswered, 0);
}

TEST_F(MediaEditTest, AppliesFieldsFilesAndKeepsAnUntouchedRating) {
    media->SetRating(7.3f); // not a half step: the control cannot show it exactly
    media->FileAdd(QStringLiteral("/a.mkv"));
    media->FileAdd(QStringLiteral("/b.mkv"));
    RunEditor([&](TFormMediaEdit& e) {
        e.GenreEdit()->setText(QStringLiteral("Horror"));
        e.YearEdit()->setText(QStringLiteral("1986"));
        // DeleteFile(0) removes the first linked file, /a.mkv, leaving /b.mkv.
        e.DeleteFile(0);
        e.DoneButton()->click();
    });
    EXPECT_EQ(media->Genre(), QStringLiteral("Horror"));
    EXPECT_EQ(media->Year(), 1986);
    // The rating was not touched, so 7.3 is kept rather than being replaced by the nearest half
    // step the control can show.
    EXPECT_FLOAT_EQ(media->Rating(), 7.3f);
    EXPECT_EQ(media->Files(), QStringList{QStringLiteral("/b.mkv")});
    // Only the cover is written by the editor; the record is the caller's.
    EXPECT_FALSE(QFile::exists(media->FileData()));

    // A rating set through the control does replace the stored one.
    RunEditor([&](TFormMediaEdit& e) {
        e.RatingControl()->SetRating(4.5);
        e.DoneButton()->click();
    });
    EXPECT_FLOAT_EQ(media->Rating(), 4.5f);
}

TEST_F(MediaEditTest, URIRules) {
    // Each AddURI call opens one "Add new URI" prompt. An invalid or duplicate value brings one
    // message, a cancel adds nothing, and the two accepted values are kept in the order they were
    // added.
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.ShowLinkedFiles(true);
            e.AddURI(); // no scheme
            e.AddURI(); // empty
            e.AddURI(); // a drive letter counts as a scheme
            e.AddURI(); // twice
            e.AddURI(); // cancelled
            e.AddURI();
            EXPECT_EQ(e.FilesValues(),
                      QStringList({QStringLiteral("C:\\films\\x.mkv"),
                                   QStringLiteral("https://example.com/trailer")}));
            // The URL row shows its whole text, while the path row shows only its last part.
            EXPECT_EQ(e.RowName(1), QStringLiteral("https://example.com/trailer"));
            EXPECT_EQ(e.RowName(0), QStringLiteral("x.mkv"));
            e.DoneButton()->click();
        },
        {Prompt(QStringLiteral("Add new URI"), QStringLiteral("films/x.mkv")),
         Expect(QStringLiteral("Invalid URI"),
                QStringLiteral("That URI does not seem to be valid.")),
         Prompt(QStringLiteral("Add new URI"), QString()), Expect(QStringLiteral("Invalid URI")),
         Prompt(QStringLiteral("Add new URI"), QStringLiteral("C:\\films\\x.mkv")),
         Prompt(QStringLiteral("Add new URI"), QStringLiteral("C:\\films\\x.mkv")),
         Expect(QStringLiteral("URI already added"),
                QStringLiteral("The URI you have provided has already been added once.")),
         Answer(QStringLiteral("Add new URI"), QStringLiteral("Cancel")),
         Prompt(QStringLiteral("Add new URI"), QStringLiteral("https://example.com/trailer"))});
    EXPECT_EQ(pending, 0);
    // Done copies the two accepted links into the entry in the same order.
    EXPECT_EQ(media->Files(), QStringList({QStringLiteral("C:\\films\\x.mkv"),
                                           QStringLiteral("https://example.com/trailer")}));
}

TEST_F(MediaEditTest, DuplicateFilesAndFolders) {
    // The linked files are created empty on disk. The folder is given without its trailing slash
    // and is stored with it.
    const QString folder = MakeTempFolder(QStringLiteral("films"));
    const QString film = folder + QStringLiteral("alien.mkv");
    const QString book = folder + QStringLiteral("alien.epub");
    for (const QString& path : {film, book}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString folderPath = folder;
    folderPath.chop(1);

    RunEditor(
        [&](TFormMediaEdit& e) {
            pickedFiles = {film};
            e.AddFiles();
            // The second pick repeats film, so only book joins, and film is named in the "already
            // added" message.
            pickedFiles = {film, book}; // one already linked
            e.AddFiles();
            EXPECT_EQ(e.FilesValues(), QStringList({film, book}));
            pickedFiles = {};
            // An empty pick adds nothing and shows no message.
            e.AddFiles(); // cancelled: nothing

            pickedFolder = folderPath;
            e.AddFolder();
            EXPECT_EQ(e.FilesValues().last(), folder);
            // RowGlyph(2) is the glyph that the MediaFileList test gives a path ending in a
            // delimiter, and RowName shows the folder's own name.
            EXPECT_EQ(e.RowGlyph(2), 0xE8B7);
            EXPECT_EQ(e.RowName(2), QDir(folderPath).dirName());
            e.AddFolder(); // the same folder again

            // Dropped from the file manager: already-linked files are listed, and a dropped
            // folder is the same link as the picked one.
            e.ShowLinkedFiles(false);
            QMimeData drop;
            drop.setUrls({QUrl::fromLocalFile(book), QUrl::fromLocalFile(folderPath)});
            e.DropFiles(drop);
            EXPECT_TRUE(e.ViewToggle()->isChecked());
            EXPECT_EQ(e.FilesValues().size(), 3);

            // Text with no URLs cannot be read as files, which brings the Error message and adds
            // nothing.
            QMimeData nothing;
            nothing.setText(QStringLiteral("not a file"));
            e.DropFiles(nothing);

            // A double click on row 1 opens book, which becomes the only path in opened.
            e.FilesList()->SetItemIndex(1);
            Q_EMIT e.FilesList()->OnItemDoubleClick();
            e.DoneButton()->click();
        },
        {Expect(QStringLiteral("File(s) already added"),
                QStringLiteral("The following file(s) are already linked to this content\r") +
                    film),
         Expect(QStringLiteral("Directory already added"),
                QStringLiteral("The directory you have provided has already been added once.")),
         Expect(QStringLiteral("File(s) already added"),
                QStringLiteral("The following file(s) are already linked to this content\r") +
                    book + QStringLiteral("\r\n") + folder),
         Expect(QStringLiteral("Error"), QStringLiteral("Failure in reading dropped file."))});
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(opened, QStringList{book});
    EXPECT_EQ(media->Files(), QStringList({film, book, folder}));
}

TEST_F(MediaEditTest, DroppedFilesGlyphs) {
    const QString folder = MakeTempFolder(QStringLiteral("drop"));
    // A real drag-enter and drop pair is sent to the window, and the enter must be accepted for
    // the drop to count.
    RunEditor(
        [&](TFormMediaEdit& e) {
            // Dragged from the file manager onto the window.
            QMimeData drop;
            drop.setUrls({QUrl::fromLocalFile(folder + QStringLiteral("clip.MKV")),
                          QUrl::fromLocalFile(folder + QStringLiteral("clip.mkv"))});
            const QPoint at(600, 300);
            QDragEnterEvent enter(at, Qt::CopyAction, &drop, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&e, &enter);
            EXPECT_TRUE(enter.isAccepted());
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &drop, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&e, &dropped);
            // Both paths join because they differ in case. Only the lowercase ".mkv" gets the
            // glyph of the mkv rule, and ".MKV" gets the default.
            ASSERT_EQ(e.FilesValues().size(), 2);
            EXPECT_EQ(e.RowGlyph(0), 0xE8A5);
            EXPECT_EQ(e.RowGlyph(1), 0xE714);
            e.CancelButton()->click();
        },
        {Answer(QStringLiteral("Save your changes?"), QStringLiteral("No"))});
    // Answering No discards the dropped files, so the entry still has none.
    EXPECT_TRUE(media->Files().isEmpty());
}

TEST_F(MediaEditTest, CoverBrowseRemoveAndPaste) {
    const QString folder = MakeTempFolder(QStringLiteral("pictures"));
    const QString png = WritePicture(folder, QStringLiteral("cover.png"), {300, 400}, "PNG");
    const QString broken = folder + QStringLiteral("broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    RunEditor(
        [&](TFormMediaEdit& e) {
            // The broken file brings an error and leaves the cover empty and ChangesMade false.
            // The valid PNG then becomes the cover and enables Remove.
            pickedPicture = broken;
            e.BrowseCover();
            EXPECT_TRUE(e.Cover().IsEmpty());
            EXPECT_FALSE(e.ChangesMade());
            pickedPicture = png;
            e.BrowseCover();
            EXPECT_EQ(e.Cover().Width(), 300);
            EXPECT_TRUE(e.RemoveCoverButton()->isEnabled());
            e.DoneButton()->click();
        },
        {[](FXCustomForm& w) {
            EXPECT_EQ(DialogTitle(w), QStringLiteral("Error"));
            EXPECT_TRUE(DialogText(w).startsWith(
                QStringLiteral("The image could not be loaded.\r\rAdditional info:\r")));
            static_cast<FXDialogWindow&>(w).Buttons.at(0)->click();
        }});
    // The picture picker was given the editor's own dialog filter.
    EXPECT_EQ(pictureFilter, TFormMediaEdit::DialogFilter());
    // Done wrote the cover file at once, and the entry can read it back.
    ASSERT_TRUE(QFile::exists(media->FileCover()));
    EXPECT_FALSE(media->CoverGet().isNull());

    // Removing the cover deletes its file when the change is applied, before the caller saves.
    RunEditor([&](TFormMediaEdit& e) {
        EXPECT_TRUE(e.RemoveCoverButton()->isEnabled());
        e.RemoveCoverButton()->click();
        EXPECT_FALSE(e.RemoveCoverButton()->isEnabled());
        EXPECT_TRUE(QFile::exists(media->FileCover())); // not before applying
        e.DoneButton()->click();
    });
    // The cover file is gone after Done, yet the record file still does not exist; only the caller
    // saves the record.
    EXPECT_FALSE(QFile::exists(media->FileCover()));
    EXPECT_FALSE(QFile::exists(media->FileData()));

    // The clipboard: nothing there changes nothing; a picture becomes the cover.
    QGuiApplication::clipboard()->clear();
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.PasteCover();
            EXPECT_FALSE(e.ChangesMade());
            QImage picture(90, 120, QImage::Format_RGB32);
            picture.fill(Qt::yellow);
            QGuiApplication::clipboard()->setImage(picture);
            // The second paste takes the yellow picture, sets the cover's height to 120 and marks
            // a change, so Done writes a new cover file.
            e.PasteCover();
            EXPECT_EQ(e.Cover().Height(), 120);
            EXPECT_TRUE(e.ChangesMade());
            e.DoneButton()->click();
        },
        {Expect(QStringLiteral("Message"),
                QStringLiteral("No image was found in the clipboard."))});
    EXPECT_TRUE(QFile::exists(media->FileCover()));
}

} // namespace
} // namespace quillet::test
