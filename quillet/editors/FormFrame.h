#pragma once

#include "uikit/FXKitControl.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace quillet {

class FXButton;
class FXCustomForm;
class FXLabel;

// The strip along the bottom of the managers and settings: a shade off the window background
// with a line above it, holding the window's buttons.
class TFormStrip : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit TFormStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The parts every manager, picker and settings window shares: a large title with a one-line
// description, the window's own content below them, and the button strip.
struct TFormFrame {
    FXLabel* Title = nullptr;
    FXLabel* Description = nullptr;
    // Where the window puts its content, under the description.
    QVBoxLayout* Content = nullptr;
    TFormStrip* Strip = nullptr;
    // Buttons at the left of the strip, then a stretch, then buttons at the right.
    QHBoxLayout* StripLeft = nullptr;
    QHBoxLayout* StripRight = nullptr;

    // Builds the frame into form, whose client area becomes width × height and keeps that size.
    static TFormFrame Build(FXCustomForm* form, const QString& caption, const QString& title,
                            const QString& description, int width, int height);
};

// The strip's buttons: 40 high, at least 120 wide.
FXButton* MakeStripButton(const QString& text, char16_t glyph, QWidget* parent = nullptr);

// A window's "Done" button: accent, U+E73E.
FXButton* MakeDoneButton(QWidget* parent = nullptr);

} // namespace quillet
