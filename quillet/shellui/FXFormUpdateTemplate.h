#pragma once

#include "FXWindowOverlay.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace quillet {

class FXButton;
class FXLabel;
class FXProgressBar;

// The pauses of the install thread, process-wide so that tests can shorten them.
struct FXUpdateInstallTimings {
    int BeforeDownloadMs = 1000;
    int BeforeStartMs = 1000;
    int BeforeCloseMs = 5000;
};
FXUpdateInstallTimings& UpdateInstallTimings();

// Starts the downloaded installer with its parameters; false when it could not be started.
// Process-wide so that tests can stand in for it.
using FXInstallerLauncher = std::function<bool(const QString& path, const QStringList& params)>;
FXInstallerLauncher& InstallerLauncher();
void ResetInstallerLauncher();

// The update window: asks whether to download the new version and, on "Download", fetches the
// installer, starts it and closes the main window so that the installer can replace the program.
// Shown over the main window; frees itself when dismissed.
class FXFormUpdateTemplate : public FXWindowOverlay {
    Q_OBJECT
public:
    FXFormUpdateTemplate(QWidget* target, QWidget* mainWindow, const QString& applicationName,
                         const QString& downloadURL, const QStringList& installParameters,
                         bool allowSnooze);
    ~FXFormUpdateTemplate() override;

    static QString TitleText(const QString& applicationName);
    static QString MessageText();

    FXLabel* Title() const { return title_; }
    FXButton* DownloadButton() const { return download_; }
    FXButton* SnoozeButton() const { return snooze_; }
    FXButton* CopyErrorButton() const { return copyError_; }
    FXButton* CloseButton() const { return close_; }
    QWidget* BottomRow() const { return bottomRow_; }
    QWidget* ProgressRow() const { return progressRow_; }
    QWidget* ErrorArea() const { return errorArea_; }
    QWidget* ErrorButtons() const { return errorButtons_; }
    // The animated text without its cycling dots.
    const QString& AnimatedText() const { return animatedText_; }
    const QString& LastError() const { return lastError_; }
    const QString& InstallerPath() const { return installerPath_; }

    // What "Download" does: hides the bottom row, shows the progress and starts the install.
    void StartDownload();

    // What "Snooze" and "Close" do: hides the window and frees it.
    void Dismiss();

    // "%TEMP%/updateinstall_" + 8 random lower-case letters and digits + ".exe".
    static QString NewInstallerPath();

private:
    struct InstallState;
    void SetAnimatedText(const QString& text);
    void ShowError(const QString& message);
    void TickAnimation();

    QPointer<QWidget> mainWindow_;
    QString downloadURL_;
    QStringList installParameters_;
    FXLabel* title_;
    QWidget* bottomRow_;
    FXButton* download_;
    FXButton* snooze_;
    QWidget* progressRow_;
    FXLabel* progressLabel_;
    FXProgressBar* progressBar_;
    QWidget* errorArea_;
    QWidget* errorButtons_;
    FXButton* copyError_;
    FXButton* close_;
    QString animatedText_;
    int dots_ = 0;
    QTimer animation_;
    QString lastError_;
    QString installerPath_;
    std::shared_ptr<InstallState> state_;
};

} // namespace quillet
