#pragma once

#include "uikit/FXColorSets.h"
#include "uikit/FXSystemThemeSource.h"
#include "uikit/FXThemeTypes.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace quillet {

// Colours of the custom title bar of a kit window.
struct FXTitleBarColors {
    FXColor Background = 0;
    FXColor InactiveBackground = 0;
    FXColor ButtonBackground = 0;
    FXColor ButtonInactiveBackground = 0;
    FXColor ButtonHoverBackground = 0;
    FXColor ButtonPressedBackground = 0;
    FXColor Foreground = 0;
    FXColor ButtonForeground = 0;
    FXColor ButtonHoverForeground = 0;
    FXColor InactiveForeground = 0;
    FXColor ButtonInactiveForeground = 0;
    FXColor ButtonPressedForeground = 0;
};

// Title-bar colours derived from a window's background and foreground.
FXTitleBarColors TitleBarColorsFor(FXColor background, FXColor foreground);

// A window with a custom title bar implements this to take its colours.
class IFXTitleBarHost {
public:
    virtual ~IFXTitleBarHost() = default;
    virtual bool HasCustomTitleBar() const = 0;
    virtual void SetTitleBarColors(const FXTitleBarColors& colors) = 0;
};

// Decides the appearance (light or dark), the accent, the fonts and the system colour sets of
// every kit window and control, and tells every open kit window to redraw when they change.
class FXThemeManager : public QObject {
    Q_OBJECT
public:
    explicit FXThemeManager(std::unique_ptr<FXSystemThemeSource> source = nullptr,
                            QObject* parent = nullptr);
    ~FXThemeManager() override;

    // Replaces where the system appearance and accent come from, and re-reads them.
    void SetSystemSource(std::unique_ptr<FXSystemThemeSource> source);
    FXSystemThemeSource& SystemSource() const { return *source_; }

    bool DarkTheme() const { return darkTheme_; }
    void SetDarkTheme(bool value);
    FXDarkSetting DarkThemeMode() const { return darkThemeMode_; }
    void SetDarkThemeMode(FXDarkSetting mode);
    FXColor AccentColor() const { return accentColor_; }
    // Switches AutoAccentColor off.
    void SetAccentColor(FXColor color);
    bool AutoAccentColor() const { return autoAccentColor_; }
    void SetAutoAccentColor(bool value);

    QString FormFont() const { return formFont_; }
    void SetFormFont(const QString& name) { formFont_ = name; }
    int FormFontHeight() const { return formFontHeight_; }
    void SetFormFontHeight(int height) { formFontHeight_ = height; }
    int LargeFontHeight() const { return largeFontHeight_; }
    void SetLargeFontHeight(int height) { largeFontHeight_ = height; }
    QString IconFont() const { return iconFont_; }
    void SetIconFont(const QString& name) { iconFont_ = name; }

    FXAnimateSelection SystemMenuAnimation() const { return systemMenuAnimation_; }
    void SetSystemMenuAnimation(FXAnimateSelection value) { systemMenuAnimation_ = value; }
    bool SystemMenuFlat() const { return systemMenuFlat_; }
    void SetSystemMenuFlat(bool value) { systemMenuFlat_ = value; }
    bool SystemMenuEnableRadius() const { return systemMenuEnableRadius_; }
    void SetSystemMenuEnableRadius(bool value) { systemMenuEnableRadius_ = value; }
    bool SystemMenuEnableBorder() const { return systemMenuEnableBorder_; }
    void SetSystemMenuEnableBorder(bool value) { systemMenuEnableBorder_ = value; }

    bool HandleApplicationExceptions() const { return handleApplicationExceptions_; }
    void SetHandleApplicationExceptions(bool value) { handleApplicationExceptions_ = value; }
    bool ExceptionDisplayHalt() const { return exceptionDisplayHalt_; }
    void SetExceptionDisplayHalt(bool value) { exceptionDisplayHalt_ = value; }

    // Only a design-time style sets this; never at run time.
    bool Designing() const { return false; }

    // The system colours controls draw with when their own set is not Enabled.
    const FXCompleteColorSets& SystemColorSet() const { return systemColorSet_; }
    const FXCompleteColorSet& SystemColor() const { return systemColor_; }
    const FXSingleColorStateSets& SystemGrayControl() const { return systemGrayControl_; }
    const FXSingleColorStateSet& SystemAccentInteractStates() const {
        return systemAccentInteractStates_;
    }
    const FXCompleteColorSets& ToolTipColorSet() const { return toolTipColorSet_; }

    // Copies the system colours (resolved or light/dark) into a control's set.
    void LoadColorSet(FXColorSet& colorSet) const { colorSet.Assign(systemColor_); }
    void LoadColorSet(FXColorSets& colorSet) const { colorSet.Assign(systemColorSet_); }

    bool IsSystemDarkTheme() const;
    FXColor GetSystemAccentColor(bool brighten) const;

    void UpdateSettings();
    // UpdateSettings at most once a second (accent notifications arrive in bursts).
    void MeasuredUpdateSettings();
    void UpdateColors();
    void UpdateThemeInformation();
    void NotifyUpdate();
    void LoadFontSettings();

    // Sets the kit pop-up menu's look: any object with the properties "AnimationType" (int of
    // FXAnimateSelection), "EnableBorder", "EnableRadius" and "FlatMenu" takes them.
    void ProcessSystemMenu(QObject* menu) const;

    // Colours a window's custom title bar from its background and foreground.
    void ApplyTitleBarColors(QWidget* window, FXColor background, FXColor foreground) const;

    // The kit's report of an unhandled error: an "Application error" dialog with Close, Copy
    // and (when ExceptionDisplayHalt) Halt.
    void ShowException(const QString& message);
    // An error that reached the event loop: the kit's report when HandleApplicationExceptions
    // is set, else DefaultReport.
    void HandleException(const QString& message);
    // Ends the program at once (Halt); tests replace it.
    std::function<void()> HaltHandler;
    // The plain report used when the kit's report is off or cannot be shown; tests replace it.
    std::function<void(const QString& message)> DefaultReport;

    // Fonts resolved on this system ("Segoe UI" falls back to the system's sans-serif).
    QFont FormQFont() const;
    QFont LargeQFont() const;
    // A font of the given family and layout height (positive: cell height, negative: glyph
    // height in pixels).
    static QFont FontFromHeight(const QString& family, int height);
    static QString ResolveFontFamily(const QString& family);

    // Time of the last settings update; tests move it back to step past the one-second gate.
    QDateTime LastUpdate() const { return lastUpdate_; }
    void SetLastUpdate(const QDateTime& when) { lastUpdate_ = when; }

    // The monitor that follows the system appearance while the mode is Auto.
    QTimer& Monitor() { return monitor_; }

Q_SIGNALS:
    // After every settings update, once all kit windows have redrawn.
    void SettingsUpdated();
    // The mode was written (the appearance may stay the same).
    void DarkThemeModeChanged();

private:
    void MonitorTick();
    void SetAppDarkMode(bool dark);

    std::unique_ptr<FXSystemThemeSource> source_;
    bool darkTheme_ = false;
    FXDarkSetting darkThemeMode_ = FXDarkSetting::Auto;
    FXColor accentColor_ = FXDefaultAccent;
    bool autoAccentColor_ = true;
    QString formFont_;
    int formFontHeight_ = 22;
    int largeFontHeight_ = -20;
    QString iconFont_;
    FXAnimateSelection systemMenuAnimation_ = FXAnimateSelection::Linear;
    bool systemMenuFlat_ = false;
    bool systemMenuEnableRadius_ = true;
    bool systemMenuEnableBorder_ = true;
    bool handleApplicationExceptions_ = true;
    bool exceptionDisplayHalt_ = true;
    QDateTime lastUpdate_;
    std::optional<FXColor> lastSystemAccent_;

    FXCompleteColorSets systemColorSet_;
    FXCompleteColorSet systemColor_;
    FXSingleColorStateSets systemGrayControl_;
    FXSingleColorStateSet systemAccentInteractStates_;
    FXCompleteColorSets toolTipColorSet_;
    QTimer monitor_;
};

// The process-wide theme manager; created on first use (a QApplication must exist) and freed
// with the application object.
FXThemeManager& ThemeManager();

} // namespace quillet
