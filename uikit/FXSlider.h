#pragma once

#include "uikit/FXKitControl.h"

#include <QAbstractSlider>

namespace quillet {

// The kit's horizontal slider: a rail filled with the accent up to the value and a round
// thumb. Pressing anywhere on the rail moves the thumb there and drags it; the keyboard and
// wheel step it (ranges, steps and limits are those of QAbstractSlider).
class FXSlider : public QAbstractSlider, public FXKitControl {
    Q_OBJECT
public:
    explicit FXSlider(QWidget* parent = nullptr);

    // The value a press at x (in widget pixels) selects.
    int ValueAt(int x) const;
    QRectF ThumbRect() const;
    // Drops the hover look, for instance after a double click reset the value.
    void ResetHover();
    bool Hovered() const { return hovered_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }

Q_SIGNALS:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qreal RailLeft() const;
    qreal RailRight() const;

    bool hovered_ = false;
    bool dragging_ = false;
};

} // namespace quillet
