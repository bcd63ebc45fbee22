/*
 * Tests ZipFolder, UnzipFolder and ExtractFirstMember on archives built in per-test temporary
 * folders. They cover which files are stored and how, empty and missing inputs, and exports that
 * fail or are stopped by the progress callback. They also cover how member paths are normalized on
 * extraction. Archives with escaping or absolute paths, links, too many members, or oversized or
 * misdeclared contents must be refused before or during writing.
 */
#include "ArchiveTestSupport.h"
#include "common/Exception.h"
#include "quillet/catalogue/ZipArchive.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Runs the action and returns the message of the Exception it throws, or an empty string when it
// finishes; other exception types pass through.
QString MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(ZipArchive, ZipFolderStoresEveryFileDeflatedUnderItsRelativePath) {
    const QString folder = MakeTempFolder(QStringLiteral("zip-src"));
    WriteTestFile(folder + QStringLiteral("a.json"), "{\"a\":1}");
    WriteTestFile(folder + QStringLiteral("libraries/L/M.jpeg"), QByteArray(5000, 'j'));
    WriteTestFile(folder + QStringLiteral("libraries/L.json"), "{}");
    WriteTestFile(folder + QStringLiteral(".hidden"), "h");
    QDir().mkpath(folder + QStringLiteral("empty-folder"));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("a.json"), folder + QStringLiteral("link")));

    const QString zip = MakeTempFolder() + QStringLiteral("out.zip");
    ZipFolder(folder, zip);

    const auto members = ReadZip(zip);
    QStringList names;
    for (const auto& [name, data] : members)
        names.append(name);
    // Members are the regular files only, hidden ones included, in this order with paths relative
    // to the folder; the link and the empty folder give no member.
    EXPECT_EQ(names, QStringList({".hidden", "a.json", "libraries/L.json", "libraries/L/M.jpeg"}));
    EXPECT_EQ(members[3].second, QByteArray(5000, 'j'));

    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    // Index 3 is libraries/L/M.jpeg; its 5000 identical bytes must be stored with Deflate and take
    // fewer than 5000 bytes.
    ASSERT_EQ(zip_stat_index(archive, 3, 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(stat.comp_size, 5000u);
    zip_discard(archive);
}

TEST(ZipArchive, EmptyFolderGivesAnArchiveWithoutMembers) {
    const QString folder = MakeTempFolder(QStringLiteral("zip-empty"));
    QDir().mkpath(folder + QStringLiteral("libraries"));
    const QString zip = MakeTempFolder() + QStringLiteral("empty.zip");
    ZipFolder(folder, zip);
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_TRUE(ReadZip(zip).empty());

    const QString out = MakeTempFolder(QStringLiteral("unzip-empty")) + QStringLiteral("x/");
    // The output folder does not exist yet; unzipping a memberless archive still creates it,
    // empty.
    UnzipFolder(zip, out);
    EXPECT_TRUE(QFileInfo(out).isDir());
    EXPECT_TRUE(FolderSnapshot(out).empty());
}

TEST(ZipArchive, MissingSourcesAreReportedWithTheirNames) {
    const QString missing = SandboxRoot() + QStringLiteral("no-such-folder/");
    const QString zip = MakeTempFolder() + QStringLiteral("x.zip");
    EXPECT_EQ(MessageOf([&] { ZipFolder(missing, zip); }),
              QStringLiteral("Directory \"%1\" does not exist.").arg(missing));
    EXPECT_FALSE(QFileInfo::exists(zip));
    EXPECT_EQ(MessageOf([&] { UnzipFolder(zip, MakeTempFolder()); }),
              QStringLiteral("ZIP file \"%1\" does not exist.").arg(zip));
}

// A failed export leaves nothing under the chosen name (and an older file there unchanged),
// and no temporary file beside it.
TEST(ZipArchive, FailedExportLeavesNoArchiveUnderTheChosenName) {
    const QString folder = MakeTempFolder(QStringLiteral("zip-src"));
    // Twenty files of 3000 bytes each give the export something to stop in the middle of.
    for (int i = 0; i < 20; ++i)
        WriteTestFile(folder + QStringLiteral("libraries/%1.json").arg(i),
                      QByteArray(3000, 'a' + i % 26));

    struct Case {
        const char* What;
        bool OlderFile;
        std::function<void(const QString& target)> Export;
    };
    const Case cases[] = {
        {"stopped half way", false,
         [&](const QString& target) {
             // The callback returns true on its first two calls and false on the third, which
             // stops the export.
             int calls = 0;
             ZipFolder(folder, target, [&](double) { return ++calls < 3; });
         }},
        {"stopped, older archive there", true,
         [&](const QString& target) { ZipFolder(folder, target, [](double) { return false; }); }},
        {"name taken by a folder", false,
         [&](const QString& target) {
             // A folder already has the target name, so the archive cannot be placed there.
             QDir().mkpath(target);
             ZipFolder(folder, target);
         }},
        {"target folder missing", false,
         [&](const QString& target) {
             // The target's path is out without its trailing slash, so this names out/gone/x.zip,
             // whose folder does not exist.
             ZipFolder(folder, QFileInfo(target).path() + QStringLiteral("/gone/x.zip"));
         }},
    };
    for (const Case& c : cases) {
        const QString out = MakeTempFolder(QStringLiteral("zip-out"));
        const QString target = out + QStringLiteral("export.zip");
        if (c.OlderFile)
            WriteTestFile(target, "older archive");
        const auto before = FolderSnapshot(out);
        const QString message = MessageOf([&] { c.Export(target); });
        // The message must name the chosen target; the temporary name, which carries ".part-",
        // must not show through.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write \"")) &&
                    !message.contains(QStringLiteral(".part-")))
            << c.What << ": " << message.toStdString();
        auto after = FolderSnapshot(out);
        // In the folder case the case itself adds export.zip as a folder, so that entry is dropped
        // before comparing sizes.
        if (QFileInfo(target).isDir()) {
            after.erase(QStringLiteral("export.zip"));
        } else {
            EXPECT_EQ(after, before) << c.What;
        }
        EXPECT_LE(after.size(), before.size()) << c.What;
        if (!QFileInfo(target).isDir()) {
            EXPECT_EQ(QFileInfo::exists(target), c.OlderFile) << c.What;
        }
    }
}

TEST(ZipArchive, UnzipFolderRecreatesNestedMembers) {
    const QString zip = MakeTempFolder() + QStringLiteral("nested.zip");
    // The members mix a folder entry, backslash separators, a leading ./ and a doubled slash. Each
    // comes out as a plain forward-slash path under out, with a folder for every level.
    WriteZip(zip, {{"libraries/x.json", "{\"x\":1}"},
                   {"libraries/L/", {}},
                   {"libraries\\L\\c.jpeg", "jpeg"},
                   {"./related-groups//g.json", "g"}});
    const QString out = MakeTempFolder(QStringLiteral("unzip")) + QStringLiteral("db/");
    UnzipFolder(zip, out);
    const std::map<QString, QByteArray> expected{
        {"libraries", "<folder>"},      {"libraries/x.json", "{\"x\":1}"},
        {"libraries/L", "<folder>"},    {"libraries/L/c.jpeg", "jpeg"},
        {"related-groups", "<folder>"}, {"related-groups/g.json", "g"}};
    EXPECT_EQ(FolderSnapshot(out), expected);
}

// Hostile archives are refused before anything is written, or (when they lie about their
// sizes) as soon as they yield more than they declared.
TEST(ZipArchive, UnzipFolderRefusesHostileArchives) {
    // The limits are 1048576 expanded bytes and 50 members; the 2 MiB member and the 51 members
    // below exceed them.
    const TArchiveLimits limits{1024 * 1024, 50};
    const QByteArray bomb(2 * 1024 * 1024, '\0');
    std::vector<TZipEntry> many;
    for (int i = 0; i < 51; ++i)
        many.push_back({"libraries/" + std::to_string(i) + ".json", "x"});
    struct Case {
        const char* What;
        std::vector<TZipEntry> Entries;
        QString Message;
    };
    // Traversal is refused whether ../ comes at the start, inside a path or with backslashes.
    // Drive letters and network paths count as absolute, like a leading slash.
    const std::vector<Case> cases{
        {"parent folder", {{"libraries/ok.json", "ok"}, {"../x.json", "x"}}, "points outside"},
        {"parent inside a path", {{"libraries/../../x.json", "x"}}, "points outside"},
        {"parent with backslashes", {{"libraries\\..\\..\\x.json", "x"}}, "points outside"},
        {"absolute path", {{"/tmp/abs.json", "x"}}, "absolute path"},
        {"drive letter", {{"C:\\abs.json", "x"}}, "absolute path"},
        {"network path", {{"\\\\server\\share\\x.json", "x"}}, "absolute path"},
        {"link member", {{"libraries/link.json", "/etc/passwd", true}}, "is a link"},
        {"declared bomb", {{"libraries/bomb.json", bomb}}, "expands to more than 1048576 bytes"},
        {"too many members", many, "has 51 members"},
    };
    for (const Case& c : cases) {
        const QString root = MakeTempFolder(QStringLiteral("hostile"));
        const QString zip = root + QStringLiteral("hostile.zip");
        WriteZip(zip, c.Entries);
        const QString out = root + QStringLiteral("out/");
        const QString message = MessageOf([&] { UnzipFolder(zip, out, limits); });
        EXPECT_TRUE(message.contains(c.Message)) << c.What << ": " << message.toStdString();
        // Refusal comes before any write: the output folder is never created and the root holds
        // only the archive.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.What;
        EXPECT_EQ(FolderSnapshot(root).size(), 1u) << c.What;
    }
}

TEST(ZipArchive, MembersThatHoldMoreThanTheyDeclareAreStopped) {
    const QString root = MakeTempFolder(QStringLiteral("forged"));
    const QString zip = root + QStringLiteral("forged.zip");
    // Two MiB of zeros in one member; the forged headers then declare only 100 bytes, under the 1
    // MiB limit, so the checks made before writing pass.
    WriteZip(zip, {{"libraries/bomb.json", QByteArray(2 * 1024 * 1024, '\0')}});
    ForgeFirstMemberSize(zip, 100);
    const QString message = MessageOf([&] {
        UnzipFolder(zip, root + QStringLiteral("out/"), {1024 * 1024, 50});
    });
    EXPECT_TRUE(message.contains(
        QStringLiteral("\"libraries/bomb.json\" holds more data than it declares")))
        << message.toStdString();
    // Extraction stops once the member yields more than it declared, so at most 65536 bytes beyond
    // the declared 100 may have been written, 65636 in all.
    EXPECT_LE(QFileInfo(root + QStringLiteral("out/libraries/bomb.json")).size(), 100 + 64 * 1024);
}

TEST(ZipArchive, ExtractFirstMemberWritesOnlyAPlainFileName) {
    struct Case {
        const char* What;
        std::vector<TZipEntry> Entries;
        QString Written; // empty: refused
    };
    // Only the first non-folder member is written, under its last name part. Names that reduce to
    // . or .., links, members over the 1024-byte limit and archives without a file member are
    // refused.
    const std::vector<Case> cases{
        {"plain", {{"movie.srt", "1"}, {"other.srt", "2"}}, "movie.srt"},
        {"in a folder", {{"subs/en/movie.srt", "1"}}, "movie.srt"},
        {"folder entries first", {{"subs/", {}}, {"subs/movie.srt", "1"}}, "movie.srt"},
        {"parent folders", {{"../../evil.srt", "1"}}, "evil.srt"},
        {"absolute", {{"/etc/evil.srt", "1"}}, "evil.srt"},
        {"drive and backslashes", {{"C:\\Windows\\evil.srt", "1"}}, "evil.srt"},
        {"drive-relative", {{"C:evil.srt", "1"}}, "evil.srt"},
        {"only a parent", {{"subs/..", "1"}}, {}},
        {"only a dot", {{".", "1"}}, {}},
        {"link", {{"movie.srt", "/etc/passwd", true}}, {}},
        {"too large", {{"movie.srt", QByteArray(4096, 'x')}}, {}},
        {"no file", {{"subs/", {}}}, {}},
        {"no members", {}, {}},
    };
    for (const Case& c : cases) {
        const QString root = MakeTempFolder(QStringLiteral("first"));
        const QString zip = root + QStringLiteral("archive.zip");
        WriteZip(zip, c.Entries);
        const QString folder = root + QStringLiteral("temp/sub/");
        QString written;
        const QString message = MessageOf([&] { written = ExtractFirstMember(zip, folder, 1024); });
        auto snapshot = FolderSnapshot(root);
        // The archive and the two destination folders are dropped from the snapshot, so only
        // written files remain to compare, whether or not the folders were created.
        snapshot.erase(QStringLiteral("archive.zip"));
        snapshot.erase(QStringLiteral("temp"));
        snapshot.erase(QStringLiteral("temp/sub"));
        if (c.Written.isEmpty()) {
            EXPECT_FALSE(message.isEmpty()) << c.What;
            EXPECT_TRUE(snapshot.empty()) << c.What;
            continue;
        }
        EXPECT_TRUE(message.isEmpty()) << c.What << ": " << message.toStdString();
        // The returned path is the destination folder plus the plain name, and that file holds the
        // first member's bytes.
        EXPECT_EQ(written, folder + c.Written) << c.What;
        const std::map<QString, QByteArray> expected{{"temp/sub/" + c.Written, "1"}};
        EXPECT_EQ(snapshot, expected) << c.What;
    }
}

TEST(ZipArchive, ExtractFirstMemberStopsAForgedSizeAndLeavesNothing) {
    const QString root = MakeTempFolder(QStringLiteral("first-forged"));
    const QString zip = root + QStringLiteral("archive.zip");
    // A 1 MiB member forged to declare 10 bytes passes the 4096-byte limit up front; the over-read
    // is then caught and the partial file is not left behind.
    WriteZip(zip, {{"movie.srt", QByteArray(1024 * 1024, 'x')}});
    ForgeFirstMemberSize(zip, 10);
    const QString folder = root + QStringLiteral("out/");
    EXPECT_TRUE(MessageOf([&] {
                    ExtractFirstMember(zip, folder, 4096);
                }).contains(QStringLiteral("holds more data than it declares")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("movie.srt")));
}
