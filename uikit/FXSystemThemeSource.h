#pragma once

#include "uikit/FXColor.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

namespace quillet {

// Where the system's light/dark appearance and accent come from. The theme manager asks it
// on every monitor tick, so answers must be cheap (sources cache and refresh themselves).
class FXSystemThemeSource {
public:
    virtual ~FXSystemThemeSource() = default;
    virtual bool IsSystemDarkTheme() = 0;
    // The system accent, before brightening; nothing when the system has none.
    virtual std::optional<FXColor> SystemAccentColor() = 0;
};

// The Windows rule: dark when "AppsUseLightTheme" exists and is not 1.
bool RegistryDarkFromAppsUseLightTheme(std::optional<qint64> appsUseLightTheme);
// The Windows rule for the DWM "AccentColor" value (0xAABBGGRR): the alpha byte is dropped.
std::optional<FXColor> RegistryAccentFromValue(std::optional<quint32> accentColor);

// The desktop portal rule: "color-scheme" 1 means prefer dark; 0 (no preference), 2 (prefer
// light) or anything unreadable means light.
bool PortalDarkFromColorScheme(const QVariant& colorScheme);
// The portal's "accent-color" is three doubles in 0..1; out of range means no accent.
std::optional<FXColor> PortalAccentFromRgb(double r, double g, double b);

// Reads org.freedesktop.appearance from the desktop portal once and then follows its change
// signal. Without a session bus (or portal) it answers light and no accent.
class FXPortalThemeSource : public QObject, public FXSystemThemeSource {
    Q_OBJECT
public:
    // Asks the portal on bus (the session bus unless given).
    explicit FXPortalThemeSource(QObject* parent = nullptr,
                                 const QDBusConnection& bus = QDBusConnection::sessionBus());
    bool IsSystemDarkTheme() override { return dark_; }
    std::optional<FXColor> SystemAccentColor() override { return accent_; }
    bool Connected() const { return connected_; }

private Q_SLOTS:
    void SettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);

private:
    void Apply(const QString& key, const QVariant& value);
    bool connected_ = false;
    bool dark_ = false;
    std::optional<FXColor> accent_;
};

#ifdef Q_OS_WIN
// Reads the user's personalisation and DWM keys of the registry on every call.
class FXRegistryThemeSource : public FXSystemThemeSource {
public:
    bool IsSystemDarkTheme() override;
    std::optional<FXColor> SystemAccentColor() override;
};
#endif

// A source the caller sets; used where the system must not be asked.
class FXFixedThemeSource : public FXSystemThemeSource {
public:
    FXFixedThemeSource(bool dark = false, std::optional<FXColor> accent = std::nullopt)
        : dark_(dark), accent_(accent) {}
    bool IsSystemDarkTheme() override { return dark_; }
    std::optional<FXColor> SystemAccentColor() override { return accent_; }
    void SetDark(bool dark) { dark_ = dark; }
    void SetAccent(std::optional<FXColor> accent) { accent_ = accent; }

private:
    bool dark_;
    std::optional<FXColor> accent_;
};

// The source of the platform the program runs on.
std::unique_ptr<FXSystemThemeSource> CreatePlatformThemeSource();

} // namespace quillet
