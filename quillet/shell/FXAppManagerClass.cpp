/*
 * A process-wide singleton, set up with an identifier and optional publisher and application
 * names. It creates and hands out the package and data folders, and reads and writes settings
 * files inside the package folder. Setters work only before Initialize and the folder getters only
 * after it; CheckNotInitialized and CheckInitialized enforce this by raising Exception. It also
 * holds update-check state: BeginUpdateCheck marks a check as running, and SetUpdateCheckResult
 * stores the outcome and clears the mark.
 */
#include "FXAppManagerClass.h"

#include "SettingsManager.h"
#include "common/Exception.h"
#include "common/Paths.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace quillet {
namespace {

const QString Passive = QStringLiteral("Passive");
const QString LastUpdateKey = QStringLiteral("Last update");
const QString LastInstalledKey = QStringLiteral("Last installed version");
const QString UpdateSection = QStringLiteral("Update");
const QString CheckIntervalKey = QStringLiteral("Check interval");

// Returns when the folder exists or can be created along with its missing parents. Otherwise
// raises Exception naming the path.
void ForceFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw Exception(QStringLiteral("Cannot create the folder \"%1\".").arg(path));
}

} // namespace

FXAppManagerClass::FXAppManagerClass() : folderGlobalAppData_(RoamingAppDataFolder()) {}

FXAppManagerClass& FXAppManagerClass::Instance() {
    static FXAppManagerClass instance;
    return instance;
}

void FXAppManagerClass::CheckNotInitialized() const {
    if (initialized_)
        throw Exception(QStringLiteral("Application manager already initialized."));
}

void FXAppManagerClass::CheckInitialized() const {
    if (!initialized_)
        throw Exception(QStringLiteral("Application manager has not been initialized."));
}

// Removes every listed punctuation character and space, then lowercases with the system locale, so
// "My App.v2!" gives "myappv2". The result may be empty, which Initialize rejects. "packages" is
// refused because, with no application name, the data folder would then be the Packages folder
// itself.
QString FXAppManagerClass::NormalizeIdentifier(const QString& value) {
    static const QString dropped = QStringLiteral("~!@#$%^&*()[]{};:\\|<>,./?'\"` ");
    QString kept;
    kept.reserve(value.size());
    for (const QChar c : value)
        if (!dropped.contains(c))
            kept.append(c);
    const QString result = QLocale::system().toLower(kept);
    if (result == QLatin1String("packages"))
        throw Exception(QStringLiteral("Invalid application identifier."));
    return result;
}

void FXAppManagerClass::SetAppIdentifier(const QString& value) {
    CheckNotInitialized();
    appIdentifier_ = NormalizeIdentifier(value);
}

void FXAppManagerClass::SetApplicationName(const QString& value) {
    CheckNotInitialized();
    // The name becomes a folder beside "Packages".
    if (QLocale::system().toLower(value) == QLatin1String("packages"))
        throw Exception(QStringLiteral("Invalid application name."));
    applicationName_ = value;
}

void FXAppManagerClass::SetPublisherName(const QString& value) {
    CheckNotInitialized();
    publisherName_ = value;
}

void FXAppManagerClass::SetHasAppData(bool value) {
    CheckNotInitialized();
    if (value)
        flags_.Include(TAppManagerFlag::WantsAppData);
    else
        flags_.Exclude(TAppManagerFlag::WantsAppData);
}

void FXAppManagerClass::Initialize() {
    CheckNotInitialized();
    if (appIdentifier_.isEmpty())
        throw Exception(
            QStringLiteral("Application cannot be initialized. Missing app identifier."));

    // With publisher "Pub" and identifier "app", the package folder is the roaming folder followed
    // by Pub, Packages and app. The data folder is the roaming folder followed by Pub and the
    // application name, or app when no name is set. Without a publisher the Pub level is left out.
    const QString publisherLevel =
        publisherName_.isEmpty() ? QString() : publisherName_ + PathDelimiter;
    const QString package = folderGlobalAppData_ + publisherLevel + QStringLiteral("Packages") +
                            PathDelimiter + appIdentifier_ + PathDelimiter;
    QString data;
    if (HasAppData())
        data = folderGlobalAppData_ + publisherLevel +
               (applicationName_.isEmpty() ? appIdentifier_ : applicationName_) + PathDelimiter;

    // Both folders are created before any field is set, so a failure leaves the manager
    // uninitialized and Initialize can be called again.
    ForceFolder(package);
    if (!data.isEmpty())
        ForceFolder(data);
    folderPackage_ = package;
    folderData_ = data;
    initialized_ = true;
}

QString FXAppManagerClass::GetAppData() const {
    CheckInitialized();
    return folderData_;
}

QString FXAppManagerClass::GetPackageFolder() const {
    CheckInitialized();
    return folderPackage_;
}

// Each line is relative to the data folder, and backslashes become PathDelimiter. Blank lines are
// skipped. Nothing is created when the application has no data folder.
void FXAppManagerClass::CreateDataStructure(const QStringList& subfolders) const {
    const QString root = GetAppData();
    if (root.isEmpty())
        return;
    for (QString line : subfolders) {
        // Layouts are written with Windows delimiters.
        line.replace(QLatin1Char('\\'), PathDelimiter);
        if (line.trimmed().isEmpty())
            continue;
        ForceFolder(root + line);
    }
}

QString FXAppManagerClass::PackageFile(const QString& fileName) const {
    return GetPackageFolder() + fileName;
}

void FXAppManagerClass::LoadSettings() {
    const TSettingsManager ini(PackageFile(ConfigurationsFileName()));
    // The current values serve as fallbacks. A missing key leaves lastUpdateCheck_ unchanged, and
    // a missing or unreadable version makes the last installed version the running one.
    lastUpdateCheck_ = ini.Read<double>(LastUpdateKey, Passive, lastUpdateCheck_);
    const QString text = ini.Read<QString>(LastInstalledKey, Passive, appVersion_.ToString());
    FXVersion last;
    // A damaged entry must not stop the program from starting.
    lastInstalledVersion_ = FXVersion::TryParse(text, last) ? last : appVersion_;
}

void FXAppManagerClass::SaveSettings() const {
    TSettingsManager ini(PackageFile(ConfigurationsFileName()));
    ini.Write<double>(LastUpdateKey, Passive, lastUpdateCheck_);
    // The running version is stored as the last installed one, so the next LoadSettings reads it
    // back.
    ini.Write<QString>(LastInstalledKey, Passive, appVersion_.ToString());
}

qint32 FXAppManagerClass::ReadCheckInterval(qint32 fallback) const {
    const TSettingsManager ini(PackageFile(FormAppManagerFileName()));
    return ini.Read<qint32>(CheckIntervalKey, UpdateSection, fallback);
}

void FXAppManagerClass::WriteCheckInterval(qint32 days) const {
    TSettingsManager ini(PackageFile(FormAppManagerFileName()));
    ini.Write<qint32>(CheckIntervalKey, UpdateSection, days);
}

FXWindowPlacementData FXAppManagerClass::LoadFormData(const QString& windowName,
                                                      const FXWindowPlacementData& current) const {
    const TSettingsManager ini(PackageFile(WindowsFileName()));
    FXWindowPlacementData data;
    const qint32 state =
        ini.Read<qint32>(QStringLiteral("State"), windowName, static_cast<qint32>(current.State));
    // Any stored state other than maximized or minimized, including an unknown number, reads as
    // normal.
    data.State = state == static_cast<qint32>(FXWindowShowState::Maximized) ||
                         state == static_cast<qint32>(FXWindowShowState::Minimized)
                     ? static_cast<FXWindowShowState>(state)
                     : FXWindowShowState::Normal;
    const QRect& now = current.Bounds;
    const qint32 width = ini.Read<qint32>(QStringLiteral("Width"), windowName, now.width());
    const qint32 height = ini.Read<qint32>(QStringLiteral("Height"), windowName, now.height());
    data.Bounds = QRect(ini.Read<qint32>(QStringLiteral("Left"), windowName, now.x()),
                        ini.Read<qint32>(QStringLiteral("Top"), windowName, now.y()),
                        width > 0 ? width : now.width(), height > 0 ? height : now.height());
    data.Scale = ini.Read<double>(QStringLiteral("Scale"), windowName, 1.0);
    data.RestoreData = ini.Read<bool>(QStringLiteral("Restore data"), windowName, false);
    return data;
}

void FXAppManagerClass::SaveFormData(const QString& windowName,
                                     const FXWindowPlacementData& data) const {
    TSettingsManager ini(PackageFile(WindowsFileName()));
    ini.Write<qint32>(QStringLiteral("State"), windowName, static_cast<qint32>(data.State));
    ini.Write<qint32>(QStringLiteral("Left"), windowName, data.Bounds.x());
    ini.Write<qint32>(QStringLiteral("Top"), windowName, data.Bounds.y());
    ini.Write<qint32>(QStringLiteral("Width"), windowName, data.Bounds.width());
    ini.Write<qint32>(QStringLiteral("Height"), windowName, data.Bounds.height());
    ini.Write<double>(QStringLiteral("Scale"), windowName, data.Scale);
    ini.Write<bool>(QStringLiteral("Restore data"), windowName, data.RestoreData);
}

QString FXAppManagerClass::LastUpdateCheckText() const {
    // The fraction of a day is floored away, so 45000.75 gives the date of day 45000.
    const QDate day =
        QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(lastUpdateCheck_)));
    return QLocale::system().toString(day, QLocale::ShortFormat);
}

// Returns false while a check is already running, so callers start at most one at a time.
// SetUpdateCheckResult clears the mark.
bool FXAppManagerClass::BeginUpdateCheck() {
    if (checkingUpdates_)
        return false;
    checkingUpdates_ = true;
    return true;
}

void FXAppManagerClass::SetUpdateCheckResult(const FXVersion& server, bool success, double when) {
    serverVersion_ = server;
    updateCheckSuccess_ = success;
    // A failed check compares as equal, so it is never shown as an update.
    updateResult_ = success ? server <=> appVersion_ : std::strong_ordering::equal;
    lastUpdateCheck_ = when;
    checkingUpdates_ = false;
}

} // namespace quillet
