#pragma once

#include "uikit/FXForm.h"

#include <QAbstractButton>
#include <QWidget>

namespace quillet {

// One caption button of the kit's title bar: a glyph on a flat square.
class FXCaptionGlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    FXCaptionGlyphButton(FXCaptionButton kind, QWidget* parent);
    FXCaptionButton Kind() const { return kind_; }
    void SetColors(const FXTitleBarColors& colors);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FXCaptionButton kind_;
    FXTitleBarColors colors_;
    bool hover_ = false;
};

// The title bar of a kit window: icon, caption and caption buttons. Dragging it moves the
// window; a double click maximises or restores it.
class FXTitleBarPanel : public QWidget {
    Q_OBJECT
public:
    explicit FXTitleBarPanel(FXCustomForm* form);
    void SetColors(const FXTitleBarColors& colors);
    void SetButtons(FXCaptionButtons buttons);
    FXCaptionGlyphButton* Button(FXCaptionButton kind) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void LayoutButtons();
    FXCustomForm* form_;
    FXTitleBarColors colors_;
    FXCaptionGlyphButton* minimize_;
    FXCaptionGlyphButton* maximize_;
    FXCaptionGlyphButton* close_;
};

} // namespace quillet
