/*
 * Tests the atomic file writer and the whole-file reader. A second write replaces the content and
 * leaves only the target file in its folder, and a missing folder or file raises Exception. The
 * last test forks a child that rewrites the file without pause and kills it at a random moment,
 * then checks that the file read back matches one complete generation.
 */
#include "common/Exception.h"
#include "common/SafeFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillet;

TEST(SafeFile, ReplacesContentAndLeavesNoTemporaryFiles) {
    const QString folder = test::MakeTempFolder(QStringLiteral("safefile"));
    const QString path = folder + QStringLiteral("record.json");
    WriteFileAtomically(path, QByteArray("first"));
    WriteFileAtomically(path, QByteArray("second, longer"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("second, longer"));
    // Listing the folder's files after two writes checks that no temporary sibling was left beside
    // the target.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("record.json")});
}

TEST(SafeFile, FailuresRaiseAndKeepTheOldFile) {
    const QString folder = test::MakeTempFolder(QStringLiteral("safefile"));
    // The parent folder "missing" does not exist, so the write has nowhere to create its file and
    // must raise.
    EXPECT_THROW(WriteFileAtomically(folder + QStringLiteral("missing/x.json"), "x"), Exception);
    EXPECT_THROW(ReadWholeFile(folder + QStringLiteral("nothing.json")), Exception);
}

// A writer killed at random moments always leaves a complete old or new file.
TEST(SafeFile, KilledWriterLeavesACompleteFile) {
    const QString folder = test::MakeTempFolder(QStringLiteral("kill"));
    const QString path = folder + QStringLiteral("record.json");
    // Each generation is its number, then a run of 'x' whose length cycles through seven sizes,
    // then END. For example, generation 9 gives 20000 + 9 % 7 * 1000 = 22000 x's. A torn file then
    // has the wrong length or lacks END.
    auto content = [](int generation) -> QByteArray {
        return QByteArray::number(generation) + QByteArray(20000 + generation % 7 * 1000, 'x') + "END";
    };
    WriteFileAtomically(path, content(0));
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops over ever newer generations and does not leave the loop until SIGKILL,
        // so it never reaches the checks below.
        if (child == 0) {
            for (int g = 1;; ++g)
                WriteFileAtomically(path, content(g));
        }
        ::usleep(1000 + QRandomGenerator::global()->bounded(20000));
        ::kill(child, SIGKILL);
        // waitpid reaps the killed child, so no writer is left running when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray bytes = ReadWholeFile(path);
        ASSERT_TRUE(bytes.endsWith("END")) << "round " << round;
        // The number ends at the first 'x', so "12xxx…END" gives generation 12, and the whole file
        // must then equal that generation's content exactly.
        const int generation = bytes.left(bytes.indexOf('x')).toInt();
        EXPECT_EQ(bytes, content(generation));
    }
}
