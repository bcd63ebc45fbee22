#pragma once

#include "uikit/FXEdit.h"

namespace quillet {

// A field for a whole number between MinValue and MaxValue. Only digits (and a leading minus
// when negative numbers are allowed) can be entered; Up and Down or the wheel step the value;
// leaving the field puts the number back inside the limits.
class FXNumberEdit : public FXEdit {
    Q_OBJECT
public:
    explicit FXNumberEdit(QWidget* parent = nullptr);

    qint64 MinValue() const { return min_; }
    qint64 MaxValue() const { return max_; }
    // Sets both limits (swapped when given the wrong way round) and clamps the value.
    void SetRange(qint64 minValue, qint64 maxValue);
    qint64 Increment() const { return increment_; }
    void SetIncrement(qint64 value) { increment_ = qMax<qint64>(1, value); }

    // The number shown, inside the limits: empty text reads as the limit nearest to 0, text
    // beyond the limits as the limit it passed.
    qint64 Value() const;
    void SetValue(qint64 value);
    void StepBy(qint64 steps);

Q_SIGNALS:
    void ValueChanged(qint64 value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Normalize();
    void CheckChanged();

    qint64 min_ = 0;
    qint64 max_ = 100;
    qint64 increment_ = 1;
    qint64 lastValue_ = 0;
};

} // namespace quillet
