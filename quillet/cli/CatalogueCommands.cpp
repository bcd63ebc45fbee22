/*
 * Implements the command-line commands that read and change the catalogue: listing libraries,
 * relation groups and a list's entries, showing or adding one entry, creating default libraries
 * and checking the catalogue. RunCatalogueCommand loads the catalogue from the data folder once
 * and hands it to one helper per command. Each helper parses args.Rest through TCommandLine and
 * writes either readable lines or indented JSON to out. Problems the user can act on, such as an
 * unknown id, go to err with exit code 1, while -1 tells the caller the command belongs to another
 * group.
 */
#include "CatalogueCommands.h"

#include "common/IdGenerator.h"
#include "common/Paths.h"
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueCheck.h"
#include "quillet/catalogue/CatalogueDates.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/DisplayQuery.h"
#include "quillet/catalogue/Graphic.h"
#include "quillet/shell/QuilletSettingsManager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// QJsonDocument holds only an array or an object, so anything not an array is taken as an object;
// every caller here passes one of those two.
void PrintJson(QTextStream& out, const QJsonValue& value) {
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QJsonArray ToJsonArray(const QStringList& list) {
    return QJsonArray::fromStringList(list);
}

// An entry whose record is missing still yields its two ids, plus "missing": true, so JSON
// consumers see the gap instead of losing the item.
QJsonObject MediaJson(const TDisplayItem& item) {
    QJsonObject object{{QStringLiteral("id"), item.UUID},
                       {QStringLiteral("library"), item.LibraryUUID}};
    const TItemMedia* media = item.Media;
    if (!media) {
        object.insert(QStringLiteral("missing"), true);
        return object;
    }
    QJsonObject properties;
    for (auto it = media->Properties().cbegin(); it != media->Properties().cend(); ++it)
        properties.insert(it.key(), it.value());
    object.insert(QStringLiteral("name"), media->Name());
    object.insert(QStringLiteral("genre"), media->Genre());
    object.insert(QStringLiteral("year"), media->Year());
    // Rating is a float in the record (SetRating takes one); it is widened to double for JSON.
    object.insert(QStringLiteral("rating"), static_cast<double>(media->Rating()));
    object.insert(QStringLiteral("creationDate"), media->CreationDate());
    object.insert(QStringLiteral("lastModified"), media->LastModified());
    object.insert(QStringLiteral("files"), ToJsonArray(media->Files()));
    object.insert(QStringLiteral("properties"), properties);
    // hasCover reports whether the cover file exists on disk, not merely whether a path is known.
    object.insert(QStringLiteral("hasCover"), QFileInfo::exists(media->FileCover()));
    return object;
}

// Year and rating are left out when zero, and an empty genre is skipped, so name "Alien", year
// 1979, genre "Horror", rating 0 prints as the id, then "Alien (1979)  Horror".
void PrintMediaLine(QTextStream& out, const TDisplayItem& item) {
    if (!item.Media) {
        out << item.LibraryUUID << ':' << item.UUID << "  (missing entry)\n";
        return;
    }
    const TItemMedia& media = *item.Media;
    out << item.UUID << "  " << media.Name();
    if (media.Year() != 0)
        out << " (" << media.Year() << ')';
    if (!media.Genre().isEmpty())
        out << "  " << media.Genre();
    if (media.Rating() != 0)
        out << "  " << media.PropGetAsString(QStringLiteral("Rating")) << "/10";
    out << '\n';
}

// item.Media must not be null; ShowMedia checks it before calling. library may be null, and then
// only the library id is printed. Default properties come first in their fixed order, then the
// custom ones from the Properties map.
void PrintMediaDetails(QTextStream& out, const TDisplayItem& item, const TItemLibrary* library) {
    const TItemMedia& media = *item.Media;
    out << "Id: " << item.UUID << '\n' << "Library: " << item.LibraryUUID;
    if (library)
        out << " (" << library->Name() << ')';
    out << '\n';
    for (const QString& name : DefaultMediaProperties)
        out << name << ": " << media.PropGetAsString(name) << '\n';
    for (auto it = media.Properties().cbegin(); it != media.Properties().cend(); ++it)
        out << it.key() << ": " << it.value() << '\n';
    for (const QString& file : media.Files())
        out << "File: " << file << '\n';
    out << "Cover: " << (QFileInfo::exists(media.FileCover()) ? "yes" : "no") << '\n';
}

// Libraries in the sidebar's order: by name, ordinal.
std::vector<std::pair<QString, const TItemLibrary*>> SortedLibraries(const TCatalogue& catalogue) {
    std::vector<std::pair<QString, const TItemLibrary*>> libraries;
    for (const auto& [id, library] : catalogue.Libraries())
        libraries.emplace_back(id, library.get());
    // A stable sort keeps libraries with equal names in the order Libraries() yields them, so
    // repeated runs list them alike.
    std::stable_sort(libraries.begin(), libraries.end(), [](const auto& a, const auto& b) {
        return a.second->Name() < b.second->Name();
    });
    return libraries;
}

int ListLibraries(const TCatalogue& catalogue, bool json, QTextStream& out) {
    const auto libraries = SortedLibraries(catalogue);
    if (json) {
        QJsonArray array;
        for (const auto& [id, library] : libraries)
            array.append(QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("name"), library->Name()},
                {QStringLiteral("icon"), static_cast<int>(library->Icon())},
                {QStringLiteral("iconName"), UserIconName(library->Icon())},
                {QStringLiteral("mediaProperties"), ToJsonArray(library->MediaProperties())},
                {QStringLiteral("creationDate"), library->CreationDate()},
                {QStringLiteral("mediaCount"), static_cast<qint64>(library->Media().size())}});
        PrintJson(out, array);
        return 0;
    }
    if (libraries.empty())
        out << "There are no libraries to display...\n";
    for (const auto& [id, library] : libraries) {
        // Singular or plural by count, e.g. 1 gives "(1 entry)", 3 gives "(3 entries)".
        out << id << "  " << library->Name() << "  (" << library->Media().size()
            << (library->Media().size() == 1 ? " entry" : " entries") << ")\n";
    }
    return 0;
}

int ListGroups(const TCatalogue& catalogue, bool json, QTextStream& out) {
    if (json) {
        QJsonArray array;
        // Groups are listed in the order RelatedGroups() yields them, unsorted, unlike libraries.
        for (const auto& [id, group] : catalogue.RelatedGroups())
            array.append(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("name"), group->Name()},
                                     {QStringLiteral("media"), ToJsonArray(group->Media())}});
        PrintJson(out, array);
        return 0;
    }
    if (catalogue.RelatedGroups().empty())
        out << "There are no relation groups.\n";
    for (const auto& [id, group] : catalogue.RelatedGroups())
        out << id << "  " << group->Name() << "  (" << group->MediaCount()
            << (group->MediaCount() == 1 ? " entry" : " entries") << ")\n";
    return 0;
}

int ListMedia(TCatalogue& catalogue, const TCliArguments& args, TDisplayListType type,
              const QString& defaultSort, QTextStream& out, QTextStream& err) {
    // --search and --sort take a value; --descending is only tested for presence. Exactly one
    // positional argument, the library or group id, is accepted.
    const TCommandLine line(args.Rest,
                            {{QStringLiteral("--search")},
                             {QStringLiteral("--sort")},
                             {QStringLiteral("--descending"), false}},
                            1, 1);
    const QString id = line.Positional().first();
    TDisplayQuery query(catalogue);
    // DisplayItems must run first: it picks the list and applies the stored default sort. It fails
    // for an id that does not exist in the chosen kind of list.
    if (!query.DisplayItems(id, type, false, defaultSort)) {
        err << (type == TDisplayListType::LibraryList ? "No library with the id "
                                                      : "No relation group with the id ")
            << id << ".\n";
        return 1;
    }
    if (line.Has(QStringLiteral("--sort"))) {
        const QString sort = line.Value(QStringLiteral("--sort"));
        // The requested sort is checked against the property names the loaded list offers, and the
        // error names every one of them.
        if (!query.DisplayPropertyNames().contains(sort))
            throw UsageError(
                QStringLiteral("Cannot sort by \"%1\". Sortable properties: %2")
                    .arg(sort, query.DisplayPropertyNames().join(QStringLiteral(", "))));
        query.ChooseSort(sort);
    }
    // Always set, so leaving out --descending means ascending even if the query started otherwise.
    query.SetSortDescending(line.Has(QStringLiteral("--descending")));
    if (line.Has(QStringLiteral("--search")))
        query.SetFilter(line.Value(QStringLiteral("--search")));

    if (args.Json) {
        QJsonArray array;
        // Items are read after sort and filter are set, through VisibleItem by index.
        for (int i = 0; i < query.ItemCount(); ++i)
            array.append(MediaJson(query.VisibleItem(i)));
        PrintJson(out, array);
        return 0;
    }
    for (int i = 0; i < query.ItemCount(); ++i)
        PrintMediaLine(out, query.VisibleItem(i));
    return 0;
}

int ShowMedia(const TCatalogue& catalogue, const TCliArguments& args, QTextStream& out,
              QTextStream& err) {
    // Takes exactly two positional arguments, the library id first and then the entry id.
    const TCommandLine line(args.Rest, {}, 2, 2);
    const QString libraryUUID = line.Positional()[0];
    const QString mediaUUID = line.Positional()[1];
    TItemMedia* media = catalogue.MediaFind(libraryUUID, mediaUUID);
    if (!media) {
        err << "No entry " << mediaUUID << " in the library " << libraryUUID << ".\n";
        return 1;
    }
    const TDisplayItem item{media, mediaUUID, libraryUUID};
    if (args.Json)
        PrintJson(out, MediaJson(item));
    else
        PrintMediaDetails(out, item, catalogue.LibraryFind(libraryUUID));
    return 0;
}

int AddMedia(TCatalogue& catalogue, const TCliArguments& args, QTextStream& out, QTextStream& err) {
    // --property and --file may repeat and are read as lists through Values. All parsing and
    // checking come before the library lookup, so a usage error is raised even for an unknown
    // library.
    const TCommandLine line(args.Rest,
                            {{QStringLiteral("--name")},
                             {QStringLiteral("--genre")},
                             {QStringLiteral("--year")},
                             {QStringLiteral("--rating")},
                             {QStringLiteral("--property"), true, true},
                             {QStringLiteral("--file"), true, true},
                             {QStringLiteral("--cover")}},
                            1, 1);
    const QString libraryUUID = line.Positional().first();
    if (!line.Has(QStringLiteral("--name")))
        throw UsageError(QStringLiteral("add needs --name."));
    const qint64 year =
        line.IntegerValue(QStringLiteral("--year"), 0, 65535, QDate::currentDate().year());
    const double rating = line.FloatValue(QStringLiteral("--rating"), 0);
    // isfinite rejects NaN and infinities, which the range comparisons alone would let NaN
    // through.
    if (!std::isfinite(rating) || rating < 0 || rating > 1e6)
        throw UsageError(QStringLiteral("--rating needs a number from 0 upwards."));
    QList<std::pair<QString, QString>> properties;
    for (const QString& pair : line.Values(QStringLiteral("--property"))) {
        // Splits at the first '=', so "a=b=c" gives name "a" and value "b=c". Both "=x" (eq 0) and
        // "x" (eq -1) are refused, since a name must be non-empty.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw UsageError(QStringLiteral("--property needs NAME=VALUE: %1").arg(pair));
        properties.append({pair.left(eq), pair.mid(eq + 1)});
    }

    TItemLibrary* library = catalogue.LibraryFind(libraryUUID);
    if (!library) {
        err << "No library with the id " << libraryUUID << ".\n";
        return 1;
    }
    // Read the picture before anything is written, so a bad file leaves no trace.
    TGraphic cover;
    if (line.Has(QStringLiteral("--cover")))
        cover = TGraphic::FromFile(line.Value(QStringLiteral("--cover")));

    const QString id = TIDGenerator::GenerateUUID();
    // The new record's file is named after its fresh id inside the library's folder.
    auto media = std::make_unique<TItemMedia>(library->Folder() + id + QStringLiteral(".json"));
    media->SetName(line.Value(QStringLiteral("--name")));
    media->SetGenre(line.Value(QStringLiteral("--genre")));
    media->SetYear(static_cast<std::uint16_t>(year));
    media->SetRating(static_cast<float>(rating));
    media->SetCreationDate(DateTimeNow());
    for (const auto& [name, value] : properties)
        media->PropPut(name, value);
    for (const QString& file : line.Values(QStringLiteral("--file")))
        media->FileAdd(file);
    library->SaveMedia();
    try {
        if (!cover.IsEmpty())
            media->CoverLoad(cover);
        media->Save();
    } catch (...) {
        // A cover without its record would be an orphan.
        QFile::remove(media->FileCover());
        throw;
    }
    // The entry joins library->Media() only after its record was saved, so a failure above leaves
    // the in-memory library without it.
    library->Media()[id] = std::move(media);
    if (args.Json)
        PrintJson(out, QJsonObject{{QStringLiteral("id"), id}});
    else
        out << id << '\n';
    return 0;
}

int InitDefaults(TCatalogue& catalogue, const TCliArguments& args, QTextStream& out,
                 QTextStream& err) {
    const TCommandLine line(args.Rest, {}, 0, 0);
    // Refuses to run unless the catalogue is empty, so default libraries are never mixed into
    // existing ones.
    if (!catalogue.IsEmpty()) {
        err << "The catalogue is not empty: default libraries are only created for an empty "
               "catalogue.\n";
        return 1;
    }
    // Both folders are forced before CreateDefaultLibraries runs, as a fresh data folder may lack
    // them.
    ForceFolder(catalogue.LibrariesFolder());
    ForceFolder(catalogue.RelatedGroupsFolder());
    const QStringList ids = catalogue.CreateDefaultLibraries();
    if (args.Json) {
        PrintJson(out, ToJsonArray(ids));
        return 0;
    }
    for (const QString& id : ids)
        out << id << "  " << catalogue.LibraryFind(id)->Name() << '\n';
    return 0;
}

int Check(const TCatalogue& catalogue, const TCliArguments& args, QTextStream& out) {
    const TCommandLine line(args.Rest, {}, 0, 0);
    const auto problems = CheckCatalogue(catalogue);
    if (args.Json) {
        QJsonArray array;
        for (const TCatalogueProblem& problem : problems) {
            QString kind;
            // Each of the three problem kinds maps to a fixed kebab-case name for JSON.
            switch (problem.Kind) {
            case TCatalogueProblem::TKind::DamagedRecord:
                kind = QStringLiteral("damaged-record");
                break;
            case TCatalogueProblem::TKind::MissingReference:
                kind = QStringLiteral("missing-reference");
                break;
            case TCatalogueProblem::TKind::OrphanCover:
                kind = QStringLiteral("orphan-cover");
                break;
            }
            array.append(QJsonObject{{QStringLiteral("kind"), kind},
                                     {QStringLiteral("path"), problem.Path},
                                     {QStringLiteral("message"), problem.Message}});
        }
        PrintJson(out, array);
    } else {
        for (const TCatalogueProblem& problem : problems)
            out << problem.Path << ": " << problem.Message << '\n';
        if (problems.empty())
            out << "No problems found.\n";
    }
    // Exit code 1 whenever any problem was found, in both output modes, so scripts can test the
    // result without parsing it.
    return problems.empty() ? 0 : 1;
}

} // namespace

QString CatalogueCommandsUsage() {
    return QStringLiteral(
        "  libraries                      the libraries, in the sidebar's order\n"
        "  groups                         the relation groups\n"
        "  media LIBRARY-ID [--search TEXT] [--sort PROPERTY] [--descending]\n"
        "                                 a library's entries in the card view's order\n"
        "  group GROUP-ID [--search TEXT] [--sort PROPERTY] [--descending]\n"
        "                                 a relation group's entries\n"
        "  show LIBRARY-ID MEDIA-ID       one entry\n"
        "  add LIBRARY-ID --name NAME [--genre G] [--year Y] [--rating R]\n"
        "      [--property NAME=VALUE]... [--file PATH]... [--cover IMAGE]\n"
        "                                 adds an entry and prints its id\n"
        "  init-defaults                  creates the seven default libraries (empty catalogue)\n"
        "  check                          reports damaged records, missing group entries and\n"
        "                                 covers without an entry\n");
}

int RunCatalogueCommand(const TCliArguments& args, const QString& dataFolder, QTextStream& out,
                        QTextStream& err) {
    // Unknown commands return -1 before anything is loaded, so other command groups can be tried
    // at no cost.
    static const QStringList commands{QStringLiteral("libraries"),     QStringLiteral("groups"),
                                      QStringLiteral("media"),         QStringLiteral("group"),
                                      QStringLiteral("show"),          QStringLiteral("add"),
                                      QStringLiteral("init-defaults"), QStringLiteral("check")};
    if (!commands.contains(args.Command))
        return -1;

    TCatalogue catalogue;
    catalogue.SetDataFolder(dataFolder);
    catalogue.Load();
    const QString& command = args.Command;
    if (command == QLatin1String("libraries")) {
        // The parser is built only to reject any argument these commands do not take; its result
        // is not used.
        TCommandLine(args.Rest, {}, 0, 0);
        return ListLibraries(catalogue, args.Json, out);
    }
    if (command == QLatin1String("groups")) {
        TCommandLine(args.Rest, {}, 0, 0);
        return ListGroups(catalogue, args.Json, out);
    }
    if (command == QLatin1String("media") || command == QLatin1String("group")) {
        // The default sort comes from the settings file in the data folder, so the CLI lists
        // entries in the same order as the card view.
        const TQuilletSettingsManager settings(IncludeTrailingPathDelimiter(dataFolder) +
                                               TQuilletSettingsManager::FileName());
        const auto type = command == QLatin1String("media") ? TDisplayListType::LibraryList
                                                            : TDisplayListType::RelatedList;
        return ListMedia(catalogue, args, type, settings.DefaultSort(), out, err);
    }
    if (command == QLatin1String("show"))
        return ShowMedia(catalogue, args, out, err);
    if (command == QLatin1String("add"))
        return AddMedia(catalogue, args, out, err);
    if (command == QLatin1String("init-defaults"))
        return InitDefaults(catalogue, args, out, err);
    // The command list is closed, so whatever reaches here is "check".
    return Check(catalogue, args, out);
}

} // namespace quillet
