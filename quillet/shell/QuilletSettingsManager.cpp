/*
 * Reads and writes the program's user preferences in one settings file through set_, with each key
 * in a named section. Every getter returns its own default when the key is absent. The default
 * constructor places the file in the manager's data folder and so needs the manager initialized
 * first.
 */
#include "QuilletSettingsManager.h"

#include "FXAppManagerClass.h"

namespace quillet {
namespace {

const QString General = QStringLiteral("General");
const QString Performance = QStringLiteral("Performance");
const QString Filtering = QStringLiteral("Filtering");
const QString LastSession = QStringLiteral("Last session");

} // namespace

// GetAppData raises before Initialize, and it already ends with a delimiter, so the file name is
// appended directly.
TQuilletSettingsManager::TQuilletSettingsManager()
    : TQuilletSettingsManager(FXAppManagerClass::Instance().GetAppData() + FileName()) {}

TQuilletSettingsManager::TQuilletSettingsManager(const QString& filePath) : set_(filePath) {}

// Built once on first call; SetDefaultSort accepts only these names.
const QStringList& TQuilletSettingsManager::SortableProperties() {
    // The built-in media properties, as the catalogue names them.
    static const QStringList names{
        QStringLiteral("Name"),   QStringLiteral("Genre"),         QStringLiteral("Year"),
        QStringLiteral("Rating"), QStringLiteral("Creation Date"), QStringLiteral("Last Modified")};
    return names;
}

FXDarkSetting TQuilletSettingsManager::Theme() const {
    // Stored as the enumeration's ordinal, with 0 as the default.
    const qint32 stored = set_.Read<qint32>(QStringLiteral("Theme"), General, 0);
    // Only a hand-edited file holds another number; follow the system then.
    if (stored < 0 || stored > static_cast<qint32>(FXDarkSetting::ForceDark))
        return FXDarkSetting::Auto;
    return static_cast<FXDarkSetting>(stored);
}

void TQuilletSettingsManager::SetTheme(FXDarkSetting value) {
    set_.Write<qint32>(QStringLiteral("Theme"), General, static_cast<qint32>(value));
}

bool TQuilletSettingsManager::SmoothScrolling() const {
    return set_.Read<bool>(QStringLiteral("Smooth scrolling"), Performance, false);
}

void TQuilletSettingsManager::SetSmoothScrolling(bool value) {
    set_.Write<bool>(QStringLiteral("Smooth scrolling"), Performance, value);
}

bool TQuilletSettingsManager::TranslucentEffects() const {
    // Unlike smooth scrolling, this preference defaults to on.
    return set_.Read<bool>(QStringLiteral("Translucent effects"), Performance, true);
}

void TQuilletSettingsManager::SetTranslucentEffects(bool value) {
    set_.Write<bool>(QStringLiteral("Translucent effects"), Performance, value);
}

QString TQuilletSettingsManager::DefaultSort() const {
    return set_.Read<QString>(QStringLiteral("Default sort"), Filtering, QString());
}

void TQuilletSettingsManager::SetDefaultSort(const QString& value) {
    // An empty value clears the sort. An unknown name, including one differing only in letter case
    // such as "name", is dropped silently and leaves the stored value as it was.
    if (!value.isEmpty() && !SortableProperties().contains(value, Qt::CaseSensitive))
        return;
    set_.Write<QString>(QStringLiteral("Default sort"), Filtering, value);
}

qint32 TQuilletSettingsManager::ZoomLevel() const {
    // 100 when no session has stored a zoom level.
    return set_.Read<qint32>(QStringLiteral("Zoom level"), LastSession, 100);
}

void TQuilletSettingsManager::SetZoomLevel(qint32 value) {
    set_.Write<qint32>(QStringLiteral("Zoom level"), LastSession, value);
}

bool TQuilletSettingsManager::ZoomLandscape() const {
    return set_.Read<bool>(QStringLiteral("Zoom landscape"), LastSession, false);
}

void TQuilletSettingsManager::SetZoomLandscape(bool value) {
    set_.Write<bool>(QStringLiteral("Zoom landscape"), LastSession, value);
}

} // namespace quillet
