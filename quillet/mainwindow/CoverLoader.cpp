#include "CoverLoader.h"

#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

namespace quillet {

namespace {

// Marks a picture that was scaled down, so a larger card may ask for it again.
const QString ReducedKey = QStringLiteral("Reduced");

QString Key(const QString& mediaUUID, const QString& libraryUUID) {
    return libraryUUID + QLatin1Char('@') + mediaUUID;
}

} // namespace

// What the window and its workers share. The window may be gone when a worker ends; the worker
// then finds Receiver empty and drops its result.
struct TCoverLoader::TShared {
    struct TResult {
        QString MediaUUID;
        QString LibraryUUID;
        QImage Cover;
        int Generation = 0;
    };

    std::mutex Lock;
    QObject* Receiver = nullptr;
    int Generation = 0;
    std::deque<TRequest> Queue;
    QSet<QString> InFlight;
    std::vector<TResult> Results;
    int Workers = 0;
    bool DeliveryPosted = false;
};

TCoverLoader::TCoverLoader(TCatalogue& catalogue, QObject* parent)
    : QObject(parent), FCatalogue(catalogue), FShared(std::make_shared<TShared>()) {
    FShared->Receiver = this;
}

TCoverLoader::~TCoverLoader() {
    std::lock_guard guard(FShared->Lock);
    FShared->Receiver = nullptr;
    FShared->Queue.clear();
}

QImage TCoverLoader::ScaleToCover(const QImage& image, QSize pixels) {
    if (image.isNull() || pixels.width() <= 0 || pixels.height() <= 0)
        return image;
    const double scale =
        std::max(double(pixels.width()) / image.width(), double(pixels.height()) / image.height());
    // A picture smaller than the card is all there is; one read just large enough may have been
    // decoded smaller than stored, and a larger card asks for it again.
    if (scale > 1.0)
        return image;
    if (scale == 1.0) {
        QImage exact = image;
        exact.setText(ReducedKey, QStringLiteral("1"));
        return exact;
    }
    const QSize size(std::max(1, int(std::ceil(image.width() * scale))),
                     std::max(1, int(std::ceil(image.height() * scale))));
    QImage reduced = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    reduced.setText(ReducedKey, QStringLiteral("1"));
    return reduced;
}

bool TCoverLoader::Cover(const QString& mediaUUID, const QString& libraryUUID,
                         const QString& coverFile, QSize pixels, QImage& cover) {
    const bool known = FCatalogue.CacheMediaCoverTryGet(mediaUUID, libraryUUID, cover);
    if (known) {
        // A reduced picture shown on a card that grew by a quarter or more is read again.
        const bool tooSmall = !cover.isNull() && !cover.text(ReducedKey).isEmpty() &&
                              cover.width() * 5 < pixels.width() * 4 &&
                              cover.height() * 5 < pixels.height() * 4;
        if (!tooSmall)
            return true;
    }
    FWanted.push_back({mediaUUID, libraryUUID, coverFile, pixels});
    return known;
}

void TCoverLoader::Commit() {
    {
        std::lock_guard guard(FShared->Lock);
        FShared->Queue.clear();
        // The first card asked for is read first.
        for (TRequest& request : FWanted) {
            if (!FShared->InFlight.contains(Key(request.MediaUUID, request.LibraryUUID)))
                FShared->Queue.push_back(std::move(request));
        }
    }
    FWanted.clear();
    StartWorkers();
}

void TCoverLoader::Reset() {
    std::lock_guard guard(FShared->Lock);
    ++FShared->Generation;
    FShared->Queue.clear();
    FShared->Results.clear();
    FWanted.clear();
}

int TCoverLoader::Pending() const {
    std::lock_guard guard(FShared->Lock);
    return int(FShared->Queue.size() + FShared->InFlight.size() + FShared->Results.size());
}

void TCoverLoader::StartWorkers() {
    QThreadPool* pool = QThreadPool::globalInstance();
    std::lock_guard guard(FShared->Lock);
    const int wanted =
        std::min<int>(std::max(1, pool->maxThreadCount()), int(FShared->Queue.size()));
    while (FShared->Workers < wanted) {
        ++FShared->Workers;
        std::shared_ptr<TShared> shared = FShared;
        pool->start([shared] { Work(shared); });
    }
}

void TCoverLoader::Work(const std::shared_ptr<TShared>& shared) {
    for (;;) {
        TRequest request;
        int generation = 0;
        {
            std::lock_guard guard(shared->Lock);
            if (shared->Queue.empty() || !shared->Receiver) {
                --shared->Workers;
                return;
            }
            request = std::move(shared->Queue.front());
            shared->Queue.pop_front();
            shared->InFlight.insert(Key(request.MediaUUID, request.LibraryUUID));
            generation = shared->Generation;
        }
        QImage cover =
            ScaleToCover(TItemMedia::CoverRead(request.CoverFile, request.Pixels), request.Pixels);
        std::lock_guard guard(shared->Lock);
        shared->InFlight.remove(Key(request.MediaUUID, request.LibraryUUID));
        if (!shared->Receiver || generation != shared->Generation)
            continue;
        shared->Results.push_back(
            {request.MediaUUID, request.LibraryUUID, std::move(cover), generation});
        if (!shared->DeliveryPosted) {
            shared->DeliveryPosted = true;
            // Posted while the lock is held: the window cannot go away in between, and a
            // posted call to a window that is gone is dropped by Qt.
            QMetaObject::invokeMethod(shared->Receiver, "Deliver", Qt::QueuedConnection);
        }
    }
}

void TCoverLoader::Deliver() {
    std::vector<TShared::TResult> results;
    {
        std::lock_guard guard(FShared->Lock);
        FShared->DeliveryPosted = false;
        results.swap(FShared->Results);
        std::erase_if(results, [this](const TShared::TResult& r) {
            return r.Generation != FShared->Generation;
        });
    }
    if (results.empty())
        return;
    for (const TShared::TResult& result : results) {
        // An entry deleted meanwhile gets no slot.
        if (FCatalogue.MediaFind(result.LibraryUUID, result.MediaUUID))
            FCatalogue.CacheMediaCoverPut(result.MediaUUID, result.LibraryUUID, result.Cover);
    }
    FCatalogue.CacheMediaCoversTrim(FCacheLimit);
    Q_EMIT CoversArrived();
}

} // namespace quillet
