#pragma once

#include <QByteArray>
#include <QImage>

namespace quillet {

// Decodes JPEG bytes with libjpeg-turbo; a null image when they are not a readable JPEG.
QImage DecodeJpegImage(const QByteArray& data);

} // namespace quillet
