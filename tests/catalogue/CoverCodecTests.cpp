/*
 * Checks the cover pipeline that turns any picture Qt can read into a cover of one of three fixed
 * sizes. CoverTargetSize picks the size, CoverFit scales and crops to it, and EncodeJpeg writes
 * the result. TGraphic::FromData reads the bytes. CoverBytes hands back JPEG input unchanged and
 * re-encodes everything else. The small helpers walk JPEG marker segments directly, so the tests
 * can check frame type and quantisation and can corrupt chosen header fields.
 */
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/Graphic.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Colours kept away from 0 and 255, so JPEG drift in either direction stays inside the tolerance
// that Near allows.
const QRgb Red = qRgb(230, 20, 20);
const QRgb Green = qRgb(20, 200, 20);
const QRgb Blue = qRgb(20, 20, 230);

// Reads a fixture from the catalogue subfolder of the test data folder.
QByteArray Fixture(const char* name) {
    return ReadWholeFile(test::TestDataFolder() + QStringLiteral("catalogue/") +
                         QString::fromUtf8(name));
}

// JPEG leaves colours a little off.
::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 24) {
    // Compares red, green and blue separately and ignores alpha.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgb(" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual)
           << ") is not near rgb(" << qRed(expected) << "," << qGreen(expected) << ","
           << qBlue(expected) << ")";
}

// A picture whose outer bands (left and right, or top and bottom) are red around a green middle
// of the given size.
QImage Banded(QSize size, QRect middle, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(Red);
    QPainter(&image).fillRect(middle, QColor(Green));
    return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is reported here and still returns the (empty) bytes.
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// The code of the first start-of-frame marker: 0xC0 baseline, 0xC2 progressive.
int FrameMarker(const QByteArray& jpeg) {
    // Starts at offset 2 to step over the two start-of-image bytes, and stops while four bytes
    // remain so the length field can still be read.
    for (qsizetype i = 2; i + 4 < jpeg.size();) {
        // A segment must begin with 0xFF; junk between segments makes this return -1 rather than
        // guess.
        if (uchar(jpeg[i]) != 0xFF)
            return -1;
        const int marker = uchar(jpeg[i + 1]);
        // 0xC4, 0xC8 and 0xCC fall inside C0 to CF but are not frame headers in JPEG, so they are
        // skipped.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        // The big-endian length counts its own two bytes but not the marker, so a segment at 2
        // with length 16 puts the next marker at 20.
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// Offset of the first marker segment with this code, or -1.
qsizetype MarkerOffset(const QByteArray& jpeg, int code) {
    // Unlike FrameMarker, this does not check for 0xFF and only matches the second byte. The
    // returned offset points at the 0xFF.
    for (qsizetype i = 2; i + 4 < jpeg.size();) {
        if (uchar(jpeg[i + 1]) == code)
            return i;
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// First value of the first quantisation table: 3 for the luminance table at quality 90.
int FirstQuantValue(const QByteArray& jpeg) {
    const qsizetype dqt = MarkerOffset(jpeg, 0xDB);
    // From the DQT offset: marker (2 bytes), length (2), precision/table byte (1), then the first
    // table value at +5.
    return dqt < 0 ? -1 : uchar(jpeg[dqt + 5]);
}

} // namespace

// The expected sizes follow the nearest aspect ratio. 800x1000 (0.8) goes to 700x900 (0.78), not
// square. 1200x1000 (1.2) goes to 900x700 (1.29). 950x1000 and 1100x1000 stay square.
TEST(CoverCodec, TargetSizeIsTheNearestShape) {
    const struct {
        QSize Source;
        QSize Target;
    } cases[] = {
        {{1000, 1500}, {700, 900}}, {{1920, 1080}, {900, 700}}, {{500, 500}, {900, 900}},
        {{6000, 4000}, {900, 700}}, {{1, 1000}, {700, 900}},    {{1000, 1}, {900, 700}},
        {{950, 1000}, {900, 900}},  {{800, 1000}, {700, 900}},  {{1100, 1000}, {900, 900}},
        {{1200, 1000}, {900, 700}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoverTargetSize(c.Source), c.Target)
            << c.Source.width() << "x" << c.Source.height();
}

TEST(CoverCodec, FitCutsTheOverflowEvenlyAndKeepsTheMiddle) {
    // Wide: 450 red columns on each side of a 900 x 700 green middle, cut away exactly.
    const QImage wide = CoverFit(Banded({1800, 700}, {450, 0, 900, 700}));
    // 1800x700 already has the target height, so the scale is 1 and the 900 extra columns are
    // split 450 to each side.
    ASSERT_EQ(wide.size(), QSize(900, 700));
    // Tall: the same above and below a 700 x 900 middle.
    const QImage tall = CoverFit(Banded({700, 1800}, {0, 450, 700, 900}));
    ASSERT_EQ(tall.size(), QSize(700, 900));
    // Corners and centre must all be green; any leftover red band would fail at the edges.
    for (const QImage* cover : {&wide, &tall})
        for (const QPoint p :
             {QPoint(0, 0), QPoint(cover->width() - 1, cover->height() - 1),
              QPoint(cover->width() / 2, cover->height() / 2), QPoint(0, cover->height() - 1)})
            EXPECT_TRUE(Near(cover->pixel(p), Green, 2)) << p.x() << "," << p.y();

    // Scaled up: a 500 x 500 picture with a red left half fills 900 x 900 the same way.
    const QImage small = CoverFit(Banded({500, 500}, {250, 0, 250, 500}));
    // The scale is 900/500 = 1.8, so the red left half covers x 0 to 449 and x 10 lands in it.
    ASSERT_EQ(small.size(), QSize(900, 900));
    EXPECT_TRUE(Near(small.pixel(10, 450), Red, 2));
    EXPECT_TRUE(Near(small.pixel(890, 450), Green, 2));
    EXPECT_EQ(small.format(), QImage::Format_RGB32);
}

// The source is square, so the cover is 900x900. The left half is opaque blue and the right half
// is transparent and must come out white.
TEST(CoverCodec, TransparentPartsBecomeWhite) {
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(0, 0, 200, 400), QColor(Blue));
    const QImage cover = CoverFit(image);
    // Transparency is flattened onto white rather than kept as alpha.
    EXPECT_FALSE(cover.hasAlphaChannel());
    EXPECT_TRUE(Near(cover.pixel(10, 450), Blue, 2));
    EXPECT_TRUE(Near(cover.pixel(890, 450), qRgb(255, 255, 255), 2));
}

// Pictures of any format Qt reads become baseline JPEGs of quality 90 and a cover size.
TEST(CoverCodec, OtherFormatsAreFittedAndEncoded) {
    // 640x480 (1.33) maps to 900x700. The height scales by 700/480, giving a width of about 933,
    // so roughly 16 columns are cut from each side and x 40 and 860 stay well inside the halves.
    const QImage halves = Banded({640, 480}, {320, 0, 320, 480});
    const struct {
        const char* Name;
        QByteArray Bytes;
        QSize Cover;
        QRgb Left;
        QRgb Right;
    } cases[] = {
        {"PNG", Encoded(halves, "PNG"), {900, 700}, Red, Green},
        {"BMP", Encoded(halves, "BMP"), {900, 700}, Red, Green},
        {"PNG with alpha",
         Encoded(halves.convertToFormat(QImage::Format_ARGB32), "PNG"),
         {900, 700},
         Red,
         Green},
        {"GIF", Fixture("halves.gif"), {900, 700}, qRgb(255, 0, 0), qRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGraphic graphic = TGraphic::FromData(c.Bytes);
        EXPECT_FALSE(graphic.IsJpeg());
        const QByteArray jpeg = graphic.CoverBytes();
        // Re-encoded covers are baseline, even though some inputs could be read progressive.
        EXPECT_EQ(FrameMarker(jpeg), 0xC0);
        EXPECT_EQ(FirstQuantValue(jpeg), 3);
        const QImage cover = DecodeJpeg(jpeg);
        ASSERT_EQ(cover.size(), c.Cover);
        EXPECT_TRUE(Near(cover.pixel(40, 350), c.Left));
        EXPECT_TRUE(Near(cover.pixel(860, 350), c.Right));
    }
}

TEST(CoverCodec, JpegSourcesAreKeptByteForByte) {
    // An odd 123x77 size at quality 75 proves the bytes are not fitted or re-encoded.
    const QByteArray own = EncodeJpeg(Banded({123, 77}, {60, 0, 63, 77}), 75);
    for (const QByteArray& bytes : {own, Fixture("progressive.jpeg")}) {
        const TGraphic graphic = TGraphic::FromData(bytes);
        EXPECT_TRUE(graphic.IsJpeg());
        EXPECT_EQ(graphic.CoverBytes(), bytes);
    }
    // Image() gives the decoded picture at its own size, not at a cover size.
    EXPECT_EQ(TGraphic::FromData(own).Image().size(), QSize(123, 77));
    // A decoded picture is encoded afresh, whatever it was read from.
    EXPECT_NE(TGraphic(DecodeJpeg(own)).CoverBytes(), own);
}

TEST(CoverCodec, DecodesGreyProgressiveAndCmykFiles) {
    const struct {
        const char* Name;
        QRgb Left;
        QRgb Right;
    } cases[] = {
        {"grey.jpeg", qRgb(40, 40, 40), qRgb(220, 220, 220)},
        {"progressive.jpeg", qRgb(230, 20, 20), qRgb(20, 20, 230)},
        {"cmyk.jpeg", qRgb(255, 0, 0), qRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every fixture is 16x16 and decodes to opaque RGB32, whatever its colour model.
        const QImage image = DecodeJpeg(Fixture(c.Name));
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // The wider tolerance of 30 allows for colour conversion from grey and CMYK.
        EXPECT_TRUE(Near(image.pixel(2, 8), c.Left, 30));
        EXPECT_TRUE(Near(image.pixel(13, 8), c.Right, 30));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    }
}

// Damaged or hostile files give no picture and never crash.
TEST(CoverCodec, DamagedFilesGiveNoPicture) {
    const QByteArray good = EncodeJpeg(Banded({300, 200}, {100, 0, 100, 200}));
    ASSERT_FALSE(DecodeJpeg(good).isNull());

    QByteArray huge = good;
    // Offset of the baseline frame header. Height is at +5..+6 and width at +7..+8, both
    // big-endian.
    const qsizetype sof = MarkerOffset(huge, 0xC0);
    ASSERT_GT(sof, 0);
    // Height and width both become 65535, a size the decoder must refuse rather than allocate.
    huge[sof + 5] = char(0xFF);
    huge[sof + 6] = char(0xFF);
    huge[sof + 7] = char(0xFF);
    huge[sof + 8] = char(0xFF);
    QByteArray garbled = good;
    // Every seventh byte from the middle is overwritten, stopping two bytes before the end so the
    // end marker survives.
    for (qsizetype i = garbled.size() / 2; i < garbled.size() - 2; i += 7)
        garbled[i] = char(0xFF);
    QByteArray noSize = good;
    // Height set to zero while the width stays valid.
    noSize[sof + 5] = 0;
    noSize[sof + 6] = 0;

    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"marker only", QByteArray("\xFF\xD8\xFF", 3)},
        {"cut short", good.left(good.size() / 2)},
        {"header only", good.left(MarkerOffset(good, 0xDA))},
        {"garbled scan", garbled},
        {"absurd size", huge},
        {"zero height", noSize},
        {"text", QByteArray("not a picture at all")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two layers fail differently: DecodeJpeg returns a null image, and FromData throws.
        EXPECT_TRUE(DecodeJpeg(c.Bytes).isNull());
        EXPECT_THROW(TGraphic::FromData(c.Bytes), Exception);
    }
    // Other formats too: a PNG that claims 100000 x 100000 pixels is refused, not allocated.
    EXPECT_THROW(TGraphic::FromData(Fixture("huge.png")), Exception);
    // A PNG cut to its first 60 bytes keeps its header but loses the image data.
    EXPECT_THROW(TGraphic::FromData(Encoded(Banded({40, 40}, {}), "PNG").left(60)), Exception);
}

TEST(CoverCodec, JunkBetweenMarkersIsTolerated) {
    QByteArray bytes = EncodeJpeg(Banded({64, 64}, {32, 0, 32, 64}));
    const qsizetype dqt = MarkerOffset(bytes, 0xDB);
    ASSERT_GT(dqt, 0);
    // Three bytes that are not a marker are placed just before the quantisation segment.
    bytes.insert(dqt, QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(DecodeJpeg(bytes).size(), QSize(64, 64));
}

// A null image is rejected by fitting, by encoding, and by a default-constructed TGraphic.
TEST(CoverCodec, EmptyPicturesAreRefused) {
    EXPECT_THROW(CoverFit(QImage()), Exception);
    EXPECT_THROW(EncodeJpeg(QImage()), Exception);
    EXPECT_TRUE(TGraphic().IsEmpty());
    EXPECT_THROW(TGraphic().CoverBytes(), Exception);
}
