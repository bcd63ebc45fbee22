#pragma once

#include "uikit/FXKitControl.h"

#include <QAbstractButton>

namespace quillet {

// The kit's check box: a rounded box, filled with the accent and a check mark while checked,
// followed by its caption. A click anywhere on it flips the state.
class FXCheckBox : public QAbstractButton, public FXKitControl {
    Q_OBJECT
public:
    explicit FXCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace quillet
