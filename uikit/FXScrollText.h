#pragma once

#include "uikit/FXKitControl.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace quillet {

// One line of text that, when it is wider than the control, slowly scrolls to its end, waits,
// and starts over. Text that fits stands still.
class FXScrollText : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXScrollText(const QString& text = QString(), QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);

    // Pixels per second of the scroll, and the pause at either end in milliseconds.
    int Speed() const { return speed_; }
    void SetSpeed(int pixelsPerSecond) { speed_ = qMax(1, pixelsPerSecond); }
    int Pause() const { return pause_; }
    void SetPause(int ms) { pause_ = qMax(0, ms); }

    // How far the text is wider than the control (0 when it fits).
    int Overflow() const;
    // Horizontal offset of the text at a time into one scroll cycle.
    qreal OffsetAt(qint64 ms) const;
    bool Scrolling() const { return timer_.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Restart();

    QString text_;
    int speed_ = 40;
    int pause_ = 1500;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace quillet
