/*
 * Runs the cover picker window. StartLoad fills the shared download state's link list with a
 * blocking search, then DownloadImages starts the worker and a 100 ms timer. On each tick,
 * DisplayTick sizes the list to the number of pictures that have arrived and repaints it, and it
 * stops once the worker reports ThreadFinalized. DrawItem paints cells from the same shared state,
 * and GetSelectedImage reads the chosen cell's picture from it. Closing or destroying the window
 * sets ThreadExpired so the worker can stop.
 */
#include "FormPickCover.h"

#include "EditorSettings.h"
#include "uikit/FXButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearDrawList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet {

TFormPickCover::TFormPickCover(QWidget* owner)
    : FXDialogForm(owner), state_(std::make_shared<TCoverDownload::TState>()) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Pick covers"));
    SetCaptionButtons(int(FXCaptionButton::Close));
    SetResizable(false);
    setFixedSize(884, 492);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 5, 20, 15);
    layout->setSpacing(6);
    auto* heading = new FXLabel(QStringLiteral("Select cover"));
    heading->SetPixelSize(22, QFont::DemiBold);
    auto* line = new FXLabel(QStringLiteral("Select which cover fits your content most."));
    line->SetPixelSize(14);
    layout->addWidget(heading);
    layout->addWidget(line);
    DragWindowBy(heading);

    list_ = new FXLinearDrawList;
    list_->SetOrientation(FXOrientation::Horizontal);
    list_->SetWrap(true);
    list_->SetFullLine(true);
    list_->SetItemWidth(200);
    list_->SetItemHeight(100);
    list_->SetSpacingRow(8);
    list_->SetSpacingColumn(8);
    list_->SetCanDeselect(true);
    list_->SetNoItemsOutputText(QStringLiteral("No items to display."));
    list_->SetScrollAnimation(TEditorSettings::Read().SmoothScrolling);
    connect(list_, &FXDrawList::OnDrawItem, this,
            [this](FXDrawList*, int index, QRect rect, QPainter* canvas) {
                DrawItem(index, rect, *canvas);
            });
    connect(list_, &FXDrawList::OnItemSelect, this,
            [this] { select_->setEnabled(list_->ItemIndex() != -1); });
    layout->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addStretch(1);
    select_ = new FXButton(QStringLiteral("Select"), QString(QChar(0xE73E)));
    select_->SetKind(FXButtonKind::Accent);
    select_->setMinimumSize(110, 35);
    select_->setEnabled(false);
    connect(select_, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
    cancel_ = new FXButton(QStringLiteral("Cancel"), QString(QChar(0xE711)));
    cancel_->SetKind(FXButtonKind::Flat);
    cancel_->setMinimumSize(110, 35);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { SetModalResult(mrCancel); });
    bottom->addWidget(select_);
    bottom->addWidget(cancel_);
    layout->addLayout(bottom);

    // The window polls the shared state on this timer instead of being signalled by the worker;
    // the timer is started only in DownloadImages.
    updateDisplayCount_.setInterval(100);
    connect(&updateDisplayCount_, &QTimer::timeout, this, &TFormPickCover::DisplayTick);
}

TFormPickCover::~TFormPickCover() {
    // The worker may still be finishing a download; it owns its share of the state and stops
    // at its next check.
    state_->ThreadExpired = true;
}

void TFormPickCover::StartLoad(const QString& searchName, bool searchTVShows) {
    setWindowTitle(QStringLiteral("Pick covers - Results For \"") + searchName + QLatin1Char('"'));
    // Any exception from the search empties Links and replaces the empty-list text. DownloadImages
    // still runs afterwards, with no links to fetch.
    try {
        IndexTitles(searchName, searchTVShows);
    } catch (...) {
        state_->Links.clear();
        list_->SetNoItemsOutputText(QStringLiteral("An error occured."));
    }
    DownloadImages();
}

void TFormPickCover::IndexTitles(const QString& searchName, bool searchTVShows) {
    state_->Links = TCoverDownload::IndexTitles(searchName, searchTVShows);
    if (state_->Links.isEmpty())
        list_->SetNoItemsOutputText(QStringLiteral("No items were found."));
}

void TFormPickCover::DownloadImages() {
    updateDisplayCount_.start();
    TCoverDownload::Start(state_);
}

// Resizes only when the arrived count changed, but repaints on every tick, because pictures can
// land in cells that already exist.
void TFormPickCover::DisplayTick() {
    const int count = state_->ImageCount();
    if (list_->ItemCount() != count)
        list_->SetItemCount(count);
    // Pictures arrive into cells that already exist.
    list_->update();
    // The check comes after the repaint, so the last pictures are drawn before polling ends.
    if (state_->ThreadFinalized)
        updateDisplayCount_.stop();
}

void TFormPickCover::DrawItem(int index, const QRect& rect, QPainter& canvas) {
    const QImage picture = state_->Image(index);
    // A cell whose picture is null is left blank.
    if (picture.isNull())
        return;
    // Fits the picture inside a 3-pixel inset and centres it. For a 200x100 cell the area is
    // 194x94, and a 300x450 poster scales to 62x94, placed 66 pixels in from the area's left edge.
    const QRect area = rect.adjusted(3, 3, -3, -3);
    const QSize fitted = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - fitted.width()) / 2,
                       area.y() + (area.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
    // Full opacity and smooth scaling apply to this picture only; save and restore keep them out
    // of the list's own drawing.
    canvas.save();
    canvas.setOpacity(1.0);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(target, picture);
    canvas.restore();
}

QImage TFormPickCover::GetSelectedImage() const {
    const int index = list_->ItemIndex();
    // A negative index means nothing is selected.
    if (index < 0)
        return QImage();
    return state_->Image(index);
}

void TFormPickCover::closeEvent(QCloseEvent* event) {
    // Expires the worker and stops polling before the base close handling, so no tick touches a
    // closing window.
    state_->ThreadExpired = true;
    updateDisplayCount_.stop();
    FXDialogForm::closeEvent(event);
}

} // namespace quillet
