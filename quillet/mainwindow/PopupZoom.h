#pragma once

#include "uikit/FXPopupForm.h"

#include <QPointer>

namespace quillet {

class FXCheckBox;
class FXLinearDrawList;
class FXSlider;
class FXLabel;
class TQuilletSettingsManager;

// The zoom pop-up of the card view: a slider for the card size in percent and a landscape
// switch. Cards follow the slider live; the choice is stored when the pop-up closes, and the
// pop-up then frees itself.
class TPopupZoom : public FXPopupForm {
    Q_OBJECT
public:
    TPopupZoom(FXLinearDrawList* cards, TQuilletSettingsManager& settings,
               QWidget* parent = nullptr);

    // The scale factor of the window (1.0 at 96 dpi); replaceable for tests.
    double ScaleFactor() const { return FScale; }
    void SetScaleFactor(double scale);

    FXSlider* Slider() const { return FSlider; }
    FXCheckBox* Landscape() const { return FLandscape; }

    // Sets the cards to the slider's size.
    void SliderChange();
    // Back to 100%.
    void SliderReset();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadFromCards();

    QPointer<FXLinearDrawList> FCards;
    TQuilletSettingsManager& FSettings;
    double FScale = 1.0;
    FXLabel* FCaption;
    FXSlider* FSlider;
    FXCheckBox* FLandscape;
    bool FStored = false;
};

} // namespace quillet
