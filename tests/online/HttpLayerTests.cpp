/*
 * Tests the HTTP layer against a loopback server. It checks how TRequest builds its address, and
 * what method, headers, body and TLS version reach the server. It checks how error statuses,
 * redirects, untrusted certificates and stalled servers become failures, and how downloads write
 * files and decode images. OnlineTest routes paths to canned TReply values and records each
 * request the server receives, so tests count and inspect requests after each call. Plain tests
 * build their own LoopbackServer with a chosen TLS range and point the services at it after
 * setting network timeouts.
 */
#include "OnlineTestBase.h"
#include "common/Exception.h"
#include "common/Paths.h"
#include "quillet/online/Download.h"
#include "quillet/online/Request.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <jpeglib.h>
#include <openssl/ssl.h>
#include <vector>

namespace quillet::test {
namespace {

// Encodes a solid red picture of the given size as PNG in memory through QBuffer, for use as a
// server reply.
QByteArray PngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small baseline JPEG made with libjpeg-turbo.
QByteArray JpegBytes(int width, int height) {
    // jpeg_mem_dest allocates the output buffer and sets its size when compression finishes. The
    // bytes are copied into the QByteArray before the buffer is released with std::free.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // Three RGB samples per pixel. Every sample in the row is 200, so the picture is one flat
    // grey.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3, 200);
    // Writes one scanline per call, reusing the same row, until next_scanline reaches the image
    // height.
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Returns an empty array if the file cannot be opened, so a missing file never matches expected
// contents.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT here ends only this void helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Parameters are joined with & after a ?, in the order they were added: a=1 then b=2 gives
// ?a=1&b=2. With no parameters the address is unchanged.
TEST(RequestRecord, BuildsAddressAndContentType) {
    TRequest request = CreateRequest(QStringLiteral("https://host/x"));
    EXPECT_EQ(request.BuildURL(), QStringLiteral("https://host/x"));
    EXPECT_EQ(request.BuildContentType(), QStringLiteral("application/json; charset=utf-8"));
    EXPECT_TRUE(request.Body.isEmpty());
    request.Parameters << QStringLiteral("a=1") << QStringLiteral("b=2");
    EXPECT_EQ(request.BuildURL(), QStringLiteral("https://host/x?a=1&b=2"));
}

using RequestLineTest = OnlineTest;

// What reaches the server for a path and its parameters: order kept, one encoding pass.
TEST_F(RequestLineTest, QueryReachesServerEncodedOnceInOrder) {
    struct Case {
        QStringList parameters;
        QByteArray target;
    };
    // A space becomes %20, é becomes its UTF-8 bytes %C3%A9, % becomes %25, and + # " are escaped.
    // An & inside a value passes through untouched.
    const Case cases[] = {
        {{}, "/api/x"},
        {{QStringLiteral("b=2"), QStringLiteral("a=1")}, "/api/x?b=2&a=1"},
        {{QStringLiteral("query=the office")}, "/api/x?query=the%20office"},
        {{QStringLiteral("query=tom&jerry")}, "/api/x?query=tom&jerry"},
        {{QStringLiteral("query=Amélie 100%")}, "/api/x?query=Am%C3%A9lie%20100%25"},
        {{QStringLiteral("query=a+b#c\"d")}, "/api/x?query=a%2Bb%23c%22d"},
    };
    Route("/api/x", TReply{200, "{}"});
    for (const Case& c : cases) {
        // Requests are cleared for each case, so the single recorded request belongs to that case.
        Server().ClearRequests();
        TRequest request = CreateRequest(Base() + QStringLiteral("/api/x"));
        request.Parameters = c.parameters;
        EXPECT_TRUE(SendRequest(request).Success);
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].Target, c.target);
    }
}

TEST_F(RequestLineTest, EmptyBodyIsGetAndBodyIsUtf8Post) {
    Route("/api/x", TReply{200, "{\"answer\":\"grüße\"}"});
    TRequest get = CreateRequest(Base() + QStringLiteral("/api/x"));
    const TRequestResult got = SendRequest(get);
    EXPECT_TRUE(got.Success);
    EXPECT_EQ(got.Response, QStringLiteral("{\"answer\":\"grüße\"}"));

    TRequest post = CreateRequest(Base() + QStringLiteral("/api/x"));
    post.Body = QStringLiteral("{\"name\":\"Amélie\"}");
    EXPECT_TRUE(SendRequest(post).Success);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_TRUE(requests[0].Body.isEmpty());
    EXPECT_EQ(requests[0].Header("content-type"), "application/json; charset=utf-8");
    // Neither a user-agent nor an accept-language header may be sent.
    EXPECT_FALSE(requests[0].HasHeader("user-agent"));
    EXPECT_FALSE(requests[0].HasHeader("accept-language"));
    EXPECT_EQ(requests[1].Method, "POST");
    EXPECT_EQ(requests[1].Body, QStringLiteral("{\"name\":\"Amélie\"}").toUtf8());
    EXPECT_EQ(requests[1].Header("content-type"), "application/json; charset=utf-8");
    // The TLS version is pinned even though the server would speak 1.3.
    EXPECT_EQ(requests[0].TlsVersion, TLS1_2_VERSION);
}

// A 404, a 500 and an unrouted path each give Success false and an empty Response, even when the
// server sent a body.
TEST_F(RequestLineTest, ErrorStatusGivesFailureAndNoBody) {
    Route("/missing", TReply{404, "{\"status_message\":\"not found\"}"});
    Route("/broken", TReply{500, "{\"status_message\":\"boom\"}"});
    for (const char* path : {"/missing", "/broken", "/unrouted"}) {
        const TRequestResult result = SendRequest(CreateRequest(Base() + QLatin1String(path)));
        EXPECT_FALSE(result.Success) << path;
        EXPECT_TRUE(result.Response.isEmpty()) << path;
    }
}

// SendRequest does not follow the 301: one request is recorded and the call fails. DownloadFile
// and DownloadIntoImage follow the 302 Location to /real.png.
TEST_F(RequestLineTest, RedirectsFollowedOnlyByDownloads) {
    const QByteArray png = PngBytes(3, 2);
    Route("/moved.png", TReply{302, "", "text/plain", Base().toUtf8() + "/real.png"});
    Route("/real.png", TReply{200, png, "image/png"});
    Route("/moved-json", TReply{301, "", "text/plain", Base().toUtf8() + "/api"});
    Route("/api", TReply{200, "{}"});

    const TRequestResult result =
        SendRequest(CreateRequest(Base() + QStringLiteral("/moved-json")));
    EXPECT_FALSE(result.Success);
    EXPECT_TRUE(result.Response.isEmpty());
    ASSERT_EQ(Requests().size(), 1);

    const QString file = MakeTempFolder() + QStringLiteral("poster.png");
    EXPECT_TRUE(DownloadFile(Base() + QStringLiteral("/moved.png"), file));
    EXPECT_EQ(ReadFile(file), png);

    TImageObject image(TImageKind::PNG);
    DownloadIntoImage(Base() + QStringLiteral("/moved.png"), image, false);
    EXPECT_EQ(image.Image().size(), QSize(3, 2));
}

// Only a JSON object is accepted. Arrays, scalars, null, truncated JSON, empty text and HTML all
// throw Exception.
TEST(ParseResponse, AcceptsOnlyAnObject) {
    TRequestResult result;
    result.Success = true;
    result.Response = QStringLiteral("{\"a\":1}");
    EXPECT_EQ(ParseResponse(result).value(QStringLiteral("a")).toInt(), 1);
    for (const char* text : {"[1,2]", "42", "\"text\"", "null", "{\"a\":", "", "<html>"}) {
        result.Response = QString::fromLatin1(text);
        EXPECT_THROW(ParseResponse(result), Exception) << text;
    }
}

TEST(Tls, TwelveAcceptedThirteenOnlyRefused) {
    // Short timeouts keep a refused handshake from holding up the test.
    SetNetworkTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(5000)});
    {
        LoopbackServer server(TServerTls::Tls12Only);
        PointServicesAt(server);
        server.SetHandler([](const TRecordedRequest&) { return TReply{200, "{}"}; });
        EXPECT_TRUE(SendRequest(CreateRequest(server.BaseURL() + QStringLiteral("/a"))).Success);
    }
    {
        LoopbackServer server(TServerTls::Tls13Only);
        PointServicesAt(server);
        server.SetHandler([](const TRecordedRequest&) { return TReply{200, "{}"}; });
        EXPECT_FALSE(SendRequest(CreateRequest(server.BaseURL() + QStringLiteral("/a"))).Success);
        // Nothing is recorded because the handshake failed before any HTTP request was sent.
        EXPECT_TRUE(server.Requests().isEmpty());
        // The download's second, independent path negotiates the library's own versions.
        const QString file = MakeTempFolder() + QStringLiteral("a.bin");
        EXPECT_TRUE(DownloadFile(server.BaseURL() + QStringLiteral("/a"), file));
        ASSERT_EQ(server.Requests().size(), 1);
        EXPECT_EQ(server.Requests()[0].TlsVersion, TLS1_3_VERSION);
    }
}

// Pointing QUILLET_CA_BUNDLE at a foreign CA file makes the server's certificate unverifiable.
// SendRequest, DownloadFile and KitDownloadFile all fail, no file is created and nothing reaches
// the server.
TEST(Tls, UntrustedCertificateIsAlwaysRefused) {
    SetNetworkTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(5000)});
    LoopbackServer server;
    PointServicesAt(server);
    server.SetHandler([](const TRecordedRequest&) { return TReply{200, "{}"}; });
    qputenv("QUILLET_CA_BUNDLE", QFile::encodeName(ForeignCAFile()));
    EXPECT_FALSE(SendRequest(CreateRequest(server.BaseURL() + QStringLiteral("/a"))).Success);
    const QString file = MakeTempFolder() + QStringLiteral("a.bin");
    EXPECT_FALSE(DownloadFile(server.BaseURL() + QStringLiteral("/a"), file));
    EXPECT_FALSE(KitDownloadFile(server.BaseURL() + QStringLiteral("/a"), file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(server.Requests().isEmpty());
    PointServicesAt(server);
}

TEST(Timeouts, StalledServerFailsWithinTheTimeouts) {
    // With 300 and 700 millisecond timeouts, each call against a server that never answers must
    // fail well inside 3 seconds.
    SetNetworkTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(700)});
    {
        LoopbackServer server;
        PointServicesAt(server);
        server.SetHandler([](const TRecordedRequest&) {
            TReply reply;
            reply.Stall = true;
            return reply;
        });
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(SendRequest(CreateRequest(server.BaseURL() + QStringLiteral("/a"))).Success);
        EXPECT_LT(timer.elapsed(), 3000);
        // The stalling server did receive the request, so the stall comes after the request was
        // read.
        EXPECT_EQ(server.Requests().size(), 1);
    }
    {
        LoopbackServer server(TServerTls::Tls12To13, true);
        PointServicesAt(server);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(SendRequest(CreateRequest(server.BaseURL() + QStringLiteral("/a"))).Success);
        EXPECT_LT(timer.elapsed(), 3000);
    }
    // Empty timeouts are passed so the short values set here do not carry over to later tests.
    SetNetworkTimeouts({});
}

using DownloadTest = OnlineTest;

TEST_F(DownloadTest, ReplacesDestinationOnlyWithACompleteDownload) {
    Route("/file.zip", TReply{200, "new contents", "application/zip"});
    const QString folder = MakeTempFolder();
    const QString file = folder + QStringLiteral("archive.zip");
    // The old contents are longer than the new ones, so a partial overwrite would leave trailing
    // bytes behind.
    WriteFile(file, "old contents that are longer");
    EXPECT_TRUE(DownloadFile(Base() + QStringLiteral("/file.zip"), file));
    EXPECT_EQ(ReadFile(file), "new contents");

    // A failed download keeps what was there and leaves no partial file behind.
    EXPECT_FALSE(DownloadFile(Base() + QStringLiteral("/gone.zip"), file));
    EXPECT_EQ(ReadFile(file), "new contents");
    // Only archive.zip remains in the folder, so no partial file was left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("archive.zip")});
    // Both paths were tried.
    EXPECT_EQ(Requests().size(), 3);

    // A destination inside a folder that does not exist fails. KitDownloadFile into an existing
    // folder succeeds.
    EXPECT_FALSE(DownloadFile(Base() + QStringLiteral("/file.zip"),
                              folder + QStringLiteral("no/such/folder/x.zip")));
    EXPECT_TRUE(
        KitDownloadFile(Base() + QStringLiteral("/file.zip"), folder + QStringLiteral("kit.zip")));
}

// Only exact lower-case .bmp, .png, .jpg, .jpeg and .gif choose a kind. .JPG, .webp, no extension
// and an extensionless path all give PNG.
TEST(ImageKind, FollowsTheExactExtension) {
    const struct {
        const char* url;
        TImageKind kind;
    } cases[] = {
        {"https://h/a.bmp", TImageKind::Bitmap}, {"https://h/a.png", TImageKind::PNG},
        {"https://h/a.jpg", TImageKind::JPEG},   {"https://h/a.jpeg", TImageKind::JPEG},
        {"https://h/a.gif", TImageKind::GIF},    {"https://h/a.JPG", TImageKind::PNG},
        {"https://h/a.webp", TImageKind::PNG},   {"noextension", TImageKind::PNG},
        {"https://h/t/p/w200", TImageKind::PNG},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageKindForURL(QString::fromLatin1(c.url)), c.kind) << c.url;
}

TEST_F(DownloadTest, ImagesDecodeByKindWithTheFileFallback) {
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
    }
    const QByteArray jpeg = JpegBytes(8, 6);
    Route("/t/p/w200/poster.jpg", TReply{200, jpeg, "image/jpeg"});
    Route("/t/p/w200/poster.JPG", TReply{200, jpeg, "image/jpeg"});
    Route("/t/p/w200/poster.bmp", TReply{200, bmp, "image/bmp"});
    Route("/t/p/w200/poster.png", TReply{200, PngBytes(7, 9), "image/png"});

    auto fromJpeg = DownloadImage(Base() + QStringLiteral("/t/p/w200/poster.jpg"), false);
    EXPECT_EQ(fromJpeg->Kind(), TImageKind::JPEG);
    EXPECT_EQ(fromJpeg->Image().size(), QSize(8, 6));
    auto fromBmp = DownloadImage(Base() + QStringLiteral("/t/p/w200/poster.bmp"), false);
    EXPECT_EQ(fromBmp->Image().size(), QSize(5, 4));
    auto fromPng = DownloadImage(Base() + QStringLiteral("/t/p/w200/poster.png"), true);
    EXPECT_EQ(fromPng->Image().size(), QSize(7, 9));
    // With no decode failure, each download takes exactly one request.
    EXPECT_EQ(Requests().size(), 3);

    // Upper case makes a PNG picture, which cannot read JPEG bytes: without the fallback it
    // stays empty after one request...
    Server().ClearRequests();
    auto upper = DownloadImage(Base() + QStringLiteral("/t/p/w200/poster.JPG"), false);
    EXPECT_EQ(upper->Kind(), TImageKind::PNG);
    EXPECT_TRUE(upper->Empty());
    EXPECT_EQ(Requests().size(), 1);
    // ...and with it the file path is taken, whose decode fails loudly.
    Server().ClearRequests();
    EXPECT_THROW(DownloadImage(Base() + QStringLiteral("/t/p/w200/poster.JPG"), true), Exception);
    // Two requests: the direct one and the one made for the file fallback.
    EXPECT_EQ(Requests().size(), 2);
    // A failed download with the fallback leaves the picture as it was.
    TImageObject kept(TImageKind::PNG);
    // absent.png has no route, so the download fails.
    DownloadIntoImage(Base() + QStringLiteral("/t/p/w200/absent.png"), kept, true);
    EXPECT_TRUE(kept.Empty());
    // No temporary picture is left behind.
    EXPECT_TRUE(
        QDir(TempFolder()).entryList({QStringLiteral("tempinternetimg*")}, QDir::Files).isEmpty());
}

// Two fallbacks at the same time with the same extension must each decode their own bytes.
TEST_F(DownloadTest, SimultaneousFallbacksUseTheirOwnFiles) {
    // Two names for the same address differ, so simultaneous fallbacks cannot share a file. ? and
    // : in the extension become _, so .p?n:g gives .p_n_g.
    EXPECT_NE(TempImageFileName(QStringLiteral("https://h/a.png")),
              TempImageFileName(QStringLiteral("https://h/a.png")));
    EXPECT_TRUE(
        TempImageFileName(QStringLiteral("https://h/a.p?n:g")).endsWith(QStringLiteral(".p_n_g")));

    std::mutex mutex;
    std::condition_variable bothArrived;
    QMap<QByteArray, int> seen;
    // The first request for each path gets bytes that are not a picture, forcing the fallback's
    // second request. Second requests wait, for at most 3 seconds, until both paths have reached
    // their second attempt.
    Server().SetHandler([&](const TRecordedRequest& request) {
        std::unique_lock<std::mutex> lock(mutex);
        const int attempt = ++seen[request.Path()];
        if (attempt == 1)
            return TReply{200, "not a picture", "image/png"};
        // Hold the fallback answers until both fallbacks are under way.
        bothArrived.notify_all();
        bothArrived.wait_for(lock, std::chrono::seconds(3), [&] {
            int n = 0;
            for (const int count : std::as_const(seen))
                n += count >= 2 ? 1 : 0;
            return n >= 2;
        });
        // The distinct sizes 11x1 and 1x13 show which bytes each download decoded.
        return TReply{200, request.Path() == "/a/img.png" ? PngBytes(11, 1) : PngBytes(1, 13),
                      "image/png"};
    });
    // std::launch::async runs each download on its own thread, so both fallbacks overlap.
    auto first = std::async(std::launch::async, [this] {
        return DownloadImage(Base() + QStringLiteral("/a/img.png"), true)->Image().size();
    });
    auto second = std::async(std::launch::async, [this] {
        return DownloadImage(Base() + QStringLiteral("/b/img.png"), true)->Image().size();
    });
    EXPECT_EQ(first.get(), QSize(11, 1));
    EXPECT_EQ(second.get(), QSize(1, 13));
}

} // namespace
} // namespace quillet::test
