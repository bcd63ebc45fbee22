#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Each copy of the probe runs with the same roaming folder, as copies of the program for one
// user do.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { appData_ = quillet::test::MakeTempFolder(QStringLiteral("instance")); }

    void Prepare(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("APPDATA"), appData_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(QUILLET_INSTANCE_PROBE));
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }

    // Runs a copy to its end: its exit code and first output line.
    std::pair<int, QByteArray> Run(const QStringList& arguments) const {
        QProcess process;
        Prepare(process, arguments);
        process.start();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, "timed out"};
        }
        return {process.exitCode(), process.readAllStandardOutput().trimmed()};
    }

    QString appData_;
};

TEST_F(SingleInstance, SecondCopyEndsUnlessOverriddenAndTheMarkerDiesWithItsHolder) {
    QProcess holder;
    Prepare(holder, {QStringLiteral("--hold")});
    holder.start();
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("running"));

    struct Case {
        QStringList arguments;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {{}, 3, "closed"},
        {{QStringLiteral("-override-single-instance")}, 0, "running"},
        {{QStringLiteral("-OVERRIDE-Single-Instance")}, 0, "running"},
        // Two hyphens are no switch.
        {{QStringLiteral("--override-single-instance")}, 3, "closed"},
        {{QStringLiteral("override-single-instance")}, 3, "closed"},
        // An overriding copy took nothing: the first copy still holds the marker.
        {{}, 3, "closed"},
    };
    for (const Case& c : cases) {
        const auto [code, output] = Run(c.arguments);
        EXPECT_EQ(code, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(output, QByteArray(c.output)) << c.arguments.join(u' ').toStdString();
    }

    // A copy that dies without any chance to clean up leaves nothing behind that blocks.
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(30000));
    const auto [code, output] = Run({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, QByteArray("running"));
}

} // namespace

#ifdef QUILLET_PROGRAM
#include "common/platform/SingleInstanceLock.h"

#include <QTest>

namespace {

// The program itself: its main window carries the application manager.
TEST_F(SingleInstance, TheProgramRunsOnceUnlessOverridden) {
    const QString lockFile =
        appData_ + QStringLiteral("Brennvale Software/Packages/quillet/quillet.lock");
    const auto start = [this](QProcess& process, const QStringList& arguments) {
        Prepare(process, arguments);
        process.setProgram(QStringLiteral(QUILLET_PROGRAM));
        process.start();
    };
    const auto held = [&] {
        quillet::TSingleInstanceLock probe;
        return QFile::exists(lockFile) && !probe.Acquire(lockFile);
    };

    QProcess first;
    start(first, {});
    ASSERT_TRUE(QTest::qWaitFor(held, 30000));

    QProcess second;
    start(second, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QProcess overriding;
    start(overriding, {QStringLiteral("-override-single-instance")});
    EXPECT_FALSE(overriding.waitForFinished(3000));
    overriding.kill();
    overriding.waitForFinished();

    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_FALSE(held());
}

} // namespace
#endif
