#pragma once

#include "quillet/online/Subtitles.h"
#include "uikit/FXForm.h"

#include <QList>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

namespace quillet {

class FXButton;
class FXEdit;
class FXGlyphButton;
class FXLabel;
class FXLinearControlList;
class FXProgressBar;

// Finds subtitles for an entry on the subtitle site and saves the one the user picks. Opened
// without waiting; closing only hides it, and its owner frees it at the end.
class TFormFindSubtitles : public FXForm {
    Q_OBJECT
public:
    // Asks where to save a subtitle; answers the chosen path or empty when cancelled.
    using TSaveFileChooser = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    // The window has no parent window (it gets its own taskbar button); owner frees it when
    // owner itself goes.
    explicit TFormFindSubtitles(QObject* owner);
    ~TFormFindSubtitles() override;

    static QString SiteName() { return QStringLiteral("OpenSubtitles"); }
    static QString RestStatus() { return QStringLiteral("Search for Subtitles"); }
    static QString SaveFilter() {
        return QStringLiteral("Subtitle Files (*.srt);;Text Files (*.txt);;All Files (*)");
    }

    // Puts the name into the edit and searches for it on a worker.
    void SearchForSubtitles(const QString& AName);
    // What the search button and Enter do.
    void SearchClick();
    // What a row's download button does for that row.
    void DownloadItem(int index);

    const QList<TSubtitleSet>& Subtitles() const { return FSubtitles; }
    bool ThreadExpired() const;
    bool Busy() const { return busy_; }

    // The save dialog; tests put their own chooser here.
    TSaveFileChooser SaveFileChooser;

    FXEdit* SearchEdit() const { return edit_; }
    FXGlyphButton* SearchButton() const { return searchButton_; }
    FXButton* RowDownloadButton() const { return rowDownload_; }
    FXLinearControlList* List() const { return list_; }
    FXLabel* Status() const { return status_; }
    FXProgressBar* Progress() const { return progress_; }
    FXButton* OpenWebsiteButton() const { return openSite_; }
    FXButton* CloseButton() const { return closeButton_; }

Q_SIGNALS:
    // The window returned to rest after a search or a download.
    void Rested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TWorkerState;
    void EnterBusy(const QString& text);
    void EnterRest();
    void SaveStep(const QString& folder, const QString& fileName);
    void BuildList();

    QList<TSubtitleSet> FSubtitles;
    std::shared_ptr<TWorkerState> state_;
    bool busy_ = false;
    QPointer<QWidget> ownerWindow_;
    bool placed_ = false;
    FXLabel* intro_;
    FXLabel* status_;
    QWidget* searchRow_;
    FXEdit* edit_;
    FXGlyphButton* searchButton_;
    FXLinearControlList* list_;
    FXLabel* rowName_;
    FXLabel* rowUser_;
    FXLabel* rowDownloads_;
    FXLabel* rowUploaded_;
    FXButton* rowDownload_;
    FXProgressBar* progress_;
    FXButton* openSite_;
    FXButton* closeButton_;
};

} // namespace quillet
