#pragma once

#include "quillet/catalogue/Catalogue.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

namespace quillet {

// Reads the covers of the cards on screen on the thread pool and keeps them in the catalogue's
// cover cache, so that painting never waits for the disk. Each paint pass asks for the covers it
// lacks; Commit then replaces the queue with them, so covers of cards scrolled away are not read.
class TCoverLoader : public QObject {
    Q_OBJECT
public:
    TCoverLoader(TCatalogue& catalogue, QObject* parent = nullptr);
    ~TCoverLoader() override;

    // The cached cover of an entry. True when the cache knows the entry: cover is its picture,
    // null when it has none. False when it is not read yet; the read is then asked for. pixels is
    // the size the picture will cover, so that the cache holds it no larger than needed; a cached
    // picture much smaller than that is returned and read again at the new size.
    bool Cover(const QString& mediaUUID, const QString& libraryUUID, const QString& coverFile,
               QSize pixels, QImage& cover);
    // Starts reading what the last paint pass asked for, dropping older requests.
    void Commit();
    // Forgets every request and every read under way (the cache was emptied).
    void Reset();
    // Reads not yet handed back.
    int Pending() const;
    // At most this many pictures are kept; the oldest go first.
    void SetCacheLimit(int count) { FCacheLimit = count; }
    int CacheLimit() const { return FCacheLimit; }

    // The cover of a picture, scaled down (never up) until it just covers pixels; marked as
    // reduced unless it is smaller than pixels.
    static QImage ScaleToCover(const QImage& image, QSize pixels);

Q_SIGNALS:
    // Covers were put into the cache; the cards should be painted again.
    void CoversArrived();

private:
    struct TRequest {
        QString MediaUUID;
        QString LibraryUUID;
        QString CoverFile;
        QSize Pixels;
    };
    struct TShared;

    Q_INVOKABLE void Deliver();
    void StartWorkers();
    static void Work(const std::shared_ptr<TShared>& shared);

    TCatalogue& FCatalogue;
    std::shared_ptr<TShared> FShared;
    std::vector<TRequest> FWanted;
    int FCacheLimit = 2000;
};

} // namespace quillet
