#pragma once

#include "FXAppManagerTypes.h"
#include "FXVersion.h"
#include "FXWindowPlacement.h"

#include <QString>
#include <QStringList>
#include <compare>

namespace quillet {

// The program's identity, its folders and the application manager's own files. One instance
// lives for the whole process (Instance()); tests may make their own. The identity can be set
// until Initialize runs and is fixed afterwards.
class FXAppManagerClass {
public:
    // Takes the user's roaming application-data folder from the environment.
    FXAppManagerClass();
    FXAppManagerClass(const FXAppManagerClass&) = delete;
    FXAppManagerClass& operator=(const FXAppManagerClass&) = delete;

    static FXAppManagerClass& Instance();

    static QString FormAppManagerFileName() { return QStringLiteral("formappmgr.ini"); }
    static QString ConfigurationsFileName() { return QStringLiteral("configurations.ini"); }
    static QString WindowsFileName() { return QStringLiteral("windows.ini"); }

    // Identity. Each setter raises "Application manager already initialized." after Initialize.
    const QString& AppIdentifier() const { return appIdentifier_; }
    // Drops punctuation and spaces and lower-cases the rest; refuses "packages".
    void SetAppIdentifier(const QString& value);
    static QString NormalizeIdentifier(const QString& value);
    const QString& ApplicationName() const { return applicationName_; }
    // Stored unchanged; refuses "packages" in any letter case.
    void SetApplicationName(const QString& value);
    const QString& PublisherName() const { return publisherName_; }
    void SetPublisherName(const QString& value);
    bool HasAppData() const { return flags_.Contains(TAppManagerFlag::WantsAppData); }
    void SetHasAppData(bool value);
    TAppManagerFlags Flags() const { return flags_; }

    const FXVersion& AppVersion() const { return appVersion_; }
    void SetAppVersion(const FXVersion& value) { appVersion_ = value; }
    const QString& APIName() const { return apiName_; }
    void SetAPIName(const QString& value) { apiName_ = value; }
    const QString& APIEndpoint() const { return apiEndpoint_; }
    void SetAPIEndpoint(const QString& value) { apiEndpoint_ = value; }

    // Works out the package and data folders and creates them (with their parents).
    void Initialize();
    bool Initialized() const { return initialized_; }

    // Folders, each with a trailing delimiter; raise "Application manager has not been
    // initialized." before Initialize. The data folder is empty without HasAppData.
    QString GetAppData() const;
    QString GetPackageFolder() const;
    const QString& GlobalAppDataFolder() const { return folderGlobalAppData_; }

    // Creates data folder + each line (with its parents), in order. Lines may use "\" or "/".
    void CreateDataStructure(const QStringList& subfolders) const;

    // "configurations.ini": "Last update" and "Last installed version". Loading keeps the
    // current values for absent keys; a damaged version text keeps the running version.
    void LoadSettings();
    // Writes the last check time and the running version as the last installed one.
    void SaveSettings() const;

    // "formappmgr.ini": the days between automatic update checks.
    qint32 ReadCheckInterval(qint32 fallback) const;
    void WriteCheckInterval(qint32 days) const;

    // "windows.ini": one section per window, named after the window. Values that are absent
    // come from current; a damaged state reads as normal and a size below 1 as the current one.
    FXWindowPlacementData LoadFormData(const QString& windowName,
                                       const FXWindowPlacementData& current) const;
    void SaveFormData(const QString& windowName, const FXWindowPlacementData& data) const;

    // Update state; the check itself attaches here later.
    const FXVersion& ServerVersion() const { return serverVersion_; }
    std::strong_ordering UpdateResult() const { return updateResult_; }
    bool UpdateCheckSuccess() const { return updateCheckSuccess_; }
    bool CheckingUpdates() const { return checkingUpdates_; }
    // Days since 1899-12-30, local time; 0 when no check ever ended.
    double LastUpdateCheck() const { return lastUpdateCheck_; }
    // The day of the last check in the user's short date format.
    QString LastUpdateCheckText() const;
    const FXVersion& LastInstalledVersion() const { return lastInstalledVersion_; }
    bool NewVersion() const { return updateResult_ == std::strong_ordering::greater; }
    // Marks a check as running; false (and nothing changes) when one already runs.
    bool BeginUpdateCheck();
    // Records the end of a check: the version the service named (or a failure) at time when.
    void SetUpdateCheckResult(const FXVersion& server, bool success, double when);

private:
    void CheckNotInitialized() const;
    void CheckInitialized() const;
    QString PackageFile(const QString& fileName) const;

    QString folderGlobalAppData_;
    QString folderPackage_;
    QString folderData_;
    TAppManagerFlags flags_;
    QString appIdentifier_;
    QString applicationName_;
    QString publisherName_;
    FXVersion appVersion_{1, 0, 0, 0};
    FXVersion serverVersion_;
    QString apiName_;
    QString apiEndpoint_;
    std::strong_ordering updateResult_ = std::strong_ordering::equal;
    bool updateCheckSuccess_ = false;
    bool checkingUpdates_ = false;
    double lastUpdateCheck_ = 0;
    FXVersion lastInstalledVersion_;
    bool initialized_ = false;
};

} // namespace quillet
