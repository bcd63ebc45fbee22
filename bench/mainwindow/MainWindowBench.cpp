// Times what a user waits for in the main window: the start with a large catalogue, opening a
// large library until its first screen of cards shows its covers, and a search in it.
#include "CatalogueGenerator.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/mainwindow/CoverLoader.h"
#include "quillet/mainwindow/FormMain.h"
#include "uikit/FXEdit.h"
#include "uikit/FXLinearDrawList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace quillet::bench {
namespace {

// A cover as the program writes them: 700 x 900, baseline JPEG at quality 90, with enough
// detail that decoding costs what a real poster costs.
QByteArray PosterBytes() {
    // The poster is drawn rather than read from a file, and the gradient, 400 random lines and
    // large text give the encoder fine detail to compress.
    QImage poster(700, 900, QImage::Format_RGB32);
    QPainter p(&poster);
    QLinearGradient sky(0, 0, 700, 900);
    sky.setColorAt(0, QColor(20, 40, 90));
    sky.setColorAt(1, QColor(220, 120, 40));
    p.fillRect(poster.rect(), sky);
    // A fixed seed draws the same poster, and so yields the same encoded size, on every run.
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        p.setPen(QColor::fromRgb(random.generate()));
        p.drawLine(random.bounded(700), random.bounded(900), random.bounded(700),
                   random.bounded(900));
    }
    p.setFont(QFont(QStringLiteral("Sans"), 48, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(poster.rect(), Qt::AlignCenter, QStringLiteral("QUILLET"));
    p.end();
    // These bytes are written once and shared by every entry's cover through hard links.
    return EncodeJpeg(poster);
}

// One library of entryCount entries, each with a cover (hard links to one poster file, so the
// disk holds one picture while every card decodes its own).
QString WriteLargeLibrary(const QString& dataFolder, int entryCount) {
    // Unlike GenerateCatalogue, this puts every entry into one library, the one the benchmarks
    // open.
    TCatalogue catalogue;
    catalogue.SetDataFolder(dataFolder);
    ForceFolder(catalogue.LibrariesFolder());
    ForceFolder(catalogue.RelatedGroupsFolder());
    const QString id = QStringLiteral("0BADC0DE-0000-4000-8000-000000000001");
    TItemLibrary library(catalogue.LibrariesFolder() + id + QStringLiteral(".json"));
    library.SetName(QStringLiteral("Large"));
    // Only two media properties are defined, matching the two PropPut calls made per entry below.
    library.SetMediaProperties({QStringLiteral("Studio"), QStringLiteral("Director")});
    library.Save();
    library.SaveMedia();
    // Both callers pass a folder ending in a slash, so plain concatenation yields a path inside
    // it.
    const QString poster = dataFolder + QStringLiteral("poster.jpeg");
    QFile file(poster);
    file.open(QIODevice::WriteOnly);
    file.write(PosterBytes());
    file.close();
    QRandomGenerator random(20261213);
    // There are twelve words, hence bounded(12) below; the two must stay in step.
    const char* const words[] = {"Silent",  "River",  "Moon",   "Garden", "Echo",   "Harbor",
                                 "Crimson", "Winter", "Signal", "Atlas",  "Hollow", "Ember"};
    for (int i = 0; i < entryCount; ++i) {
        // The first group is i in hex, so ids stay unique whatever the random 48-bit tail holds.
        const QString mediaId =
            QStringLiteral("%1-0000-4000-8000-%2")
                .arg(i, 8, 16, QLatin1Char('0'))
                .arg(random.generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'))
                .toUpper();
        TItemMedia media(library.Folder() + mediaId + QStringLiteral(".json"));
        media.SetName(QStringLiteral("%1 %2 %3")
                          .arg(QLatin1String(words[random.bounded(12)]),
                               QLatin1String(words[random.bounded(12)]))
                          .arg(i));
        media.SetGenre(QStringLiteral("Drama"));
        media.SetYear(static_cast<std::uint16_t>(1950 + random.bounded(75)));
        // Creation values are whole numbers from 44000 to 45999.
        media.SetCreationDate(44000 + random.bounded(2000));
        // Studios cycle over 97 values and directors over 541, so with 20,000 entries each studio
        // appears about 206 times and each director about 37 times.
        media.PropPut(QStringLiteral("Studio"), QStringLiteral("Studio %1").arg(i % 97));
        media.PropPut(QStringLiteral("Director"), QStringLiteral("Director %1").arg(i % 541));
        // Written as the program writes records, without waiting for the disk each time.
        QFile record(media.FileData());
        record.open(QIODevice::WriteOnly);
        record.write("\xEF\xBB\xBF");
        record.write(media.ToJsonObject()->ToJSON().toUtf8());
        record.close();
        // Every entry's cover is a hard link to the one poster; this overload throws
        // std::filesystem::filesystem_error if the link cannot be made.
        std::filesystem::create_hard_link(poster.toStdString(), media.FileCover().toStdString());
    }
    return id;
}

void WaitForPaint(TFormMain& form) {
    // repaint() paints synchronously, and processEvents then drains what the paint queued, so the
    // result is on screen when timing stops.
    form.Cards()->repaint();
    QCoreApplication::processEvents();
}

// Paints until every card on screen has its cover.
void WaitForCovers(TFormMain& form) {
    // This loops until the loader has nothing pending and every visible card's cover is in the
    // catalogue's cover cache; a single miss starts another round.
    for (;;) {
        form.Cards()->repaint();
        QCoreApplication::processEvents();
        if (form.CoverLoader()->Pending() == 0) {
            bool complete = true;
            for (const FXDrawList::TRectSet& card : form.Cards()->VisibleList()) {
                const TDisplayItem& item = form.Display().VisibleItem(card.Index);
                QImage cover;
                if (!form.Catalogue().CacheMediaCoverTryGet(item.UUID, item.LibraryUUID, cover)) {
                    complete = false;
                    break;
                }
            }
            if (complete)
                return;
        }
        // A 200-microsecond pause between rounds avoids a busy loop while covers are still on
        // their way.
        QThread::usleep(200);
    }
}

QTemporaryDir& Sandbox() {
    // One temporary directory serves the whole run and is removed when the static is destroyed at
    // exit.
    static QTemporaryDir dir;
    return dir;
}

void BM_StartupToFirstPaint50000(benchmark::State& state) {
    // The 50,000-entry catalogue is generated once, on the first call, and reused by every
    // iteration.
    static const QString folder = [] {
        const QString f = Sandbox().path() + QStringLiteral("/startup/");
        GenerateCatalogue(f, 50000);
        return f;
    }();
    for (auto _ : state) {
        // Each iteration times building the form from the folder, showing it and grabbing its
        // pixels, which forces a paint.
        auto form = std::make_unique<TFormMain>(folder);
        form->resize(1280, 800);
        form->show();
        const QImage painted = form->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
        // Destroying the form is paused out, so teardown does not count as start-up.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shared state for the library benchmarks; the form lives across benchmarks so that the
// catalogue is loaded only once.
struct TLargeLibrary {
    QString Folder;
    QString LibraryId;
    std::unique_ptr<TFormMain> Form;
};

TLargeLibrary*& LargeInstance() {
    // This points at the static in Large() once that has run, so main can destroy the form before
    // QApplication; it stays null if no library benchmark ran.
    static TLargeLibrary* instance = nullptr;
    return instance;
}

TLargeLibrary& Large() {
    // On first use this writes 20,000 entries, then creates the form, sizes it like the start-up
    // case and shows it, and processes pending events before any timing starts.
    static TLargeLibrary large = [] {
        TLargeLibrary l;
        l.Folder = Sandbox().path() + QStringLiteral("/large/");
        l.LibraryId = WriteLargeLibrary(l.Folder, 20000);
        l.Form = std::make_unique<TFormMain>(l.Folder);
        l.Form->resize(1280, 800);
        l.Form->show();
        QCoreApplication::processEvents();
        return l;
    }();
    LargeInstance() = &large;
    return large;
}

void BM_OpenLibrary20000FirstScreenWithCovers(benchmark::State& state) {
    TLargeLibrary& large = Large();
    TFormMain& form = *large.Form;
    for (auto _ : state) {
        // Timing runs from the click until every visible card has its cover, and DisplayNothing
        // afterwards returns the form to an empty display for the next click.
        form.LibraryButtonClicked(large.LibraryId);
        WaitForCovers(form);
        state.PauseTiming();
        // The counter records how many cards the 1280 x 800 window shows at once.
        state.counters["cards"] = double(form.Cards()->VisibleList().size());
        form.DisplayNothing();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLibrary20000FirstScreenWithCovers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchLibrary20000ToRepaint(benchmark::State& state) {
    TLargeLibrary& large = Large();
    TFormMain& form = *large.Form;
    // The library is opened and its covers loaded before timing, so the first search does not pay
    // for them.
    form.LibraryButtonClicked(large.LibraryId);
    WaitForCovers(form);
    // Different texts each round, so no round finds the previous result ready.
    const QStringList texts = {QStringLiteral("river 1"), QStringLiteral("moon"),
                               QStringLiteral("director 44"), QStringLiteral("echo 19"),
                               QStringLiteral("atlas")};
    int round = 0;
    for (auto _ : state) {
        // round++ % 5 cycles through the five texts, so round 0 uses "river 1" and round 5 starts
        // over with it.
        form.SearchBox()->setText(texts[round++ % texts.size()]);
        form.SearchApply();
        WaitForPaint(form);
        // Waiting for the result's covers is paused out, so only the search up to its repaint is
        // timed.
        state.PauseTiming();
        state.counters["found"] = form.Display().ItemCount();
        WaitForCovers(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchLibrary20000ToRepaint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace quillet::bench

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication exists, so the window runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application object.
    if (quillet::bench::TLargeLibrary* large = quillet::bench::LargeInstance())
        large->Form.reset();
    return 0;
}
