#pragma once

#include "Request.h"
#include "ServerReader.h"

#include <QJsonObject>

namespace quillet {

// The movie database reader. One call at a time: the request being built and the last answer
// live in R and Response.
class TMovieDB : public TServerReader {
public:
    static constexpr const char* APIKey = "5c0e93d7b2f48a61e7d3c9b0a4f6e2d8";
    static QString FailureMessage() {
        return QStringLiteral("Server request has failed. Service: The Movie Database");
    }
    // "w200", "w300", "w400", "w500" or "original".
    static QString ImageSize(TImageQuality quality);

    TRequest R;
    TRequestResult Response;

    QString MovieGenreToString(int ID) override;
    QString ShowGenreToString(int ID) override;
    TMovieInformation GetMovieInformation(int ID) override;
    TShowInformation GetShowInformation(int ID) override;
    TPersonInformation GetPersonInformation(int ID) override;
    QList<TCreditCast> GetMovieCast(int ID) override;
    QList<TCreditCast> GetShowCast(int ID) override;
    QList<TItemInformation> GetMovieReccomendations(int ID, qint64 Page) override;
    QList<TItemInformation> GetShowReccomendations(int ID, qint64 Page) override;
    QList<TItemInformation> GetPersonCredits(int ID, qint64 Page) override;
    TMovieListsSet SupportedMoviesLists() override;
    TShowListsSet SupportedShowsLists() override;
    TPersonListsSet SupportedPeopleLists() override;
    TMovieSortSet SupportedMoviesSorts() override;
    TShowSortSet SupportedShowsSorts() override;
    TPersonSortSet SupportedPeopleSorts() override;
    QList<TItemInformation> LoadTrending(int Page) override;
    QList<TItemInformation> LoadMovies(int Page, const TMovieFilter& Filter) override;
    QList<TItemInformation> LoadShows(int Page, const TShowFilter& Filter) override;
    QList<TItemInformation> LoadPeople(int Page, const TPeopleFilter& Filter) override;

private:
    // Starts R with the key, the language and the adult switch, then appends path.
    void BeginRequest(const QString& path);
    void AddPage(qint64 page);
    // Sends R; raises the service's failure message, or the reader's error for a bad answer.
    QJsonObject Run();

    QString PosterImage(const QJsonObject& entry, const char* key) const;
    QString BackdropImage(const QJsonObject& entry, const char* key) const;
    TItemInformation ReadMovieEntry(const QJsonObject& entry) const;
    TItemInformation ReadShowEntry(const QJsonObject& entry) const;
    TItemInformation ReadPersonEntry(const QJsonObject& entry) const;
    TItemInformation ReadMixedEntry(const QJsonObject& entry) const;
    TCreditCast ReadCredit(const QJsonObject& entry) const;
    QList<TItemInformation> RunList(TItemInformation (TMovieDB::*read)(const QJsonObject&) const);
    QList<TItemInformation> RunCastThenCrewEntries();
    QList<TCreditCast> RunCredits();
};

// Reads a date text "year-month-day". Any other number of parts, the empty text included, gives
// 0; a part that is not a number or an impossible date raises Exception.
TDate ParseServiceDate(const QString& text);

} // namespace quillet
