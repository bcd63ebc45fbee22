/*
 * Decodes and encodes JPEG covers through libjpeg directly, and crops and scales pictures to the
 * fixed cover sizes. libjpeg reports fatal errors through error_exit. So each call sequence runs
 * in a small step function that sets a setjmp point in the shared ErrorTrap and returns false when
 * TrapError jumps back. The public functions check each step in turn, and guard structs destroy
 * the libjpeg objects however they leave. Decoding also refuses data flagged by warnings,
 * oversized headers and files with too many scans. CoverFit uses CoverTargetSize for the output
 * shape, crops centrally, scales and flattens transparency over white.
 */
#include "CoverCodec.h"

#include "common/Exception.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace quillet {
namespace {

// Progressive files can hold any number of scans; a few hundred is already far more than any
// real picture uses, and more only burns time on a hostile file.
constexpr int MaxScans = 500;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// libjpeg-turbo writes these extended spaces as 4 bytes per pixel in the byte order of
// Format_RGB32's native 32-bit word, so rows go straight into the QImage with no conversion.
constexpr J_COLOR_SPACE Rgb32Space = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE Rgb32Space = JCS_EXT_ARGB;
#endif

// libjpeg reports errors by calling error_exit, which must not return; it jumps back to the
// trap set by the guarded step below. The steps keep only plain data in their frames.
struct ErrorTrap {
    // Manager must stay the first member: libjpeg hands the callbacks only a jpeg_error_mgr
    // pointer, which they cast back to ErrorTrap.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    // Set by TrapMessage; DecodeJpeg drops the picture when it is set once reading ends.
    bool Damaged = false;
};

[[noreturn]] void TrapError(j_common_ptr info) {
    // Also used by LimitScans; it lands at the setjmp of whichever step is running, and that step
    // returns false.
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->Jump, 1);
}

void TrapMessage(j_common_ptr info, int level) {
    // Warnings (level -1) mean damaged data, except junk bytes between markers, which many
    // cameras leave and which lose nothing. Nothing is printed.
    if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA)
        reinterpret_cast<ErrorTrap*>(info->err)->Damaged = true;
}

// libjpeg calls the progress monitor periodically while decoding; once the input scan number
// passes MaxScans it aborts through the same jump as a fatal error.
void LimitScans(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        TrapError(info);
}

void InstallTrap(ErrorTrap& trap) {
    // jpeg_std_error fills in every default handler first; only the fatal and message hooks are
    // replaced, so the default format_message still serves EncodeJpeg's error text.
    jpeg_std_error(&trap.Manager);
    trap.Manager.error_exit = TrapError;
    trap.Manager.emit_message = TrapMessage;
}

bool ReadHeader(j_decompress_ptr info, ErrorTrap& trap, const QByteArray& data) {
    // Each step sets its own point because the frame holding the jmp_buf must still be live when
    // libjpeg jumps; the jump makes setjmp return nonzero here.
    if (setjmp(trap.Jump))
        return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // With TRUE a tables-only stream is a fatal error, so it ends here as false.
    jpeg_read_header(info, TRUE);
    return true;
}

bool StartDecompress(j_decompress_ptr info, ErrorTrap& trap, unsigned denominator) {
    if (setjmp(trap.Jump))
        return false;
    // libjpeg does not turn CMYK or YCCK into RGB, so those decode as CMYK and ReadRows converts
    // them; everything else is asked for in the 4-byte layout.
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : Rgb32Space;
    info->scale_num = 1;
    // A ratio of 1 over 1, 2, 4 or 8 makes libjpeg scale during the DCT, so the smaller picture
    // costs less to decode.
    info->scale_denom = denominator;
    jpeg_start_decompress(info);
    return true;
}

// Reads every row into image; CMYK rows go through scratch first.
bool ReadRows(j_decompress_ptr info, ErrorTrap& trap, QImage& image, unsigned char* scratch) {
    if (setjmp(trap.Jump))
        return false;
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        unsigned char* target = image.scanLine(y);
        // Without scratch libjpeg writes straight into the image row.
        JSAMPROW row = scratch ? scratch : target;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
        if (scratch) {
            // Adobe writes CMYK inverted, which is what every CMYK JPEG in practice holds.
            auto* out = reinterpret_cast<QRgb*>(target);
            for (JDIMENSION x = 0; x < info->output_width; ++x) {
                const unsigned char* p = scratch + 4 * x;
                const int k = p[3];
                // Each stored channel times stored K over 255 gives the RGB value: p = (255, 0,
                // 255) with k = 255 yields (255, 0, 255), and k = 0 yields black.
                out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            }
        }
    }
    // Finishing reads on to the end-of-image marker, so warnings about the tail still set Damaged
    // before the caller checks it.
    jpeg_finish_decompress(info);
    return true;
}

bool CompressRows(j_compress_ptr info, ErrorTrap& trap, const QImage& image, int quality,
                  unsigned char** buffer, unsigned long* size) {
    if (setjmp(trap.Jump))
        return false;
    // jpeg_mem_dest allocates and grows *buffer with malloc and sets *size when compression
    // finishes; CompressGuard frees it.
    jpeg_mem_dest(info, buffer, size);
    info->image_width = static_cast<JDIMENSION>(image.width());
    info->image_height = static_cast<JDIMENSION>(image.height());
    info->input_components = 4;
    info->in_color_space = Rgb32Space;
    // jpeg_set_defaults depends on in_color_space, so it comes after that and before the quality,
    // which it would otherwise reset.
    jpeg_set_defaults(info);
    // TRUE limits the quantisation values to the baseline range.
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row =
            const_cast<unsigned char*>(image.constScanLine(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

// Destroys the decompressor however decoding ends.
struct DecompressGuard {
    jpeg_decompress_struct* Info;
    ~DecompressGuard() { jpeg_destroy_decompress(Info); }
};

struct CompressGuard {
    jpeg_compress_struct* Info;
    unsigned char** Buffer;
    // The output buffer comes from jpeg_mem_dest's malloc, hence free; a buffer still null is
    // freed harmlessly.
    ~CompressGuard() {
        jpeg_destroy_compress(Info);
        std::free(*Buffer);
    }
};

} // namespace

bool LooksLikeJpeg(const QByteArray& data) {
    // SOI marker FF D8 followed by the FF that begins the next marker.
    return data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xD8 &&
           static_cast<unsigned char>(data[2]) == 0xFF;
}

QImage DecodeJpeg(const QByteArray& data, QSize atLeast) {
    if (!LooksLikeJpeg(data))
        return {};
    ErrorTrap trap;
    InstallTrap(trap);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    jpeg_decompress_struct info{};
    info.err = &trap.Manager;
    jpeg_create_decompress(&info);
    DecompressGuard guard{&info};
    // Attached after creation because jpeg_create_decompress clears every field of the struct
    // except err.
    info.progress = &progress;

    if (!ReadHeader(&info, trap, data))
        return {};
    // Multiplied in 64 bits so large dimensions cannot overflow: 65500 x 65500 is about 4.29
    // billion pixels and is refused.
    const qint64 pixels = qint64(info.image_width) * qint64(info.image_height);
    if (info.image_width == 0 || info.image_height == 0 || pixels > MaxDecodedPixels)
        return {};
    // The smallest of 1/8, 1/4 and 1/2 that is still at least atLeast on both sides.
    unsigned denominator = 1;
    // Example: a 4000 x 3000 picture asked for at least 300 x 200 decodes at 1/8 as 500 x 375;
    // asked for 600 x 400, 1/8 fails and 1/4 gives 1000 x 750. Zero sides count as 1, and an
    // invalid atLeast keeps full size.
    if (atLeast.isValid()) {
        for (const unsigned d : {8u, 4u, 2u}) {
            if ((info.image_width + d - 1) / d >= unsigned(std::max(atLeast.width(), 1)) &&
                (info.image_height + d - 1) / d >= unsigned(std::max(atLeast.height(), 1))) {
                denominator = d;
                break;
            }
        }
    }
    if (!StartDecompress(&info, trap, denominator))
        return {};
    // The QImage is sized from the same rounded-up division, so libjpeg's rows must match it
    // exactly or the picture is refused.
    if (info.output_width != (info.image_width + denominator - 1) / denominator ||
        info.output_height != (info.image_height + denominator - 1) / denominator)
        return {};

    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB32);
    // Allocation of a very large image can fail and leave it null.
    if (image.isNull())
        return {};
    std::vector<unsigned char> scratch;
    if (info.out_color_space == JCS_CMYK)
        scratch.resize(size_t(info.output_width) * 4);
    // A picture that decoded with warnings is refused rather than shown partly wrong.
    if (!ReadRows(&info, trap, image, scratch.empty() ? nullptr : scratch.data()) || trap.Damaged)
        return {};
    return image;
}

QImage DecodeJpeg(const QByteArray& data) {
    return DecodeJpeg(data, QSize());
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    if (image.isNull())
        throw Exception(QStringLiteral("There is no picture to encode."));
    // The Format_RGB32 copy drops alpha and gives the 4-byte rows CompressRows hands to libjpeg.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    ErrorTrap trap;
    InstallTrap(trap);
    jpeg_compress_struct info{};
    info.err = &trap.Manager;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    CompressGuard guard{&info, &buffer};
    if (!CompressRows(&info, trap, rgb, quality, &buffer, &size) || buffer == nullptr) {
        // The default format_message turns the last message code kept in the error manager into
        // text.
        std::array<char, JMSG_LENGTH_MAX> text{};
        (*trap.Manager.format_message)(reinterpret_cast<j_common_ptr>(&info), text.data());
        throw Exception(QStringLiteral("Cannot encode the picture as JPEG: %1")
                            .arg(QString::fromLocal8Bit(text.data())));
    }
    // The return value copies the bytes before CompressGuard frees buffer.
    return QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
}

QSize CoverTargetSize(const QSize& source) {
    static constexpr std::array<QSize, 3> Targets{QSize(700, 900), QSize(900, 700),
                                                  QSize(900, 900)};
    // A zero height counts as square. Example: 1200 x 1600 has ratio 0.75; distances to 0.778,
    // 1.286 and 1.0 make 700 x 900 the pick.
    const double ratio = source.height() > 0 ? double(source.width()) / source.height() : 1.0;
    QSize best = Targets[0];
    double bestDistance = std::fabs(double(best.width()) / best.height() - ratio);
    for (const QSize& target : Targets) {
        const double distance = std::fabs(double(target.width()) / target.height() - ratio);
        if (distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
    }
    return best;
}

QImage CoverFit(const QImage& image) {
    if (image.isNull())
        throw Exception(QStringLiteral("There is no picture to use as cover."));
    const QSize target = CoverTargetSize(image.size());
    // Work on 32-bit pixels so the crop below can be a view into the source rows.
    const QImage source = image.convertToFormat(
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const qint64 w = source.width();
    const qint64 h = source.height();
    qint64 cropW = w;
    qint64 cropH = h;
    // Cross-multiplying in 64 bits compares aspects without division. Example: 2000 x 1000 to 900
    // x 900 gives cropW = (900000 + 450) / 900 = 1000 and left = 500; the half-divisor rounds to
    // nearest and the max keeps at least one pixel.
    if (w * target.height() > h * target.width())
        cropW = std::max<qint64>(1, (h * target.width() + target.height() / 2) / target.height());
    else
        cropH = std::max<qint64>(1, (w * target.height() + target.width() / 2) / target.width());
    const qint64 left = (w - cropW) / 2;
    const qint64 top = (h - cropH) / 2;
    // The crop starts top rows and left pixels (4 bytes each) into the source and keeps its
    // stride; it never owns those bytes, so source must outlive it.
    const QImage crop(source.constBits() + top * source.bytesPerLine() + left * 4, int(cropW),
                      int(cropH), source.bytesPerLine(), source.format());
    // The crop only borrows the source's rows; at the target size already scaled() would hand
    // the borrowed view back, so take a copy of its own.
    const QImage scaled = crop.size() == target ? crop.copy()
                                                : crop.scaled(target, Qt::IgnoreAspectRatio,
                                                              Qt::SmoothTransformation);

    // Without alpha only a conversion to the promised format is needed.
    if (!scaled.hasAlphaChannel())
        return scaled.convertToFormat(QImage::Format_RGB32);
    QImage cover(target, QImage::Format_RGB32);
    // A white fill and default source-over painting blend translucent pixels onto white.
    cover.fill(Qt::white);
    QPainter painter(&cover);
    painter.drawImage(0, 0, scaled);
    painter.end();
    return cover;
}

} // namespace quillet
