#pragma once

#include "uikit/FXForm.h"

namespace quillet {

// A borderless pop-up window: closes when the user clicks elsewhere or presses Esc (light
// dismiss), and frees itself when closed.
class FXPopupForm : public FXForm {
    Q_OBJECT
public:
    explicit FXPopupForm(QWidget* parent = nullptr);

    bool LightDismiss() const { return lightDismiss_; }
    void SetLightDismiss(bool value) { lightDismiss_ = value; }
    bool FreeOnClose() const { return freeOnClose_; }
    void SetFreeOnClose(bool value);

    // Top-left corner at the offset from the control's top-left corner, kept in the work area.
    void ShowAtControl(QWidget* control, int horizontalOffset = 0, int verticalOffset = 0);
    void ShowAtCursor();
    void ShowAt(const QPoint& position);
    int ShowModalAtControl(QWidget* control, int horizontalOffset = 0, int verticalOffset = 0);
    int ShowModalAtCursor();
    int ShowModalAt(const QPoint& position);

    // Where a window of size whose wanted corner is topLeft goes inside workArea: moved left or
    // up to end inside it, never left of or above it.
    static QPoint PlaceInsideWorkArea(const QPoint& topLeft, const QSize& size,
                                      const QRect& workArea);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceAt(const QPoint& position);
    bool lightDismiss_ = true;
    bool freeOnClose_ = true;
};

} // namespace quillet
