/*
 * Finds poster addresses for a film or show search and downloads them on a pool worker into a
 * shared, mutex-guarded state. IndexTitles runs on the caller's thread and keeps only results
 * whose poster has a picture extension. The caller puts those in Links, then Start hands a shared
 * pointer to a pool task that runs Run. Run sizes the slots to the link count first, then fills
 * them one at a time, checking ThreadExpired between steps.
 */
#include "CoverDownload.h"

#include "quillet/online/Download.h"
#include "quillet/online/MovieDB.h"

#include <QThreadPool>

namespace quillet {

int TCoverDownload::TState::ImageCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(images_.size());
}

QImage TCoverDownload::TState::Image(int index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= int(images_.size()))
        return QImage();
    return images_[size_t(index)];
}

void TCoverDownload::TState::SetImageCount(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Every slot goes back to a null image, and a negative count gives no slots.
    images_.assign(size_t(qMax(0, count)), QImage());
}

void TCoverDownload::TState::SetImage(int index, const QImage& image) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < int(images_.size()))
        images_[size_t(index)] = image;
}

QString TCoverDownload::PosterExtension(const QString& url) {
    // For example "poster.JPG" gives ".jpg", a text without a dot gives "", and "a.b\c" gives ""
    // because a backslash follows the last dot.
    const qsizetype dot = url.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    for (qsizetype i = dot + 1; i < url.size(); ++i)
        if (url.at(i) == QLatin1Char('\\') || url.at(i) == QLatin1Char(':'))
            return QString();
    return url.mid(dot).toLower();
}

bool TCoverDownload::KeepPoster(const QString& url) {
    const QString ext = PosterExtension(url);
    for (const char* kept : {".jpeg", ".png", ".jpg", ".bmp", ".gif"})
        if (ext == QLatin1String(kept))
            return true;
    return false;
}

QStringList TCoverDownload::IndexTitles(const QString& name, bool tvShows) {
    TMovieDB reader;
    reader.PosterQuality = TImageQuality::Lowest;
    const QList<TItemInformation> results =
        tvShows ? reader.LoadShows(
                      0, TShowFilter{name, TShowLists::Search, TShowSort::Default, false, 0})
                : reader.LoadMovies(
                      0, TMovieFilter{name, TMovieLists::Search, TMovieSort::Default, false, 0});
    QStringList links;
    for (const TItemInformation& item : results)
        if (KeepPoster(item.ImagePoster))
            links.append(item.ImagePoster);
    return links;
}

void TCoverDownload::Run(TState& state) {
    // The slots exist before the first download, so a reader sees one null picture per link until
    // each arrives.
    state.SetImageCount(int(state.Links.size()));
    for (int i = 0; i < state.Links.size(); ++i) {
        // Checked before and after the blocking download, so a closed picker stops the worker
        // within one picture.
        if (state.ThreadExpired)
            return;
        std::unique_ptr<TImageObject> picture;
        try {
            picture = DownloadImage(state.Links.at(i), true);
        } catch (...) {
            // Even the fallback failed: the pictures from here on stay empty.
            return;
        }
        if (state.ThreadExpired)
            return;
        // A copy of its own, so the window never shares pixels with a picture being filled.
        if (picture && !picture->Empty())
            state.SetImage(i, picture->Image().copy());
        picture.reset();
        if (state.ThreadExpired)
            return;
    }
    // Reached only when no check or failure ended the loop early.
    state.ThreadFinalized = true;
}

void TCoverDownload::Start(const std::shared_ptr<TState>& state) {
    // The lambda holds its own copy of the shared pointer, so the state lives until Run returns
    // even if the picker is gone.
    QThreadPool::globalInstance()->start([state] { Run(*state); });
}

} // namespace quillet
