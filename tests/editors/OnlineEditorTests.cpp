/*
 * Tests the media editor's year and cover lookups and the cover picker against a loopback HTTP
 * server that answers on the movie database's paths. The fixture maps request paths to canned
 * replies and can hold a path's reply behind a shared gate until the test opens it, so a window
 * can be closed while a worker is still waiting. SearchAnswer builds the search JSON, and PngBytes
 * and JpegBytes build the poster payloads. Targets reads back every request the server received,
 * so tests can check query strings and that no extra download happened. TearDown opens the gate
 * and drains the global thread pool before the server is destroyed.
 */
#include "LoopbackServer.h"
#include "MediaEditFixture.h"
#include "quillet/catalogue/Graphic.h"
#include "quillet/editors/FormPickCover.h"
#include "quillet/online/OnlineSettings.h"
#include "uikit/FXEdit.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXNumberEdit.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>
#include <condition_variable>

namespace quillet::test {
namespace {

// Holds a server answer back until the test lets it go.
class TGate {
public:
    // Gives up after ten seconds even if the gate is never opened, so a test that forgets Open
    // cannot block a server thread for good. The predicate keeps a spurious wakeup from ending the
    // wait early.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }
    // The flag is set under the lock but notified after the lock is released, and notify_all
    // releases every held reply at once, since all held paths share one gate.
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// One search hit; title and date go under film or show keys depending on SearchAnswer's tv flag.
struct TResult {
    const char* title;
    const char* date;
    const char* poster; // null: the result has no poster
};

// A search answer of the movie database: films, or shows with tv.
QByteArray SearchAnswer(std::initializer_list<TResult> results, bool tv = false) {
    // Ids count from 1 in the order the results are given. The fields that are the same for every
    // hit are filled with fixed values.
    QJsonArray list;
    int id = 1;
    for (const TResult& r : results) {
        QJsonObject entry{{QStringLiteral("id"), id++},
                          {QStringLiteral("overview"), QStringLiteral("")},
                          {QStringLiteral("genre_ids"), QJsonArray()},
                          {QStringLiteral("popularity"), 1.5},
                          {QStringLiteral("adult"), false},
                          {QStringLiteral("original_language"), QStringLiteral("en")},
                          {QStringLiteral("backdrop_path"), QJsonValue::Null},
                          {QStringLiteral("vote_average"), 7.0}};
        // A show uses name and first_air_date where a film uses title and release_date, so the tv
        // flag must match the route it is served on.
        entry.insert(tv ? QStringLiteral("name") : QStringLiteral("title"),
                     QString::fromUtf8(r.title));
        entry.insert(tv ? QStringLiteral("first_air_date") : QStringLiteral("release_date"),
                     QString::fromUtf8(r.date));
        entry.insert(QStringLiteral("poster_path"),
                     r.poster ? QJsonValue(QString::fromUtf8(r.poster)) : QJsonValue::Null);
        list.append(entry);
    }
    // Everything fits on one page, and total_results equals the number of hits, e.g. 3 for the
    // three movie hits in YearLookup.
    const QJsonObject answer{{QStringLiteral("page"), 1},
                             {QStringLiteral("results"), list},
                             {QStringLiteral("total_pages"), 1},
                             {QStringLiteral("total_results"), list.size()}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Encodes a single-colour image of the given size as PNG in memory. Tests tell the pictures apart
// by size, e.g. 20x30 for b.png and 40x60 for the editor's cover.
QByteArray PngBytes(QSize size, Qt::GlobalColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Uses TGraphic's cover encoding for a 60x90 picture, served as image/jpeg.
QByteArray JpegBytes() {
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return TGraphic(image).CoverBytes();
}

// The editor and the cover picker against a loopback server that stands in for the movie
// database; answers are looked up by path, anything else is a 404.
class OnlineEditorTest : public MediaEditFixture {
protected:
    void SetUp() override {
        MediaEditFixture::SetUp();
        // Bounds the network waits so a stalled request fails within seconds instead of hanging
        // the test. TearDown restores the defaults by passing an empty value.
        SetNetworkTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(5000)});
        server_ = std::make_unique<LoopbackServer>();
        PointServicesAt(*server_);
        // Runs on the server's thread. It copies the reply and the gate under the lock and waits
        // only after releasing it, so a held request never blocks Route, Hold or other requests.
        server_->SetHandler([this](const TRecordedRequest& request) {
            // Any path without a route gets this 404 HTML reply.
            TReply reply{404, "<html>missing</html>", "text/html"};
            TGate* held = nullptr;
            {
                std::lock_guard<std::mutex> lock(routesMutex_);
                const auto it = routes_.constFind(request.Path());
                if (it != routes_.constEnd())
                    reply = it.value();
                // Yields null when the path is not held, so only held paths wait.
                held = gates_.value(request.Path());
            }
            if (held)
                held->Wait();
            return reply;
        });
    }
    void TearDown() override {
        // The order matters. Opening the gate lets every held handler return, then the pool
        // workers get up to 20 seconds to finish before the server they talk to is destroyed.
        gate.Open();
        QThreadPool::globalInstance()->waitForDone(20000);
        server_.reset();
        SetNetworkTimeouts({});
        MediaEditFixture::TearDown();
    }

    // Routes are keyed by path only, so a route answers any query string. A later call replaces
    // the earlier reply, which tests use to turn a working route into a failure.
    void Route(const QByteArray& path, const QByteArray& body,
               const QByteArray& type = "application/json", int status = 200) {
        std::lock_guard<std::mutex> lock(routesMutex_);
        routes_.insert(path, TReply{status, body, type});
    }
    // Answers on path wait for the gate.
    void Hold(const QByteArray& path) {
        std::lock_guard<std::mutex> lock(routesMutex_);
        gates_.insert(path, &gate);
    }
    // Gives each request's full target, query string included, in arrival order.
    QList<QByteArray> Targets() const {
        QList<QByteArray> targets;
        for (const TRecordedRequest& r : server_->Requests())
            targets << r.Target;
        return targets;
    }
    QString Base() const { return server_->BaseURL(); }

    // Clicks cell index of the picker's list.
    static void ClickCell(TFormPickCover& picker, int index) {
        QTest::mouseClick(picker.List(), Qt::LeftButton, {},
                          picker.List()->ItemDisplayRect(index).center());
    }

    TGate gate;

private:
    std::unique_ptr<LoopbackServer> server_;
    std::mutex routesMutex_;
    QMap<QByteArray, TReply> routes_;
    QMap<QByteArray, TGate*> gates_;
};

// The first movie hit has no date, so the expected 1986 is the second hit's year. The show route
// has a single hit dated 2011.
TEST_F(OnlineEditorTest, YearLookup) {
    Route("/3/search/movie", SearchAnswer({{"Aliens (unreleased cut)", "", "/x.jpg"},
                                           {"Aliens", "1986-07-18", "/a.jpg"},
                                           {"Alien", "1979-05-25", "/b.jpg"}}));
    Route("/3/search/tv", SearchAnswer({{"Aliens", "2011-04-17", nullptr}}, true));
    const struct {
        const char* answer;
        int year;
        const char* path;
    } cases[] = {{"No", 1986, "/3/search/movie?"}, {"Yes", 2011, "/3/search/tv?"}};
    for (const auto& c : cases) {
        RunEditor(
            [&](TFormMediaEdit& e) {
                e.TitleEdit()->setText(QStringLiteral("Aliens"));
                // The year starts at zero, so the wait below can see the asynchronous answer land.
                e.YearEdit()->SetValue(0);
                e.SearchYear();
                EXPECT_TRUE(WaitFor([&] { return e.YearEdit()->Value() != 0; }));
                EXPECT_EQ(e.YearEdit()->Value(), c.year);
                // Done saves the editor into the media, which is what media->Year() checks below.
                e.DoneButton()->click();
            },
            {Answer(QStringLiteral("Is the media a TV Show?"), QString::fromLatin1(c.answer))});
        EXPECT_EQ(media->Year(), c.year) << c.answer;
        ASSERT_FALSE(Targets().isEmpty());
        // last() is this round's search, because both cases share one server and its request log.
        EXPECT_TRUE(Targets().last().startsWith(c.path)) << Targets().last().constData();
        EXPECT_TRUE(Targets().last().contains("query=Aliens")) << Targets().last().constData();
    }

    // Nothing to search for asks nothing and sends nothing.
    const qsizetype sent = Targets().size();
    // With an empty title, each lookup shows an "Empty query" message and sends nothing. pending
    // of zero means both scripted steps were used.
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.TitleEdit()->clear();
            e.SearchYear();
            e.SearchCover();
            e.DoneButton()->click();
        },
        {Expect(QStringLiteral("Empty query"), QStringLiteral("There is nothing to search for")),
         Expect(QStringLiteral("Empty query"))});
    EXPECT_EQ(Targets().size(), sent);
    EXPECT_EQ(pending, 0);
}

// The movie search is held, so the answer is still on its way when the editor is cancelled.
TEST_F(OnlineEditorTest, YearLookupAnswerAfterCloseIsDropped) {
    Route("/3/search/movie", SearchAnswer({{"Alien", "1979-05-25", nullptr}}));
    Hold("/3/search/movie");
    media->SetYear(2000);
    {
        TFormMediaEdit editor;
        editor.Media = media.get();
        editor.MediaLibrary = library.get();
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            auto& e = static_cast<TFormMediaEdit&>(w);
            e.SearchYear();
            e.CancelButton()->click();
        });
        script.Then(Answer(QStringLiteral("Is the media a TV Show?"), QStringLiteral("No")));
        EXPECT_EQ(editor.ShowModal(), mrCancel);
        // After the window closes, its lookup counts as expired, so a late answer must not be
        // applied.
        EXPECT_TRUE(editor.ThreadExpired());
        // The answer arrives while the closed window still exists: it is dropped.
        gate.Open();
        // Waits for the worker to finish, then processEvents delivers anything it queued. The year
        // must still read the 2000 it started with.
        EXPECT_TRUE(WaitFor([&] { return editor.RunningLookups() == 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(editor.YearEdit()->Value(), 2000);
    }

    // And once the window is gone, the worker finishes without touching it.
    Route("/3/search/tv", SearchAnswer({{"Alien", "1979-05-25", nullptr}}, true));
    // The show search is not held, so its answer can arrive after RunEditor has destroyed the
    // editor. Draining the pool and events shows the worker neither crashes nor saves a year.
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.SearchYear();
            e.CancelButton()->click();
        },
        {Answer(QStringLiteral("Is the media a TV Show?"), QStringLiteral("Yes"))});
    QThreadPool::globalInstance()->waitForDone(10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(media->Year(), 2000);
}

// Of four hits, one has no poster and one has a .webp poster. The expected links show only the
// .jpg and .png posters are kept, which gives two cells.
TEST_F(OnlineEditorTest, CoverPickerShowsPostersAsTheyArrive) {
    Route("/3/search/movie", SearchAnswer({{"Alien", "1979-05-25", "/a.jpg"},
                                           {"Alien Fan Film", "", nullptr},
                                           {"Alien Bootleg", "", "/c.webp"},
                                           {"Alien 2", "1981-01-01", "/b.png"}}));
    Route("/t/p/w200/a.jpg", JpegBytes(), "image/jpeg");
    Route("/t/p/w200/b.png", PngBytes({20, 30}, Qt::green), "image/png");

    TFormPickCover picker;
    picker.StartLoad(QStringLiteral("Alien"), false);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pick covers - Results For \"Alien\""));
    EXPECT_EQ(picker.LinksFound(), QStringList({Base() + QStringLiteral("/t/p/w200/a.jpg"),
                                                Base() + QStringLiteral("/t/p/w200/b.png")}));
    // The 100 ms display timer runs while posters load. The wait below needs it stopped and the
    // worker finalised before counting cells.
    EXPECT_TRUE(picker.UpdateDisplayCount().isActive());
    EXPECT_EQ(picker.UpdateDisplayCount().interval(), 100);
    FXModalScript script;
    script.Then([&](FXCustomForm&) {
        EXPECT_TRUE(WaitFor(
            [&] { return picker.ThreadFinalized() && !picker.UpdateDisplayCount().isActive(); }));
        EXPECT_EQ(picker.List()->ItemCount(), 2);
        // Select stays disabled until a cell is clicked.
        EXPECT_FALSE(picker.SelectButton()->isEnabled());
        ClickCell(picker, 1);
        EXPECT_TRUE(picker.SelectButton()->isEnabled());
        picker.SelectButton()->click();
    });
    EXPECT_EQ(picker.ShowModal(), mrOk);
    EXPECT_TRUE(picker.ThreadExpired());
    // Cell 1 is b.png, recognised by its 20x30 size. Image(0), the JPEG, has arrived as well.
    EXPECT_EQ(picker.GetSelectedImage().size(), QSize(20, 30));
    EXPECT_FALSE(picker.State()->Image(0).isNull());
    EXPECT_TRUE(Targets().first().contains("query=Alien"));
}

// A search whose only hit has no poster ends with no links and the "No items were found." text.
TEST_F(OnlineEditorTest, NoPostersAndFailedSearch) {
    Route("/3/search/movie", SearchAnswer({{"Alien", "1979-05-25", nullptr}}));
    {
        TFormPickCover picker;
        picker.StartLoad(QStringLiteral("Alien"), false);
        EXPECT_TRUE(picker.LinksFound().isEmpty());
        EXPECT_EQ(picker.List()->NoItemsOutputText(), QStringLiteral("No items were found."));
        EXPECT_TRUE(WaitFor([&] { return picker.ThreadFinalized(); }));
    }
    // A 500 answer shows the error text instead. Only the two searches reach the server, so no
    // poster was requested.
    Route("/3/search/movie", "{}", "application/json", 500);
    TFormPickCover picker;
    picker.StartLoad(QStringLiteral("Alien"), false);
    EXPECT_EQ(picker.List()->NoItemsOutputText(), QStringLiteral("An error occured."));
    EXPECT_TRUE(WaitFor([&] { return picker.ThreadFinalized(); }));
    EXPECT_EQ(Targets().size(), 2); // no picture was asked for
}

// b.png is held, so the picker is cancelled after a.png arrives but while b.png is still on its
// way.
TEST_F(OnlineEditorTest, ClosingWhileDownloadsRun) {
    Route("/3/search/movie",
          SearchAnswer({{"A", "", "/a.png"}, {"B", "", "/b.png"}, {"C", "", "/c.png"}}));
    Route("/t/p/w200/a.png", PngBytes({20, 30}, Qt::red), "image/png");
    Route("/t/p/w200/b.png", PngBytes({20, 30}, Qt::red), "image/png");
    Route("/t/p/w200/c.png", PngBytes({20, 30}, Qt::red), "image/png");
    Hold("/t/p/w200/b.png");
    std::shared_ptr<const TCoverDownload::TState> state;
    {
        auto picker = std::make_unique<TFormPickCover>();
        picker->StartLoad(QStringLiteral("Alien"), false);
        // The state is shared, so the test can inspect it after the picker is destroyed.
        state = picker->State();
        FXModalScript script;
        script.Then([&](FXCustomForm&) {
            EXPECT_TRUE(WaitFor([&] { return !state->Image(0).isNull(); }));
            picker->CancelButton()->click();
        });
        EXPECT_EQ(picker->ShowModal(), mrCancel);
        EXPECT_TRUE(state->ThreadExpired);
    }
    // The window is gone while the second picture is still on its way.
    gate.Open();
    QThreadPool::globalInstance()->waitForDone(10000);
    // Once released, the worker does not finalise or store b or c. c.png is never requested, so it
    // stops after the held download instead of going on.
    EXPECT_FALSE(state->ThreadFinalized);
    EXPECT_TRUE(state->Image(1).isNull());
    EXPECT_TRUE(state->Image(2).isNull());
    for (const QByteArray& target : Targets())
        EXPECT_NE(target, "/t/p/w200/c.png");
}

TEST_F(OnlineEditorTest, CoverSearchFromTheEditor) {
    Route("/3/search/tv", SearchAnswer({{"Alien", "2011-04-17", "/a.png"}}, true));
    Route("/t/p/w200/a.png", PngBytes({40, 60}, Qt::yellow), "image/png");
    // Picks the first cell once the picture is there, or once the worker has given up on it.
    const auto pickFirst = [](FXCustomForm& w) {
        auto& picker = static_cast<TFormPickCover&>(w);
        EXPECT_TRUE(WaitFor([&] {
            return picker.List()->ItemCount() == 1 &&
                   (!picker.State()->Image(0).isNull() ||
                    QThreadPool::globalInstance()->activeThreadCount() == 0);
        }));
        ClickCell(picker, 0);
        picker.SelectButton()->click();
    };
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.SearchCover();
            // The picked 40x60 poster becomes the cover at once and enables its removal.
            EXPECT_EQ(e.Cover().Width(), 40);
            EXPECT_TRUE(e.RemoveCoverButton()->isEnabled());
            e.DoneButton()->click();
        },
        {Answer(QStringLiteral("Is the media a TV Show?"), QStringLiteral("Yes")), pickFirst});
    EXPECT_EQ(pending, 0);
    ASSERT_TRUE(QFile::exists(media->FileCover()));
    ASSERT_FALSE(Targets().isEmpty());
    // The first request is the show search, and it carries year=0.
    EXPECT_TRUE(Targets().first().startsWith("/3/search/tv?"));
    EXPECT_TRUE(Targets().first().contains("year=0"));

    // A cell whose picture never arrived gives nothing: the cover stays.
    const QByteArray before = [&] {
        QFile file(media->FileCover());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The poster now answers 404, so picking its cell yields a null image.
    Route("/t/p/w200/a.png", "gone", "text/plain", 404);
    RunEditor(
        [&](TFormMediaEdit& e) {
            e.SearchCover();
            // A missing picture leaves the editor unchanged, and the stored cover file keeps its
            // earlier bytes.
            EXPECT_FALSE(e.ChangesMade());
            EXPECT_TRUE(e.RemoveCoverButton()->isEnabled());
            e.DoneButton()->click();
        },
        {Answer(QStringLiteral("Is the media a TV Show?"), QStringLiteral("Yes")), pickFirst});
    QFile file(media->FileCover());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
} // namespace quillet::test
