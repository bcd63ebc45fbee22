/*
 * Implements the update overlay. It offers Download and Snooze, then downloads the installer on a
 * pool thread, starts it and closes the main window. When a step fails it switches to an error
 * panel with a copy button. The constructor builds every area up front and each stage shows or
 * hides them. Background work reaches the window only through queued calls on the UI thread that
 * check a shared InstallState, whose Window pointer the destructor clears.
 */
#include "FXFormUpdateTemplate.h"

#include "common/Paths.h"
#include "quillet/online/Download.h"
#include "uikit/FXButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXProgressBar.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <exception>

namespace quillet {

namespace {

// Marks the file executable for its owner, then starts it detached so it outlives this process;
// the result says whether the start succeeded.
FXInstallerLauncher StartDetached() {
    return [](const QString& path, const QStringList& params) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                        QFileDevice::ExeUser);
        return QProcess::startDetached(path, params);
    };
}

// A glyph of the icon font in the text colour.
class GlyphMark : public QWidget {
public:
    // Fixed at 40 by 40 pixels, so the layout never stretches the glyph.
    GlyphMark(const QString& glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is read from the palette at every paint, so a palette change shows at the
        // next repaint.
        FXGlyphs::Draw(painter, QRectF(rect()), glyph_, palette().color(QPalette::WindowText));
    }

private:
    QString glyph_;
};

void RunOnUi(std::function<void()> call) {
    // Queued on qApp, so the call runs later on the UI thread even when posted from a pool thread.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

} // namespace

// Shared with the install thread; only the user-interface thread reads or writes Window.
struct FXFormUpdateTemplate::InstallState {
    FXFormUpdateTemplate* Window = nullptr;
};

// One instance per process; StartDownload copies it, so changes made later do not reach an install
// already running.
FXUpdateInstallTimings& UpdateInstallTimings() {
    static FXUpdateInstallTimings timings;
    return timings;
}

FXInstallerLauncher& InstallerLauncher() {
    static FXInstallerLauncher launcher = StartDetached();
    return launcher;
}

void ResetInstallerLauncher() {
    InstallerLauncher() = StartDetached();
}

QString FXFormUpdateTemplate::TitleText(const QString& applicationName) {
    return QStringLiteral("%1 needs an update. Would you like to download the update now?")
        .arg(applicationName);
}

QString FXFormUpdateTemplate::MessageText() {
    return QStringLiteral("On mobile networks, data charges may occur. After the update, the "
                          "application will re-open automatically.");
}

QString FXFormUpdateTemplate::NewInstallerPath() {
    // Eight picks from 36 characters give 36^8, about 2.8 × 10^12, possible names.
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString random;
    for (int i = 0; i < 8; ++i)
        random.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
    return TempFolder() + QStringLiteral("updateinstall_") + random + QStringLiteral(".exe");
}

FXFormUpdateTemplate::FXFormUpdateTemplate(QWidget* target, QWidget* mainWindow,
                                           const QString& applicationName,
                                           const QString& downloadURL,
                                           const QStringList& installParameters, bool allowSnooze)
    : FXWindowOverlay(target), mainWindow_(mainWindow), downloadURL_(downloadURL),
      installParameters_(installParameters), state_(std::make_shared<InstallState>()) {
    // Set before any work can post to the state; the destructor clears it.
    state_->Window = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(10);

    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(50, 50));
    icon->setFixedSize(50, 50);
    layout->addWidget(icon);
    title_ = new FXLabel(TitleText(applicationName), this);
    title_->SetPixelSize(24, QFont::DemiBold);
    title_->setWordWrap(true);
    layout->addWidget(title_);
    auto* text = new FXLabel(MessageText(), this);
    text->SetPixelSize(16);
    text->setWordWrap(true);
    layout->addWidget(text);

    progressRow_ = new QWidget(this);
    auto* progress = new QVBoxLayout(progressRow_);
    progress->setContentsMargins(0, 0, 0, 0);
    progressLabel_ = new FXLabel(QString(), progressRow_);
    progressBar_ = new FXProgressBar(progressRow_);
    progressBar_->SetIndeterminate(true);
    progress->addWidget(progressLabel_);
    progress->addWidget(progressBar_);
    // The progress row, error area and error buttons start hidden, so only the texts and the
    // Download and Snooze row show at first.
    progressRow_->hide();
    layout->addWidget(progressRow_);

    errorArea_ = new QWidget(this);
    auto* error = new QHBoxLayout(errorArea_);
    error->setContentsMargins(0, 0, 0, 0);
    error->addWidget(new GlyphMark(QString(QChar(0xEA39)), errorArea_));
    auto* errorTexts = new QVBoxLayout;
    auto* errorTitle = new FXLabel(QStringLiteral("An error occured"), errorArea_);
    errorTitle->SetPixelSize(24, QFont::DemiBold);
    auto* errorText = new FXLabel(QStringLiteral("Unfortunately an error occured and the "
                                                 "installation will not be able to continue."),
                                  errorArea_);
    errorText->SetPixelSize(19);
    errorText->setWordWrap(true);
    errorTexts->addWidget(errorTitle);
    errorTexts->addWidget(errorText);
    error->addLayout(errorTexts, 1);
    errorArea_->hide();
    layout->addWidget(errorArea_);
    layout->addStretch(1);

    bottomRow_ = new QWidget(this);
    auto* bottom = new QHBoxLayout(bottomRow_);
    bottom->setContentsMargins(0, 0, 0, 0);
    download_ = new FXButton(QStringLiteral("Download"), QString(QChar(0xE896)), bottomRow_);
    download_->SetKind(FXButtonKind::Accent);
    snooze_ = new FXButton(QStringLiteral("Snooze"), QString(), bottomRow_);
    snooze_->setFixedWidth(200);
    // A forced update keeps Snooze visible but disabled.
    snooze_->setEnabled(allowSnooze);
    bottom->addWidget(download_, 1);
    bottom->addWidget(snooze_);
    layout->addWidget(bottomRow_);

    errorButtons_ = new QWidget(this);
    auto* errorRow = new QHBoxLayout(errorButtons_);
    errorRow->setContentsMargins(0, 0, 0, 0);
    copyError_ = new FXButton(QStringLiteral("Copy error"), QString(QChar(0xE8C8)), errorButtons_);
    close_ = new FXButton(QStringLiteral("Close"), QString(), errorButtons_);
    close_->SetKind(FXButtonKind::Accent);
    errorRow->addWidget(copyError_);
    errorRow->addStretch(1);
    errorRow->addWidget(close_);
    errorButtons_->hide();
    layout->addWidget(errorButtons_);

    connect(download_, &QAbstractButton::clicked, this, &FXFormUpdateTemplate::StartDownload);
    connect(snooze_, &QAbstractButton::clicked, this, &FXFormUpdateTemplate::Dismiss);
    // Snooze and Close end the same way.
    connect(close_, &QAbstractButton::clicked, this, &FXFormUpdateTemplate::Dismiss);
    // Copies the text of the last ShowError and relabels the button to confirm.
    connect(copyError_, &QAbstractButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(lastError_);
        copyError_->setText(QStringLiteral("Copied!"));
    });
    // Each 400 ms tick adds one dot.
    animation_.setInterval(400);
    connect(&animation_, &QTimer::timeout, this, &FXFormUpdateTemplate::TickAnimation);
}

FXFormUpdateTemplate::~FXFormUpdateTemplate() {
    // Any queued call from the install thread that runs later sees null and does nothing.
    state_->Window = nullptr;
}

void FXFormUpdateTemplate::Dismiss() {
    // Closed for good; an install that runs on finds the window gone.
    animation_.stop();
    // deleteLater rather than delete, because this runs inside a button's clicked signal.
    hide();
    deleteLater();
}

void FXFormUpdateTemplate::SetAnimatedText(const QString& text) {
    animatedText_ = text;
    // Restarts the count, so a new stage starts with no dots.
    dots_ = 0;
    progressLabel_->setText(text);
}

void FXFormUpdateTemplate::TickAnimation() {
    // Cycles through 0, 1, 2, 3 and back to 0 dots: "Installing", "Installing.", "Installing..",
    // "Installing...".
    dots_ = (dots_ + 1) % 4;
    progressLabel_->setText(animatedText_ + QString(dots_, QLatin1Char('.')));
}

void FXFormUpdateTemplate::ShowError(const QString& message) {
    // Kept for the Copy error button.
    lastError_ = message;
    animation_.stop();
    // Hides both the progress and the choice rows, leaving only the error panel and its buttons.
    progressRow_->hide();
    bottomRow_->hide();
    errorArea_->show();
    errorButtons_->show();
}

void FXFormUpdateTemplate::StartDownload() {
    // Hiding the row means Download cannot be pressed a second time.
    bottomRow_->hide();
    progressRow_->show();
    SetAnimatedText(QStringLiteral("Downloading updates"));
    animation_.start();

    // A fresh file name for every download.
    installerPath_ = NewInstallerPath();
    const std::shared_ptr<InstallState> state = state_;
    const QString url = downloadURL_;
    const QString path = installerPath_;
    const QStringList params = installParameters_;
    // Copied with the other inputs, so the worker never reads this window's members.
    const FXUpdateInstallTimings timings = UpdateInstallTimings();
    QThreadPool::globalInstance()->start([state, url, path, params, timings] {
        // Each pause comes from the copied timings; zero means no pause.
        QThread::msleep(timings.BeforeDownloadMs);
        QString failure;
        // A false return and an exception lead to the same error panel; the exception's what()
        // text becomes the message.
        try {
            if (!KitDownloadFile(url, path))
                failure = QStringLiteral("The file could not be downloaded.");
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!failure.isEmpty()) {
            RunOnUi([state, failure] {
                if (state->Window)
                    state->Window->ShowError(failure);
            });
            // After a failure nothing else runs and no installer is started.
            return;
        }
        RunOnUi([state] {
            if (state->Window)
                state->Window->SetAnimatedText(QStringLiteral("Installing"));
        });
        // The install thread sleeps here while the UI shows "Installing".
        QThread::msleep(timings.BeforeStartMs);
        // Starting a process belongs to the user-interface thread, like every window change.
        RunOnUi([state, path, params, timings] {
            // The launcher is read now, on the UI thread, not when the download began.
            if (InstallerLauncher()(path, params)) {
                if (state->Window)
                    state->Window->SetAnimatedText(QStringLiteral("Closing"));
                // The closing wait runs on another pool thread, so the UI thread is not blocked.
                QThreadPool::globalInstance()->start([state, timings] {
                    QThread::msleep(timings.BeforeCloseMs);
                    RunOnUi([state] {
                        // If the update window was dismissed meanwhile, the main window stays open
                        // even though the installer started.
                        if (state->Window && state->Window->mainWindow_)
                            state->Window->mainWindow_->close();
                    });
                });
            } else if (state->Window) {
                // Closing now would leave the user with neither the old nor the new version.
                state->Window->ShowError(QStringLiteral("The installer could not be started."));
            }
        });
    });
}

} // namespace quillet
