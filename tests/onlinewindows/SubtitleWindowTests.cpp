/*
 * Exercises the subtitle search window against routed HTTP replies: searching a results page,
 * downloading a row's ZIP archive, extracting its first file into the application temp folder,
 * offering that file to a save chooser and then removing the extracted files. The fixture routes a
 * three-row results page and creates the window under a plain QObject owner. It swaps the save
 * dialog for a lambda that records each suggested name and answers with saveAs_, where an empty
 * answer means cancel. The work runs asynchronously, so each step waits for the Rested signal
 * before checking status text, buttons, the temp folder or the recorded requests. Test archives
 * are built with libzip in a scratch folder.
 */
#include "DataFolderEnvironment.h"
#include "OnlineTestBase.h"
#include "quillet/onlinewindows/FormFindSubtitles.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "support/TestEnvironment.h"
#include "uikit/FXButton.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXProgressBar.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>
#include <zip.h>

using namespace quillet;

namespace {

// Registered at static initialisation so the data-folder environment is set up before any test;
// gtest owns the object.
[[maybe_unused]] ::testing::Environment* const dataFolder =
    ::testing::AddGlobalTestEnvironment(new test::DataFolderEnvironment);

// The folder the window extracts into, under the application data folder; SetUp empties it for
// each test.
QString TempRoot() {
    return FXAppManagerClass::Instance().GetAppData() + QStringLiteral("temp/");
}

// Everything in the temp folder except the . and .. entries; an empty list means the window
// cleaned up after itself.
QStringList TempEntries() {
    return QDir(TempRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// A ZIP archive in memory with the given members, in order.
QByteArray MakeZip(const QList<std::pair<QByteArray, QByteArray>>& members) {
    // libzip works on a file, so the archive is written to a fresh scratch folder and read back.
    // If it cannot be created or read, the result is an empty array.
    const QString path = test::MakeTempFolder(QStringLiteral("zip")) + QStringLiteral("a.zip");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &error);
    if (archive == nullptr)
        return {};
    for (const auto& [name, bytes] : members) {
        // libzip copies nothing: the bytes must live until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        // Names are stored as UTF-8 and members are added in the given order, so the tests know
        // which member comes first.
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written to disk on close; only after this may the member buffers go away and
    // the file be read.
    zip_close(archive);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one results row for index n. Row(2) carries release Release.2, contributor user2,
// download count " 20 " and link /dl/2.zip. The search test expects these as Release.2, user2, 20
// and Base() + /subs/dl/2.zip.
QByteArray Row(int n) {
    return "<tr class=\"subtitle-entry\"><td><span class=\"release\" title=\"Release." +
           QByteArray::number(n) + "\">x</span></td><td><a href=\"/u?x=1&amp;contributors=user" +
           QByteArray::number(n) + "\">u</a></td><td>c</td><td>d</td><td>e</td><td> " +
           QByteArray::number(n * 10) + " </td><td><span data-title=\"0" + QByteArray::number(n) +
           "/01/2024\">d</span></td><td><a rel=\"nofollow\" href=\"/dl/" + QByteArray::number(n) +
           ".zip\">D</a></td></tr>\n";
}

class SubtitleWindow : public test::OnlineTest {
protected:
    // Resets what outlives a single test, the cached results page and the temp folder, before
    // routing the three-row page. Every test therefore sees exactly three results and starts with
    // an empty temp folder.
    void SetUp() override {
        OnlineTest::SetUp();
        ClearSubtitlePageCache();
        QDir(TempRoot()).removeRecursively();
        QDir().mkpath(TempRoot());
        Route("/subs/en/subtitles/search/",
              test::TReply{200, Row(1) + Row(2) + Row(3), "text/html"});
        // The window lives under owner_, so resetting owner_ destroys it; the tests rely on this
        // instead of deleting the window directly.
        owner_ = std::make_unique<QObject>();
        window_ = new TFormFindSubtitles(owner_.get());
        // Stands in for the save dialog: it records the suggested file name and returns saveAs_,
        // where an empty string means the user cancelled.
        window_->SaveFileChooser = [this](QWidget*, const QString& name) {
            suggested_.append(name);
            return saveAs_;
        };
        window_->show();
    }
    void TearDown() override {
        // Destroys the window first, then clears the page cache, and only then runs the base
        // fixture's teardown.
        owner_.reset();
        ClearSubtitlePageCache();
        OnlineTest::TearDown();
    }

    bool WaitRested() {
        // Connects before waiting so that a Rested emitted while events are processed is seen.
        // Returns false if 20 s pass without one.
        bool rested = false;
        const auto connection =
            QObject::connect(window_, &TFormFindSubtitles::Rested, [&] { rested = true; });
        const bool ok = QTest::qWaitFor([&] { return rested; }, 20000);
        // The lambda holds a reference to the local flag, so it must be disconnected before the
        // flag goes out of scope.
        QObject::disconnect(connection);
        return ok;
    }

    void Search() {
        // Runs a search to completion and checks that all three routed rows arrived. A failed
        // ASSERT here ends only this helper, not the calling test.
        window_->SearchForSubtitles(QStringLiteral("the office"));
        ASSERT_TRUE(WaitRested());
        ASSERT_EQ(window_->Subtitles().size(), 3);
    }

    std::unique_ptr<QObject> owner_;
    TFormFindSubtitles* window_ = nullptr;
    QStringList suggested_;
    QString saveAs_;
};

TEST_F(SubtitleWindow, SearchGoesBusyThenListsTheResults) {
    // The busy state is set synchronously: right after the call, and before any reply arrives, the
    // query is in the edit box, progress is visible and both buttons are disabled.
    window_->SearchForSubtitles(QStringLiteral("the office"));
    EXPECT_TRUE(window_->Busy());
    EXPECT_EQ(window_->Status()->text(), QStringLiteral("Searching for \"the office\"..."));
    EXPECT_TRUE(window_->Progress()->isVisible());
    EXPECT_FALSE(window_->SearchButton()->isEnabled());
    EXPECT_FALSE(window_->RowDownloadButton()->isEnabled());
    EXPECT_EQ(window_->SearchEdit()->text(), QStringLiteral("the office"));
    ASSERT_TRUE(WaitRested());

    // At rest the status returns to its idle caption and the list holds the three routed rows.
    EXPECT_EQ(window_->Status()->text(), QStringLiteral("Search for Subtitles"));
    EXPECT_FALSE(window_->Progress()->isVisible());
    EXPECT_TRUE(window_->SearchButton()->isEnabled());
    EXPECT_TRUE(window_->RowDownloadButton()->isEnabled());
    ASSERT_EQ(window_->List()->ItemCount(), 3);
    const TSubtitleSet& second = window_->Subtitles().at(1);
    EXPECT_EQ(second.Text, QStringLiteral("Release.2"));
    EXPECT_EQ(second.User, QStringLiteral("user2"));
    EXPECT_EQ(second.Downloads, QStringLiteral("20"));
    EXPECT_EQ(second.DownloadURL, Base() + QStringLiteral("/subs/dl/2.zip"));

    // A failed search keeps what was found before.
    Route("/subs/en/subtitles/search/", test::TReply{500, "", "text/html"});
    // The list empties as soon as the new search starts, then is refilled with the earlier three
    // rows once the 500 reply fails the search.
    window_->SearchForSubtitles(QStringLiteral("another"));
    EXPECT_EQ(window_->List()->ItemCount(), 0);
    ASSERT_TRUE(WaitRested());
    EXPECT_EQ(window_->List()->ItemCount(), 3);
}

TEST(SubtitleWindowLayout, OwnWindowCentredOnItsOwnerAndFreedWithIt) {
    // The owner is a real widget here, yet the window is parentless. The owner at (100, 80, 1200,
    // 800) puts the shared centre at (699, 479).
    auto owner = std::make_unique<QWidget>();
    owner->setGeometry(100, 80, 1200, 800);
    QPointer<TFormFindSubtitles> window = new TFormFindSubtitles(owner.get());
    window->show();
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->geometry().center(), owner->geometry().center());
    EXPECT_EQ(window->contentsRect().size(), QSize(884, 592));
    EXPECT_EQ(window->Status()->text(), QStringLiteral("Search for Subtitles"));
    EXPECT_FALSE(window->Progress()->isVisible());
    EXPECT_EQ(window->List()->ItemHeight(), 50);
    EXPECT_EQ(window->List()->NoItemsOutputText(),
              QStringLiteral("There are no items to display."));
    // Deleting the owner destroys the window at once, with no event-loop turn in between.
    owner.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(SubtitleWindow, EmptyQueryIsRefusedWithAMessage) {
    window_->SearchEdit()->clear();
    // Closes the first modal form that appears. Shown() counts how many forms appeared, so 1 means
    // exactly one message was shown and no search started.
    FXModalScript script;
    script.Then([](FXCustomForm& w) { w.close(); });
    window_->SearchClick();
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_FALSE(window_->Busy());
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(SubtitleWindow, DownloadExtractsTheFirstFileOffersItAndRemovesTheTemporaryFolder) {
    Search();
    const QByteArray subtitle = "1\n00:00:01,000 --> 00:00:02,000\nHello\n";
    // The archive holds a folder entry, then the wanted file, then another file. The window must
    // skip the folder, take the first real file and suggest its own name, The.Office.srt.
    Route("/subs/dl/2.zip",
          test::TReply{
              200,
              MakeZip({{"folder/", ""}, {"The.Office.srt", subtitle}, {"second.srt", "other"}}),
              "application/zip"});
    const QString target = test::MakeTempFolder(QStringLiteral("saved"));
    // An existing file at the chosen path is replaced.
    QFile old(target + QStringLiteral("mine.srt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    struct Case {
        const char* name;
        QString saveAs;
        bool saved;
    };
    // The same archive is downloaded twice. The first round saves over mine.srt, whose old bytes
    // must be replaced by the subtitle; the second cancels, so nothing is written. Either way the
    // temp folder must end up empty.
    const Case cases[] = {
        {"saved over an older file", target + QStringLiteral("mine.srt"), true},
        {"cancelled", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suggested_.clear();
        saveAs_ = c.saveAs;
        // Index 1 is the second row, whose link is /subs/dl/2.zip.
        window_->DownloadItem(1);
        EXPECT_TRUE(window_->Busy());
        EXPECT_EQ(window_->Status()->text(), QStringLiteral("Downloading subtitle......"));
        ASSERT_TRUE(WaitRested());
        EXPECT_EQ(suggested_, QStringList{QStringLiteral("The.Office.srt")});
        EXPECT_FALSE(window_->Busy());
        // Lists any leftover entries in the failure message.
        EXPECT_TRUE(TempEntries().isEmpty()) << TempEntries().join(u',').toStdString();
        if (c.saved) {
            QFile saved(c.saveAs);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), subtitle);
        }
    }
    // Both rounds fetched the same archive, so the last request names row 2's link.
    EXPECT_EQ(Requests().last().Target, QByteArray("/subs/dl/2.zip"));
}

TEST_F(SubtitleWindow, RowDownloadButtonDownloadsItsOwnRow) {
    Search();
    Route("/subs/dl/3.zip", test::TReply{200, MakeZip({{"third.srt", "3"}}), "application/zip"});
    FXLinearControlList* list = window_->List();
    // Lets the list lay out and paint once before the forced repaint below.
    QCoreApplication::processEvents();
    // The template was last painted with another row; the click must still name row 3.
    list->repaint();
    // The button's geometry is relative to the row template, so adding the top-left of row index 2
    // maps the button's centre into list coordinates on the third row.
    const QPoint target =
        list->ItemDisplayRect(2).topLeft() + window_->RowDownloadButton()->geometry().center();
    // The pointer is moved there first so the list sees it over that row before the click arrives.
    QTest::mouseMove(list, target);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, target);
    ASSERT_TRUE(WaitRested());
    EXPECT_EQ(suggested_, QStringList{QStringLiteral("third.srt")});
    EXPECT_EQ(Requests().last().Target, QByteArray("/subs/dl/3.zip"));
}

TEST_F(SubtitleWindow, MemberNamesFromTheNetworkNeverLeaveTheTemporaryFolder) {
    Search();
    const QString outside = test::MakeTempFolder(QStringLiteral("outside"));
    // Each name tries to place x.srt outside the temp folder: by climbing with .. using either
    // slash, by an absolute Unix or drive path, or by a drive-relative name. In every case only
    // the base name may survive.
    const QByteArray hostile[] = {
        "../../x.srt",
        "../../../../../../../../../../tmp/x.srt",
        "/etc/x.srt",
        "..\\..\\x.srt",
        "C:\\Windows\\x.srt",
        "C:x.srt",
        // The archive path relative to the data folder.
        QFile::encodeName(outside + QStringLiteral("x.srt")),
    };
    for (const QByteArray& name : hostile) {
        SCOPED_TRACE(name.constData());
        suggested_.clear();
        saveAs_.clear();
        QStringList leftInTemp;
        // Rebuilt for each name because it captures this iteration's leftInTemp. It records every
        // file under the temp folder while the dialog would be open, then cancels.
        window_->SaveFileChooser = [&](QWidget*, const QString& suggested) {
            suggested_.append(suggested);
            // While the dialog is open the extracted file sits in the temporary folder only.
            QDirIterator it(TempRoot(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                leftInTemp.append(QFileInfo(it.next()).fileName());
            return QString();
        };
        Route("/subs/dl/1.zip", test::TReply{200, MakeZip({{name, "hostile"}}), "application/zip"});
        window_->DownloadItem(0);
        ASSERT_TRUE(WaitRested());
        // Only the base name is suggested. While the dialog was open, the temp folder held just
        // the downloaded archive.zip and the extracted x.srt.
        EXPECT_EQ(suggested_, QStringList{QStringLiteral("x.srt")});
        leftInTemp.sort();
        EXPECT_EQ(leftInTemp,
                  (QStringList{QStringLiteral("archive.zip"), QStringLiteral("x.srt")}));
        // None of the places the names aimed at received a file, and the temp folder is empty
        // again after the cancel.
        EXPECT_FALSE(QFile::exists(outside + QStringLiteral("x.srt")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/x.srt")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.srt")));
        EXPECT_TRUE(TempEntries().isEmpty());
    }
}

TEST_F(SubtitleWindow, UnusableDownloadsReturnToRestWithoutTheSaveDialog) {
    Search();
    // A member that expands far beyond any subtitle (zeros compress to almost nothing).
    const QByteArray huge(65 * 1024 * 1024, '\0');
    struct Case {
        const char* name;
        test::TReply reply;
    };
    // Each case fails at a different stage: the HTTP fetch, opening the archive, finding a file
    // among folder entries only, and an oversized member. Each must end at rest with the idle
    // status and a usable search button, and the chooser must never be called.
    const Case cases[] = {
        {"missing archive", test::TReply{404, "", "text/html"}},
        {"not an archive", test::TReply{200, "plain text", "application/zip"}},
        {"archive of folders only", test::TReply{200, MakeZip({{"a/", ""}}), "application/zip"}},
        {"oversized member", test::TReply{200, MakeZip({{"bomb.srt", huge}}), "application/zip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suggested_.clear();
        Route("/subs/dl/3.zip", c.reply);
        // Index 2 is the third row, so every case is served on /subs/dl/3.zip.
        window_->DownloadItem(2);
        ASSERT_TRUE(WaitRested());
        EXPECT_TRUE(suggested_.isEmpty());
        EXPECT_EQ(window_->Status()->text(), QStringLiteral("Search for Subtitles"));
        EXPECT_TRUE(window_->SearchButton()->isEnabled());
        // Nothing of the refused member is left behind.
        QDirIterator it(TempRoot(), {QStringLiteral("bomb.srt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        EXPECT_FALSE(it.hasNext());
    }
}

TEST_F(SubtitleWindow, ClosingStopsTheWorkersFromReportingAndOnlyHidesTheWindow) {
    Search();
    Route("/subs/dl/1.zip", test::TReply{200, MakeZip({{"a.srt", "a"}}), "application/zip"});
    bool rested = false;
    QObject::connect(window_, &TFormFindSubtitles::Rested, [&] { rested = true; });
    // Closing straight after starting the download marks the worker as expired, so its later
    // result is dropped rather than reported.
    window_->DownloadItem(0);
    window_->close();
    EXPECT_TRUE(window_->ThreadExpired());
    EXPECT_FALSE(window_->isVisible());
    // Tracks the window through the wait to show that close only hid it.
    QPointer<TFormFindSubtitles> alive = window_;
    // Gives the worker 1.5 s to finish; during that time neither Rested nor the chooser may fire
    // for the closed window.
    QTest::qWait(1500);
    EXPECT_FALSE(rested);
    EXPECT_TRUE(suggested_.isEmpty());
    EXPECT_FALSE(alive.isNull());
    // The owner frees it.
    owner_.reset();
    EXPECT_TRUE(alive.isNull());
}

} // namespace
