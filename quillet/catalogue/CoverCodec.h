#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace quillet {

// Covers the program encodes itself are baseline JPEG at this quality.
inline constexpr int CoverJpegQuality = 90;

// The largest picture the JPEG decoder accepts, in pixels: 256 MiB of 32-bit pixels, the same
// bound Qt's own image readers apply. A damaged header cannot make it allocate more.
inline constexpr qint64 MaxDecodedPixels = 64LL * 1024 * 1024;

// Whether data starts with the JPEG start-of-image marker.
bool LooksLikeJpeg(const QByteArray& data);

// Decodes JPEG bytes through libjpeg-turbo into a Format_RGB32 image. Returns a null image when
// data is no JPEG, is damaged or cut short, or is larger than MaxDecodedPixels; never throws.
QImage DecodeJpeg(const QByteArray& data);
// The same, decoded at 1/2, 1/4 or 1/8 of the stored size when that is still at least atLeast on
// both sides (much faster for pictures shown small); the full size otherwise.
QImage DecodeJpeg(const QByteArray& data, QSize atLeast);

// Encodes image as a baseline JPEG (24-bit colour) through libjpeg-turbo. Transparency is
// dropped. Raises Exception for a null image or when the encoder fails.
QByteArray EncodeJpeg(const QImage& image, int quality = CoverJpegQuality);

// Of 700 x 900, 900 x 700 and 900 x 900, the size whose width / height is closest to that of
// source; on a tie the earlier one.
QSize CoverTargetSize(const QSize& source);

// image scaled with its aspect ratio kept until it covers CoverTargetSize, centred, the
// overflowing part cut off, composed over white so the result is fully opaque (Format_RGB32).
QImage CoverFit(const QImage& image);

} // namespace quillet
