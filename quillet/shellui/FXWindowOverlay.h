#pragma once

#include <QWidget>

namespace quillet {

// A screen that covers the whole client area of a window (below its title bar) and follows it
// when the window is resized. It paints the window's background, so the window's own
// controls are out of reach while it is shown.
class FXWindowOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FXWindowOverlay(QWidget* target);
    QWidget* Target() const { return parentWidget(); }

    // Places the overlay over the target and shows it above everything else there.
    void ShowOverTarget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowTarget();
};

} // namespace quillet
