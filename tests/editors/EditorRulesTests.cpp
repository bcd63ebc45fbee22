/*
 * Tests the rules behind the media editor that can be checked without its window. These cover the
 * glyph, display name and URI checks of TMediaFileList, along with its pending adds, deletes and
 * ApplyTo. They also cover property tiles that merge library and entry properties, applying edits
 * with an immediate cover write, the Windows-to-Qt dialog filter, poster URL filtering, and the
 * drop catcher that keeps local paths. Only PropertyTiles and the Apply test use the EditorFixture
 * library and entry.
 */
#include "EditorTestSupport.h"
#include "common/Exception.h"
#include "quillet/editors/CoverDownload.h"
#include "quillet/editors/DialogFilter.h"
#include "quillet/editors/FileCatcher.h"
#include "quillet/editors/MediaEditChanges.h"
#include "quillet/editors/MediaFileList.h"
#include "quillet/editors/MediaPropertyTiles.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace quillet::test {
namespace {

using RulesTest = EditorFixture;

// The glyph depends on the end of the path. A trailing slash or backslash gives the glyph of the
// first two cases. A known extension gives its group's glyph, compared case-sensitively, so ".MKV"
// falls back to the default of the "no-extension" cases. A URL with no extension and a magnet link
// also get that default.
TEST(MediaFileList, GlyphByExtension) {
    const struct {
        const char* text;
        char16_t glyph;
    } cases[] = {
        {"C:\\films\\", 0xE8B7},
        {"/home/me/films/", 0xE8B7},
        {"/home/me/films", 0xE8A5}, // a folder named without its delimiter looks like a file
        {"https://example.com/", 0xE8A5},
        {"/p/cover.jpeg", 0xE91B},
        {"/p/cover.webp", 0xE91B},
        {"/p/film.mkv", 0xE714},
        {"/p/film.MKV", 0xE8A5}, // extensions compare exactly
        {"https://cdn.example.com/clip.m3u8", 0xE714},
        {"/p/song.flav", 0xE8D6},
        {"/p/song.mid", 0xE8D6},
        {"/p/pack.tar.gz", 0xF012},
        {"/p/book.cbz", 0xE8F1},
        {"/p/no-extension", 0xE8A5},
        {"/p.d/no-extension", 0xE8A5}, // the dot of a folder is no extension
        {"magnet:?xt=urn:btih:abc", 0xE8A5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMediaFileList::Glyph(QString::fromUtf8(c.text)), c.glyph) << c.text;
}

// The display name is the last path part, ignoring one trailing delimiter, for both slash styles
// and for UNC paths. A URL is shown whole, and "/" stays as it is because it has no last part.
TEST(MediaFileList, DisplayName) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"C:\\films\\x.mkv", "x.mkv"},
        {"C:\\films\\", "films"},
        {"\\\\server\\share\\y.avi", "y.avi"},
        {"/home/me/films/", "films"},
        {"/home/me/z.epub", "z.epub"},
        {"https://example.com/a/b.mp4", "https://example.com/a/b.mp4"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMediaFileList::DisplayName(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.shown))
            << c.text;
}

TEST(MediaFileList, URIRules) {
    // The cases show that a scheme may hold '-', '+' and '.' before its colon, and that a
    // one-letter drive such as "C:" counts as a scheme.
    for (const char* good : {"https://example.com", "magnet:?xt=1", "C:\\films\\x.mkv",
                             "x-my.app+1:whatever", "mailto:me@example.com"})
        EXPECT_TRUE(TMediaFileList::IsValidURI(QString::fromUtf8(good))) << good;
    // Empty text, a relative path, a leading digit, colon, space or dash, all fail.
    for (const char* bad : {"", "films/x.mkv", "1http://x", ":nothing", " https://x", "-a:b"})
        EXPECT_FALSE(TMediaFileList::IsValidURI(QString::fromUtf8(bad))) << bad;
}

TEST(MediaFileList, DuplicatesAndApply) {
    TMediaFileList list({QStringLiteral("/a"), QStringLiteral("/b")});
    // Already linked, and given twice in one batch: each joins once, the rest is reported.
    const QStringList already = list.AddPaths(
        {QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/c"), QStringLiteral("/A")});
    // /b is reported because it is already linked, and the second /c is reported because it
    // repeats within the batch. /A joins, since paths compare case-sensitively.
    EXPECT_EQ(already, QStringList({QStringLiteral("/b"), QStringLiteral("/c")}));
    EXPECT_EQ(list.Files(), QStringList({QStringLiteral("/a"), QStringLiteral("/b"),
                                         QStringLiteral("/c"), QStringLiteral("/A")}));

    // FolderText adds the trailing slash only when it is missing, so "/f/" is not doubled.
    EXPECT_EQ(TMediaFileList::FolderText(QStringLiteral("/f")), QStringLiteral("/f/"));
    EXPECT_EQ(TMediaFileList::FolderText(QStringLiteral("/f/")), QStringLiteral("/f/"));

    TItemMedia media(QDir::tempPath() + QStringLiteral("/unused.json"));
    media.FileAdd(QStringLiteral("/a"));
    media.FileAdd(QStringLiteral("/gone"));
    media.FileAdd(QStringLiteral("/b"));
    // Deleting /a marks it for removal. /gone is not in the list at all, so applying drops it from
    // the entry as well.
    list.Delete(QStringLiteral("/a"));
    list.ApplyTo(media);
    // Removed first, then the new ones appended in the pending order.
    EXPECT_EQ(media.Files(),
              QStringList({QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/A")}));
}

TEST_F(RulesTest, PropertyTiles) {
    // Studio is both a library property and set on the entry, so it yields one tile, not two.
    // Length exists only on the entry.
    media->PropPut(QStringLiteral("Studio"), QStringLiteral("Brandywine"));
    media->PropPut(QStringLiteral("Length"), QStringLiteral("117"));
    TMediaPropertyTiles tiles;
    tiles.Open(*library, *media);
    // Library properties in their order first (flagged), then the entry's own.
    ASSERT_EQ(tiles.Tiles().size(), 3);
    EXPECT_EQ(tiles.Tiles()[0].Name, QStringLiteral("Studio"));
    EXPECT_TRUE(tiles.Tiles()[0].HeaderDefined);
    EXPECT_EQ(tiles.Tiles()[1].Name, QStringLiteral("Director"));
    EXPECT_EQ(tiles.Tiles()[2].Name, QStringLiteral("Length"));
    EXPECT_FALSE(tiles.Tiles()[2].HeaderDefined);
    // Right after Open, PropsValues is empty; entries appear in it only through AddNew, which
    // starts them as "New value".
    EXPECT_TRUE(tiles.PropsValues().isEmpty());

    using R = TMediaPropertyTiles::TAddResult;
    // AddNew refuses a name that already has a tile, whether that tile came from the library or
    // from the entry.
    EXPECT_EQ(tiles.AddNew(QStringLiteral("Director"), *media), R::Exists);
    EXPECT_EQ(tiles.AddNew(QStringLiteral("Length"), *media), R::Exists);
    EXPECT_EQ(tiles.AddNew(QString(), *media), R::EmptyName);
    // Built-in names are no tiles, and names compare exactly.
    EXPECT_EQ(tiles.AddNew(QStringLiteral("Genre"), *media), R::Added);
    // "studio" differs from the library's "Studio" only in case, so it is a new tile.
    EXPECT_EQ(tiles.AddNew(QStringLiteral("studio"), *media), R::Added);
    EXPECT_EQ(tiles.PropsValues().value(QStringLiteral("Genre")), QStringLiteral("New value"));

    // Deleted and added again: it starts over as "New value".
    tiles.Delete(QStringLiteral("Length"));
    EXPECT_FALSE(tiles.Exists(QStringLiteral("Length")));
    EXPECT_EQ(tiles.AddNew(QStringLiteral("Length"), *media), R::Added);
    EXPECT_EQ(tiles.PropsValues().value(QStringLiteral("Length")), QStringLiteral("New value"));

    // Clearing a value removes the property when applied.
    tiles.Edit(QStringLiteral("Studio"), QString());
    tiles.Edit(QStringLiteral("Director"), QStringLiteral("Scott"));
    // Applying leaves out Studio, whose value was cleared, sets Director to "Scott", and writes
    // Genre, studio and the re-added Length from their tiles.
    tiles.ApplyTo(*media);
    EXPECT_EQ(media->GetProperyNames(),
              QStringList({QStringLiteral("Director"), QStringLiteral("Genre"),
                           QStringLiteral("Length"), QStringLiteral("studio")}));
    EXPECT_EQ(media->PropGet(QStringLiteral("Length")), QStringLiteral("New value"));
}

// Apply writes the cover file at once rather than leaving it for the caller's save. It returns an
// empty message on success, clears ChangesMade, and sets SaveMediaChanges so the caller knows to
// save the record.
TEST_F(RulesTest, ApplyWritesTheCoverAtOnceAndKeepsGoingWhenItCannot) {
    TMediaEditChanges changes;
    changes.ChangesMade = changes.ChangedArt = true;
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(Qt::red);
    TMediaPropertyTiles tiles;
    TMediaFileList files;
    // The fields are title, genre, year and rating, in that order.
    const TMediaEditFields fields{QStringLiteral("Aliens"), QStringLiteral("Action"), 1986, 4.5f};
    EXPECT_TRUE(changes.Apply(*media, fields, TGraphic(picture), tiles, files).isEmpty());
    EXPECT_TRUE(QFile::exists(media->FileCover()));
    EXPECT_EQ(media->Name(), QStringLiteral("Aliens"));
    EXPECT_TRUE(changes.SaveMediaChanges);
    EXPECT_FALSE(changes.ChangesMade);

    // An entry whose folder is gone: the cover cannot be written, which is said, and the other
    // fields still go in.
    TItemMedia lost(MakeTempFolder() + QStringLiteral("missing/M2.json"));
    TMediaEditChanges again;
    again.ChangesMade = again.ChangedArt = true;
    // The "missing" subfolder makes the cover write fail. Apply returns that error as text rather
    // than raising, and still copies the name and year into the entry.
    const QString error = again.Apply(lost, fields, TGraphic(picture), tiles, files);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(lost.Name(), QStringLiteral("Aliens"));
    EXPECT_EQ(lost.Year(), 1986);
}

TEST(DialogFilter, WindowsFormToQt) {
    // Each "label|patterns" pair becomes one Qt filter whose patterns are separated by spaces and
    // placed in parentheses, with pairs joined by ";;". A bare label such as Bitmaps gets its
    // patterns added, and an empty filter stays empty.
    EXPECT_EQ(TDialogFilter::ToQt(QStringLiteral(
                  "All (*.gif;*.jpg)|*.gif;*.jpg|GIF Image (*.gif)|*.gif|Bitmaps|*.bmp")),
              QStringLiteral("All (*.gif *.jpg);;GIF Image (*.gif);;Bitmaps (*.bmp)"));
    EXPECT_EQ(TDialogFilter::ToQt(QString()), QString());
}

// PosterExtension is the lowercased text from the last dot to the end. It is empty when that text
// holds a colon or a backslash, or when there is no text. Among these cases, KeepPoster keeps only
// .jpg, .jpeg and .png, so .webp and the size-only URL are dropped.
TEST(CoverDownload, PosterFiltering) {
    const struct {
        const char* url;
        const char* extension;
        bool kept;
    } cases[] = {
        {"https://image.tmdb.org/t/p/w200/abc.jpg", ".jpg", true},
        {"https://image.tmdb.org/t/p/w200/abc.JPEG", ".jpeg", true},
        {"https://h/t/p/w200/abc.png", ".png", true},
        {"https://h/t/p/w200/abc.webp", ".webp", false},
        {"https://image.tmdb.org/t/p/w200", ".org/t/p/w200", false}, // no poster: the size ends it
        {"https://h/x.jpg:large", "", false},
        {"C:\\a.b\\c", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCoverDownload::PosterExtension(QString::fromUtf8(c.url)),
                  QString::fromUtf8(c.extension))
            << c.url;
        EXPECT_EQ(TCoverDownload::KeepPoster(QString::fromUtf8(c.url)), c.kept) << c.url;
    }
}

TEST(FileCatcher, LocalPathsOnly) {
    QMimeData data;
    // Only local-file URLs are kept, and a folder's trailing slash is removed.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.mkv")),
                  QUrl(QStringLiteral("https://example.com/b")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/folder/"))});
    const TFileCatcher catcher(data);
    EXPECT_EQ(catcher.FileList(),
              QStringList({QStringLiteral("/tmp/a.mkv"), QStringLiteral("/tmp/folder")}));

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/b"))});
    // Mime data with no local file fails CanAccept, and building a catcher from it raises. Plain
    // text is not read as a path even when it looks like one.
    EXPECT_FALSE(TFileCatcher::CanAccept(web));
    EXPECT_THROW(TFileCatcher{web}, Exception);
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.mkv"));
    EXPECT_THROW(TFileCatcher{text}, Exception);
}

} // namespace
} // namespace quillet::test
