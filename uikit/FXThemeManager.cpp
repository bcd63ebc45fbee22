/*
 * Decides the light or dark appearance and the accent from an FXSystemThemeSource, reloads the
 * kit's colour sets, pushes a matching palette to the application and asks every top-level
 * IFXComponent to redraw. Setters funnel into UpdateSettings, which resets the fonts, runs
 * UpdateColors and then NotifyUpdate. A repeating QTimer calls MonitorTick, which follows the
 * system appearance only while the mode is Auto and reruns the settings when the system accent
 * changes and the accent is automatic. lastSystemAccent_ holds the last accent seen so that only
 * real changes react, and lastUpdate_ gates MeasuredUpdateSettings. ThemeManager() keeps one
 * instance parented to the application object.
 */
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <cstdio>

namespace quillet {

using namespace Qt::StringLiterals;

namespace {

// The accent Windows starts from when the system names none (#0078D7).
constexpr FXColor kSystemDefaultAccent = 14120960;
// Ten ticks a second; each tick asks the source for the accent, and in Auto mode for the
// appearance as well.
constexpr int kMonitorIntervalMs = 100;

} // namespace

// Each colour is shifted away from its own brightness: brightness 100 or more gives -30, less
// gives +30. Hover uses half the foreground's shift. Example: a bright background with dim text
// gives b = -30, f = 30, f2 = 15, so pressed background is ShiftColor(background, -30) and hover
// background is ShiftColor(background, 15).
FXTitleBarColors TitleBarColorsFor(FXColor background, FXColor foreground) {
    const int b = GetColorBrightness(background) >= 100 ? -30 : 30;
    const int f = GetColorBrightness(foreground) >= 100 ? -30 : 30;
    const int f2 = f / 2;
    FXTitleBarColors c;
    c.Background = c.InactiveBackground = c.ButtonBackground = c.ButtonInactiveBackground =
        background;
    c.ButtonHoverBackground = ShiftColor(background, f2);
    c.ButtonPressedBackground = ShiftColor(background, b);
    c.Foreground = c.ButtonForeground = foreground;
    c.ButtonHoverForeground = ShiftColor(foreground, f2);
    c.InactiveForeground = c.ButtonInactiveForeground = c.ButtonPressedForeground =
        ShiftColor(foreground, f);
    return c;
}

// A null source means the platform's own source. DefaultReport always writes to stderr, but shows
// a dialog only under a QApplication, because QMessageBox needs widgets.
FXThemeManager::FXThemeManager(std::unique_ptr<FXSystemThemeSource> source, QObject* parent)
    : QObject(parent), source_(source ? std::move(source) : CreatePlatformThemeSource()) {
    DefaultReport = [](const QString& message) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, QStringLiteral("Application error"), message);
    };
    // The default mode is Auto, so the first appearance is the system's.
    darkTheme_ = source_->IsSystemDarkTheme();
    // Seeding the last accent keeps the first monitor tick from seeing a change.
    lastSystemAccent_ = source_->SystemAccentColor();
    lastUpdate_ = QDateTime::currentDateTimeUtc();
    LoadFontSettings();
    systemColor_.LoadFrom(systemColorSet_, darkTheme_);
    systemAccentInteractStates_.LoadColors(systemGrayControl_, darkTheme_);
    // Only UpdateColors runs here, not UpdateSettings, so no window is told to redraw and
    // SettingsUpdated is not emitted during construction.
    UpdateColors();
    monitor_.setInterval(kMonitorIntervalMs);
    connect(&monitor_, &QTimer::timeout, this, &FXThemeManager::MonitorTick);
    monitor_.start();
}

FXThemeManager::~FXThemeManager() {
    monitor_.stop();
}

// The accent is re-seeded so the next tick does not treat the swap itself as a change. The
// appearance is taken from the new source only in Auto. UpdateSettings always runs, which applies
// the new accent when it is automatic.
void FXThemeManager::SetSystemSource(std::unique_ptr<FXSystemThemeSource> source) {
    source_ = source ? std::move(source) : CreatePlatformThemeSource();
    lastSystemAccent_ = source_->SystemAccentColor();
    if (darkThemeMode_ == FXDarkSetting::Auto)
        darkTheme_ = source_->IsSystemDarkTheme();
    UpdateSettings();
}

// The early return spares a redraw of every window when nothing changes.
void FXThemeManager::SetDarkTheme(bool value) {
    if (darkTheme_ == value)
        return;
    darkTheme_ = value;
    UpdateSettings();
}

void FXThemeManager::SetDarkThemeMode(FXDarkSetting mode) {
    darkThemeMode_ = mode;
    bool wanted = darkTheme_;
    if (mode == FXDarkSetting::ForceDark)
        wanted = true;
    else if (mode == FXDarkSetting::ForceLight)
        wanted = false;
    // Back to Auto keeps the forced look until the next monitor tick brings the system's.
    if (wanted != darkTheme_) {
        darkTheme_ = wanted;
        UpdateSettings();
    }
    // Emitted on every call, even when the mode is unchanged.
    Q_EMIT DarkThemeModeChanged();
}

void FXThemeManager::SetAccentColor(FXColor color) {
    autoAccentColor_ = false;
    // The colour is applied and every window redraws, even if the colour is the same as before.
    accentColor_ = color;
    UpdateSettings();
}

void FXThemeManager::SetAutoAccentColor(bool value) {
    autoAccentColor_ = value;
    // Switching off keeps the accent last resolved from the system and redraws nothing. Switching
    // on re-reads the system accent through UpdateColors.
    if (value)
        UpdateSettings();
}

bool FXThemeManager::IsSystemDarkTheme() const {
    return source_->IsSystemDarkTheme();
}

FXColor FXThemeManager::GetSystemAccentColor(bool brighten) const {
    // With no system accent, the Windows default is used. Brightening shifts the colour by 50.
    const FXColor color = source_->SystemAccentColor().value_or(kSystemDefaultAccent);
    return brighten ? ShiftColor(color, 50) : color;
}

// The time stamp is set first, so MeasuredUpdateSettings counts from the start of this update.
// LoadFontSettings puts back the default font names and heights, replacing any values set through
// the font setters.
void FXThemeManager::UpdateSettings() {
    lastUpdate_ = QDateTime::currentDateTimeUtc();
    LoadFontSettings();
    UpdateColors();
    NotifyUpdate();
}

void FXThemeManager::MeasuredUpdateSettings() {
    // A call within a second of the last update is dropped, not deferred. For example, a call 400
    // ms after an update does nothing, and no later update is queued for it.
    if (lastUpdate_.msecsTo(QDateTime::currentDateTimeUtc()) >= 1000)
        UpdateSettings();
}

void FXThemeManager::UpdateColors() {
    // The resolved set is reloaded for the current appearance before the accent is laid over it.
    systemColor_.LoadFrom(systemColorSet_, darkTheme_);
    if (autoAccentColor_)
        accentColor_ = GetSystemAccentColor(true);
    systemColor_.SetAccent(accentColor_);
    // The palette's highlight reads accentColor_, so the accent must already be resolved here.
    SetAppDarkMode(darkTheme_);
    systemColorSet_.SetAccent(accentColor_);
    systemGrayControl_.SetAccent(accentColor_);
    systemAccentInteractStates_.SetAccent(accentColor_);
    // Three shades for the interaction states: the accent itself, and the accent shifted by 25 and
    // by -25.
    systemAccentInteractStates_.LoadColors(accentColor_, ShiftColor(accentColor_, 25),
                                           ShiftColor(accentColor_, -25));
}

void FXThemeManager::UpdateThemeInformation() {
    const bool systemDark = source_->IsSystemDarkTheme();
    // The change goes through SetDarkTheme, so it updates the settings and redraws every window.
    if (systemDark != darkTheme_)
        SetDarkTheme(systemDark);
}

void FXThemeManager::NotifyUpdate() {
    // The windows are held in QPointers because an UpdateTheme call can delete another window. A
    // deleted one turns null, dynamic_cast of null yields null, and it is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : windows) {
        if (auto* component = dynamic_cast<IFXComponent*>(w.data()))
            component->UpdateTheme(true);
    }
    // Emitted only after every kit window has been updated.
    Q_EMIT SettingsUpdated();
}

void FXThemeManager::LoadFontSettings() {
    // The icon font is the first family found on this system.
    iconFont_ = QFontDatabase::hasFamily(u"Segoe Fluent Icons"_s) ? u"Segoe Fluent Icons"_s
                                                                  : u"Segoe MDL2 Assets"_s;
    formFont_ = u"Segoe UI"_s;
    formFontHeight_ = 22;
    largeFontHeight_ = -20;
}

void FXThemeManager::ProcessSystemMenu(QObject* menu) const {
    if (!menu)
        return;
    // Only properties declared in the object's meta-object are written. setProperty would
    // otherwise add dynamic properties to objects that do not use them.
    auto set = [menu](const char* name, const QVariant& value) {
        if (menu->metaObject()->indexOfProperty(name) >= 0)
            menu->setProperty(name, value);
    };
    set("AnimationType", int(systemMenuAnimation_));
    set("EnableBorder", systemMenuEnableBorder_);
    set("EnableRadius", systemMenuEnableRadius_);
    set("FlatMenu", systemMenuFlat_);
}

void FXThemeManager::ApplyTitleBarColors(QWidget* window, FXColor background,
                                         FXColor foreground) const {
    // Windows without the host interface, or without a custom title bar, are left as they are.
    auto* host = dynamic_cast<IFXTitleBarHost*>(window);
    if (host && host->HasCustomTitleBar())
        host->SetTitleBarColors(TitleBarColorsFor(background, foreground));
}

QString FXThemeManager::ResolveFontFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return family;
    // A missing family that starts with "Consolas" falls back to the system's fixed-width font;
    // any other missing family falls back to the general font.
    if (family.startsWith(u"Consolas"_s))
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont FXThemeManager::FontFromHeight(const QString& family, int height) {
    QString name = family;
    // A " Bold" suffix is cut off (five characters) only when no family has the full name. The
    // font is then made bold. For example, a missing "Segoe UI Bold" becomes bold "Segoe UI".
    const bool bold = name.endsWith(u" Bold"_s);
    if (bold && !QFontDatabase::hasFamily(name))
        name.chop(5);
    QFont font(ResolveFontFamily(name));
    font.setBold(bold);
    // A positive height is the whole cell, about four thirds of the glyph height.
    font.setPixelSize(std::max(1, height < 0 ? -height : int(std::lround(height * 0.75))));
    return font;
}

QFont FXThemeManager::FormQFont() const {
    return FontFromHeight(formFont_, formFontHeight_);
}

QFont FXThemeManager::LargeQFont() const {
    return FontFromHeight(formFont_, largeFontHeight_);
}

void FXThemeManager::MonitorTick() {
    if (darkThemeMode_ == FXDarkSetting::Auto)
        UpdateThemeInformation();
    // The portal tells of accent changes too; follow them like a colorization message.
    const std::optional<FXColor> accent = source_->SystemAccentColor();
    if (accent != lastSystemAccent_) {
        // The accent seen is recorded even when the accent is not automatic. As a result, turning
        // automatic on later does not replay an old change.
        lastSystemAccent_ = accent;
        if (autoAccentColor_)
            UpdateSettings();
    }
}

void FXThemeManager::SetAppDarkMode(bool dark) {
    // Widgets the kit does not paint itself (menus, scroll bars, file dialogs) follow the
    // application palette.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication (for example, a core-only application) there is no palette to set.
    if (!app)
        return;
    const QColor back =
        ToQColor(dark ? systemColorSet_.DarkBackGround() : systemColorSet_.LightBackGround());
    const QColor base = ToQColor(dark ? systemColorSet_.DarkBackGroundInterior()
                                      : systemColorSet_.LightBackGroundInterior());
    const QColor text =
        ToQColor(dark ? systemColorSet_.DarkForeGround() : systemColorSet_.LightForeGround());
    QPalette palette;
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, back);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, base);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, ToQColor(accentColor_));
    palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    QColor placeholder = text;
    placeholder.setAlpha(140);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    // The palette is set only when it differs, so repeated updates do not send palette-change
    // events to every widget.
    if (palette != QApplication::palette())
        QApplication::setPalette(palette);
}

FXThemeManager& ThemeManager() {
    static QPointer<FXThemeManager> instance;
    // The QPointer turns null when the application object deletes the manager, so a later call
    // builds a new one.
    if (!instance) {
        Q_ASSERT_X(QCoreApplication::instance(), "ThemeManager", "needs the application object");
        instance = new FXThemeManager(nullptr, QCoreApplication::instance());
    }
    return *instance;
}

} // namespace quillet
