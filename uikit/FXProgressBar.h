#pragma once

#include "uikit/FXKitControl.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace quillet {

// A thin rounded progress bar. Determinate: filled with the accent up to Position between Min
// and Max. Indeterminate: an accent segment keeps sweeping across while the bar is shown.
class FXProgressBar : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXProgressBar(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // Sets both limits (swapped when given the wrong way round); Position is kept inside.
    void SetRange(int minValue, int maxValue);
    int Position() const { return position_; }
    void SetPosition(int value);
    // Share done, 0..1.
    qreal Fraction() const;

    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool value);
    // True while the sweep animation is running (indeterminate and visible).
    bool Animating() const { return timer_.isActive(); }

    QSize sizeHint() const override { return {200, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateTimer();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool indeterminate_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace quillet
