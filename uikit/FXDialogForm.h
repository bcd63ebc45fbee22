#pragma once

#include "uikit/FXForm.h"

namespace quillet {

// The base of the programs' modal windows: centred over its parent, the parent dimmed while
// it is open, and the parent dragged along when the user moves it.
class FXDialogForm : public FXForm {
    Q_OBJECT
public:
    explicit FXDialogForm(QWidget* parent = nullptr);

    bool AutoCenter() const { return autoCenter_; }
    void SetAutoCenter(bool value) { autoCenter_ = value; }
    bool AutoSmoke() const { return autoSmoke_; }
    void SetAutoSmoke(bool value) { autoSmoke_ = value; }
    bool AutoMoveParent() const { return autoMoveParent_; }
    void SetAutoMoveParent(bool value) { autoMoveParent_ = value; }
    // The window this one stands over, when it has one.
    QWidget* ParentForm() const;
    bool CanMoveParent() const { return canMoveParent_; }

    int ShowModal() override;

    // Places the window with its centre on the parent's centre (or the screen's without one).
    void CenterOverParent();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool autoCenter_ = true;
    bool autoSmoke_ = true;
    bool autoMoveParent_ = true;
    bool canMoveParent_ = false;
    bool placing_ = false;
};

// Where a window of size goes so that its centre is on the centre of target.
QPoint CenteredTopLeft(const QRect& target, const QSize& size);

} // namespace quillet
