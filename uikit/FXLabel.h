#pragma once

#include "uikit/FXKitControl.h"

#include <QLabel>

class QGraphicsOpacityEffect;

namespace quillet {

// A text label in the theme's text colour (or the accent). With HoverOpaque it is drawn
// half-transparent until the pointer is over it, for text that acts when clicked.
class FXLabel : public QLabel, public FXKitControl {
    Q_OBJECT
public:
    explicit FXLabel(const QString& text = QString(), QWidget* parent = nullptr);

    bool AccentText() const { return accentText_; }
    void SetAccentText(bool value);
    bool HoverOpaque() const { return hoverOpaque_; }
    void SetHoverOpaque(bool value);
    // Text height in pixels (0 keeps the window's font).
    void SetPixelSize(int pixels, QFont::Weight weight = QFont::Normal);

Q_SIGNALS:
    void Clicked();

protected:
    void ApplyTheme() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateOpacity(bool hovered);

    bool accentText_ = false;
    bool hoverOpaque_ = false;
    QGraphicsOpacityEffect* effect_ = nullptr;
};

} // namespace quillet
