/*
 * Tests the catalogue helpers that run below the window. They cover conversion between day-count
 * doubles and local QDateTime, listing record files, taking apart file names and extensions,
 * deleting and creating folders on disk, and the user icon table. The disk tests work in temporary
 * folders from the test environment and write files through the local Touch helper. The link tests
 * create symbolic links with QFile::link, so they need a platform and file system that allow that.
 */
#include "common/Exception.h"
#include "quillet/catalogue/CatalogueDates.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/UserIcons.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Creates or truncates the file and writes the given bytes. ASSERT_TRUE in a void helper returns
// only from the helper, so the calling test keeps running after a failed open.
void Touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

// The integer part counts days from midnight on 1899-12-30, local time, and the fraction is the
// time of day, so 45658.75 is 18:00. For -1.25, the -1 selects 29 December and the 0.25 adds 06:00
// forward from midnight. It does not step 1.25 days back to 18:00 on the 28th.
TEST(CatalogueDates, EncodesDaysSinceTheEpochInLocalTime) {
    struct Case {
        double Value;
        QDateTime Local;
    };
    const Case cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {45658, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {45658.5, QDateTime(QDate(2025, 1, 1), QTime(12, 0))},
        {45658.75, QDateTime(QDate(2025, 1, 1), QTime(18, 0))},
        // Before the epoch the fraction still counts forward from midnight.
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
    };
    // Each case is checked both ways. EXPECT_DOUBLE_EQ tolerates a few units in the last place on
    // the way back to a double.
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeToQDateTime(c.Value), c.Local) << c.Value;
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(c.Local), c.Value) << c.Value;
    }
    // A fraction that rounds up to midnight gives the next day, not an invalid time.
    EXPECT_EQ(DateTimeToQDateTime(45658.9999999999), QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
    // Damaged values stay defined.
    EXPECT_TRUE(DateTimeToQDateTime(1e300).isValid());
    // NaN and huge values must still produce a valid QDateTime rather than an invalid one.
    EXPECT_TRUE(DateTimeToQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}

// The one-millisecond widening on each side allows for rounding when the clock passes through a
// double.
TEST(CatalogueDates, NowIsTheLocalClock) {
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const QDateTime now = DateTimeToQDateTime(DateTimeNow());
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

// A folder that does not exist yields an empty list rather than an error.
TEST(CatalogueFiles, ListJsonFilesTakesOnlyJsonFilesDirectlyInside) {
    EXPECT_TRUE(ListJsonFiles(test::SandboxRoot() + QStringLiteral("no-such-folder/")).isEmpty());

    const QString folder = test::MakeTempFolder(QStringLiteral("list"));
    Touch(folder + QStringLiteral("A.json"));
    Touch(folder + QStringLiteral("B.json"));
    Touch(folder + QStringLiteral("C.jpeg"));
    Touch(folder + QStringLiteral("D.JSON"));
    Touch(folder + QStringLiteral("E.json.tmp-a1b2c3"));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("F.json")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("G")));
    Touch(folder + QStringLiteral("G/H.json"));

    // The test sorts the result because the listing order is not part of the contract.
    QStringList found = ListJsonFiles(folder);
    found.sort();
    // Only A and B qualify. D.JSON differs in case, E has a temporary suffix, F.json is a folder,
    // and G/H.json is one level too deep.
    EXPECT_EQ(found,
              (QStringList{folder + QStringLiteral("A.json"), folder + QStringLiteral("B.json")}));
    // A folder given without its trailing delimiter still yields full paths.
    EXPECT_EQ(ListJsonFiles(folder.chopped(1)).size(), 2);
}

// UUIDFromFileName drops the folder, with either delimiter, and only the last extension, so
// X.Y.json gives X.Y. A bare name comes back unchanged.
TEST(CatalogueFiles, FileNamesAndExtensions) {
    EXPECT_EQ(UUIDFromFileName(QStringLiteral("/data/libraries/0A1B.json")),
              QStringLiteral("0A1B"));
    EXPECT_EQ(UUIDFromFileName(QStringLiteral("C:\\data\\X.Y.json")), QStringLiteral("X.Y"));
    EXPECT_EQ(UUIDFromFileName(QStringLiteral("plain")), QStringLiteral("plain"));

    const struct {
        const char* Path;
        const char* Extension;
        const char* Result;
    } cases[] = {
        {"/a/M.json", ".jpeg", "/a/M.jpeg"},  {"/a/M", ".json", "/a/M.json"},
        {"/a.b/M", ".json", "/a.b/M.json"},   {"/a/L.json", "", "/a/L"},
        {"/a/M.x.y", ".json", "/a/M.x.json"},
    };
    // ChangeFileExt replaces only the final extension and ignores dots in folder names: /a.b/M
    // gets .json appended. An empty extension strips the old one.
    for (const auto& c : cases)
        EXPECT_EQ(ChangeFileExt(QString::fromUtf8(c.Path), QString::fromUtf8(c.Extension)),
                  QString::fromUtf8(c.Result))
            << c.Path;
}

// Deleting inside the catalogue never reaches through a link to what lies outside it.
TEST(CatalogueFiles, DeletingRemovesLinksNotTheirTargets) {
    // The outside folder holds precious.txt as a canary. Each step below checks that it survives.
    const QString outside = test::MakeTempFolder(QStringLiteral("outside"));
    Touch(outside + QStringLiteral("precious.txt"));
    const QString root = test::MakeTempFolder(QStringLiteral("catalogue"));

    // A media folder holding a file, a nested folder and a link to the outside folder.
    const QString media = root + QStringLiteral("L/");
    ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("nested")));
    Touch(media + QStringLiteral("M.json"));
    Touch(media + QStringLiteral("nested/x"));
    ASSERT_TRUE(QFile::link(outside, media + QStringLiteral("link")));
    DeleteFolderTree(media);
    // PathEntryExists is used because QFileInfo::exists follows links and would report a dangling
    // link as absent.
    EXPECT_FALSE(PathEntryExists(media));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("precious.txt")));

    // A media folder that is itself a link: only the link goes.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("K")));
    // The path is given with a trailing delimiter even though K is a link to a folder.
    DeleteFolderTree(root + QStringLiteral("K/"));
    EXPECT_FALSE(PathEntryExists(root + QStringLiteral("K")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("precious.txt")));

    // A record file that is a link, even a dangling one, is removed as a link.
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("precious.txt"), root + QStringLiteral("A.json")));
    // B.json points at a target that was never created, so it is a dangling link. The next line
    // proves it still counts as an entry.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("gone"), root + QStringLiteral("B.json")));
    EXPECT_TRUE(PathEntryExists(root + QStringLiteral("B.json")));
    DeleteFileIfExists(root + QStringLiteral("A.json"));
    DeleteFileIfExists(root + QStringLiteral("B.json"));
    EXPECT_FALSE(PathEntryExists(root + QStringLiteral("A.json")));
    EXPECT_FALSE(PathEntryExists(root + QStringLiteral("B.json")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("precious.txt")));

    // Absent things are no error; a folder that cannot be emptied is.
    EXPECT_NO_THROW(DeleteFolderTree(root + QStringLiteral("none/")));
    EXPECT_NO_THROW(DeleteFileIfExists(root + QStringLiteral("none.json")));
    // The path is an existing folder rather than a file, so the file delete fails and reports it
    // with Exception.
    EXPECT_THROW(DeleteFileIfExists(outside), Exception);
}

// ForceFolder creates every missing parent. Repeating it on an existing folder is no error, but a
// regular file in the path makes it throw.
TEST(CatalogueFiles, ForceFolderCreatesParentsAndReportsAFileInTheWay) {
    const QString root = test::MakeTempFolder(QStringLiteral("force"));
    ForceFolder(root + QStringLiteral("a/b/c/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("a/b/c")).isDir());
    EXPECT_NO_THROW(ForceFolder(root + QStringLiteral("a/b/c/")));
    Touch(root + QStringLiteral("file"));
    EXPECT_THROW(ForceFolder(root + QStringLiteral("file/")), Exception);
}

// Entry 0 holds the empty icon, yet UserIconName still reports u'\0' as Unknown, as it does any
// unlisted character. The default library icon is entry 1. Icons can be given as numbers or as
// characters. UserIconGlyph returns the code point as a one-character string.
TEST(UserIcons, NamesAndGlyphs) {
    EXPECT_EQ(UserIcons.size(), 37u);
    EXPECT_EQ(UserIcons.front().Icon, u'\0');
    EXPECT_EQ(UserIcons[1].Icon, DefaultLibraryIcon);
    EXPECT_EQ(UserIconName(DefaultLibraryIcon), QStringLiteral("Library Books"));
    EXPECT_EQ(UserIconName(TUserIcon(59570)), QStringLiteral("Movie"));
    EXPECT_EQ(UserIconName(u'\uE7F6'), QStringLiteral("Headphones"));
    EXPECT_EQ(UserIconName(u'A'), QStringLiteral("Unknown"));
    EXPECT_EQ(UserIconName(u'\0'), QStringLiteral("Unknown"));
    EXPECT_EQ(UserIconGlyph(u'\uE8B2'), QString(QChar(0xE8B2)));
    // No icon is offered twice.
    for (size_t i = 0; i < UserIcons.size(); ++i)
        for (size_t j = i + 1; j < UserIcons.size(); ++j)
            EXPECT_NE(UserIcons[i].Icon, UserIcons[j].Icon) << i << " " << j;
}
