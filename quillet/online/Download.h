#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace quillet {

// Saves the resource at url into destination: first with TLS 1.2 and redirects followed, then,
// if that fails, through a second, independent transfer (the TLS library's own versions). The
// destination is replaced only by a complete download; a failed one leaves it as it was. Never
// raises.
bool DownloadFile(const QString& url, const QString& destination);

// The kit's copy, for the update installer: the same without the TLS 1.2 pin on the first try.
bool KitDownloadFile(const QString& url, const QString& destination);

// The kinds of picture object a download can fill.
enum class TImageKind { Bitmap, PNG, JPEG, GIF };

// A picture of one fixed kind: it decodes only data of that kind. JPEG goes through
// libjpeg-turbo, the others through Qt's readers.
class TImageObject {
public:
    explicit TImageObject(TImageKind kind) : kind_(kind) {}

    TImageKind Kind() const { return kind_; }
    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull(); }

    // Raise Exception when the bytes are not a picture of this kind; the picture is then kept.
    void LoadFromData(const QByteArray& data);
    void LoadFromFile(const QString& path);

private:
    TImageKind kind_;
    QImage image_;
};

// By the text after the last "." of the whole address, compared exactly: "bmp", "png", "jpg" or
// "jpeg", "gif"; anything else (upper-case spellings too) is PNG.
TImageKind ImageKindForURL(const QString& url);

// A new picture of the address's kind, filled by DownloadIntoImage.
std::unique_ptr<TImageObject> DownloadImage(const QString& url, bool tempFallback);

// Fetches url (redirects followed, TLS 1.2) and decodes it into image. On failure without
// tempFallback the picture stays as it was. With it the address is downloaded once more into a
// temporary file of its own and decoded from there; that raises when the file does not decode
// or cannot be deleted.
void DownloadIntoImage(const QString& url, TImageObject& image, bool tempFallback);

// The temporary file name of the fallback: unique per call, ending in the address's text from
// its last "." with characters not allowed in file names replaced by "_".
QString TempImageFileName(const QString& url);

} // namespace quillet
