#pragma once

#include "uikit/FXKitControl.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quillet {

// The kit's tool tips: the hint of any widget (its toolTip text) shown in a small rounded
// window in the theme's light or dark tool-tip colours instead of the system's.
class FXToolTip : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    // Routes every widget's hint of this application through the kit's tool tip; once.
    static void Install();
    static bool Installed();

    // Shows text next to a screen position (for the hint of widget), or hides the tip when
    // text is empty.
    static void ShowText(const QPoint& globalPos, const QString& text, QWidget* widget = nullptr);
    static void HideText();
    // The tip window while one is shown, else null.
    static FXToolTip* Current();

    QString Text() const { return text_; }
    QColor BackgroundColor() const;
    QColor TextColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FXToolTip();
    void SetText(const QString& text);

    QString text_;
    QPointer<QWidget> owner_;
    QTimer hideTimer_;
};

} // namespace quillet
