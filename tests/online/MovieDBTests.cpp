/*
 * Tests TMovieDB against the loopback HTTPS server through the OnlineTest fixture, whose Route and
 * RouteFixture calls answer given paths and whose Requests shows what the client sent. The tests
 * pin the exact request target of every list and detail call, the error raised on a failed or
 * malformed answer, and how JSON entries map onto item, detail, season, person and credit records.
 * They also pin which damaged entries fail a whole call. Tests without the fixture cover service
 * date parsing, genre names, image sizes, supported-set masks, default settings and captions.
 */
#include "OnlineTestBase.h"
#include "common/Exception.h"
#include "quillet/online/MovieDB.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <functional>

namespace quillet::test {
namespace {

using MovieDBTest = OnlineTest;

// Expected day number for a date, counted in days from 1899-12-30: Day(1899, 12, 31) is 1 and
// Day(1900, 1, 1) is 2. The same base makes 1899-12-30 itself 0, which is also the value the tests
// use for "no date".
TDate Day(int year, int month, int day) {
    return static_cast<TDate>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

// The api_key parameter that starts every expected query, compared byte for byte.
const QByteArray Key = "api_key=5cddba03f2f794aea5afa3a16a74bc60";

// The exact request line of every operation, parameters in order.
TEST_F(MovieDBTest, RequestLines) {
    // One row per operation: a label for failure output, the call to make, and the exact path and
    // query it must send.
    struct Case {
        const char* name;
        std::function<void(TMovieDB&)> call;
        QByteArray target;
    };
    // Builds a call from filter arguments captured by value; TMovieFilter takes query, list, sort,
    // ascending and year in that order.
    const auto movies = [](TMovieLists list, TMovieSort sort, bool ascending, int year,
                           const char* query) {
        return [=](TMovieDB& db) {
            db.LoadMovies(0, TMovieFilter{QString::fromUtf8(query), list, sort, ascending, year});
        };
    };
    const auto shows = [](TShowLists list, TShowSort sort, bool ascending, int year,
                          const char* query) {
        return [=](TMovieDB& db) {
            db.LoadShows(0, TShowFilter{QString::fromUtf8(query), list, sort, ascending, year});
        };
    };
    // Shared prefix. When Language is set it goes between the key and include_adult, as the last
    // case shows.
    const QByteArray common = "?" + Key + "&include_adult=false";
    // Page arguments are zero-based and sent plus one: LoadPeople(2) sends page=3, LoadTrending(4)
    // sends page=5. A movie search adds year only when it is nonzero, while a TV search always
    // sends it, even 0. Discover always sends the year but sends sort_by only for a non-default
    // sort, with .asc or .desc taken from the ascending flag. Query text is percent-encoded as
    // UTF-8 for spaces and non-ASCII, while & and : stay as typed.
    const Case cases[] = {
        {"search movie", movies(TMovieLists::Search, TMovieSort::Default, false, 0, "Alien"),
         "/3/search/movie" + common + "&query=Alien&page=1"},
        {"search movie year", movies(TMovieLists::Search, TMovieSort::Title, true, 1979, "Alien"),
         "/3/search/movie" + common + "&query=Alien&year=1979&page=1"},
        {"search movie text",
         movies(TMovieLists::Search, TMovieSort::Default, false, 0, "Tom & Jerry: été"),
         "/3/search/movie" + common + "&query=Tom%20&%20Jerry:%20%C3%A9t%C3%A9&page=1"},
        {"discover movie", movies(TMovieLists::Discover, TMovieSort::ReleaseDate, false, 0, ""),
         "/3/discover/movie" + common + "&sort_by=primary_release_date.desc&year=0&page=1"},
        {"discover movie default",
         movies(TMovieLists::Discover, TMovieSort::Default, true, 1999, ""),
         "/3/discover/movie" + common + "&year=1999&page=1"},
        {"discover revenue", movies(TMovieLists::Discover, TMovieSort::Revenue, true, 0, ""),
         "/3/discover/movie" + common + "&sort_by=revenue.asc&year=0&page=1"},
        {"trending movie", movies(TMovieLists::Trending, TMovieSort::Default, false, 0, "x"),
         "/3/trending/movie/day" + common + "&page=1"},
        {"trending movie week",
         movies(TMovieLists::TrendingWeek, TMovieSort::Default, false, 0, "x"),
         "/3/trending/movie/week" + common + "&page=1"},
        {"playing", movies(TMovieLists::Playing, TMovieSort::Default, false, 0, ""),
         "/3/movie/now_playing" + common + "&page=1"},
        {"popular", movies(TMovieLists::Popular, TMovieSort::Default, false, 0, ""),
         "/3/movie/popular" + common + "&page=1"},
        {"top rated", movies(TMovieLists::TopRated, TMovieSort::Default, false, 0, ""),
         "/3/movie/top_rated" + common + "&page=1"},
        {"upcoming", movies(TMovieLists::Upcoming, TMovieSort::Default, false, 0, ""),
         "/3/movie/upcoming" + common + "&page=1"},
        {"search tv", shows(TShowLists::Search, TShowSort::Default, false, 0, "Alien"),
         "/3/search/tv" + common + "&query=Alien&year=0&page=1"},
        {"discover tv", shows(TShowLists::Discover, TShowSort::FirstAired, true, 2011, ""),
         "/3/discover/tv" + common + "&sort_by=first_air_date.asc&first_air_date_year=2011&page=1"},
        {"discover tv name", shows(TShowLists::Discover, TShowSort::Name, false, 0, ""),
         "/3/discover/tv" + common + "&sort_by=name.desc&first_air_date_year=0&page=1"},
        {"trending tv", shows(TShowLists::Trending, TShowSort::Default, false, 0, ""),
         "/3/trending/tv/day" + common + "&page=1"},
        {"trending tv week", shows(TShowLists::TrendingWeek, TShowSort::Default, false, 0, ""),
         "/3/trending/tv/week" + common + "&page=1"},
        {"airing today", shows(TShowLists::AiringToday, TShowSort::Default, false, 0, ""),
         "/3/tv/airing_today" + common + "&page=1"},
        {"on the air", shows(TShowLists::OnTheAir, TShowSort::Default, false, 0, ""),
         "/3/tv/on_the_air" + common + "&page=1"},
        {"popular tv", shows(TShowLists::Popular, TShowSort::Default, false, 0, ""),
         "/3/tv/popular" + common + "&page=1"},
        {"top rated tv", shows(TShowLists::TopRated, TShowSort::Ratings, false, 0, ""),
         "/3/tv/top_rated" + common + "&page=1"},
        {"search person",
         [](TMovieDB& db) { db.LoadPeople(2, TPeopleFilter{QStringLiteral("Weaver")}); },
         "/3/search/person" + common + "&query=Weaver&page=3"},
        {"popular people",
         [](TMovieDB& db) {
             // The "x" query is not sent for the popular people list.
             db.LoadPeople(0, TPeopleFilter{QStringLiteral("x"), TPersonLists::Popular});
         },
         "/3/person/popular" + common + "&page=1"},
        {"trending", [](TMovieDB& db) { db.LoadTrending(4); },
         "/3/trending/all/day" + common + "&page=5"},
        {"movie", [](TMovieDB& db) { db.GetMovieInformation(348); }, "/3/movie/348" + common},
        {"show", [](TMovieDB& db) { db.GetShowInformation(1399); }, "/3/tv/1399" + common},
        {"person", [](TMovieDB& db) { db.GetPersonInformation(10205); },
         "/3/person/10205" + common},
        {"movie cast", [](TMovieDB& db) { db.GetMovieCast(348); }, "/3/movie/348/credits" + common},
        {"show cast", [](TMovieDB& db) { db.GetShowCast(1399); }, "/3/tv/1399/credits" + common},
        {"movie recommendations", [](TMovieDB& db) { db.GetMovieReccomendations(348, 1); },
         "/3/movie/348/recommendations" + common + "&page=2"},
        {"show recommendations", [](TMovieDB& db) { db.GetShowReccomendations(1399, 0); },
         "/3/tv/1399/recommendations" + common + "&page=1"},
        {"person credits", [](TMovieDB& db) { db.GetPersonCredits(10205, 0); },
         "/3/person/10205/combined_credits" + common + "&page=1"},
        {"language and adult",
         [](TMovieDB& db) {
             // Language and ShowAdult are public fields read by each later request this instance
             // makes.
             db.Language = QStringLiteral("fr");
             db.ShowAdult = true;
             // A filter given only a query defaults to a movie search, as the expected path shows.
             db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")});
         },
         "/3/search/movie?" + Key + "&language=fr&include_adult=true&query=Alien&page=1"},
    };
    for (const Case& c : cases) {
        Server().ClearRequests();
        // A fresh instance for each case, so the language case's settings cannot reach the others.
        TMovieDB db;
        // Every path answers 404 here; only the request matters.
        EXPECT_THROW(c.call(db), Exception) << c.name;
        // Exactly one request per call: no retry and no follow-up after the 404.
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_EQ(requests[0].Method, "GET") << c.name;
        EXPECT_EQ(requests[0].Target, c.target) << c.name;
        // The client sends this content type even on GETs that have no body.
        EXPECT_EQ(requests[0].Header("content-type"), "application/json; charset=utf-8");
    }
}

TEST_F(MovieDBTest, FailedRequestRaisesTheServiceMessage) {
    // With nothing routed the call gets a 404 and raises the generic service failure.
    TMovieDB db;
    try {
        db.GetMovieInformation(1);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Server request has failed. Service: The Movie Database"));
    }
    // The failed answer stays on the instance, with Success false and an empty body.
    EXPECT_FALSE(db.Response.Success);
    EXPECT_TRUE(db.Response.Response.isEmpty());
    // An answer that is not an object fails with the reader's error instead.
    Route("/3/movie/1", TReply{200, "[1]"});
    try {
        db.GetMovieInformation(1);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(error.message(), TMovieDB::FailureMessage());
    }
}

TEST_F(MovieDBTest, MovieSearchMapping) {
    // The fixture holds two results: the first fully filled, the second with nulls.
    RouteFixture("/3/search/movie", QStringLiteral("search_movie.json"));
    TMovieDB db;
    const auto items = db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")});
    ASSERT_EQ(items.size(), 2);
    const TItemInformation& alien = items[0];
    EXPECT_EQ(alien.ID, 348);
    EXPECT_EQ(alien.Title, QStringLiteral("Alien"));
    EXPECT_EQ(alien.Release, Day(1979, 5, 25));
    EXPECT_TRUE(alien.Description.startsWith(QStringLiteral("During its return")));
    EXPECT_EQ(alien.Genres, (QList<int>{27, 878}));
    EXPECT_FLOAT_EQ(alien.Popularity, 84.187f);
    EXPECT_FALSE(alien.Adult);
    EXPECT_EQ(alien.Language, QStringLiteral("en"));
    // An image URL is the image base, then a size folder chosen by quality, then the file path;
    // the default quality gives w200.
    EXPECT_EQ(alien.ImagePoster,
              Base() + QStringLiteral("/t/p/w200/vfrQk5IPloGg1v9Rzbh2Eg3VGyM.jpg"));
    EXPECT_EQ(alien.ImageBackground,
              Base() + QStringLiteral("/t/p/w200/AmR3JG1VQVxU8TfAvljUhfSFUOx.jpg"));
    EXPECT_FLOAT_EQ(alien.Ratings, 8.15f);
    EXPECT_EQ(alien.ContentType, TContentType::Movie);

    // Nulls: text reads empty, an image path ends at the size; the empty date is no date.
    const TItemInformation& fan = items[1];
    EXPECT_TRUE(fan.Description.isEmpty());
    EXPECT_EQ(fan.Release, 0);
    EXPECT_TRUE(fan.Genres.isEmpty());
    EXPECT_TRUE(fan.Adult);
    EXPECT_EQ(fan.ImagePoster, Base() + QStringLiteral("/t/p/w200"));
    EXPECT_EQ(fan.ImageBackground, Base() + QStringLiteral("/t/p/w200"));

    // Poster and background sizes follow separate settings: Insane maps to "original" and Medium
    // to "w400", matching ImageSize below.
    db.PosterQuality = TImageQuality::Insane;
    db.CoverQuality = TImageQuality::Medium;
    const auto large = db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")});
    EXPECT_TRUE(large[0].ImagePoster.endsWith(
        QStringLiteral("/t/p/original/vfrQk5IPloGg1v9Rzbh2Eg3VGyM.jpg")));
    EXPECT_TRUE(large[0].ImageBackground.endsWith(
        QStringLiteral("/t/p/w400/AmR3JG1VQVxU8TfAvljUhfSFUOx.jpg")));
}

TEST_F(MovieDBTest, ShowAndPersonListMapping) {
    RouteFixture("/3/search/tv", QStringLiteral("search_tv.json"));
    RouteFixture("/3/search/person", QStringLiteral("search_person.json"));
    TMovieDB db;
    const auto shows = db.LoadShows(0, TShowFilter{QStringLiteral("Thrones")});
    ASSERT_EQ(shows.size(), 1);
    EXPECT_EQ(shows[0].Title, QStringLiteral("Game of Thrones"));
    EXPECT_EQ(shows[0].Release, Day(2011, 4, 17));
    EXPECT_EQ(shows[0].Genres, (QList<int>{10765, 18, 10759}));
    EXPECT_EQ(shows[0].ContentType, TContentType::Show);

    const auto people = db.LoadPeople(0, TPeopleFilter{QStringLiteral("Weaver")});
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0].ID, 10205);
    EXPECT_EQ(people[0].Title, QStringLiteral("Sigourney Weaver"));
    // People have no date, marked by -1. The department they are known for fills Description,
    // which GetCaption then shows unchanged.
    EXPECT_EQ(people[0].Release, -1);
    EXPECT_EQ(people[0].Description, QStringLiteral("Acting"));
    EXPECT_EQ(people[0].ImagePoster,
              Base() + QStringLiteral("/t/p/w200/flfhep27iBxseZIlxOMHt6zJFX1.jpg"));
    // A movie's null backdrop still gets the size folder, but a person's background stays empty.
    EXPECT_TRUE(people[0].ImageBackground.isEmpty());
    EXPECT_EQ(people[0].ContentType, TContentType::Person);
    EXPECT_EQ(people[0].GetCaption(), QStringLiteral("Acting"));
}

TEST_F(MovieDBTest, MovieDetails) {
    RouteFixture("/3/movie/348", QStringLiteral("movie_348.json"));
    TMovieDB db;
    const TMovieInformation info = db.GetMovieInformation(348);
    EXPECT_EQ(info.Title, QStringLiteral("Alien"));
    EXPECT_EQ(info.Release, Day(1979, 5, 25));
    EXPECT_EQ(info.Genres, (QList<int>{27, 878}));
    EXPECT_EQ(info.Companies, (QStringList{QStringLiteral("Brandywine Productions"),
                                           QStringLiteral("20th Century Fox")}));
    EXPECT_EQ(info.Countries, (QStringList{QStringLiteral("United Kingdom"),
                                           QStringLiteral("United States of America")}));
    EXPECT_EQ(info.Duration, 117);
    EXPECT_EQ(info.Status, QStringLiteral("Released"));
    EXPECT_TRUE(info.Tagline.isEmpty());
    EXPECT_EQ(info.Budget, 11000000);
    EXPECT_EQ(info.BoxOffice, 104931801);
    EXPECT_FLOAT_EQ(info.Ratings, 8.15f);
    EXPECT_TRUE(
        info.ImagePoster.endsWith(QStringLiteral("/t/p/w200/vfrQk5IPloGg1v9Rzbh2Eg3VGyM.jpg")));
}

TEST_F(MovieDBTest, ShowDetails) {
    RouteFixture("/3/tv/1399", QStringLiteral("tv_1399.json"));
    TMovieDB db;
    const TShowInformation info = db.GetShowInformation(1399);
    EXPECT_EQ(info.Title, QStringLiteral("Game of Thrones"));
    EXPECT_EQ(info.Release, Day(2011, 4, 17));
    EXPECT_EQ(info.Genres, (QList<int>{10765, 18}));
    // Both counts read 0 here even though two seasons are listed, so they do not come from the
    // length of Seasons.
    EXPECT_EQ(info.SeasonCount, 0);
    EXPECT_EQ(info.EpisodeCount, 0);
    ASSERT_EQ(info.Seasons.size(), 2);
    // The first season has no air date and no poster, so it reads 0 and empty.
    EXPECT_EQ(info.Seasons[0].AirDate, 0);
    EXPECT_TRUE(info.Seasons[0].ImagePoster.isEmpty());
    EXPECT_EQ(info.Seasons[1].AirDate, Day(2011, 4, 17));
    EXPECT_EQ(info.Seasons[1].EpisodeCount, 10);
    EXPECT_EQ(info.Seasons[1].Name, QStringLiteral("Season 1"));
    EXPECT_EQ(info.Seasons[1].Overview, QStringLiteral("Trouble is brewing."));
    // Season posters keep the raw path, without the image base and size folder that list items
    // get.
    EXPECT_EQ(info.Seasons[1].ImagePoster, QStringLiteral("/wgfKiqzuMrFIkU1M68DDDY8kGC1.jpg"));
    EXPECT_FLOAT_EQ(info.Seasons[1].Ratings, 8.3f);
    EXPECT_EQ(info.Creators,
              (QStringList{QStringLiteral("David Benioff"), QStringLiteral("D. B. Weiss")}));
    EXPECT_EQ(info.Companies, QStringList{QStringLiteral("Revolution Sun Studios")});
    EXPECT_EQ(info.ShowType, QStringLiteral("Scripted"));
    EXPECT_EQ(info.Status, QStringLiteral("Ended"));
    EXPECT_EQ(info.Tagline, QStringLiteral("Winter is coming."));
}

TEST_F(MovieDBTest, PersonDetails) {
    // Loaded as an object so single fields can be replaced and served again below; each Route call
    // replaces the previous answer on that path.
    QJsonObject person =
        QJsonDocument::fromJson(OnlineFixture(QStringLiteral("person_10205.json"))).object();
    Route("/3/person/10205", TReply{200, QJsonDocument(person).toJson()});
    TMovieDB db;
    TPersonInformation info = db.GetPersonInformation(10205);
    EXPECT_EQ(info.Name, QStringLiteral("Sigourney Weaver"));
    EXPECT_TRUE(info.BirthLocation.startsWith(QStringLiteral("Leroy Hospital")));
    EXPECT_EQ(info.BirthDay, Day(1949, 10, 8));
    EXPECT_EQ(info.DeathDay, 0);
    EXPECT_EQ(info.Gender, TPersonGender::Female);
    // A null profile path still yields the base and the size folder.
    EXPECT_EQ(info.ProfileImage, Base() + QStringLiteral("/t/p/w200"));

    // Whatever "deathday" holds, it never fails the call; "birthday" does.
    for (const QJsonValue& deathday :
         {QJsonValue(QStringLiteral("2001-02-30")), QJsonValue(17), QJsonValue(QJsonArray{})}) {
        // An impossible date, a number and an array are all read as no death day.
        person.insert(QStringLiteral("deathday"), deathday);
        Route("/3/person/10205", TReply{200, QJsonDocument(person).toJson()});
        EXPECT_EQ(db.GetPersonInformation(10205).DeathDay, 0);
    }
    // Changes build up on person: this answer keeps the new death day and gender 3, and the bad
    // birthday below is added on top of them.
    person.insert(QStringLiteral("deathday"), QStringLiteral("2020-02-29"));
    person.insert(QStringLiteral("gender"), 3);
    Route("/3/person/10205", TReply{200, QJsonDocument(person).toJson()});
    info = db.GetPersonInformation(10205);
    EXPECT_EQ(info.DeathDay, Day(2020, 2, 29));
    // Gender code 3 maps to NonBinary.
    EXPECT_EQ(info.Gender, TPersonGender::NonBinary);
    person.insert(QStringLiteral("birthday"), QStringLiteral("1949-02-30"));
    Route("/3/person/10205", TReply{200, QJsonDocument(person).toJson()});
    // The same kind of impossible date that deathday tolerated raises when it is in birthday.
    EXPECT_THROW(db.GetPersonInformation(10205), Exception);
}

TEST_F(MovieDBTest, CreditsAreCastThenCrewWithRoles) {
    RouteFixture("/3/movie/348/credits", QStringLiteral("movie_348_credits.json"));
    // One fixture serves both paths, so movie and show credits must map the same way.
    RouteFixture("/3/tv/1399/credits", QStringLiteral("movie_348_credits.json"));
    TMovieDB db;
    // Both calls run before the loop, left to right, because a braced list is evaluated in order.
    for (const auto& credits : {db.GetMovieCast(348), db.GetShowCast(1399)}) {
        ASSERT_EQ(credits.size(), 4);
        EXPECT_EQ(credits[0].Name, QStringLiteral("Sigourney Weaver"));
        EXPECT_EQ(credits[0].Role, QStringLiteral("Ellen Ripley"));
        EXPECT_EQ(credits[0].KnownFor, QStringLiteral("Acting"));
        EXPECT_EQ(credits[0].ID, 10205);
        EXPECT_TRUE(credits[0].ProfilePicture.endsWith(
            QStringLiteral("/t/p/w200/flfhep27iBxseZIlxOMHt6zJFX1.jpg")));
        EXPECT_TRUE(credits[1].Role.isEmpty()); // "character": null
        // Crew entries follow the cast; their Role values come from the fixture's crew data.
        EXPECT_EQ(credits[2].Role, QStringLiteral("Director"));
        EXPECT_EQ(credits[3].Role, QStringLiteral("unknown"));
    }
}

TEST_F(MovieDBTest, MixedListsFollowTheMediaType) {
    RouteFixture("/3/trending/all/day", QStringLiteral("trending_all_day.json"));
    TMovieDB db;
    const auto items = db.LoadTrending(0);
    ASSERT_EQ(items.size(), 3);
    // Each entry's media_type decides between movie and show.
    EXPECT_EQ(items[0].ContentType, TContentType::Movie);
    EXPECT_EQ(items[0].Title, QStringLiteral("Alien"));
    EXPECT_EQ(items[1].ContentType, TContentType::Show);
    EXPECT_EQ(items[1].Release, Day(2011, 4, 17));
    // No "media_type": read as a show; a genre given as text is read as a number.
    EXPECT_EQ(items[2].ContentType, TContentType::Show);
    EXPECT_EQ(items[2].Genres, QList<int>{35});

    // A person in the trending list has no "first_air_date", so the whole call fails.
    RouteFixture("/3/trending/all/day", QStringLiteral("trending_with_person.json"));
    // One unreadable entry fails the whole list instead of being skipped.
    EXPECT_THROW(db.LoadTrending(0), Exception);

    // A TV cast entry followed by a movie crew entry. The adjacent string literals join, so the
    // crew date reads 2000-01-01.
    const QByteArray combined =
        "{\"cast\":["
        "{\"media_type\":\"tv\",\"id\":1,\"name\":\"S\",\"first_air_date\":\"\",\"overview\":\"\","
        "\"genre_ids\":[],\"popularity\":1,\"adult\":false,\"original_language\":\"en\","
        "\"poster_path\":null,\"backdrop_path\":null,\"vote_average\":1}],"
        "\"crew\":[{\"media_type\":\"movie\",\"id\":2,\"title\":\"M\",\"release_date\":\"2000-01-"
        "01\","
        "\"overview\":\"\",\"genre_ids\":[],\"popularity\":1,\"adult\":false,"
        "\"original_language\":\"en\",\"poster_path\":null,\"backdrop_path\":null,"
        "\"vote_average\":1}]}";
    Route("/3/person/5/combined_credits", TReply{200, combined});
    const auto credits = db.GetPersonCredits(5, 0);
    // Cast entries come first, then crew, each typed by its own media_type; the empty
    // first_air_date is accepted.
    ASSERT_EQ(credits.size(), 2);
    EXPECT_EQ(credits[0].ContentType, TContentType::Show);
    EXPECT_EQ(credits[1].ContentType, TContentType::Movie);
    EXPECT_EQ(credits[1].Release, Day(2000, 1, 1));
}

// A missing key or a value of the wrong type fails the whole call; a null text does not.
TEST_F(MovieDBTest, DamagedEntriesFailTheWholeCall) {
    const QJsonObject answer =
        QJsonDocument::fromJson(OnlineFixture(QStringLiteral("search_movie.json"))).object();
    // Each row either removes a key or replaces its value. Removing poster_path throws even though
    // a null poster path is read fine. Null vote_average, adult or genre_ids throws, and so do a
    // fractional id, text popularity, impossible dates and a text genre, unlike the numeric text
    // "35" that the trending test accepts.
    const struct {
        const char* key;
        QJsonValue value; // Undefined removes the key
    } cases[] = {
        {"id", QJsonValue::Undefined},
        {"title", QJsonValue::Undefined},
        {"release_date", QJsonValue::Undefined},
        {"poster_path", QJsonValue::Undefined},
        {"vote_average", QJsonValue::Null},
        {"adult", QJsonValue::Null},
        {"popularity", QStringLiteral("high")},
        {"id", 1.5},
        {"genre_ids", QJsonArray{QStringLiteral("drama")}},
        {"release_date", QStringLiteral("1979-xx-25")},
        {"release_date", QStringLiteral("1979-02-30")},
        {"genre_ids", QJsonValue::Null},
    };
    TMovieDB db;
    // Each case damages only the second result, in a fresh copy of the fixture, so damage never
    // builds up; the valid first entry shows that one bad entry fails the whole list.
    for (const auto& c : cases) {
        QJsonArray results = answer.value(QStringLiteral("results")).toArray();
        // toObject and toArray return copies, so the edited entry is written back through
        // results[1] and then into damaged.
        QJsonObject second = results[1].toObject();
        if (c.value.isUndefined())
            second.remove(QLatin1String(c.key));
        else
            second.insert(QLatin1String(c.key), c.value);
        results[1] = second;
        QJsonObject damaged = answer;
        damaged.insert(QStringLiteral("results"), results);
        Route("/3/search/movie", TReply{200, QJsonDocument(damaged).toJson()});
        EXPECT_THROW(db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")}), Exception) << c.key;
    }
    // An answer without "results" throws, while an empty results array gives an empty list.
    Route("/3/search/movie", TReply{200, "{\"page\":1}"});
    EXPECT_THROW(db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")}), Exception);
    Route("/3/search/movie", TReply{200, "{\"results\":[]}"});
    EXPECT_TRUE(db.LoadMovies(0, TMovieFilter{QStringLiteral("Alien")}).isEmpty());
}

TEST(MovieDBDates, ParseServiceDate) {
    EXPECT_EQ(ParseServiceDate(QStringLiteral("1979-05-25")), Day(1979, 5, 25));
    EXPECT_EQ(ParseServiceDate(QStringLiteral("1899-12-30")), 0);
    // Input that isn't three dash-separated parts is no date and reads 0, the same as 1899-12-30.
    for (const char* noDate : {"", "1979", "1979-05", "1979-05-25-01"})
        EXPECT_EQ(ParseServiceDate(QString::fromLatin1(noDate)), 0) << noDate;
    // Three parts that don't form a valid date throw: a month out of range, a day past the month's
    // end, parts that are not numbers or are empty, and year 0.
    for (const char* bad : {"1979-13-01", "1979-02-30", "a-b-c", "1979--25", "0-01-01"})
        EXPECT_THROW(ParseServiceDate(QString::fromLatin1(bad)), Exception) << bad;
}

TEST(MovieDBTables, GenresSizesAndSupportedSets) {
    TMovieDB db;
    EXPECT_EQ(db.MovieGenreToString(878), QStringLiteral("Science Fiction"));
    EXPECT_EQ(db.MovieGenreToString(10770), QStringLiteral("TV Movie"));
    EXPECT_EQ(db.MovieGenreToString(12345), QStringLiteral("Unknown"));
    // Movie and show genres come from separate tables; an id missing from the show table, such as
    // 28, reads "Unknown".
    EXPECT_EQ(db.ShowGenreToString(10765), QStringLiteral("Sci-Fi & Fantasy"));
    EXPECT_EQ(db.ShowGenreToString(28), QStringLiteral("Unknown"));
    EXPECT_EQ(db.ShowGenreToString(37), QStringLiteral("Western"));

    const QStringList sizes{QStringLiteral("w200"), QStringLiteral("w300"), QStringLiteral("w400"),
                            QStringLiteral("w500"), QStringLiteral("original")};
    // Quality values 0 to 4 map in order, so Lowest is w200, Medium is w400 and Insane is
    // original.
    for (int q = 0; q < 5; ++q)
        EXPECT_EQ(TMovieDB::ImageSize(static_cast<TImageQuality>(q)), sizes[q]);

    // Each mask has one bit per supported value: eight movie lists, eight show lists, two people
    // lists, six movie sorts, five show sorts and one people sort.
    EXPECT_EQ(db.SupportedMoviesLists().Bits(), 0xFFu);
    EXPECT_EQ(db.SupportedShowsLists().Bits(), 0xFFu);
    EXPECT_EQ(db.SupportedPeopleLists().Bits(), 0x3u);
    EXPECT_EQ(db.SupportedMoviesSorts().Bits(), 0x3Fu);
    EXPECT_EQ(db.SupportedShowsSorts().Bits(), 0x1Fu);
    EXPECT_EQ(db.SupportedPeopleSorts().Bits(), 0x1u);
    // Settings start at their defaults.
    EXPECT_TRUE(db.Language.isEmpty());
    EXPECT_FALSE(db.ShowAdult);
    EXPECT_FALSE(db.ShowUnaired);
    EXPECT_EQ(db.PosterQuality, TImageQuality::Lowest);
    EXPECT_EQ(db.CoverQuality, TImageQuality::Lowest);
}

TEST(MovieDBCaption, DateAndRatingOrDescription) {
    const QLocale locale = QLocale::system();
    TItemInformation item;
    item.Release = Day(1979, 5, 25);
    item.Ratings = 8.15f;
    item.Description = QStringLiteral("Acting");
    // With a date, the caption is the locale's short date, a bullet, then the rating to two
    // decimals out of 10. The expected text uses the same system locale, so the test holds on any
    // machine.
    EXPECT_EQ(item.GetCaption(), locale.toString(QDate(1979, 5, 25), QLocale::ShortFormat) +
                                     QStringLiteral(" • ") + locale.toString(8.15f, 'f', 2) +
                                     QStringLiteral("/10 ✨"));
    // Adult adds the "[A] " prefix in front of the caption.
    item.Adult = true;
    EXPECT_TRUE(item.GetCaption().startsWith(QStringLiteral("[A] ")));
    // Release 0 drops the date but keeps the bullet.
    item.Release = 0;
    EXPECT_EQ(item.GetCaption(),
              QStringLiteral("[A] • ") + locale.toString(8.15f, 'f', 2) + QStringLiteral("/10 ✨"));
    item.Adult = false;
    // With Adult off, Release -1 (the people marker) turns the caption into just the Description.
    item.Release = -1;
    EXPECT_EQ(item.GetCaption(), QStringLiteral("Acting"));
    EXPECT_EQ(item.GetTitle(), item.Title);
}

} // namespace
} // namespace quillet::test
