/*
 * Runs the commands that query online services and need no catalogue: look-ups in the movie
 * database, subtitle search, trailer search and file download. RunOnlineCommand claims four
 * command names and returns -1 for anything else. For its own names it dispatches to a Run
 * function that checks the argument words, calls the service and prints the result as indented
 * JSON or as tab-separated or labelled text. A file-local UsageError, unrelated to Exception,
 * carries argument mistakes up to RunOnlineCommand, which prints them with this usage and returns
 * 2; an Exception from a service gives 1.
 */
#include "OnlineCommands.h"

#include "common/Exception.h"
#include "quillet/online/Download.h"
#include "quillet/online/MovieDB.h"
#include "quillet/online/Subtitles.h"
#include "quillet/online/Trailer.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace quillet {
namespace {
// A wrong command line; the message goes to err with the usage.
struct UsageError {
    // Thrown by value and caught only in RunOnlineCommand, so it never reaches RunCli.
    QString message;
};

// A TDate is taken as a day count from 1899-12-30, so 1 becomes "1899-12-31"; 0 and -1 give JSON
// null instead of a date.
QJsonValue DateValue(TDate date) {
    if (date == 0 || date == -1)
        return QJsonValue::Null;
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(date)).toString(Qt::ISODate);
}

QString DateText(TDate date) {
    const QJsonValue value = DateValue(date);
    // Text output shows "-" wherever the JSON would carry null.
    return value.isNull() ? QStringLiteral("-") : value.toString();
}

QString ContentTypeName(TContentType type) {
    // Any value outside the listed cases also falls through to "person".
    switch (type) {
    case TContentType::Movie:
        return QStringLiteral("movie");
    case TContentType::Show:
        return QStringLiteral("show");
    case TContentType::Person:
        break;
    }
    return QStringLiteral("person");
}

QString GenderName(TPersonGender gender) {
    // Any unlisted value likewise becomes "unknown".
    switch (gender) {
    case TPersonGender::Female:
        return QStringLiteral("female");
    case TPersonGender::Male:
        return QStringLiteral("male");
    case TPersonGender::NonBinary:
        return QStringLiteral("non-binary");
    case TPersonGender::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Single-precision values as the short decimal they were sent as, not their binary expansion.
double Decimal(float value) {
    // QString::number keeps six significant digits, so 7.3f, stored as about 7.30000019, comes out
    // as 7.3.
    return QString::number(value).toDouble();
}

QJsonArray IntArray(const QList<int>& values) {
    QJsonArray array;
    for (const int value : values)
        array.append(value);
    return array;
}

QString JoinInts(const QList<int>& values) {
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(QStringLiteral(", "));
}

// These keys are what JSON readers see: release goes through DateValue and the float scores
// through Decimal. The text form in PrintItems shows only id, type, title and caption.
QJsonObject ItemJson(const TItemInformation& item) {
    QJsonObject object;
    object.insert(QStringLiteral("id"), item.ID);
    object.insert(QStringLiteral("type"), ContentTypeName(item.ContentType));
    object.insert(QStringLiteral("title"), item.Title);
    object.insert(QStringLiteral("release"), DateValue(item.Release));
    object.insert(QStringLiteral("description"), item.Description);
    object.insert(QStringLiteral("genres"), IntArray(item.Genres));
    object.insert(QStringLiteral("popularity"), Decimal(item.Popularity));
    object.insert(QStringLiteral("adult"), item.Adult);
    object.insert(QStringLiteral("language"), item.Language);
    object.insert(QStringLiteral("poster"), item.ImagePoster);
    object.insert(QStringLiteral("background"), item.ImageBackground);
    object.insert(QStringLiteral("ratings"), Decimal(item.Ratings));
    object.insert(QStringLiteral("caption"), item.GetCaption());
    return object;
}

void PrintJson(QTextStream& out, const QJsonDocument& document) {
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

// An empty list prints "[]" in JSON but "No results." as text, so a JSON reader always gets an
// array.
void PrintItems(const QList<TItemInformation>& items, bool json, QTextStream& out) {
    if (json) {
        QJsonArray array;
        for (const TItemInformation& item : items)
            array.append(ItemJson(item));
        PrintJson(out, QJsonDocument(array));
        return;
    }
    for (const TItemInformation& item : items)
        out << item.ID << '\t' << ContentTypeName(item.ContentType) << '\t' << item.GetTitle()
            << '\t' << item.GetCaption() << '\n';
    if (items.isEmpty())
        out << "No results.\n";
}

// Reads "--year Y" and "--page N" after the query; the page counts from 1 on the command line.
struct ListOptions {
    int year = 0;
    int page = 0;
};

int NumberArgument(const QStringList& args, qsizetype index, const QString& option) {
    bool ok = false;
    // args.value returns an empty string past the end, which toInt rejects, so a trailing "--year"
    // with no number reports "needs a number" instead of reading out of range.
    const int value = args.value(index).toInt(&ok, 10);
    if (index >= args.size() || !ok)
        throw UsageError{option + QStringLiteral(" needs a number.")};
    return value;
}

ListOptions ReadListOptions(const QStringList& args, qsizetype from, bool allowYear) {
    ListOptions options;
    // Options come as name/value pairs, hence the step of 2. For example, "lookup movies dune
    // --year 2021 --page 2" is read from index 3 and gives year 2021 and page 1.
    for (qsizetype i = from; i < args.size(); i += 2) {
        if (allowYear && args[i] == QLatin1String("--year")) {
            options.year = NumberArgument(args, i + 1, args[i]);
        } else if (args[i] == QLatin1String("--page")) {
            // The page is stored zero-based for the database reader: "--page 1" becomes 0, and
            // "--page 0" becomes -1 and is refused.
            options.page = NumberArgument(args, i + 1, args[i]) - 1;
            if (options.page < 0)
                throw UsageError{QStringLiteral("--page counts from 1.")};
        } else {
            // A stray positional word also lands here, since every word from the start index must
            // be an option name.
            throw UsageError{QStringLiteral("Unknown option \"%1\".").arg(args[i])};
        }
    }
    return options;
}

int ReadID(const QStringList& args, qsizetype index) {
    bool ok = false;
    // Base 10 is fixed, so "0x10" and numbers past the int range are refused.
    const int id = args.value(index).toInt(&ok, 10);
    if (!ok)
        throw UsageError{QStringLiteral("An id is a whole number.")};
    return id;
}

void RequireCount(const QStringList& args, qsizetype count) {
    // The count includes the command and sub-command words, so "lookup movie 603" is exactly 3.
    if (args.size() != count)
        throw UsageError{QStringLiteral("Wrong number of arguments.")};
}

void PrintMovie(const TMovieInformation& info, bool json, QTextStream& out) {
    if (json) {
        QJsonObject object;
        object.insert(QStringLiteral("title"), info.Title);
        object.insert(QStringLiteral("release"), DateValue(info.Release));
        object.insert(QStringLiteral("description"), info.Description);
        object.insert(QStringLiteral("genres"), IntArray(info.Genres));
        object.insert(QStringLiteral("popularity"), Decimal(info.Popularity));
        object.insert(QStringLiteral("adult"), info.Adult);
        object.insert(QStringLiteral("language"), info.Language);
        object.insert(QStringLiteral("companies"), QJsonArray::fromStringList(info.Companies));
        object.insert(QStringLiteral("countries"), QJsonArray::fromStringList(info.Countries));
        object.insert(QStringLiteral("duration"), info.Duration);
        object.insert(QStringLiteral("status"), info.Status);
        object.insert(QStringLiteral("tagline"), info.Tagline);
        object.insert(QStringLiteral("budget"), info.Budget);
        object.insert(QStringLiteral("box-office"), info.BoxOffice);
        object.insert(QStringLiteral("poster"), info.ImagePoster);
        object.insert(QStringLiteral("background"), info.ImageBackground);
        object.insert(QStringLiteral("ratings"), Decimal(info.Ratings));
        PrintJson(out, QJsonDocument(object));
        return;
    }
    out << "Title: " << info.Title << '\n'
        << "Release: " << DateText(info.Release) << '\n'
        << "Genres: " << JoinInts(info.Genres) << '\n'
        << "Duration: " << info.Duration << " min\n"
        << "Status: " << info.Status << '\n'
        << "Tagline: " << info.Tagline << '\n'
        << "Companies: " << info.Companies.join(QStringLiteral(", ")) << '\n'
        << "Countries: " << info.Countries.join(QStringLiteral(", ")) << '\n'
        << "Budget: " << info.Budget << '\n'
        << "Box office: " << info.BoxOffice << '\n'
        << "Ratings: " << info.Ratings << '\n'
        << "Poster: " << info.ImagePoster << '\n'
        << "Overview: " << info.Description << '\n';
}

void PrintShow(const TShowInformation& info, bool json, QTextStream& out) {
    if (json) {
        QJsonArray seasons;
        // Each season becomes its own object, with air date and rating converted the same way as
        // the show's, nested under "seasons".
        for (const TShowSeason& season : info.Seasons) {
            QJsonObject object;
            object.insert(QStringLiteral("name"), season.Name);
            object.insert(QStringLiteral("air-date"), DateValue(season.AirDate));
            object.insert(QStringLiteral("episodes"), season.EpisodeCount);
            object.insert(QStringLiteral("overview"), season.Overview);
            object.insert(QStringLiteral("poster"), season.ImagePoster);
            object.insert(QStringLiteral("ratings"), Decimal(season.Ratings));
            seasons.append(object);
        }
        QJsonObject object;
        object.insert(QStringLiteral("title"), info.Title);
        object.insert(QStringLiteral("release"), DateValue(info.Release));
        object.insert(QStringLiteral("description"), info.Description);
        object.insert(QStringLiteral("genres"), IntArray(info.Genres));
        object.insert(QStringLiteral("popularity"), Decimal(info.Popularity));
        object.insert(QStringLiteral("adult"), info.Adult);
        object.insert(QStringLiteral("language"), info.Language);
        object.insert(QStringLiteral("seasons"), seasons);
        object.insert(QStringLiteral("creators"), QJsonArray::fromStringList(info.Creators));
        object.insert(QStringLiteral("companies"), QJsonArray::fromStringList(info.Companies));
        object.insert(QStringLiteral("countries"), QJsonArray::fromStringList(info.Countries));
        object.insert(QStringLiteral("show-type"), info.ShowType);
        object.insert(QStringLiteral("status"), info.Status);
        object.insert(QStringLiteral("tagline"), info.Tagline);
        object.insert(QStringLiteral("poster"), info.ImagePoster);
        object.insert(QStringLiteral("background"), info.ImageBackground);
        object.insert(QStringLiteral("ratings"), Decimal(info.Ratings));
        PrintJson(out, QJsonDocument(object));
        return;
    }
    out << "Title: " << info.Title << '\n'
        << "First aired: " << DateText(info.Release) << '\n'
        << "Genres: " << JoinInts(info.Genres) << '\n'
        << "Type: " << info.ShowType << '\n'
        << "Status: " << info.Status << '\n'
        << "Creators: " << info.Creators.join(QStringLiteral(", ")) << '\n'
        << "Companies: " << info.Companies.join(QStringLiteral(", ")) << '\n'
        << "Countries: " << info.Countries.join(QStringLiteral(", ")) << '\n'
        << "Ratings: " << info.Ratings << '\n'
        << "Poster: " << info.ImagePoster << '\n'
        << "Overview: " << info.Description << '\n';
    for (const TShowSeason& season : info.Seasons)
        out << "Season: " << season.Name << " (" << season.EpisodeCount << " episodes, "
            << DateText(season.AirDate) << ")\n";
}

void PrintPerson(const TPersonInformation& info, bool json, QTextStream& out) {
    if (json) {
        QJsonObject object;
        object.insert(QStringLiteral("name"), info.Name);
        object.insert(QStringLiteral("birth-location"), info.BirthLocation);
        object.insert(QStringLiteral("birthday"), DateValue(info.BirthDay));
        object.insert(QStringLiteral("deathday"), DateValue(info.DeathDay));
        object.insert(QStringLiteral("biography"), info.Biography);
        object.insert(QStringLiteral("popularity"), Decimal(info.Popularity));
        object.insert(QStringLiteral("adult"), info.Adult);
        object.insert(QStringLiteral("gender"), GenderName(info.Gender));
        object.insert(QStringLiteral("profile"), info.ProfileImage);
        PrintJson(out, QJsonDocument(object));
        return;
    }
    // The Born line joins date and place, so an unknown birthday prints as "-, " followed by the
    // location.
    out << "Name: " << info.Name << '\n'
        << "Born: " << DateText(info.BirthDay) << ", " << info.BirthLocation << '\n'
        << "Died: " << DateText(info.DeathDay) << '\n'
        << "Gender: " << GenderName(info.Gender) << '\n'
        << "Profile: " << info.ProfileImage << '\n'
        << "Biography: " << info.Biography << '\n';
}

void PrintCredits(const QList<TCreditCast>& credits, bool json, QTextStream& out) {
    if (json) {
        QJsonArray array;
        for (const TCreditCast& credit : credits) {
            QJsonObject object;
            object.insert(QStringLiteral("id"), credit.ID);
            object.insert(QStringLiteral("name"), credit.Name);
            object.insert(QStringLiteral("role"), credit.Role);
            object.insert(QStringLiteral("known-for"), credit.KnownFor);
            object.insert(QStringLiteral("adult"), credit.Adult);
            object.insert(QStringLiteral("popularity"), Decimal(credit.Popularity));
            object.insert(QStringLiteral("profile"), credit.ProfilePicture);
            array.append(object);
        }
        PrintJson(out, QJsonDocument(array));
        return;
    }
    for (const TCreditCast& credit : credits)
        out << credit.ID << '\t' << credit.Name << '\t' << credit.Role << '\n';
    if (credits.isEmpty())
        out << "No credits.\n";
}

int RunLookup(const QStringList& args, bool json, QTextStream& out) {
    // args[0] is "lookup"; args.value(1) gives "" when nothing follows, which ends in the
    // unknown-lookup branch.
    const QString what = args.value(1);
    TMovieDB reader;
    // Movies and shows share the query check and option parsing and differ only in the filter type
    // and the loader called.
    if (what == QLatin1String("movies") || what == QLatin1String("shows")) {
        if (args.size() < 3)
            throw UsageError{QStringLiteral("A query is needed.")};
        // Only the query is positional. Every word from index 3 must be a --year or --page pair,
        // and the false flag refuses --year for people and trending.
        const ListOptions options = ReadListOptions(args, 3, true);
        if (what == QLatin1String("movies")) {
            TMovieFilter filter;
            filter.Query = args[2];
            filter.Year = options.year;
            PrintItems(reader.LoadMovies(options.page, filter), json, out);
        } else {
            TShowFilter filter;
            filter.Query = args[2];
            filter.Year = options.year;
            PrintItems(reader.LoadShows(options.page, filter), json, out);
        }
    } else if (what == QLatin1String("people")) {
        if (args.size() < 3)
            throw UsageError{QStringLiteral("A query is needed.")};
        const ListOptions options = ReadListOptions(args, 3, false);
        TPeopleFilter filter;
        filter.Query = args[2];
        PrintItems(reader.LoadPeople(options.page, filter), json, out);
    } else if (what == QLatin1String("movie")) {
        RequireCount(args, 3);
        PrintMovie(reader.GetMovieInformation(ReadID(args, 2)), json, out);
    } else if (what == QLatin1String("show")) {
        RequireCount(args, 3);
        PrintShow(reader.GetShowInformation(ReadID(args, 2)), json, out);
    } else if (what == QLatin1String("person")) {
        RequireCount(args, 3);
        PrintPerson(reader.GetPersonInformation(ReadID(args, 2)), json, out);
    } else if (what == QLatin1String("credits")) {
        // The form is "lookup credits movie|show ID", so the kind is the third word and the id the
        // fourth. The id is parsed before the kind is checked, so a bad id is reported first.
        RequireCount(args, 4);
        const int id = ReadID(args, 3);
        if (args[2] == QLatin1String("movie"))
            PrintCredits(reader.GetMovieCast(id), json, out);
        else if (args[2] == QLatin1String("show"))
            PrintCredits(reader.GetShowCast(id), json, out);
        else
            throw UsageError{QStringLiteral("Credits are for a movie or a show.")};
    } else if (what == QLatin1String("trending")) {
        // Trending takes no query, so its options start right after the word "trending".
        const ListOptions options = ReadListOptions(args, 2, false);
        PrintItems(reader.LoadTrending(options.page), json, out);
    } else {
        throw UsageError{QStringLiteral("Unknown lookup \"%1\".").arg(what)};
    }
    return 0;
}

int RunSubtitles(const QStringList& args, bool json, QTextStream& out) {
    RequireCount(args, 2);
    QList<TSubtitleSet> results;
    try {
        // The limit of 100 matches the "100 at most" in the usage text.
        results = SearchSubtitles(args[1], 100);
    } catch (const Exception& error) {
        throw Exception(QStringLiteral("The subtitle search has failed: ") + error.message());
    }
    if (json) {
        QJsonArray array;
        for (const TSubtitleSet& set : results) {
            QJsonObject object;
            object.insert(QStringLiteral("name"), set.Text);
            object.insert(QStringLiteral("user"), set.User);
            object.insert(QStringLiteral("downloads"), set.Downloads);
            object.insert(QStringLiteral("uploaded"), set.Uploaded);
            object.insert(QStringLiteral("url"), set.DownloadURL);
            array.append(object);
        }
        PrintJson(out, QJsonDocument(array));
        return 0;
    }
    for (const TSubtitleSet& set : results)
        out << set.Text << '\t' << set.User << '\t' << set.Downloads << '\t' << set.Uploaded << '\t'
            << set.DownloadURL << '\n';
    if (results.isEmpty())
        out << "No results.\n";
    return 0;
}

int RunTrailer(const QStringList& args, bool json, QTextStream& out) {
    RequireCount(args, 2);
    QString address;
    try {
        address = SearchTrailerAddress(args[1]);
    } catch (const Exception& error) {
        // The trailer command's own message, then the reason.
        throw Exception(QStringLiteral("We failed the search for that trailer\n") +
                        error.message());
    }
    if (json)
        PrintJson(out, QJsonDocument(QJsonObject{{QStringLiteral("embed"), address}}));
    else
        out << address << '\n';
    return 0;
}

int RunDownload(const QStringList& args, bool json, QTextStream& out, QTextStream& err) {
    RequireCount(args, 3);
    // args[1] is the address and args[2] the target file.
    const bool saved = DownloadFile(args[1], args[2]);
    // In JSON mode the object is printed even on failure, with "saved" false, while the error line
    // still goes to err with exit code 1. Text mode prints nothing to out on failure.
    if (json)
        PrintJson(out, QJsonDocument(QJsonObject{{QStringLiteral("saved"), saved},
                                                 {QStringLiteral("file"), args[2]}}));
    else if (saved)
        out << "Saved " << args[2] << '\n';
    if (!saved) {
        err << "The file could not be downloaded.\n";
        return 1;
    }
    return 0;
}
} // namespace

QString OnlineCommandsUsage() {
    return QStringLiteral(
        "  lookup movies QUERY [--year Y] [--page N]   search the movie database for films\n"
        "  lookup shows QUERY [--year Y] [--page N]    search it for TV shows\n"
        "  lookup people QUERY [--page N]              search it for people\n"
        "  lookup movie ID | show ID | person ID       details of one entry\n"
        "  lookup credits movie|show ID                cast and crew\n"
        "  lookup trending [--page N]                  today's trending titles\n"
        "  subtitles QUERY                             search the subtitle site (100 at most)\n"
        "  trailer TITLE                               the embed address of the title's trailer\n"
        "  download URL FILE                           save a web address into a file\n");
}

int RunOnlineCommand(const QStringList& args, bool json, QTextStream& out, QTextStream& err) {
    const QString command = args.value(0);
    // Only these four names are claimed, and the check needs neither network nor data folder; -1
    // tells RunCli to try the catalogue and archive handlers.
    const bool ours = command == QLatin1String("lookup") || command == QLatin1String("subtitles") ||
                      command == QLatin1String("trailer") || command == QLatin1String("download");
    if (!ours)
        return -1;
    try {
        if (command == QLatin1String("lookup"))
            return RunLookup(args, json, out);
        if (command == QLatin1String("subtitles"))
            return RunSubtitles(args, json, out);
        if (command == QLatin1String("trailer"))
            return RunTrailer(args, json, out);
        return RunDownload(args, json, out, err);
    } catch (const UsageError& error) {
        // The file-local UsageError is answered with the full online usage list; exit code 2
        // matches RunCli's own usage errors.
        err << error.message << '\n' << "usage:\n" << OnlineCommandsUsage();
        return 2;
    } catch (const Exception& error) {
        err << error.message() << '\n';
        return 1;
    }
}

} // namespace quillet
