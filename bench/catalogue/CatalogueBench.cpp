// Start-up load of a 50,000-entry catalogue against only reading its files, and the card
// view's search and sort over one library of 50,000 entries.
#include "CatalogueGenerator.h"
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/DisplayQuery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillet;

namespace {

constexpr int EntryCount = 50000;

// The catalogue is written by a child process, so that this process's peak memory is the
// load's own.
const QString& CatalogueFolder() {
    static QTemporaryDir folder;
    static bool generated = false;
    if (!generated) {
        const pid_t child = fork();
        if (child == 0) {
            bench::GenerateCatalogue(folder.path(), EntryCount);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        generated = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!generated)
            throw Exception(QStringLiteral("The catalogue generator failed."));
    }
    static const QString path = folder.path();
    return path;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadCatalogue(benchmark::State& state) {
    const QString& folder = CatalogueFolder();
    size_t entries = 0;
    for (auto _ : state) {
        auto catalogue = std::make_unique<TCatalogue>();
        catalogue->SetDataFolder(folder);
        catalogue->Load();
        entries = 0;
        for (const auto& [id, library] : catalogue->Libraries())
            entries += library->Media().size();
        benchmark::DoNotOptimize(entries);
        // Freeing the catalogue happens at exit, not at start-up.
        state.PauseTiming();
        catalogue.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["peak_MiB"] = PeakMiB();
}

// The floor: find the same files and read their bytes, nothing else.
void BM_ReadFilesOnly(benchmark::State& state) {
    const QString& folder = CatalogueFolder();
    TCatalogue paths;
    paths.SetDataFolder(folder);
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& library : ListJsonFiles(paths.LibrariesFolder())) {
            QFile libraryFile(library);
            libraryFile.open(QIODevice::ReadOnly);
            bytes += libraryFile.readAll().size();
            for (const QString& media : ListJsonFiles(ChangeFileExt(library, QString()))) {
                QFile file(media);
                file.open(QIODevice::ReadOnly);
                bytes += file.readAll().size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// All entries moved into one library, as a user with one big collection has them.
struct BigLibrary {
    TCatalogue catalogue;
    QString id;
    BigLibrary() {
        catalogue.SetDataFolder(CatalogueFolder());
        catalogue.Load();
        auto big = std::make_unique<TItemLibrary>(QStringLiteral("/nowhere/BIG.json"));
        for (auto& [libraryId, library] : catalogue.Libraries())
            for (auto& [mediaId, media] : library->Media())
                big->Media()[mediaId] = std::move(media);
        id = QStringLiteral("BIG");
        catalogue.Libraries()[id] = std::move(big);
    }
};

BigLibrary& Big() {
    static BigLibrary big;
    return big;
}

// range(0): 0 = the first search after the library was opened, 1 = later searches.
void BM_FilterAndSortByName(benchmark::State& state) {
    BigLibrary& big = Big();
    const bool warm = state.range(0) == 1;
    TDisplayQuery query(big.catalogue);
    query.DisplayItems(big.id, TDisplayListType::LibraryList, false, QStringLiteral("Name"));
    if (warm)
        query.SetFilter(QStringLiteral("river"));
    int searches = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            auto fresh = std::make_unique<TDisplayQuery>(big.catalogue);
            fresh->DisplayItems(big.id, TDisplayListType::LibraryList, false,
                                QStringLiteral("Name"));
            state.ResumeTiming();
            fresh->SetFilter(QStringLiteral("river"));
            benchmark::DoNotOptimize(fresh->ItemCount());
            // Dropping the query's text cache is not part of the search.
            state.PauseTiming();
            fresh.reset();
            state.ResumeTiming();
        } else {
            // Alternate between two searches so that each one really rebuilds the list.
            query.SetFilter(++searches % 2 ? QStringLiteral("moon") : QStringLiteral("river"));
            benchmark::DoNotOptimize(query.ItemCount());
        }
    }
    if (warm)
        state.counters["shown"] = query.ItemCount();
}

void BM_SortOnlyByName(benchmark::State& state) {
    BigLibrary& big = Big();
    TDisplayQuery query(big.catalogue);
    query.DisplayItems(big.id, TDisplayListType::LibraryList, false, QStringLiteral("Name"));
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        query.SetSortDescending(descending);
        benchmark::DoNotOptimize(query.ItemCount());
    }
}

} // namespace

BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterAndSortByName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOnlyByName)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
