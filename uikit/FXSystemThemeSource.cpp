/*
 * Reads the desktop's dark-mode flag and accent colour. On Windows it reads two registry values on
 * demand; elsewhere it asks the freedesktop settings portal over D-Bus once at construction, then
 * stays current through the SettingChanged signal. Small free functions turn raw registry numbers
 * and portal variants into a dark flag and an optional colour. CreatePlatformThemeSource picks the
 * implementation at compile time.
 */
#include "uikit/FXSystemThemeSource.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <cmath>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace quillet {

using namespace Qt::StringLiterals;

namespace {

const QString kPortalService = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kPortalSettings = u"org.freedesktop.portal.Settings"_s;
const QString kAppearance = u"org.freedesktop.appearance"_s;
const QString kColorScheme = u"color-scheme"_s;
const QString kAccentColor = u"accent-color"_s;
// The portal answers at once or not at all; never hold the start of the program for long.
constexpr int kPortalTimeoutMs = 300;

// Read() wraps the value in one more variant than ReadOne(); unwrap all of them.
QVariant Unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<FXColor> AccentFromVariant(const QVariant& value) {
    // The accent arrives as a D-Bus structure argument; anything else, such as a plain number,
    // yields no accent.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const auto arg = value.value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    double r = -1, g = -1, b = -1;
    arg.beginStructure();
    arg >> r >> g >> b;
    arg.endStructure();
    return PortalAccentFromRgb(r, g, b);
}

} // namespace

bool RegistryDarkFromAppsUseLightTheme(std::optional<qint64> appsUseLightTheme) {
    // A missing value reads as light, and any number other than 1 reads as dark, so 0 means dark.
    return appsUseLightTheme.has_value() && *appsUseLightTheme != 1;
}

std::optional<FXColor> RegistryAccentFromValue(std::optional<quint32> accentColor) {
    if (!accentColor)
        return std::nullopt;
    // The top byte is alpha, whatever its value; keeping it would turn the colour into a
    // system colour name.
    return *accentColor & 0x00FFFFFFu;
}

bool PortalDarkFromColorScheme(const QVariant& colorScheme) {
    bool ok = false;
    const uint scheme = colorScheme.toUInt(&ok);
    // Only scheme 1 counts as dark; other numbers, and values that do not convert to an unsigned
    // number, read as light.
    return ok && scheme == 1;
}

std::optional<FXColor> PortalAccentFromRgb(double r, double g, double b) {
    for (double c : {r, g, b}) {
        // The negated test also rejects NaN, because every comparison with NaN is false.
        if (!(c >= 0.0 && c <= 1.0))
            return std::nullopt;
    }
    // Example: a channel of 0.5 becomes lround(127.5) = 128.
    return FXColorFromRGB(int(std::lround(r * 255)), int(std::lround(g * 255)),
                          int(std::lround(b * 255)));
}

FXPortalThemeSource::FXPortalThemeSource(QObject* parent, const QDBusConnection& connection)
    : QObject(parent) {
    QDBusConnection bus = connection;
    // With no bus connection, no call is made and no change signal is subscribed.
    if (!bus.isConnected())
        return;
    for (const QString& key : {kColorScheme, kAccentColor}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                           kPortalSettings, u"ReadOne"_s);
        call << kAppearance << key;
        // Each key is asked for on its own with a blocking call of at most 300 ms. With the Read
        // fallback, start-up can wait through up to four such timeouts.
        QDBusMessage answer = bus.call(call, QDBus::Block, kPortalTimeoutMs);
        if (answer.type() != QDBusMessage::ReplyMessage) {
            // Older portals only have Read().
            QDBusMessage old = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                              kPortalSettings, u"Read"_s);
            old << kAppearance << key;
            answer = bus.call(old, QDBus::Block, kPortalTimeoutMs);
        }
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            // connected_ becomes true as soon as either key answers, even if the other fails.
            connected_ = true;
            Apply(key, Unwrap(answer.arguments().constFirst()));
        }
    }
    // The change signal is subscribed whether or not the reads above answered.
    bus.connect(kPortalService, kPortalPath, kPortalSettings, u"SettingChanged"_s, this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
}

void FXPortalThemeSource::SettingChanged(const QString& ns, const QString& key,
                                         const QDBusVariant& value) {
    if (ns == kAppearance)
        Apply(key, Unwrap(value.variant()));
}

void FXPortalThemeSource::Apply(const QString& key, const QVariant& value) {
    // A value that does not parse sets the flag to false or the accent to empty, rather than
    // keeping the previous value.
    if (key == kColorScheme)
        dark_ = PortalDarkFromColorScheme(value);
    else if (key == kAccentColor)
        accent_ = AccentFromVariant(value);
}

#ifdef Q_OS_WIN
bool FXRegistryThemeSource::IsSystemDarkTheme() {
    QSettings key(
        u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"_s,
        QSettings::NativeFormat);
    const QVariant value = key.value(u"AppsUseLightTheme"_s);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return RegistryDarkFromAppsUseLightTheme(value.isValid() && ok ? std::optional(number)
                                                                   : std::nullopt);
}

std::optional<FXColor> FXRegistryThemeSource::SystemAccentColor() {
    QSettings key(u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\DWM"_s,
                  QSettings::NativeFormat);
    const QVariant value = key.value(u"AccentColor"_s);
    bool ok = false;
    // The value is read as 64-bit and cut to 32 bits, so signed and unsigned readings of the same
    // registry number give the same bits.
    const quint32 number = quint32(value.toLongLong(&ok));
    return RegistryAccentFromValue(value.isValid() && ok ? std::optional(number) : std::nullopt);
}
#endif

std::unique_ptr<FXSystemThemeSource> CreatePlatformThemeSource() {
#ifdef Q_OS_WIN
    return std::make_unique<FXRegistryThemeSource>();
#else
    return std::make_unique<FXPortalThemeSource>();
#endif
}

} // namespace quillet
