/*
 * Downloads files and pictures over HTTP, following redirects. A file download first tries TLS 1.2
 * only, then once more with the library's default TLS versions; it writes through QSaveFile, so
 * the destination is replaced only by a complete file, and any exception becomes false. Pictures
 * are fetched into memory and decoded by the kind guessed from the URL's extension. When that
 * fails and the caller allows it, the picture is downloaded into a uniquely named temporary file,
 * loaded from there, and the file is deleted.
 */
#include "Download.h"

#include "HttpTransfer.h"
#include "Request.h"
#include "common/Exception.h"
#include "common/IdGenerator.h"
#include "common/Paths.h"
#include "quillet/catalogue/CoverCodec.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

namespace quillet {
namespace {
Q_LOGGING_CATEGORY(lcDownload, "quillet.online.download", QtWarningMsg)

// One attempt into a temporary file beside destination, renamed over it only when complete.
bool DownloadAttempt(const QString& url, const QString& destination, TTlsVersions tls) {
    QSaveFile file(destination);
    // With the direct-write fallback off, opening fails when no temporary file can be made,
    // instead of writing straight into the destination.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcDownload).noquote() << file.errorString();
        return false;
    }
    THttpOptions options;
    options.FollowRedirects = true;
    options.Tls = tls;
    const THttpOutcome outcome =
        HttpTransfer(EscapeUnsafeURLBytes(url), options, [&file](const char* data, size_t size) {
            // The callback reports false whenever the file took fewer bytes than it was given.
            return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
        });
    if (!outcome.Success) {
        qCDebug(lcDownload).noquote() << outcome.Error;
        file.cancelWriting();
        return false;
    }
    // The commit renames the temporary file over the destination; success also requires the
    // destination to exist afterwards.
    return file.commit() && QFile::exists(destination);
}

bool DownloadWithFallback(const QString& url, const QString& destination, TTlsVersions first) {
    try {
        if (DownloadAttempt(url, destination, first))
            return true;
        // The second attempt starts from scratch with a fresh QSaveFile, because the first one was
        // cancelled or never committed.
        return DownloadAttempt(url, destination, TTlsVersions::LibraryDefault);
    } catch (...) {
        return false;
    }
}

// Returns the text after the last dot, case unchanged: "a.JPG" gives "JPG" and "a.jpg?x=1" gives
// "jpg?x=1", and both fall through to PNG in ImageKindForURL. With no dot, the whole URL comes
// back.
QString ExtensionOf(const QString& url) {
    const qsizetype dot = url.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? url : url.mid(dot + 1);
}

const char* QtFormatOf(TImageKind kind) {
    switch (kind) {
    case TImageKind::Bitmap:
        return "BMP";
    case TImageKind::GIF:
        return "GIF";
    case TImageKind::PNG:
    case TImageKind::JPEG:
        break;
    }
    return "PNG";
}

// Removes the fallback's temporary file however the decode ends.
class TempFileGuard {
public:
    explicit TempFileGuard(QString path) : path_(std::move(path)) {}
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    ~TempFileGuard() {
        // Unless Remove already ran, the file is deleted quietly and any failure is ignored.
        if (!released_)
            QFile::remove(path_);
    }
    // Deletes the file now, raising when it is still there afterwards.
    void Remove() {
        // released_ is set first, so if Remove throws, the destructor does not try to delete the
        // file a second time.
        released_ = true;
        if (QFile::exists(path_) && !QFile::remove(path_))
            throw Exception(
                QStringLiteral("The temporary picture \"%1\" could not be deleted.").arg(path_));
    }

private:
    QString path_;
    bool released_ = false;
};
} // namespace

bool DownloadFile(const QString& url, const QString& destination) {
    return DownloadWithFallback(url, destination, TTlsVersions::Tls12Only);
}

bool KitDownloadFile(const QString& url, const QString& destination) {
    return DownloadWithFallback(url, destination, TTlsVersions::LibraryDefault);
}

void TImageObject::LoadFromData(const QByteArray& data) {
    QImage decoded;
    if (kind_ == TImageKind::JPEG)
        decoded = DecodeJpeg(data);
    else
        decoded.loadFromData(data, QtFormatOf(kind_));
    // A failed decode throws and leaves the previous image_ unchanged.
    if (decoded.isNull())
        throw Exception(QStringLiteral("The picture could not be read."));
    image_ = std::move(decoded);
}

void TImageObject::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("The picture \"%1\" could not be opened: %2")
                            .arg(path, file.errorString()));
    LoadFromData(file.readAll());
}

TImageKind ImageKindForURL(const QString& url) {
    const QString extension = ExtensionOf(url);
    if (extension == QLatin1String("bmp"))
        return TImageKind::Bitmap;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return TImageKind::JPEG;
    if (extension == QLatin1String("gif"))
        return TImageKind::GIF;
    return TImageKind::PNG;
}

std::unique_ptr<TImageObject> DownloadImage(const QString& url, bool tempFallback) {
    auto image = std::make_unique<TImageObject>(ImageKindForURL(url));
    DownloadIntoImage(url, *image, tempFallback);
    return image;
}

QString TempImageFileName(const QString& url) {
    const qsizetype dot = url.lastIndexOf(QLatin1Char('.'));
    // Long enough for any real extension, short enough for any file system.
    QString suffix = (dot < 0 ? url : url.mid(dot)).left(64);
    for (QChar& c : suffix) {
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('_');
    }
    return TempFolder() + QStringLiteral("tempinternetimg-") + TIDGenerator::GenerateUUID() +
           suffix;
}

void DownloadIntoImage(const QString& url, TImageObject& image, bool tempFallback) {
    try {
        THttpOptions options;
        options.FollowRedirects = true;
        options.Tls = TTlsVersions::Tls12Only;
        QByteArray data;
        // A failed fetch and a failed decode both throw Exception and land in the handler below.
        // Other exception types propagate to the caller.
        ThrowUnlessSuccess(HttpFetch(EscapeUnsafeURLBytes(url), options, data));
        image.LoadFromData(data);
        return;
    } catch (const Exception& error) {
        qCDebug(lcDownload).noquote() << error.message();
        // Without the fallback, the image stays unloaded and no error reaches the caller.
        if (!tempFallback)
            return;
    }
    // Each call gets its own file, so simultaneous fallbacks never read each other's bytes.
    const QString path = TempImageFileName(url);
    TempFileGuard guard(path);
    // If the download fails, the image stays unloaded and the file is still removed. If loading
    // throws, the guard's destructor deletes the file.
    if (DownloadFile(url, path))
        image.LoadFromFile(path);
    guard.Remove();
}

} // namespace quillet
