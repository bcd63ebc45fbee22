#pragma once

#include "SettingsManager.h"
#include "common/DarkSetting.h"

#include <QString>
#include <QStringList>

namespace quillet {

// Quillet's own settings in "settings.ini" of the data folder. Every property reads the file
// and every setter writes it at once; a missing file reads as the defaults.
class TQuilletSettingsManager {
public:
    // Opens "settings.ini" in the application manager's data folder.
    TQuilletSettingsManager();
    // Opens the settings file at filePath.
    explicit TQuilletSettingsManager(const QString& filePath);

    static QString FileName() { return QStringLiteral("settings.ini"); }
    // The names DefaultSort accepts besides the empty text.
    static const QStringList& SortableProperties();

    TSettingsManager& Settings() { return set_; }

    FXDarkSetting Theme() const;
    void SetTheme(FXDarkSetting value);
    bool SmoothScrolling() const;
    void SetSmoothScrolling(bool value);
    bool TranslucentEffects() const;
    void SetTranslucentEffects(bool value);
    // Empty (no sort) or one of the built-in property names.
    QString DefaultSort() const;
    // Stores only the empty text or a built-in property name (exact case); others are ignored.
    void SetDefaultSort(const QString& value);
    // Percent of the designed card size.
    qint32 ZoomLevel() const;
    void SetZoomLevel(qint32 value);
    bool ZoomLandscape() const;
    void SetZoomLandscape(bool value);

private:
    TSettingsManager set_;
};

} // namespace quillet
