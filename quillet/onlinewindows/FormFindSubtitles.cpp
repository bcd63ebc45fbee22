/*
 * A window that searches the subtitle site for a name, lists the results, and downloads, unpacks
 * and saves the chosen one. Searches and downloads run on the global thread pool and post back
 * through RunOnUi. A shared TWorkerState lets those callbacks see that the window has closed or
 * been destroyed before they touch it. EnterBusy and EnterRest bracket each job, and Rested is
 * emitted when it ends. One set of template controls is refilled from FSubtitles before each row
 * is painted.
 */
#include "FormFindSubtitles.h"

#include "common/IdGenerator.h"
#include "common/Paths.h"
#include "quillet/catalogue/ZipArchive.h"
#include "quillet/online/Download.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/QuilletSettingsManager.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogForm.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXProgressBar.h"
#include "uikit/QuickDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <exception>
#include <optional>

namespace quillet {

namespace {

constexpr int NameWidth = 320;
constexpr int UserWidth = 150;
constexpr int DownloadsWidth = 150;
constexpr int UploadedWidth = 150;
constexpr int SearchRowWidth = 460;

// Queues the call on the application object's thread, which is how worker code reaches widgets.
// The call runs on a later pass of the event loop.
void RunOnUi(std::function<void()> call) {
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

// Keeps a row of fixed width centred in its container.
class CentreRow : public QObject {
public:
    CentreRow(QWidget* container, QHBoxLayout* layout, int rowWidth)
        : QObject(container), layout_(layout), rowWidth_(rowWidth) {
        container->installEventFilter(this);
    }

protected:
    // On each resize the left margin becomes half the free width: a 700-pixel container and a
    // 460-pixel row give 120. A container narrower than the row gets 0. Returning false lets the
    // container still handle the resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const int free = static_cast<QWidget*>(watched)->width() - rowWidth_;
            const QMargins m = layout_->contentsMargins();
            layout_->setContentsMargins(std::max(0, free / 2), m.top(), 0, m.bottom());
        }
        return false;
    }

private:
    QHBoxLayout* layout_;
    int rowWidth_;
};

// Frees a window that has no parent when its owner goes.
class WindowKeeper : public QObject {
public:
    WindowKeeper(QObject* owner, QWidget* window) : QObject(owner), window_(window) {}
    // Through the QPointer, nothing is deleted when the window is already gone.
    ~WindowKeeper() override { delete window_.data(); }

private:
    QPointer<QWidget> window_;
};

QString ChooseSavePath(QWidget* parent, const QString& suggestedName) {
    return QFileDialog::getSaveFileName(parent, QString(),
                                        QDir::homePath() + PathDelimiter + suggestedName,
                                        TFormFindSubtitles::SaveFilter());
}

bool SmoothScrollingSetting() {
    try {
        return TQuilletSettingsManager().SmoothScrolling();
    } catch (const std::exception&) {
        // Without a data folder the window still works, with the default.
        return true;
    }
}

FXLabel* Column(const QString& text, int width, QWidget* parent) {
    auto* label = new FXLabel(text, parent);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

// Shared between the window and its workers. ThreadExpired may be read anywhere; Window only
// on the user-interface thread.
struct TFormFindSubtitles::TWorkerState {
    // Set by closeEvent and by the destructor. Workers test it after each slow step and again
    // before they use Window.
    std::atomic<bool> ThreadExpired{false};
    // The shared state can outlive the window, so this is cleared on destruction and a late
    // callback sees null.
    TFormFindSubtitles* Window = nullptr;
};

// The window has no parent widget. When an owner is given, a WindowKeeper child of the owner
// deletes the window together with the owner. The owner is kept as a widget only to centre the
// first show.
TFormFindSubtitles::TFormFindSubtitles(QObject* owner)
    : FXForm(nullptr), SaveFileChooser(ChooseSavePath), state_(std::make_shared<TWorkerState>()),
      ownerWindow_(qobject_cast<QWidget*>(owner)) {
    state_->Window = this;
    if (owner != nullptr)
        new WindowKeeper(owner, this);
    setWindowTitle(QStringLiteral("Find Subtitles"));
    const QMargins frame = contentsMargins();
    // The client area is 884 by 592 pixels, plus the frame margins on each side.
    resize(884 + frame.left() + frame.right(), 592 + frame.top() + frame.bottom());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    intro_ = new FXLabel(QStringLiteral("Start searching for subtitles on ") + SiteName(), this);
    status_ = new FXLabel(RestStatus(), this);
    status_->SetPixelSize(20, QFont::DemiBold);
    layout->addWidget(intro_);
    layout->addWidget(status_);

    searchRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(searchRow_);
    row->setContentsMargins(0, 4, 0, 4);
    edit_ = new FXEdit(searchRow_);
    edit_->SetTextHint(QStringLiteral("Type here to search..."));
    // 414 pixels plus the 40-pixel button fill the 460-pixel row that CentreRow keeps centred.
    edit_->setFixedWidth(SearchRowWidth - 46);
    searchButton_ = new FXGlyphButton(0xE721, searchRow_);
    searchButton_->setToolTip(QStringLiteral("Search"));
    searchButton_->setFixedSize(40, 34);
    row->addWidget(edit_);
    row->addWidget(searchButton_);
    row->addStretch(1);
    new CentreRow(searchRow_, row, SearchRowWidth);
    layout->addWidget(searchRow_);

    auto* header = new QHBoxLayout;
    // Columns start where the rows' fields start.
    header->setContentsMargins(10, 0, 10, 0);
    header->setSpacing(0);
    header->addWidget(Column(QStringLiteral("Name"), NameWidth, this));
    header->addWidget(Column(QStringLiteral("User"), UserWidth, this));
    header->addWidget(Column(QStringLiteral("Download count"), DownloadsWidth, this));
    header->addWidget(Column(QStringLiteral("Upload date"), UploadedWidth, this));
    header->addWidget(Column(QString(), 0, this), 1);
    layout->addLayout(header);

    BuildList();
    layout->addWidget(list_, 1);

    progress_ = new FXProgressBar(this);
    progress_->SetIndeterminate(true);
    progress_->hide();
    layout->addWidget(progress_);

    auto* bottom = new QHBoxLayout;
    openSite_ = new FXButton(QStringLiteral("Open website"), QString(QChar(0xEC27)), this);
    closeButton_ = new FXButton(QStringLiteral("Close"), QString(QChar(0xE8BB)), this);
    bottom->addWidget(openSite_);
    bottom->addStretch(1);
    bottom->addWidget(closeButton_);
    layout->addLayout(bottom);

    // The button and Enter both go through SearchClick, which ignores them while the button is
    // disabled during a job.
    connect(searchButton_, &QAbstractButton::clicked, this, &TFormFindSubtitles::SearchClick);
    connect(edit_, &QLineEdit::returnPressed, this, &TFormFindSubtitles::SearchClick);
    connect(openSite_, &QAbstractButton::clicked, this,
            [this] { OpenSubtitleSite(edit_->text()); });
    connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);
}

// A worker still running finds the flag set and Window null, so its queued callback never reaches
// the freed window.
TFormFindSubtitles::~TFormFindSubtitles() {
    state_->ThreadExpired = true;
    state_->Window = nullptr;
}

// The five template controls sit at fixed positions that line up with the header columns. Each
// field starts 10 pixels into its column, and the download button sits at 320+150+150+150+10 =
// 780.
void TFormFindSubtitles::BuildList() {
    list_ = new FXLinearControlList(this);
    list_->SetFullLine(true);
    list_->SetItemHeight(50);
    list_->SetEnableControlInteraction(true);
    list_->SetNoItemsOutputText(QStringLiteral("There are no items to display."));
    list_->SetScrollAnimation(SmoothScrollingSetting());

    rowName_ = new FXLabel;
    rowName_->setGeometry(10, 13, NameWidth - 10, 24);
    rowUser_ = new FXLabel;
    rowUser_->setGeometry(NameWidth + 10, 13, UserWidth - 10, 24);
    rowDownloads_ = new FXLabel;
    rowDownloads_->setGeometry(NameWidth + UserWidth + 10, 13, DownloadsWidth - 10, 24);
    rowUploaded_ = new FXLabel;
    rowUploaded_->setGeometry(NameWidth + UserWidth + DownloadsWidth + 10, 13, UploadedWidth - 10,
                              24);
    rowDownload_ = new FXButton(QString(), QString(QChar(0xE896)));
    rowDownload_->setGeometry(NameWidth + UserWidth + DownloadsWidth + UploadedWidth + 10, 8, 40,
                              34);
    rowDownload_->setToolTip(QStringLiteral("Download"));
    for (QWidget* control :
         {static_cast<QWidget*>(rowName_), static_cast<QWidget*>(rowUser_),
          static_cast<QWidget*>(rowDownloads_), static_cast<QWidget*>(rowUploaded_),
          static_cast<QWidget*>(rowDownload_)})
        list_->AddControlToItem(control);

    // Before each item is painted the shared labels get that item's texts. An index outside
    // FSubtitles leaves the previous texts in place.
    connect(list_, &FXDrawList::OnBeforeDrawItem, this,
            [this](FXDrawList*, int index, QRect, QPainter*) {
                if (index < 0 || index >= FSubtitles.size())
                    return;
                const TSubtitleSet& set = FSubtitles.at(index);
                rowName_->setText(set.Text);
                rowUser_->setText(set.User);
                rowDownloads_->setText(set.Downloads);
                rowUploaded_->setText(set.Uploaded);
            });
    // The template holds the last painted row, so the row comes from the list.
    connect(rowDownload_, &QAbstractButton::clicked, this, [this] {
        // The hovered row is used first and the selected row only when no row is hovered. An index
        // of -1 is rejected by DownloadItem.
        const int index =
            list_->ItemIndexHover() >= 0 ? list_->ItemIndexHover() : list_->ItemIndex();
        DownloadItem(index);
    });
}

bool TFormFindSubtitles::ThreadExpired() const {
    return state_->ThreadExpired;
}

// From here on, a worker that finishes returns without calling back into the window.
void TFormFindSubtitles::closeEvent(QCloseEvent* event) {
    state_->ThreadExpired = true;
    FXForm::closeEvent(event);
}

void TFormFindSubtitles::showEvent(QShowEvent* event) {
    // The window is centred on its owner only at the first show, so later shows keep the place the
    // user chose.
    if (!placed_ && ownerWindow_) {
        placed_ = true;
        move(CenteredTopLeft(ownerWindow_->geometry(), size()));
    }
    FXForm::showEvent(event);
}

// busy_ blocks DownloadItem and the disabled search button blocks SearchClick, so only one job
// runs at a time. The list repaints so its rows show the disabled button.
void TFormFindSubtitles::EnterBusy(const QString& text) {
    busy_ = true;
    progress_->show();
    searchButton_->setEnabled(false);
    rowDownload_->setEnabled(false);
    status_->setText(text + QStringLiteral("..."));
    list_->update();
}

void TFormFindSubtitles::EnterRest() {
    busy_ = false;
    progress_->hide();
    searchButton_->setEnabled(true);
    rowDownload_->setEnabled(true);
    status_->setText(RestStatus());
    list_->update();
}

void TFormFindSubtitles::SearchClick() {
    if (!searchButton_->isEnabled())
        return;
    if (edit_->text().isEmpty()) {
        QuickMessage(QStringLiteral("Cannot search"),
                     QStringLiteral("Please type a valid search query"));
        return;
    }
    SearchForSubtitles(edit_->text());
}

// The list is emptied at once but FSubtitles is kept. If the search fails, the callback sets the
// count again and the earlier results reappear.
void TFormFindSubtitles::SearchForSubtitles(const QString& AName) {
    edit_->setText(AName);
    EnterBusy(QStringLiteral("Searching for \"%1\"").arg(AName));
    list_->SetItemCount(0);
    const std::shared_ptr<TWorkerState> state = state_;
    // The worker captures the shared state and the name, not the window. ThreadExpired is tested
    // on the worker and again on the user-interface thread, because the window can close while the
    // call waits in the queue.
    QThreadPool::globalInstance()->start([state, AName] {
        std::optional<QList<TSubtitleSet>> found;
        try {
            found = SearchSubtitles(AName, 100);
        } catch (const std::exception&) {
            // The earlier results stay.
        }
        if (state->ThreadExpired)
            return;
        RunOnUi([state, found] {
            TFormFindSubtitles* window = state->Window;
            if (state->ThreadExpired || window == nullptr)
                return;
            if (found)
                window->FSubtitles = *found;
            window->EnterRest();
            window->list_->SetItemCount(int(window->FSubtitles.size()));
            Q_EMIT window->Rested();
        });
    });
}

void TFormFindSubtitles::DownloadItem(int index) {
    if (busy_ || index < 0 || index >= FSubtitles.size())
        return;
    // Each download gets a fresh folder under the data folder's temp, named by a new UUID. If that
    // folder cannot be made, the call returns and the window stays at rest.
    const QString folder = FXAppManagerClass::Instance().GetAppData() + QStringLiteral("temp") +
                           PathDelimiter + TIDGenerator::GenerateUUID() + PathDelimiter;
    if (!QDir().mkpath(folder))
        return;
    EnterBusy(QStringLiteral("Downloading subtitle..."));
    const QString url = FSubtitles.at(index).DownloadURL;
    const std::shared_ptr<TWorkerState> state = state_;
    QThreadPool::globalInstance()->start([state, folder, url] {
        const QString archive = folder + QStringLiteral("archive.zip");
        // With the old file removed first, the existence check below sees only a file this
        // download wrote.
        QFile::remove(archive);
        DownloadFile(url, archive);
        if (state->ThreadExpired)
            return;
        QString extracted;
        if (QFileInfo::exists(archive)) {
            try {
                // Only a plain file name of bounded size lands in the folder, whatever the
                // archive from the network says.
                extracted = ExtractFirstMember(archive, folder);
            } catch (const std::exception&) {
                extracted.clear();
            }
        }
        if (state->ThreadExpired)
            return;
        RunOnUi([state, folder, extracted] {
            TFormFindSubtitles* window = state->Window;
            if (state->ThreadExpired || window == nullptr)
                return;
            // A failed download or extraction ends the job with no message.
            if (extracted.isEmpty()) {
                window->EnterRest();
                Q_EMIT window->Rested();
                return;
            }
            window->SaveStep(folder, QFileInfo(extracted).fileName());
        });
    });
}

// The window returns to rest before the save dialog. The extracted file is then moved to the
// chosen path by rename, replacing an existing file, and the temporary folder is deleted.
void TFormFindSubtitles::SaveStep(const QString& folder, const QString& fileName) {
    EnterRest();
    // An empty path, from a cancelled dialog or an unset SaveFileChooser, only deletes the
    // temporary folder.
    const QString chosen = SaveFileChooser ? SaveFileChooser(this, fileName) : QString();
    const auto finish = [this, folder, fileName, chosen] {
        if (!chosen.isEmpty()) {
            // If the old file cannot be removed or the rename fails, the function returns early
            // and the temporary folder stays with its file.
            if (QFileInfo::exists(chosen) && !QFile::remove(chosen))
                return;
            if (!QFile::rename(folder + fileName, chosen))
                return;
        }
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
    };
    finish();
    Q_EMIT Rested();
}

} // namespace quillet
