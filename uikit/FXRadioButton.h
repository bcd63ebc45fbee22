#pragma once

#include "uikit/FXKitControl.h"

#include <QAbstractButton>

namespace quillet {

// The kit's radio button: choosing one unchecks the other radio buttons of the same parent;
// clicking the checked one keeps it checked.
class FXRadioButton : public QAbstractButton, public FXKitControl {
    Q_OBJECT
public:
    explicit FXRadioButton(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace quillet
