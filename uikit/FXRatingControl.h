#pragma once

#include "uikit/FXKitControl.h"

#include <QWidget>

namespace quillet {

// A row of stars showing a rating from 0 to StarCount in steps of 0.5: each half of a star is
// one step. Clicking sets the rating under the pointer; clicking the value already set, or
// pressing Delete or Backspace, clears it to 0 (when Clearable).
class FXRatingControl : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXRatingControl(QWidget* parent = nullptr);

    double Rating() const { return rating_; }
    // Rounded to the nearest half step and kept inside 0..StarCount; anything not a number
    // reads as 0.
    void SetRating(double value);
    static double SnapRating(double value, int starCount);

    int StarCount() const { return stars_; }
    void SetStarCount(int count);
    bool Clearable() const { return clearable_; }
    void SetClearable(bool value) { clearable_ = value; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // The rating a click at x (widget pixels) chooses: the half star under it, 0.5 .. StarCount.
    double RatingAt(int x) const;
    int StarSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // Every change of the rating.
    void RatingChanged(double rating);
    // Changes made by the user only.
    void Edited(double rating);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UserSet(double value);

    double rating_ = 0;
    double preview_ = -1; // rating under the pointer while hovering
    int stars_ = 10;
    bool clearable_ = true;
    bool readOnly_ = false;
};

} // namespace quillet
