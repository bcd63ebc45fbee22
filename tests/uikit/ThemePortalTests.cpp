/*
 * Runs FXPortalThemeSource against a private D-Bus session bus on which FakePortal answers
 * settings reads and the test sends change signals. PrivateBus starts a dbus-daemon and hands out
 * named connections. The fake portal is registered on one connection and runs on its own thread,
 * while the source under test gets another. The test checks the initial reads, that SettingChanged
 * signals in the appearance namespace update the source, that other namespaces are ignored, and
 * that a bus without the portal gives light and no accent.
 */
#include "uikit/FXSystemThemeSource.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace quillet {
namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Packs three doubles as a D-Bus structure, the shape used for accent-color, so the source parses
// a real structured argument.
QVariant AccentValue(double r, double g, double b) {
    QDBusArgument arg;
    arg.beginStructure();
    arg << r << g << b;
    arg.endStructure();
    return QVariant::fromValue(arg);
}

// A stand-in for the desktop portal's settings interface. It lives on a thread of its own so
// that it can answer while the source under test waits for the reply.
class FakePortal : public QDBusVirtualObject {
public:
    // Accepts Read and ReadOne calls on the settings interface carrying a namespace and a key;
    // returning false leaves any other message unhandled. The two known appearance keys answer
    // with their value wrapped in a QDBusVariant, and any other key gets a NotFound error reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kInterface ||
            (message.member() != QStringLiteral("ReadOne") &&
             message.member() != QStringLiteral("Read")) ||
            message.arguments().size() != 2)
            return false;
        const QString ns = message.arguments().at(0).toString();
        const QString key = message.arguments().at(1).toString();
        QVariant value;
        if (ns == kAppearance && key == QStringLiteral("color-scheme"))
            value = QVariant::fromValue(uint(1));
        else if (ns == kAppearance && key == QStringLiteral("accent-color"))
            value = AccentValue(0.0, 0.388, 0.694);
        else
            return connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("none")));
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
    }
    QString introspect(const QString&) const override { return QString(); }
};

class PrivateBus {
public:
    // Starts dbus-daemon in the foreground, printing its address to standard output, and reads
    // that first line. The empty loop waits, up to five seconds per step, until a whole line is
    // available or reading times out. Returns false if the daemon is absent, fails to start or
    // prints nothing.
    bool Start() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!process_.waitForStarted(5000))
            return false;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
        return !address_.isEmpty();
    }
    // Named connections are dropped before the daemon is killed, so none outlives the bus it
    // points to.
    ~PrivateBus() {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Each connection needs a distinct name, recorded here for disconnection in the destructor.
    QDBusConnection Connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess process_;
    QString address_;
    QStringList names_;
};

TEST(ThemePortalSource, ReadsTheAppearanceAndFollowsChanges) {
    PrivateBus bus;
    if (!bus.Start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";

    QThread serviceThread;
    serviceThread.start();
    auto portal = std::make_unique<FakePortal>();
    portal->moveToThread(&serviceThread);
    QDBusConnection service = bus.Connect(QStringLiteral("fake-portal"));
    ASSERT_TRUE(service.isConnected());
    // The source finds the portal under this bus name at kPath.
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(service.registerVirtualObject(kPath, portal.get()));

    {
        // The initial values come from reads answered by FakePortal: color-scheme 1 is dark, and
        // the accent 0.0, 0.388, 0.694 becomes 0x0063B1.
        FXPortalThemeSource source(nullptr, bus.Connect(QStringLiteral("theme-client")));
        EXPECT_TRUE(source.Connected());
        EXPECT_TRUE(source.IsSystemDarkTheme());
        EXPECT_EQ(source.SystemAccentColor(), FXColorFromRGB(0x00, 0x63, 0xB1));

        // The user switches to light and drops the accent: the portal signals both.
        auto signal = [&](const QString& key, const QVariant& value) {
            // Sends SettingChanged with namespace, key and a variant value from the service
            // connection.
            QDBusMessage message =
                QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
            message << kAppearance << key << QVariant::fromValue(QDBusVariant(value));
            service.send(message);
        };
        // Scheme 2 reads as light; the source updates when the signal arrives, so the test waits
        // up to five seconds.
        signal(QStringLiteral("color-scheme"), QVariant::fromValue(uint(2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !source.IsSystemDarkTheme(); }, 5000));
        // Channels outside 0..1 clear the accent.
        signal(QStringLiteral("accent-color"), AccentValue(-1, -1, -1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !source.SystemAccentColor().has_value(); }, 5000));
        // Other namespaces are not ours.
        QDBusMessage other =
            QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        other << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("color-scheme")
              << QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1))));
        service.send(other);
        // There is no change to wait for, so a fixed 100 ms lets the signal arrive before checking
        // that the appearance stayed light.
        QTest::qWait(100);
        EXPECT_FALSE(source.IsSystemDarkTheme());
    }

    // A bus without the portal: light and no accent.
    service.unregisterObject(kPath);
    // With the name gone, the new source finds no portal and must report its defaults.
    service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    FXPortalThemeSource none(nullptr, bus.Connect(QStringLiteral("theme-client-2")));
    EXPECT_FALSE(none.Connected());
    EXPECT_FALSE(none.IsSystemDarkTheme());
    EXPECT_EQ(none.SystemAccentColor(), std::nullopt);

    // A QThread must be stopped and joined before it is destroyed.
    serviceThread.quit();
    serviceThread.wait();
}

} // namespace
} // namespace quillet
