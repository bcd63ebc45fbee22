/*
 * Tests TItemRelationGroup, a named list of media references stored as one JSON record. Each
 * reference is the text library + ':' + media, kept in insertion order with repeats. MediaAdd,
 * MediaDelete and MediaReplace change only memory, while Save and Load move the name and the list
 * to and from the record.
 */
#include "RecordTestSupport.h"
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "quillet/catalogue/ItemRelationGroup.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;
using test::FailsWith;
using test::RecordBytes;
using test::WriteRecord;

namespace {

// Library and media identifiers are 36 characters each, so one reference is 36 + 1 + 36 = 73
// characters.
const QString L1 = QStringLiteral("11111111-1111-1111-1111-111111111111");
const QString L2 = QStringLiteral("22222222-2222-2222-2222-222222222222");
const QString M1 = QStringLiteral("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA");
const QString M2 = QStringLiteral("BBBBBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB");

// Each call makes a fresh temporary folder and names the record file inside it.
QString GroupPath() {
    return test::MakeTempFolder(QStringLiteral("groups")) +
           QStringLiteral("9C3E5A1B-0000-4000-8000-000000000001.json");
}

} // namespace

TEST(ItemRelationGroup, ReferencesKeepOrderAndRepeats) {
    TItemRelationGroup group(GroupPath());
    EXPECT_EQ(group.MediaCount(), 0);
    group.MediaAdd(L1, M1);
    group.MediaAdd(L2, M2);
    group.MediaAdd(L1, M1);
    EXPECT_EQ(group.MediaCount(), 3);
    EXPECT_EQ(group.Media().front().size(), 73);
    EXPECT_TRUE(group.MediaContains(L1, M1));
    EXPECT_FALSE(group.MediaContains(L2, M1));
    // References compare exactly.
    EXPECT_FALSE(group.MediaContains(L1, M1.toLower()));

    // MediaDelete removes the first matching reference only and returns whether it found one.
    EXPECT_TRUE(group.MediaDelete(L1, M1));
    EXPECT_EQ(group.Media(), (QStringList{L2 + u':' + M2, L1 + u':' + M1}));
    EXPECT_FALSE(group.MediaDelete(L2, M1));
    EXPECT_EQ(group.MediaCount(), 2);

    // MediaReplace returns false and changes nothing when the old reference is absent; otherwise
    // it rewrites the match in its own position.
    EXPECT_FALSE(group.MediaReplace(L2, M1, L1, M2));
    EXPECT_TRUE(group.MediaReplace(L1, M1, L2, M1));
    EXPECT_EQ(group.Media(), (QStringList{L2 + u':' + M2, L2 + u':' + M1}));
    // Nothing of this touched the disk.
    EXPECT_FALSE(QFileInfo::exists(group.FileData()));
}

// MediaGet splits a reference only when it holds exactly one colon; with no colon or with two,
// both outputs become empty, and an empty side stays empty. The "stale" starting values show that
// each output is overwritten in every case.
TEST(ItemRelationGroup, MediaGetSplitsAtTheOnlyColon) {
    const QString path = GroupPath();
    WriteRecord(path,
                QStringLiteral(
                    "{\"name\":\"G\",\"media\":[\"A:B\",\"AB\",\":\",\"A:B:C\",\"A:\",\":B\"]}"));
    TItemRelationGroup group(path);
    group.Load();
    const struct {
        const char* Library;
        const char* Media;
    } expected[] = {{"A", "B"}, {"", ""}, {"", ""}, {"", ""}, {"A", ""}, {"", "B"}};
    ASSERT_EQ(group.MediaCount(), 6);
    for (int i = 0; i < group.MediaCount(); ++i) {
        QString library = QStringLiteral("stale");
        QString media = QStringLiteral("stale");
        group.MediaGet(i, library, media);
        EXPECT_EQ(library, QString::fromUtf8(expected[i].Library)) << i;
        EXPECT_EQ(media, QString::fromUtf8(expected[i].Media)) << i;
    }
    QString library;
    QString media;
    // Indices outside 0 to MediaCount() - 1 throw Exception.
    EXPECT_THROW(group.MediaGet(6, library, media), Exception);
    EXPECT_THROW(group.MediaGet(-1, library, media), Exception);
}

// Save writes name and then media; an empty list is written as [] and a repeated reference is
// written twice.
TEST(ItemRelationGroup, SaveWritesTheExactRecordAndLoadGivesItBack) {
    TItemRelationGroup group(GroupPath());
    group.SetName(QStringLiteral("Trilogy"));
    group.Save();
    EXPECT_EQ(ReadWholeFile(group.FileData()),
              RecordBytes(QStringLiteral("{\"name\":\"Trilogy\",\"media\":[]}")));
    TItemRelationGroup empty(group.FileData());
    empty.Load();
    EXPECT_EQ(empty.Name(), QStringLiteral("Trilogy"));
    EXPECT_EQ(empty.MediaCount(), 0);

    group.MediaAdd(L1, M1);
    group.MediaAdd(L1, M1);
    group.Save();
    const QString reference = L1 + u':' + M1;
    EXPECT_EQ(ReadWholeFile(group.FileData()),
              RecordBytes(QStringLiteral("{\"name\":\"Trilogy\",\"media\":[\"") + reference +
                          QStringLiteral("\",\"") + reference + QStringLiteral("\"]}")));
    TItemRelationGroup loaded(group.FileData());
    loaded.Load();
    EXPECT_EQ(loaded.Media(), group.Media());
}

// The name is read before the media, so a missing name leaves the list unread. A non-string
// element leaves the list empty even though a:b came before it, unlike the name, which keeps what
// was read.
TEST(ItemRelationGroup, LoadKeepsWhatWasReadBeforeAnError) {
    const QString path = GroupPath();
    const struct {
        const char* Name;
        QString Text;
        QString Error;
        QString ExpectedName;
        int ExpectedCount;
    } cases[] = {
        {"no media", QStringLiteral("{\"name\":\"Named\"}"),
         QStringLiteral("There is no key with the name \"media\"."), QStringLiteral("Named"), 0},
        {"no name",
         QStringLiteral("{\"media\":[\"a:b\"]}"),
         QStringLiteral("There is no key with the name \"name\"."),
         {},
         0},
        {"non-string reference", QStringLiteral("{\"name\":\"N\",\"media\":[\"a:b\",7]}"),
         QStringLiteral("JValue is not of [STRING] type."), QStringLiteral("N"), 0},
        {"unknown keys",
         QStringLiteral("{\"name\":\"U\",\"z\":1,\"media\":[\"a:b\"]}"),
         {},
         QStringLiteral("U"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRecord(path, c.Text);
        TItemRelationGroup group(path);
        if (c.Error.isEmpty())
            EXPECT_NO_THROW(group.Load());
        else
            EXPECT_TRUE(FailsWith([&] { group.Load(); }, c.Error));
        EXPECT_EQ(group.Name(), c.ExpectedName);
        EXPECT_EQ(group.MediaCount(), c.ExpectedCount);
    }
    // Unknown keys are dropped at the next save.
    TItemRelationGroup group(path);
    group.Load();
    group.Save();
    EXPECT_EQ(ReadWholeFile(path),
              RecordBytes(QStringLiteral("{\"name\":\"U\",\"media\":[\"a:b\"]}")));
}

// Delete removes the record and a second call does not throw; the references stay in memory.
TEST(ItemRelationGroup, DeleteRemovesTheFileAndCanRunTwice) {
    TItemRelationGroup group(GroupPath());
    group.SetName(QStringLiteral("G"));
    group.MediaAdd(L1, M1);
    group.Save();
    group.Delete();
    EXPECT_FALSE(QFileInfo::exists(group.FileData()));
    EXPECT_NO_THROW(group.Delete());
    EXPECT_EQ(group.MediaCount(), 1);
}
