/*
 * Decodes JPEG bytes from memory with libjpeg-turbo into an RGBX QImage and turns every libjpeg
 * error into a null image. OnError redirects libjpeg's fatal errors to a longjmp back into Decode,
 * which then frees the decompressor and reports failure.
 */
#include "JpegDecoding.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace quillet {
namespace {
// base must be the first member so that the jpeg_error_mgr pointer libjpeg keeps in info->err can
// be cast back to the whole ErrorManager in OnError.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default fatal handler, which would end the process, with a jump back to the
// setjmp in Decode.
[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Drops libjpeg's warnings instead of printing them.
void OnMessage(j_common_ptr) {}

// Kept apart from the caller so that nothing with a destructor lives across setjmp.
bool Decode(const QByteArray& data, QImage& image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &OnError;
    errors.base.output_message = &OnMessage;
    // setjmp returns nonzero when OnError jumps back, and the decompressor is then destroyed to
    // free its memory.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // RGBX gives four bytes per pixel, the same layout as Format_RGBX8888, so each scanline is
    // decoded straight into the image's memory.
    info.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGBX8888);
    // A null image means QImage could not allocate width × height pixels.
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

QImage DecodeJpegImage(const QByteArray& data) {
    QImage image;
    // Empty input is rejected before libjpeg sees it. A failed Decode may have left a partly
    // filled image, so a new null one is returned instead.
    if (data.isEmpty() || !Decode(data, image))
        return QImage();
    return image;
}

} // namespace quillet
