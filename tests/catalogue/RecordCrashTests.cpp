/*
 * Checks that records survive a SIGKILL during saving. A forked child saves a library, its entries
 * with covers, and a group in an endless loop, and the parent kills it after a random 2 to 42 ms.
 * The parent then loads whatever exists and checks that each record is whole and consistent with
 * itself. All 25 rounds share one folder, so later rounds also read files left by earlier
 * children. Uses POSIX fork, kill and waitpid.
 */
#include "common/SafeFile.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/ItemLibrary.h"
#include "quillet/catalogue/ItemRelationGroup.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillet;

namespace {

// Fixed ids, so the parent and every child name the same files.
const QString LibraryId = QStringLiteral("5A5A5A5A-0000-4000-8000-00000000000A");
const QString GroupId = QStringLiteral("5A5A5A5A-0000-4000-8000-00000000000B");
constexpr int EntryCount = 3;

// The index is zero-padded to two digits (7 gives "07"), so every id has the same length.
QString EntryId(int i) {
    return QStringLiteral("5A5A5A5A-0000-4000-8000-1000000000%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Writes every kind of record over and over, each generation with a different size, until it is
// killed. Every record tells its generation twice, so a mix of two writes would show.
[[noreturn]] void KeepSaving(const QString& root, const QList<QByteArray>& covers) {
    TItemLibrary library(root + LibraryId + QStringLiteral(".json"));
    TItemRelationGroup group(root + GroupId + QStringLiteral(".json"));
    // Sizes change with each generation: the property list holds generation % 13 + 1 copies of the
    // tag and the file list generation % 17 paths. Generation 20, for example, gives 8 properties
    // and 3 files, so a record mixing two writes would disagree with its own tag.
    for (int generation = 1;; ++generation) {
        const QString tag = QString::number(generation);
        library.SetName(QStringLiteral("Library ") + tag);
        library.SetMediaProperties(QStringList(generation % 13 + 1, tag));
        library.Save();
        for (int i = 0; i < EntryCount; ++i) {
            TItemMedia media(library.Folder() + EntryId(i) + QStringLiteral(".json"));
            media.SetName(QStringLiteral("Entry ") + tag);
            media.PropPut(QStringLiteral("Generation"), tag);
            for (int f = 0; f < generation % 17; ++f)
                media.FileAdd(QStringLiteral("/media/file-") + tag);
            media.Save();
            // The cover is chosen by (generation + i) % 3, so the entries rotate through the three
            // sizes.
            media.CoverLoad(TGraphic::FromData(covers[(generation + i) % covers.size()]));
        }
        group.SetName(QStringLiteral("Group ") + tag);
        // Once the group holds more than 40 references, entry 0's references are removed, so the
        // group file stops growing.
        if (group.MediaCount() > 40)
            group.MediaDelete(LibraryId, EntryId(0));
        group.MediaAdd(LibraryId, EntryId(generation % EntryCount));
        group.Save();
    }
}

} // namespace

// A program killed while it saves leaves every record complete: the old version or the new one.
TEST(RecordFiles, KilledWhileSavingLeavesEveryRecordReadable) {
    const QString root = test::MakeTempFolder(QStringLiteral("crash"));
    QList<QByteArray> covers;
    // Three sizes give covers of different byte lengths.
    for (const QSize size : {QSize(64, 80), QSize(300, 200), QSize(700, 900)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(qRgb(size.width() % 255, 90, 160));
        covers.append(EncodeJpeg(image));
    }
    {
        TItemLibrary library(root + LibraryId + QStringLiteral(".json"));
        library.SaveMedia();
    }

    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from KeepSaving; it only stops when killed.
        if (child == 0)
            KeepSaving(root, covers);
        ::usleep(2000 + QRandomGenerator::global()->bounded(40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms that the child ended by a signal rather than by exiting.
        ASSERT_TRUE(WIFSIGNALED(status));

        TItemLibrary library(root + LibraryId + QStringLiteral(".json"));
        // An early kill may come before the library record is first written, so it is only checked
        // when present.
        if (QFile::exists(library.FileData())) {
            ASSERT_NO_THROW(library.Load());
            // mid(8) strips "Library ", leaving the generation tag that the property count must
            // match.
            const QString tag = library.Name().mid(8);
            EXPECT_EQ(library.Name(), QStringLiteral("Library ") + tag);
            EXPECT_EQ(library.MediaProperties(), QStringList(tag.toInt() % 13 + 1, tag));
        }
        library.LoadMedia();
        EXPECT_LE(library.Media().size(), size_t(EntryCount));
        for (const auto& [id, media] : library.Media()) {
            TItemMedia entry(media->FileData());
            ASSERT_NO_THROW(entry.Load()) << id.toStdString();
            const QString tag = entry.PropGet(QStringLiteral("Generation"));
            EXPECT_EQ(entry.Name(), QStringLiteral("Entry ") + tag);
            // The number of files must equal tag % 17, as it was written.
            EXPECT_EQ(entry.Files().size(), tag.toInt() % 17);
            if (QFile::exists(entry.FileCover())) {
                // A cover must match one of the three complete encodings byte for byte, never a
                // truncated one.
                EXPECT_TRUE(covers.contains(ReadWholeFile(entry.FileCover())));
            }
        }
        TItemRelationGroup group(root + GroupId + QStringLiteral(".json"));
        if (QFile::exists(group.FileData())) {
            ASSERT_NO_THROW(group.Load());
            // mid(6) strips "Group "; the rest must be a positive generation number.
            EXPECT_EQ(group.Name().mid(6).toInt() > 0, true);
        }
    }
}
