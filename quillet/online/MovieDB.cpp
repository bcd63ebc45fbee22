/*
 * Queries the movie-database web service and turns its JSON answers into item, movie, show, person
 * and credit records. Each public query first calls BeginRequest, which replaces the shared
 * request R with the service address, key, language and adult setting. The query then adds its own
 * parameters and a page, and sends R through Run, which also stores Response; the steps of two
 * queries must therefore not interleave on one object. The readers in the anonymous namespace
 * check each value's presence and JSON type and raise Exception naming the key, so one malformed
 * entry fails the whole answer.
 */
#include "MovieDB.h"

#include "OnlineSettings.h"
#include "common/Exception.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <cmath>
#include <limits>

namespace quillet {
namespace {
// One row of the genre tables: the service's numeric genre id and its English name.
struct GenreName {
    int id;
    const char* name;
};

// GenreLookup searches this table linearly. Id 0 maps to "Unknown", and so does any id that is not
// in the table.
constexpr GenreName MovieGenres[] = {
    {0, "Unknown"},      {28, "Action"},    {12, "Adventure"},   {16, "Animation"},
    {35, "Comedy"},      {80, "Crime"},     {99, "Documentary"}, {18, "Drama"},
    {10751, "Family"},   {14, "Fantasy"},   {36, "History"},     {27, "Horror"},
    {10402, "Music"},    {9648, "Mystery"}, {10749, "Romance"},  {878, "Science Fiction"},
    {10770, "TV Movie"}, {53, "Thriller"},  {10752, "War"},      {37, "Western"},
};

// Shows partly use different ids from movies. For example, 10759 exists only here, and 28 is only
// in the movie table, so 28 reads as "Unknown" for a show.
constexpr GenreName ShowGenres[] = {
    {0, "Unknown"},
    {10759, "Action & Adventure"},
    {16, "Animation"},
    {35, "Comedy"},
    {80, "Crime"},
    {99, "Documentary"},
    {18, "Drama"},
    {10751, "Family"},
    {10762, "Kids"},
    {9648, "Mystery"},
    {10763, "News"},
    {10764, "Reality"},
    {10765, "Sci-Fi & Fantasy"},
    {10766, "Soap"},
    {10767, "Talk"},
    {10768, "War & Politics"},
    {37, "Western"},
};

// The array reference keeps N, so the loop covers exactly the table's rows. Example: MovieGenres
// with 878 returns "Science Fiction".
template <size_t N> QString GenreLookup(const GenreName (&table)[N], int id) {
    for (const GenreName& genre : table) {
        if (genre.id == id)
            return QString::fromLatin1(genre.name);
    }
    return QStringLiteral("Unknown");
}

// Marked noreturn, so callers need no return value after a switch default or failed check that
// calls it.
[[noreturn]] void ThrowWrongType(const char* key, const char* type) {
    throw Exception(QStringLiteral("Value '%1' cannot be read as %2.")
                        .arg(QLatin1String(key), QLatin1String(type)));
}

// Only presence is checked. A key that is present with a null value is returned, and the typed
// readers decide what null means.
QJsonValue Need(const QJsonObject& entry, const char* key) {
    const auto it = entry.constFind(QLatin1String(key));
    if (it == entry.constEnd())
        throw Exception(QStringLiteral("Value '%1' not found.").arg(QLatin1String(key)));
    return it.value();
}

// Text: a null reads as empty text; numbers and Booleans read as their JSON spelling.
QString TextOf(const QJsonValue& value, const char* key) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QString();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Integral numbers print without a fraction, so 42.0 gives "42"; other numbers use 17
    // significant digits, so 0.5 gives "0.5". The 9e15 bound keeps the cast within qint64 and
    // within the range where doubles hold integers exactly.
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 17);
    }
    // Arrays, objects and undefined values cannot be text, so they raise Exception.
    default:
        ThrowWrongType(key, "text");
    }
}

QString ReadText(const QJsonObject& entry, const char* key) {
    return TextOf(Need(entry, key), key);
}

qint64 ReadInt64(const QJsonObject& entry, const char* key) {
    const QJsonValue value = Need(entry, key);
    const double number = value.toDouble();
    // Only JSON numbers without a fraction and below about 9.2e18, just under qint64's limit, are
    // accepted. For example, 12.0 reads as 12, while 12.5 and the text "12" both raise. A missing
    // key has already raised in Need.
    if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > 9.2e18)
        ThrowWrongType(key, "an integer");
    // toInteger returns its argument when Qt cannot represent the value as qint64, so the checked
    // truncated double serves as the fallback.
    return value.toInteger(static_cast<qint64>(number));
}

int ReadInt(const QJsonObject& entry, const char* key) {
    const qint64 value = ReadInt64(entry, key);
    // Values outside int's range raise the same message as non-integers, for example 3000000000.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        ThrowWrongType(key, "an integer");
    return static_cast<int>(value);
}

float ReadSingle(const QJsonObject& entry, const char* key) {
    const QJsonValue value = Need(entry, key);
    // Any JSON number is accepted and narrowed to float, keeping its fraction.
    if (!value.isDouble())
        ThrowWrongType(key, "a number");
    return static_cast<float>(value.toDouble());
}

bool ReadBool(const QJsonObject& entry, const char* key) {
    const QJsonValue value = Need(entry, key);
    if (!value.isBool())
        ThrowWrongType(key, "a Boolean");
    return value.toBool();
}

QJsonArray ReadArray(const QJsonObject& entry, const char* key) {
    const QJsonValue value = Need(entry, key);
    if (!value.isArray())
        ThrowWrongType(key, "an array");
    return value.toArray();
}

// key only names the surrounding array in the error message.
QJsonObject ObjectOf(const QJsonValue& value, const char* key) {
    if (!value.isObject())
        ThrowWrongType(key, "an object");
    return value.toObject();
}

// A null or empty date reads as 0 through ParseServiceDate, a malformed one raises, and a missing
// key raises in Need.
TDate ReadDate(const QJsonObject& entry, const char* key) {
    return ParseServiceDate(ReadText(entry, key));
}

// Surrounding spaces are allowed, so " 7" reads as 7. Anything else that is not a base-10 int,
// including the empty text, raises.
int DecimalInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return value;
}

// Elements are objects with an integer "id" or the ids themselves.
QList<int> ReadGenres(const QJsonObject& entry, const char* key) {
    QList<int> genres;
    for (const QJsonValue element : ReadArray(entry, key)) {
        if (element.isObject()) {
            const QJsonValue id = element.toObject().value(QLatin1String("id"));
            // Objects with an integral numeric id go through ReadInt, so ids beyond int's range
            // still raise. Everything else takes the text path below: 28 and "28" both give 28,
            // and an object without such an id raises in TextOf.
            if (id.isDouble() && std::trunc(id.toDouble()) == id.toDouble()) {
                genres.append(ReadInt(element.toObject(), "id"));
                continue;
            }
        }
        genres.append(DecimalInteger(TextOf(element, key)));
    }
    return genres;
}

// Each element must be an object with a "name" text; for example, [{"name":"A"}] gives ["A"].
QStringList ReadNames(const QJsonObject& entry, const char* key) {
    QStringList names;
    for (const QJsonValue element : ReadArray(entry, key))
        names.append(ReadText(ObjectOf(element, key), "name"));
    return names;
}

// Day 0 of TDate: 1899-12-31 counts as 1 and 1900-01-01 as 2.
QDate DayZero() {
    return QDate(1899, 12, 30);
}
} // namespace

// Expects "year-month-day" split into three parts by dashes. Any other number of parts, including
// the empty text and "2021-03", reads as 0 (no date) without raising.
TDate ParseServiceDate(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return 0;
    const int year = DecimalInteger(parts[0]);
    const int month = DecimalInteger(parts[1]);
    const int day = DecimalInteger(parts[2]);
    const QDate date(year, month, day);
    // Three numeric parts that do not form a real date with a year from 1 to 9999, such as
    // "2021-02-30", raise instead of returning 0. A non-numeric part has already raised in
    // DecimalInteger.
    if (year < 1 || year > 9999 || !date.isValid())
        throw Exception(QStringLiteral("'%1' is not a valid date.").arg(text));
    // Example: "1900-01-01" gives 2.
    return static_cast<TDate>(DayZero().daysTo(date));
}

QString TItemInformation::GetCaption() const {
    QString caption;
    // Release -1 marks a person entry from ReadPersonEntry. Its caption is the department text
    // stored in Description, while films and shows get a date and a rating.
    if (Release != -1) {
        const QLocale locale = QLocale::system();
        // The rating uses the system locale with two decimals, so 7.5 gives "• 7.50/10 ✨" with the
        // locale's decimal separator.
        const QString rating =
            QStringLiteral("• ") + locale.toString(Ratings, 'f', 2) + QStringLiteral("/10 ✨");
        // An unknown date shows no date rather than the first day of the calendar.
        if (Release == 0)
            caption = rating;
        else
            caption = locale.toString(DayZero().addDays(static_cast<qint64>(Release)),
                                      QLocale::ShortFormat) +
                      QLatin1Char(' ') + rating;
    } else {
        caption = Description;
    }
    // Adult items get the "[A] " mark in every variant, for example "[A] Acting".
    if (Adult)
        caption.prepend(QStringLiteral("[A] "));
    return caption;
}

// Insane and any value outside the listed ones both fall through to "original". The other levels
// name a width folder such as "w200".
QString TMovieDB::ImageSize(TImageQuality quality) {
    switch (quality) {
    case TImageQuality::Lowest:
        return QStringLiteral("w200");
    case TImageQuality::Low:
        return QStringLiteral("w300");
    case TImageQuality::Medium:
        return QStringLiteral("w400");
    case TImageQuality::Maximum:
        return QStringLiteral("w500");
    case TImageQuality::Insane:
        break;
    }
    return QStringLiteral("original");
}

QString TMovieDB::MovieGenreToString(int ID) {
    return GenreLookup(MovieGenres, ID);
}
QString TMovieDB::ShowGenreToString(int ID) {
    return GenreLookup(ShowGenres, ID);
}

// R is replaced completely, so parameters from an earlier query are dropped. The key, the optional
// language and include_adult always come before whatever the caller adds.
void TMovieDB::BeginRequest(const QString& path) {
    R = CreateRequest(MovieDBApiURL());
    R.Parameters.append(QStringLiteral("api_key=") + QLatin1String(APIKey));
    if (!Language.isEmpty())
        R.Parameters.append(QStringLiteral("language=") + Language);
    R.Parameters.append(QStringLiteral("include_adult=") +
                        (ShowAdult ? QStringLiteral("true") : QStringLiteral("false")));
    R.URL += path;
}

// Page is zero-based here and one-based in the request, so 0 sends "page=1".
void TMovieDB::AddPage(qint64 page) {
    R.Parameters.append(QStringLiteral("page=") + QString::number(page + 1));
}

// The raw answer stays in Response as well as being parsed. A failed send raises with
// FailureMessage's text, and no parsing happens.
QJsonObject TMovieDB::Run() {
    Response = SendRequest(R);
    if (!Response.Success)
        throw Exception(FailureMessage());
    return ParseResponse(Response);
}

// Joins the image base address, the size folder and the entry's path. A null path reads as empty
// text, so the result is then only the base and the size.
QString TMovieDB::PosterImage(const QJsonObject& entry, const char* key) const {
    return MovieDBImageURL() + ImageSize(PosterQuality) + ReadText(entry, key);
}

QString TMovieDB::BackdropImage(const QJsonObject& entry, const char* key) const {
    return MovieDBImageURL() + ImageSize(CoverQuality) + ReadText(entry, key);
}

// Every listed key is required with its type. A missing or mistyped key raises, and no partial
// item is returned.
TItemInformation TMovieDB::ReadMovieEntry(const QJsonObject& entry) const {
    TItemInformation item;
    item.ID = ReadInt(entry, "id");
    item.Title = ReadText(entry, "title");
    item.Release = ReadDate(entry, "release_date");
    item.Description = ReadText(entry, "overview");
    item.Genres = ReadGenres(entry, "genre_ids");
    item.Popularity = ReadSingle(entry, "popularity");
    item.Adult = ReadBool(entry, "adult");
    item.Language = ReadText(entry, "original_language");
    item.ImagePoster = PosterImage(entry, "poster_path");
    item.ImageBackground = BackdropImage(entry, "backdrop_path");
    item.Ratings = ReadSingle(entry, "vote_average");
    item.ContentType = TContentType::Movie;
    return item;
}

// Same shape as ReadMovieEntry, but the title and date come from the show keys "name" and
// "first_air_date".
TItemInformation TMovieDB::ReadShowEntry(const QJsonObject& entry) const {
    TItemInformation item;
    item.ID = ReadInt(entry, "id");
    item.Title = ReadText(entry, "name");
    item.Release = ReadDate(entry, "first_air_date");
    item.Description = ReadText(entry, "overview");
    item.Genres = ReadGenres(entry, "genre_ids");
    item.Popularity = ReadSingle(entry, "popularity");
    item.Adult = ReadBool(entry, "adult");
    item.Language = ReadText(entry, "original_language");
    item.ImagePoster = PosterImage(entry, "poster_path");
    item.ImageBackground = BackdropImage(entry, "backdrop_path");
    item.Ratings = ReadSingle(entry, "vote_average");
    item.ContentType = TContentType::Show;
    return item;
}

TItemInformation TMovieDB::ReadPersonEntry(const QJsonObject& entry) const {
    TItemInformation item;
    item.ID = ReadInt(entry, "id");
    item.Title = ReadText(entry, "name");
    // -1 is the marker GetCaption checks: the caption then shows the department instead of a date
    // and a rating.
    item.Release = -1;
    item.Description = ReadText(entry, "known_for_department");
    item.Popularity = ReadSingle(entry, "popularity");
    item.Adult = ReadBool(entry, "adult");
    item.ImagePoster = PosterImage(entry, "profile_path");
    item.ContentType = TContentType::Person;
    return item;
}

// "movie" entries as films; everything else, a missing type included, as shows.
TItemInformation TMovieDB::ReadMixedEntry(const QJsonObject& entry) const {
    const QJsonValue type = entry.value(QLatin1String("media_type"));
    if (type.isString() && type.toString() == QLatin1String("movie"))
        return ReadMovieEntry(entry);
    return ReadShowEntry(entry);
}

TCreditCast TMovieDB::ReadCredit(const QJsonObject& entry) const {
    TCreditCast credit;
    credit.Name = ReadText(entry, "name");
    credit.KnownFor = ReadText(entry, "known_for_department");
    credit.Adult = ReadBool(entry, "adult");
    credit.ID = ReadInt(entry, "id");
    credit.Popularity = ReadSingle(entry, "popularity");
    credit.ProfilePicture = PosterImage(entry, "profile_path");
    // Cast entries carry a character and crew entries a job. Presence alone decides, so a
    // character that is present but null reads as empty text, and an entry with neither key gets
    // "unknown".
    if (entry.contains(QLatin1String("character")))
        credit.Role = ReadText(entry, "character");
    else if (entry.contains(QLatin1String("job")))
        credit.Role = ReadText(entry, "job");
    else
        credit.Role = QStringLiteral("unknown");
    return credit;
}

// read points to one of the entry readers, so every list endpoint shares this loop. "results" must
// be an array whose elements are all objects.
QList<TItemInformation> TMovieDB::RunList(TItemInformation (TMovieDB::*read)(const QJsonObject&)
                                              const) {
    const QJsonArray results = ReadArray(Run(), "results");
    QList<TItemInformation> items;
    items.reserve(results.size());
    for (const QJsonValue element : results)
        items.append((this->*read)(ObjectOf(element, "results")));
    return items;
}

// Cast entries come first, then crew. Both keys must be present, and an item listed in both
// appears twice.
QList<TItemInformation> TMovieDB::RunCastThenCrewEntries() {
    const QJsonObject answer = Run();
    QList<TItemInformation> items;
    for (const char* key : {"cast", "crew"}) {
        for (const QJsonValue element : ReadArray(answer, key))
            items.append(ReadMixedEntry(ObjectOf(element, key)));
    }
    return items;
}

// Same order and rules as RunCastThenCrewEntries: cast before crew, and a person in both lists
// appears twice.
QList<TCreditCast> TMovieDB::RunCredits() {
    const QJsonObject answer = Run();
    QList<TCreditCast> credits;
    for (const char* key : {"cast", "crew"}) {
        for (const QJsonValue element : ReadArray(answer, key))
            credits.append(ReadCredit(ObjectOf(element, key)));
    }
    return credits;
}

TMovieInformation TMovieDB::GetMovieInformation(int ID) {
    BeginRequest(QStringLiteral("/movie/") + QString::number(ID));
    const QJsonObject entry = Run();
    TMovieInformation info;
    info.Title = ReadText(entry, "title");
    info.Release = ReadDate(entry, "release_date");
    info.Description = ReadText(entry, "overview");
    // Detail answers list genres as objects with ids, which ReadGenres reads the same way as the
    // plain id lists of list entries.
    info.Genres = ReadGenres(entry, "genres");
    info.Popularity = ReadSingle(entry, "popularity");
    info.Adult = ReadBool(entry, "adult");
    info.Language = ReadText(entry, "original_language");
    info.Companies = ReadNames(entry, "production_companies");
    info.Countries = ReadNames(entry, "production_countries");
    // runtime, budget and revenue must be integral numbers, so a null value raises here.
    info.Duration = ReadInt64(entry, "runtime");
    info.Status = ReadText(entry, "status");
    info.Tagline = ReadText(entry, "tagline");
    info.Budget = ReadInt64(entry, "budget");
    info.BoxOffice = ReadInt64(entry, "revenue");
    info.ImagePoster = PosterImage(entry, "poster_path");
    info.ImageBackground = BackdropImage(entry, "backdrop_path");
    info.Ratings = ReadSingle(entry, "vote_average");
    return info;
}

TShowInformation TMovieDB::GetShowInformation(int ID) {
    BeginRequest(QStringLiteral("/tv/") + QString::number(ID));
    const QJsonObject entry = Run();
    TShowInformation info;
    info.Title = ReadText(entry, "name");
    info.Release = ReadDate(entry, "first_air_date");
    info.Description = ReadText(entry, "overview");
    info.Genres = ReadGenres(entry, "genres");
    info.Popularity = ReadSingle(entry, "popularity");
    info.Adult = ReadBool(entry, "adult");
    info.Language = ReadText(entry, "original_language");
    // Seasons are read in answer order. A null air date reads as 0 and a malformed one raises. The
    // season poster stays a bare path without the image base address.
    for (const QJsonValue element : ReadArray(entry, "seasons")) {
        const QJsonObject season = ObjectOf(element, "seasons");
        TShowSeason item;
        item.AirDate = ReadDate(season, "air_date");
        item.EpisodeCount = ReadInt(season, "episode_count");
        item.Name = ReadText(season, "name");
        item.Overview = ReadText(season, "overview");
        item.ImagePoster = ReadText(season, "poster_path");
        item.Ratings = ReadSingle(season, "vote_average");
        info.Seasons.append(item);
    }
    info.Creators = ReadNames(entry, "created_by");
    info.Companies = ReadNames(entry, "production_companies");
    info.Countries = ReadNames(entry, "production_countries");
    info.ShowType = ReadText(entry, "type");
    info.Status = ReadText(entry, "status");
    info.Tagline = ReadText(entry, "tagline");
    info.ImagePoster = PosterImage(entry, "poster_path");
    info.ImageBackground = BackdropImage(entry, "backdrop_path");
    info.Ratings = ReadSingle(entry, "vote_average");
    return info;
}

TPersonInformation TMovieDB::GetPersonInformation(int ID) {
    BeginRequest(QStringLiteral("/person/") + QString::number(ID));
    const QJsonObject entry = Run();
    TPersonInformation info;
    info.Name = ReadText(entry, "name");
    info.BirthLocation = ReadText(entry, "place_of_birth");
    info.BirthDay = ReadDate(entry, "birthday");
    // A missing or malformed death day reads as 0 instead of failing the whole person. A null one
    // is 0 anyway through ParseServiceDate.
    try {
        info.DeathDay = ReadDate(entry, "deathday");
    } catch (const Exception&) {
        info.DeathDay = 0;
    }
    info.Biography = ReadText(entry, "biography");
    info.Popularity = ReadSingle(entry, "popularity");
    info.Adult = ReadBool(entry, "adult");
    const int gender = ReadInt(entry, "gender");
    // A code the service may add later reads as unknown rather than as a value outside the type.
    info.Gender = gender >= 0 && gender <= static_cast<int>(TPersonGender::NonBinary)
                      ? static_cast<TPersonGender>(gender)
                      : TPersonGender::Unknown;
    info.ProfileImage = PosterImage(entry, "profile_path");
    return info;
}

QList<TCreditCast> TMovieDB::GetMovieCast(int ID) {
    BeginRequest(QStringLiteral("/movie/") + QString::number(ID) + QStringLiteral("/credits"));
    return RunCredits();
}

QList<TCreditCast> TMovieDB::GetShowCast(int ID) {
    BeginRequest(QStringLiteral("/tv/") + QString::number(ID) + QStringLiteral("/credits"));
    return RunCredits();
}

// One page of recommended films, each read with the movie keys.
QList<TItemInformation> TMovieDB::GetMovieReccomendations(int ID, qint64 Page) {
    BeginRequest(QStringLiteral("/movie/") + QString::number(ID) +
                 QStringLiteral("/recommendations"));
    AddPage(Page);
    return RunList(&TMovieDB::ReadMovieEntry);
}

QList<TItemInformation> TMovieDB::GetShowReccomendations(int ID, qint64 Page) {
    BeginRequest(QStringLiteral("/tv/") + QString::number(ID) + QStringLiteral("/recommendations"));
    AddPage(Page);
    return RunList(&TMovieDB::ReadShowEntry);
}

// combined_credits mixes films and shows, so each entry is read by its media type through
// ReadMixedEntry.
QList<TItemInformation> TMovieDB::GetPersonCredits(int ID, qint64 Page) {
    BeginRequest(QStringLiteral("/person/") + QString::number(ID) +
                 QStringLiteral("/combined_credits"));
    AddPage(Page);
    return RunCastThenCrewEntries();
}

// The lists LoadMovies handles. Each one has its own case there.
TMovieListsSet TMovieDB::SupportedMoviesLists() {
    return {TMovieLists::Search,       TMovieLists::Discover, TMovieLists::Trending,
            TMovieLists::TrendingWeek, TMovieLists::Playing,  TMovieLists::Popular,
            TMovieLists::TopRated,     TMovieLists::Upcoming};
}

TShowListsSet TMovieDB::SupportedShowsLists() {
    return {TShowLists::Search,       TShowLists::Discover,    TShowLists::Trending,
            TShowLists::TrendingWeek, TShowLists::AiringToday, TShowLists::OnTheAir,
            TShowLists::Popular,      TShowLists::TopRated};
}

TPersonListsSet TMovieDB::SupportedPeopleLists() {
    return {TPersonLists::Search, TPersonLists::Popular};
}

// Default sends no sort_by and leaves the order to the service.
TMovieSortSet TMovieDB::SupportedMoviesSorts() {
    return {TMovieSort::Default,    TMovieSort::Title,   TMovieSort::ReleaseDate,
            TMovieSort::Popularity, TMovieSort::Ratings, TMovieSort::Revenue};
}

TShowSortSet TMovieDB::SupportedShowsSorts() {
    return {TShowSort::Default, TShowSort::Name, TShowSort::Popularity, TShowSort::FirstAired,
            TShowSort::Ratings};
}

TPersonSortSet TMovieDB::SupportedPeopleSorts() {
    return {TPersonSort::Default};
}

// The answer mixes media. Each entry is read as a film or a show by its media_type, so any entry
// that is not a "movie" must carry the show keys.
QList<TItemInformation> TMovieDB::LoadTrending(int Page) {
    BeginRequest(QStringLiteral("/trending/all/day"));
    AddPage(Page);
    const QJsonArray results = ReadArray(Run(), "results");
    QList<TItemInformation> items;
    for (const QJsonValue element : results)
        items.append(ReadMixedEntry(ObjectOf(element, "results")));
    return items;
}

namespace {
// The suffix for sort_by; for example, Popularity descending gives "sort_by=popularity.desc".
QString Direction(bool ascending) {
    return ascending ? QStringLiteral(".asc") : QStringLiteral(".desc");
}

// Default gives empty text. The callers add sort_by only for the other values.
QString MovieSortKey(TMovieSort sort) {
    switch (sort) {
    case TMovieSort::Title:
        return QStringLiteral("title");
    case TMovieSort::ReleaseDate:
        return QStringLiteral("primary_release_date");
    case TMovieSort::Popularity:
        return QStringLiteral("popularity");
    case TMovieSort::Ratings:
        return QStringLiteral("vote_average");
    case TMovieSort::Revenue:
        return QStringLiteral("revenue");
    case TMovieSort::Default:
        break;
    }
    return QString();
}

QString ShowSortKey(TShowSort sort) {
    switch (sort) {
    case TShowSort::Name:
        return QStringLiteral("name");
    case TShowSort::Popularity:
        return QStringLiteral("popularity");
    case TShowSort::FirstAired:
        return QStringLiteral("first_air_date");
    case TShowSort::Ratings:
        return QStringLiteral("vote_average");
    case TShowSort::Default:
        break;
    }
    return QString();
}
} // namespace

QList<TItemInformation> TMovieDB::LoadMovies(int Page, const TMovieFilter& Filter) {
    switch (Filter.List) {
    case TMovieLists::Search:
        BeginRequest(QStringLiteral("/search/movie"));
        R.Parameters.append(QStringLiteral("query=") + Filter.Query);
        // For a search, the year is sent only when set; 0 means any year.
        if (Filter.Year != 0)
            R.Parameters.append(QStringLiteral("year=") + QString::number(Filter.Year));
        break;
    case TMovieLists::Discover:
        BeginRequest(QStringLiteral("/discover/movie"));
        if (Filter.Sort != TMovieSort::Default)
            R.Parameters.append(QStringLiteral("sort_by=") + MovieSortKey(Filter.Sort) +
                                Direction(Filter.SortAscending));
        // Discover always sends the year parameter, including 0.
        R.Parameters.append(QStringLiteral("year=") + QString::number(Filter.Year));
        break;
    case TMovieLists::Trending:
        BeginRequest(QStringLiteral("/trending/movie/day"));
        break;
    case TMovieLists::TrendingWeek:
        BeginRequest(QStringLiteral("/trending/movie/week"));
        break;
    case TMovieLists::Playing:
        BeginRequest(QStringLiteral("/movie/now_playing"));
        break;
    case TMovieLists::Popular:
        BeginRequest(QStringLiteral("/movie/popular"));
        break;
    case TMovieLists::TopRated:
        BeginRequest(QStringLiteral("/movie/top_rated"));
        break;
    case TMovieLists::Upcoming:
        BeginRequest(QStringLiteral("/movie/upcoming"));
        break;
    }
    // The page is added after the list's own parameters, whichever list was chosen.
    AddPage(Page);
    return RunList(&TMovieDB::ReadMovieEntry);
}

QList<TItemInformation> TMovieDB::LoadShows(int Page, const TShowFilter& Filter) {
    switch (Filter.List) {
    case TShowLists::Search:
        BeginRequest(QStringLiteral("/search/tv"));
        R.Parameters.append(QStringLiteral("query=") + Filter.Query);
        R.Parameters.append(QStringLiteral("year=") + QString::number(Filter.Year));
        break;
    case TShowLists::Discover:
        BeginRequest(QStringLiteral("/discover/tv"));
        if (Filter.Sort != TShowSort::Default)
            R.Parameters.append(QStringLiteral("sort_by=") + ShowSortKey(Filter.Sort) +
                                Direction(Filter.SortAscending));
        // For shows, the year filter goes to first_air_date_year.
        R.Parameters.append(QStringLiteral("first_air_date_year=") + QString::number(Filter.Year));
        break;
    case TShowLists::Trending:
        BeginRequest(QStringLiteral("/trending/tv/day"));
        break;
    case TShowLists::TrendingWeek:
        BeginRequest(QStringLiteral("/trending/tv/week"));
        break;
    case TShowLists::AiringToday:
        BeginRequest(QStringLiteral("/tv/airing_today"));
        break;
    case TShowLists::OnTheAir:
        BeginRequest(QStringLiteral("/tv/on_the_air"));
        break;
    case TShowLists::Popular:
        BeginRequest(QStringLiteral("/tv/popular"));
        break;
    case TShowLists::TopRated:
        BeginRequest(QStringLiteral("/tv/top_rated"));
        break;
    }
    AddPage(Page);
    return RunList(&TMovieDB::ReadShowEntry);
}

// Both lists are read with the person keys. Only Search takes a query.
QList<TItemInformation> TMovieDB::LoadPeople(int Page, const TPeopleFilter& Filter) {
    switch (Filter.List) {
    case TPersonLists::Search:
        BeginRequest(QStringLiteral("/search/person"));
        R.Parameters.append(QStringLiteral("query=") + Filter.Query);
        break;
    case TPersonLists::Popular:
        BeginRequest(QStringLiteral("/person/popular"));
        break;
    }
    AddPage(Page);
    return RunList(&TMovieDB::ReadPersonEntry);
}

} // namespace quillet
