#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace quillet {

// A calendar date as a count of days since 1899-12-30. 0 stands for no date; person entries
// carry -1, meaning that a date does not apply to them.
using TDate = double;

enum class TContentType { Movie, Show, Person };
enum class TPersonGender { Unknown, Female, Male, NonBinary };
enum class TMovieLists {
    Search,
    Discover,
    Trending,
    TrendingWeek,
    Playing,
    Popular,
    TopRated,
    Upcoming
};
enum class TShowLists {
    Search,
    Discover,
    Trending,
    TrendingWeek,
    AiringToday,
    OnTheAir,
    Popular,
    TopRated
};
enum class TPersonLists { Search, Popular };
enum class TMovieSort { Default, Title, ReleaseDate, Popularity, Ratings, Revenue };
enum class TShowSort { Default, Name, Popularity, FirstAired, Ratings };
enum class TPersonSort { Default };
enum class TImageQuality { Lowest, Low, Medium, Maximum, Insane };

// A set over one of the enumerations above: one bit per value, in value order.
template <typename E> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (const E value : values)
            Include(value);
    }
    constexpr void Include(E value) { bits_ |= Bit(value); }
    constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr quint32 Bits() const { return bits_; }
    friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.bits_ == b.bits_; }

private:
    static constexpr quint32 Bit(E value) { return 1u << static_cast<unsigned>(value); }
    quint32 bits_ = 0;
};

using TMovieListsSet = TEnumSet<TMovieLists>;
using TShowListsSet = TEnumSet<TShowLists>;
using TPersonListsSet = TEnumSet<TPersonLists>;
using TMovieSortSet = TEnumSet<TMovieSort>;
using TShowSortSet = TEnumSet<TShowSort>;
using TPersonSortSet = TEnumSet<TPersonSort>;

struct TMovieFilter {
    QString Query;
    TMovieLists List = TMovieLists::Search;
    TMovieSort Sort = TMovieSort::Default;
    bool SortAscending = false;
    int Year = 0;
};

struct TShowFilter {
    QString Query;
    TShowLists List = TShowLists::Search;
    TShowSort Sort = TShowSort::Default;
    bool SortAscending = false;
    int Year = 0;
};

struct TPeopleFilter {
    QString Query;
    TPersonLists List = TPersonLists::Search;
    TPersonSort Sort = TPersonSort::Default;
    bool SortAscending = false;
};

// One entry of a result list: a film, a show or a person.
struct TItemInformation {
    int ID = 0;
    QString Title;
    TDate Release = 0;
    QString Description;
    QList<int> Genres;
    float Popularity = 0;
    bool Adult = false;
    QString Language;
    QString ImagePoster;
    QString ImageBackground;
    float Ratings = 0;
    TContentType ContentType = TContentType::Movie;

    // The title line of a result.
    QString GetTitle() const { return Title; }
    // The line under it: the release date in the user's short format and the rating, or the
    // description for entries without a date; "[A] " in front for adult entries.
    QString GetCaption() const;
};

struct TMovieInformation {
    QString Title;
    TDate Release = 0;
    QString Description;
    QList<int> Genres;
    float Popularity = 0;
    bool Adult = false;
    QString Language;
    QStringList Companies;
    QStringList Countries;
    qint64 Duration = 0; // minutes
    QString Status;
    QString Tagline;
    qint64 Budget = 0;
    qint64 BoxOffice = 0;
    QString ImagePoster;
    QString ImageBackground;
    float Ratings = 0;
};

struct TShowSeason {
    TDate AirDate = 0;
    int EpisodeCount = 0;
    QString Name;
    QString Overview;
    QString ImagePoster; // the path as the service sent it, not a full address
    float Ratings = 0;
};

struct TShowInformation {
    QString Title;
    TDate Release = 0;
    QString Description;
    QList<int> Genres;
    float Popularity = 0;
    bool Adult = false;
    QString Language;
    qint64 SeasonCount = 0;  // not filled by the movie database reader
    qint64 EpisodeCount = 0; // not filled by the movie database reader
    QList<TShowSeason> Seasons;
    QStringList Creators;
    QStringList Companies;
    QStringList Countries;
    QString ShowType;
    QString Status;
    QString Tagline;
    QString ImagePoster;
    QString ImageBackground;
    float Ratings = 0;
};

struct TPersonInformation {
    QString Name;
    QString BirthLocation;
    TDate BirthDay = 0;
    TDate DeathDay = 0;
    QString Biography;
    float Popularity = 0;
    bool Adult = false;
    TPersonGender Gender = TPersonGender::Unknown;
    QString ProfileImage;
};

struct TCreditCast {
    QString Name;
    QString KnownFor;
    bool Adult = false;
    int ID = 0;
    float Popularity = 0;
    QString ProfilePicture;
    QString Role;
};

// What the program may ask of an online catalogue. Page arguments count from 0.
class TServerReader {
public:
    virtual ~TServerReader() = default;

    // The two-letter code of the language for titles and overviews; empty for none.
    QString Language;
    bool ShowAdult = false;
    bool ShowUnaired = false;
    TImageQuality PosterQuality = TImageQuality::Lowest;
    TImageQuality CoverQuality = TImageQuality::Lowest;

    virtual QString MovieGenreToString(int ID) = 0;
    virtual QString ShowGenreToString(int ID) = 0;
    virtual TMovieInformation GetMovieInformation(int ID) = 0;
    virtual TShowInformation GetShowInformation(int ID) = 0;
    virtual TPersonInformation GetPersonInformation(int ID) = 0;
    virtual QList<TCreditCast> GetMovieCast(int ID) = 0;
    virtual QList<TCreditCast> GetShowCast(int ID) = 0;
    virtual QList<TItemInformation> GetMovieReccomendations(int ID, qint64 Page) = 0;
    virtual QList<TItemInformation> GetShowReccomendations(int ID, qint64 Page) = 0;
    virtual QList<TItemInformation> GetPersonCredits(int ID, qint64 Page) = 0;
    virtual TMovieListsSet SupportedMoviesLists() = 0;
    virtual TShowListsSet SupportedShowsLists() = 0;
    virtual TPersonListsSet SupportedPeopleLists() = 0;
    virtual TMovieSortSet SupportedMoviesSorts() = 0;
    virtual TShowSortSet SupportedShowsSorts() = 0;
    virtual TPersonSortSet SupportedPeopleSorts() = 0;
    virtual QList<TItemInformation> LoadTrending(int Page) = 0;
    virtual QList<TItemInformation> LoadMovies(int Page, const TMovieFilter& Filter) = 0;
    virtual QList<TItemInformation> LoadShows(int Page, const TShowFilter& Filter) = 0;
    virtual QList<TItemInformation> LoadPeople(int Page, const TPeopleFilter& Filter) = 0;
};

} // namespace quillet
