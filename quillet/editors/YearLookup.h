#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace quillet {

// The year lookup of the media editor: a search of the movie database on a pool worker whose
// answer comes back on the user-interface thread, unless the editor has closed meanwhile.
class TYearLookup {
public:
    // What the editor and its workers share; it outlives whichever of them ends last.
    struct TState {
        // Set (on the user-interface thread) when the editor has agreed to close.
        std::atomic<bool> ThreadExpired{false};
        // Receives the first year found, on the user-interface thread; never called once
        // ThreadExpired is set.
        std::function<void(int year)> OnYear;
        // Lookups still running; for tests that wait for the pool.
        std::atomic<int> Running{0};
    };

    // The release years of the first page of search results for title (shows or films), in
    // result order, leaving out results without a date. Raises the reader's error.
    static QList<int> FindYears(const QString& title, bool tvShow);

    // Starts FindYears on the shared worker pool and returns at once. Errors and empty answers
    // are dropped silently.
    static void Start(const std::shared_ptr<TState>& state, const QString& title, bool tvShow);
};

} // namespace quillet
