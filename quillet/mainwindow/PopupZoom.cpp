/*
 * Lets the user resize the cards of an FXLinearDrawList with a slider and a landscape check box.
 * The constructor reads the current card size into both controls through LoadFromCards, with their
 * signals blocked so that reading does not resize the cards again. After that, every slider move
 * or check box toggle calls SliderChange, which turns level, orientation and scale into a card
 * size through TCardLayout. The level and orientation are written to the settings only on the
 * first close.
 */
#include "PopupZoom.h"

#include "quillet/catalogue/CardLayout.h"
#include "quillet/shell/QuilletSettingsManager.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXSlider.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace quillet {

TPopupZoom::TPopupZoom(FXLinearDrawList* cards, TQuilletSettingsManager& settings, QWidget* parent)
    : FXPopupForm(parent), FCards(cards), FSettings(settings),
      FCaption(new FXLabel(TCardLayout::ZoomCaption(), this)), FSlider(new FXSlider(this)),
      FLandscape(new FXCheckBox(TCardLayout::ZoomLandscapeCaption(), this)) {
    setWindowTitle(TCardLayout::ZoomCaption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    FCaption->SetPixelSize(14, QFont::DemiBold);
    layout->addWidget(FCaption);
    FSlider->setRange(TCardLayout::ZoomMinimum, TCardLayout::ZoomMaximum);
    FSlider->setOrientation(Qt::Horizontal);
    layout->addWidget(FSlider);
    layout->addWidget(FLandscape);
    FLandscape->setCheckable(true);
    setFixedSize(280, 120);

    // Without cards the scale stays 1.0; otherwise it is logical dpi divided by 96, so 144 dpi
    // gives 1.5.
    if (QWidget* host = cards ? cards->window() : nullptr)
        FScale = host->logicalDpiX() / 96.0;
    LoadFromCards();

    connect(FSlider, &QAbstractSlider::valueChanged, this, [this](int value) {
        FSlider->setToolTip(TCardLayout::ZoomSliderHint(value));
        SliderChange();
    });
    connect(FLandscape, &QAbstractButton::toggled, this, [this] { SliderChange(); });
    connect(FSlider, &FXSlider::DoubleClicked, this, &TPopupZoom::SliderReset);
}

void TPopupZoom::SetScaleFactor(double scale) {
    FScale = scale;
    LoadFromCards();
}

void TPopupZoom::LoadFromCards() {
    // FCards is a QPointer, so it becomes null once the cards are destroyed, and both loading and
    // resizing then do nothing.
    if (!FCards)
        return;
    const TZoomState state =
        TCardLayout::ZoomStateOfCard(QSize(FCards->ItemWidth(), FCards->ItemHeight()), FScale);
    // Blocks the slider and check box signals while loading, so setting the controls does not call
    // SliderChange and resize the cards to the size they already have.
    const QSignalBlocker sliderBlock(FSlider);
    const QSignalBlocker checkBlock(FLandscape);
    FLandscape->setChecked(state.Landscape);
    FSlider->setValue(state.Level);
    FSlider->setToolTip(TCardLayout::ZoomSliderHint(FSlider->value()));
}

void TPopupZoom::SliderChange() {
    if (!FCards)
        return;
    const QSize size = TCardLayout::ZoomCardSize(FSlider->value(), FLandscape->isChecked(), FScale);
    FCards->SetItemWidth(size.width());
    FCards->SetItemHeight(size.height());
}

void TPopupZoom::SliderReset() {
    FSlider->setValue(TCardLayout::ZoomDefault);
    SliderChange();
    FSlider->ResetHover();
}

void TPopupZoom::closeEvent(QCloseEvent* event) {
    // FStored makes sure the choice is written only once, even when the close event arrives more
    // than once.
    if (!FStored) {
        FStored = true;
        FSettings.SetZoomLevel(FSlider->value());
        FSettings.SetZoomLandscape(FLandscape->isChecked());
    }
    FXPopupForm::closeEvent(event);
}

} // namespace quillet
