#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillet {

// A picture as it arrives from a file, the clipboard or a download. A JPEG keeps the bytes it
// was read from, so that it can become a cover unchanged; any other picture is held decoded.
class TGraphic {
public:
    TGraphic() = default;
    // A decoded picture; it is never treated as a JPEG, whatever it was read from.
    explicit TGraphic(QImage image);

    // Reads a picture from the bytes of an image file: JPEG through libjpeg-turbo, PNG, GIF, BMP
    // and the other formats of Qt's image readers otherwise. Raises Exception when the bytes are
    // no picture that can be read.
    static TGraphic FromData(const QByteArray& data);
    static TGraphic FromFile(const QString& path);

    bool IsEmpty() const { return FImage.isNull(); }
    bool IsJpeg() const { return !FJpegData.isEmpty(); }
    // The JPEG file's bytes; empty for any other picture.
    const QByteArray& JpegData() const { return FJpegData; }
    // The decoded picture, for JPEGs too.
    const QImage& Image() const { return FImage; }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }

    // The bytes of the cover file this picture makes: a JPEG as it is, anything else fitted to a
    // cover size and encoded. Raises Exception for an empty picture.
    QByteArray CoverBytes() const;

private:
    QImage FImage;
    QByteArray FJpegData;
};

} // namespace quillet
