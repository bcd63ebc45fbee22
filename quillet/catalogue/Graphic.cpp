/*
 * Turns image bytes into a TGraphic, sending bytes that look like JPEG to the cover codec and all
 * others to Qt's image readers. CoverBytes turns a TGraphic back into the bytes of a cover file.
 */
#include "Graphic.h"

#include "CoverCodec.h"
#include "common/Exception.h"
#include "common/SafeFile.h"

#include <QBuffer>
#include <QImageReader>

namespace quillet {
namespace {

Exception NotAPicture() {
    return Exception(QStringLiteral("The file is not a picture that can be read."));
}

} // namespace

TGraphic::TGraphic(QImage image) : FImage(std::move(image)) {}

TGraphic TGraphic::FromData(const QByteArray& data) {
    TGraphic result;
    if (LooksLikeJpeg(data)) {
        // JPEGs go through libjpeg-turbo only, never through Qt's own JPEG reader.
        result.FImage = DecodeJpeg(data);
        if (result.FImage.isNull())
            throw NotAPicture();
        result.FJpegData = data;
        return result;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt naming the format "jpeg" means the byte test above did not see a JPEG. Such data is
    // refused here, so Qt never decodes it.
    if (reader.format() == "jpeg" || !reader.read(&result.FImage) || result.FImage.isNull())
        throw NotAPicture();
    return result;
}

TGraphic TGraphic::FromFile(const QString& path) {
    return FromData(ReadWholeFile(path));
}

QByteArray TGraphic::CoverBytes() const {
    if (IsJpeg())
        return FJpegData;
    // Only a non-JPEG goes through CoverFit. A TGraphic made from a QImage always takes this path,
    // because its FJpegData stays empty.
    return EncodeJpeg(CoverFit(FImage));
}

} // namespace quillet
