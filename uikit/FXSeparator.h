#pragma once

#include "uikit/FXKitControl.h"

#include <QWidget>

namespace quillet {

// A one-pixel line between groups of controls (sidebar sections, step labels), horizontal or
// vertical, in the outline colour or, with Contrasting, in the text colour.
class FXSeparator : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXSeparator(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);
    bool Contrasting() const { return contrasting_; }
    void SetContrasting(bool value);
    QColor LineColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    bool contrasting_ = false;
};

} // namespace quillet
