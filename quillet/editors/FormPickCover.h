#pragma once

#include "CoverDownload.h"
#include "uikit/FXDialogForm.h"

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace quillet {

class FXButton;
class FXLinearDrawList;

// The modal cover picker: searches the movie database for a title, shows the poster of every
// result as the pictures arrive, and lets the user choose one. The media editor opens it.
//
// Caller: StartLoad once, ShowModal, then read GetSelectedImage when the result is mrOk.
class TFormPickCover : public FXDialogForm {
    Q_OBJECT
public:
    explicit TFormPickCover(QWidget* owner = nullptr);
    ~TFormPickCover() override;

    // Sets the caption, runs the search (blocking) and starts the downloads.
    void StartLoad(const QString& searchName, bool searchTVShows);
    // The search; a failure raises. With no links the list says so.
    void IndexTitles(const QString& searchName, bool searchTVShows);
    // Starts the display timer and the download worker.
    void DownloadImages();
    // The picture of the selected cell; null when nothing is selected or it has not arrived.
    QImage GetSelectedImage() const;

    const QStringList& LinksFound() const { return state_->Links; }
    bool ThreadExpired() const { return state_->ThreadExpired; }
    bool ThreadFinalized() const { return state_->ThreadFinalized; }
    // What the window shares with its download worker, for tests.
    std::shared_ptr<const TCoverDownload::TState> State() const { return state_; }

    FXLinearDrawList* List() const { return list_; }
    FXButton* SelectButton() const { return select_; }
    FXButton* CancelButton() const { return cancel_; }
    QTimer& UpdateDisplayCount() { return updateDisplayCount_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void DisplayTick();
    void DrawItem(int index, const QRect& rect, QPainter& canvas);

    std::shared_ptr<TCoverDownload::TState> state_;
    FXLinearDrawList* list_ = nullptr;
    FXButton* select_ = nullptr;
    FXButton* cancel_ = nullptr;
    QTimer updateDisplayCount_;
};

} // namespace quillet
