#pragma once

#include <QImage>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace quillet {

// The cover picker's search and poster downloads, without a window. The search runs where it
// is called; the downloads run on one pool worker that fills the shared state picture by
// picture.
class TCoverDownload {
public:
    // What the picker and its download worker share; it outlives whichever of them ends last.
    struct TState {
        // The poster addresses, fixed before the worker starts.
        QStringList Links;
        // Set when the picker closes: the worker stops at its next check.
        std::atomic<bool> ThreadExpired{false};
        // Set by the worker once it has gone through every link.
        std::atomic<bool> ThreadFinalized{false};

        // Slots so far (one per link once the worker has started).
        int ImageCount() const;
        // The finished picture of slot index; null while it has not arrived or did not decode.
        QImage Image(int index) const;
        void SetImageCount(int count);
        void SetImage(int index, const QImage& image);

    private:
        mutable std::mutex mutex_;
        std::vector<QImage> images_;
    };

    // The extension of an address with its dot ("", when a "\" or ":" follows the last dot),
    // lower-cased.
    static QString PosterExtension(const QString& url);
    // A poster address the picker shows: its extension is that of a picture.
    static bool KeepPoster(const QString& url);
    // Searches the first page of films or shows for name and returns the poster addresses worth
    // downloading, in result order. Raises the reader's error.
    static QStringList IndexTitles(const QString& name, bool tvShows);

    // Downloads every link of state into its slots, in order; what the worker runs.
    static void Run(TState& state);
    // Runs Run on the shared worker pool.
    static void Start(const std::shared_ptr<TState>& state);
};

} // namespace quillet
