/*
 * Fills a data folder with a reproducible catalogue for the benchmarks. GenerateCatalogue first
 * makes the libraries and related-groups folders and lets TCatalogue create its default libraries.
 * It then deals entryCount media records round-robin over those libraries. Each record gets random
 * name words, genre, year, rating, dates, two file references, one value per media property of its
 * library, and a long note. A fixed seed gives the same ids and names on every run, and
 * WriteRecord puts each record on disk as a byte-order mark followed by UTF-8 JSON.
 */
#include "CatalogueGenerator.h"

#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueFiles.h"

#include <QFile>
#include <QRandomGenerator>

namespace quillet::bench {

namespace {

// Each name draws two of these 20 words, so about one name in ten holds a given word (1 -
// (19/20)^2 ≈ 0.0975), which gives searches a real result list.
const char* const Words[] = {"Silent", "River",  "Moon",   "Garden", "Echo",    "Harbor", "Crimson",
                             "Winter", "Signal", "Atlas",  "Hollow", "Ember",   "Quiet",  "North",
                             "Paper",  "Storm",  "Velvet", "Orbit",  "Lantern", "Glass"};
const char* const Genres[] = {"Drama",    "Comedy",    "Science Fiction", "Documentary",
                              "Thriller", "Animation", "Romance",         "Adventure"};

// Any file that cannot be opened aborts the whole generation with an Exception, not just that
// record.
void WriteRecord(const QString& path, const IJObject& record) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write %1").arg(path));
    // The byte-order mark comes first and the UTF-8 JSON text follows; QFile flushes and closes
    // the file when it goes out of scope.
    file.write("\xEF\xBB\xBF");
    file.write(record->ToJSON().toUtf8());
}

} // namespace

void GenerateCatalogue(const QString& dataFolder, int entryCount) {
    TCatalogue catalogue;
    catalogue.SetDataFolder(dataFolder);
    // Both folders are made before the default libraries so that their files and the records have
    // somewhere to go.
    ForceFolder(catalogue.LibrariesFolder());
    ForceFolder(catalogue.RelatedGroupsFolder());
    const QStringList ids = catalogue.CreateDefaultLibraries();
    // A fixed seed makes every run yield the same ids, names and values, so timings from different
    // runs compare like with like.
    QRandomGenerator random(20261212);
    constexpr int wordCount = sizeof(Words) / sizeof(Words[0]);
    constexpr int genreCount = sizeof(Genres) / sizeof(Genres[0]);
    for (int i = 0; i < entryCount; ++i) {
        // Entry i goes to library i mod the number of defaults, so library sizes differ by at most
        // one.
        const TItemLibrary& library = *catalogue.LibraryFind(ids[i % ids.size()]);
        // The first group is i in eight hex digits, which keeps ids unique even if the random
        // 48-bit tail repeats; i = 255 gives 000000FF-0000-4000-8000-... after upper-casing.
        const QString id =
            QStringLiteral("%1-0000-4000-8000-%2")
                .arg(i, 8, 16, QLatin1Char('0'))
                .arg(random.generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'))
                .toUpper();
        TItemMedia media(library.Folder() + id + QStringLiteral(".json"));
        media.SetName(QStringLiteral("%1 %2 %3")
                          .arg(QLatin1String(Words[random.bounded(wordCount)]),
                               QLatin1String(Words[random.bounded(wordCount)]))
                          .arg(i));
        media.SetGenre(QLatin1String(Genres[random.bounded(genreCount)]));
        // bounded(75) gives 0 to 74, so years run from 1950 to 2024.
        media.SetYear(static_cast<std::uint16_t>(1950 + random.bounded(75)));
        // bounded(21) yields 0 to 20, halved to ratings 0, 0.5, ... 10.
        media.SetRating(static_cast<float>(random.bounded(21)) / 2);
        // Creation values run from 44000 up to just under 46000, and last-modified lies up to 100
        // above creation, never below it.
        media.SetCreationDate(44000 + random.bounded(2000) + random.generateDouble());
        media.SetLastModified(media.CreationDate() + random.generateDouble() * 100);
        media.FileAdd(QStringLiteral("/home/user/Media/%1/%2.mkv").arg(library.Name(), id));
        media.FileAdd(QStringLiteral("https://example.org/title/%1").arg(i));
        // Every media property the entry's library defines gets one "Word n" value, so entries
        // carry as many properties as their library.
        const QStringList& properties = library.MediaProperties();
        for (qsizetype p = 0; p < properties.size(); ++p)
            media.PropPut(properties[p], QStringLiteral("%1 %2")
                                             .arg(QLatin1String(Words[random.bounded(wordCount)]))
                                             .arg(random.bounded(1000)));
        media.PropPut(QStringLiteral("Notes"),
                      QStringLiteral("Watched with friends; the second half is better than the "
                                     "first. Keep the extended edition. #%1")
                          .arg(i));
        WriteRecord(media.FileData(), media.ToJsonObject());
    }
}

} // namespace quillet::bench
