/*
 * Checks what the media editor, opened from the main window, leaves on disk and in the cards after
 * Cancel or Done. SetUp creates library L1 with record M1, opens the window on it and puts a
 * picture on the clipboard for PasteCover. Each block queues scripted steps: the first acts inside
 * the editor, and when Cancel leaves unsaved changes a second step answers the question that
 * follows. After each block the test reads the media folder, the cards or a catalogue reloaded
 * from disk.
 */
#include "MainWindowTestSupport.h"
#include "quillet/editors/FormMediaEdit.h"
#include "uikit/FXEdit.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace quillet::test {
namespace {

// The media editor as the main window runs it: what reaches the disk after each answer.
class MediaEditorFlowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddLibrary("L1", "Movies");
        AddMedia("L1", "M1", "Heat", 1995);
        OpenWindow();
        ClickLibrary("L1");
        // A solid 90x120 picture, so any pasted cover is a non-null image.
        QImage picture(90, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QGuiApplication::clipboard()->setImage(picture);
    }

    // Lists file names sorted by name, so they can be compared with fixed lists.
    QStringList FilesOf(const QString& library) const {
        return QDir(MediaFolder(library)).entryList(QDir::Files, QDir::Name);
    }

    // The script passes a generic form; the cast assumes the window shown is the media editor.
    static TFormMediaEdit& Editor(FXCustomForm& window) {
        return static_cast<TFormMediaEdit&>(window);
    }
};

TEST_F(MediaEditorFlowTest, NewMedia) {
    // Cancelled after a pasted cover, answering No: nothing is written.
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            Editor(w).TitleEdit()->setText("Arrival");
            Editor(w).PasteCover();
            Editor(w).CancelButton()->click();
        });
        // Answering No to the question after Cancel discards the title and the pasted cover.
        script.Then(Answer(false));
        form->AddMediaButton()->click();
        // No steps left means both the editor step and the question step ran.
        EXPECT_EQ(script.Pending(), 0);
    }
    EXPECT_EQ(FilesOf("L1"), QStringList({"M1.json"}));
    EXPECT_EQ(CardNames(), QStringList({"Heat"}));

    // Done: the record and its cover are there and the card shows it.
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            EXPECT_EQ(Editor(w).TitleEdit()->text(), QStringLiteral("New Media"));
            Editor(w).TitleEdit()->setText("Arrival");
            Editor(w).PasteCover();
            Editor(w).DoneButton()->click();
        });
        form->AddMediaButton()->click();
    }
    // Three files are expected: M1.json, the new record and its cover.
    EXPECT_EQ(FilesOf("L1").size(), 3);
    EXPECT_TRUE(CardNames().contains("Arrival"));
    const auto reloaded = Reloaded();
    const TItemLibrary* library = reloaded->LibraryFind("L1");
    ASSERT_EQ(library->Media().size(), 2u);
    // The new record's id is not known in advance, so it is found as the entry that is not M1.
    for (const auto& [id, media] : library->Media())
        if (id != "M1") {
            EXPECT_EQ(media->Name(), QStringLiteral("Arrival"));
            EXPECT_FALSE(media->CoverGet().isNull());
        }
}

TEST_F(MediaEditorFlowTest, DoubleClickedEntry) {
    // Kept from the open catalogue to show that answering No leaves the in-memory record unchanged
    // as well as the file.
    const TItemMedia* heat = form->Catalogue().MediaFind("L1", "M1");
    SelectCards({"M1"});
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            Editor(w).GenreEdit()->setText("Crime");
            Editor(w).CancelButton()->click();
        });
        script.Then(Answer(false));
        form->CardDoubleClick(Qt::NoModifier);
    }
    EXPECT_TRUE(Reloaded()->MediaFind("L1", "M1")->Genre().isEmpty());
    EXPECT_TRUE(heat->Genre().isEmpty());

    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            Editor(w).GenreEdit()->setText("Crime");
            Editor(w).CancelButton()->click();
        });
        // Answering Yes to the same question saves the genre even though Cancel was pressed.
        script.Then(Answer(true));
        form->CardDoubleClick(Qt::NoModifier);
    }
    EXPECT_EQ(Reloaded()->MediaFind("L1", "M1")->Genre(), QStringLiteral("Crime"));

    // A pasted cover is written at once; removing it deletes the file and the cached picture.
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            Editor(w).PasteCover();
            Editor(w).DoneButton()->click();
        });
        form->CardDoubleClick(Qt::NoModifier);
    }
    // The cover file is named after the media id with a .jpeg extension.
    EXPECT_TRUE(QFile::exists(MediaFolder("L1") + "M1.jpeg"));
    EXPECT_FALSE(form->Catalogue().CacheMediaCoverGet("M1", "L1").isNull());
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            Editor(w).RemoveCover();
            Editor(w).DoneButton()->click();
        });
        form->CardDoubleClick(Qt::NoModifier);
    }
    EXPECT_FALSE(QFile::exists(MediaFolder("L1") + "M1.jpeg"));
    // Removing the cover also clears the catalogue's cached picture, not only the file.
    EXPECT_TRUE(form->Catalogue().CacheMediaCoverGet("M1", "L1").isNull());
}

} // namespace
} // namespace quillet::test
