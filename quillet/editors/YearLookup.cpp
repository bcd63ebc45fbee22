/*
 * Runs the title search on a pool worker and posts the first year back. Each closure holds its own
 * copy of the shared TState, so the state lives until the last worker and the last posted call
 * have finished.
 */
#include "YearLookup.h"

#include "quillet/online/MovieDB.h"

#include <QCoreApplication>
#include <QDate>
#include <QThreadPool>

namespace quillet {

QList<int> TYearLookup::FindYears(const QString& title, bool tvShow) {
    TMovieDB reader;
    const QList<TItemInformation> results =
        tvShow ? reader.LoadShows(
                     0, TShowFilter{title, TShowLists::Search, TShowSort::Default, false, 0})
               : reader.LoadMovies(
                     0, TMovieFilter{title, TMovieLists::Search, TMovieSort::Default, false, 0});
    QList<int> years;
    // Release is a day count from this fixed origin. A count of 0 is skipped rather than turned
    // into the origin's year.
    const QDate origin(1899, 12, 30);
    for (const TItemInformation& item : results)
        if (item.Release != 0)
            years.append(origin.addDays(static_cast<qint64>(item.Release)).year());
    return years;
}

void TYearLookup::Start(const std::shared_ptr<TState>& state, const QString& title, bool tvShow) {
    // Counted before the task is queued, so a test waiting for zero cannot see zero before the
    // worker starts.
    ++state->Running;
    QThreadPool::globalInstance()->start([state, title, tvShow] {
        QList<int> years;
        try {
            // Checked before the search, so a lookup that starts after the editor closed makes no
            // request.
            if (!state->ThreadExpired)
                years = FindYears(title, tvShow);
        } catch (...) {
            // A failed lookup changes nothing and says nothing.
        }
        if (!years.isEmpty() && !state->ThreadExpired) {
            const int year = years.first();
            // The application object outlives every window, so the call always has a target;
            // the flag is checked again where the window lives.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, year] {
                    if (!state->ThreadExpired && state->OnYear)
                        state->OnYear(year);
                },
                Qt::QueuedConnection);
        }
        // Decremented last, after the answer is posted, so when Running reaches zero every result
        // is already queued for the user-interface thread.
        --state->Running;
    });
}

} // namespace quillet
