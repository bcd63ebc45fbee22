#include "uikit/FXDialogForm.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>

namespace quillet {

namespace {

// Switches the parent's smoke layer off again however the modal loop ends.
class SmokeGuard {
public:
    explicit SmokeGuard(FXCustomForm* form) : form_(form) {
        if (form_)
            form_->SetSmokeEffect(true);
    }
    ~SmokeGuard() {
        if (form_)
            form_->SetSmokeEffect(false);
    }
    SmokeGuard(const SmokeGuard&) = delete;
    SmokeGuard& operator=(const SmokeGuard&) = delete;

private:
    QPointer<FXCustomForm> form_;
};

// A window whose visible rectangle is not its normal placement (maximised, minimised, full
// screen) cannot follow its dialog.
bool CanBeMoved(const QWidget* w) {
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

} // namespace

QPoint CenteredTopLeft(const QRect& target, const QSize& size) {
    return {target.left() + (target.width() - size.width()) / 2,
            target.top() + (target.height() - size.height()) / 2};
}

FXDialogForm::FXDialogForm(QWidget* parent) : FXForm(parent) {
    SetResizable(false);
    SetCaptionButtons(int(FXCaptionButton::Close));
}

QWidget* FXDialogForm::ParentForm() const {
    QWidget* p = parentWidget();
    return p ? p->window() : nullptr;
}

void FXDialogForm::CenterOverParent() {
    QRect target;
    if (QWidget* parent = ParentForm())
        target = parent->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        target = screen->availableGeometry();
    else
        return;
    placing_ = true;
    move(CenteredTopLeft(target, frameGeometry().size()));
    placing_ = false;
}

int FXDialogForm::ShowModal() {
    auto* kitParent = qobject_cast<FXCustomForm*>(ParentForm());
    SmokeGuard smoke(autoSmoke_ ? kitParent : nullptr);
    return FXForm::ShowModal();
}

void FXDialogForm::showEvent(QShowEvent* event) {
    if (autoCenter_)
        CenterOverParent();
    FXForm::showEvent(event);
    canMoveParent_ = true;
}

void FXDialogForm::hideEvent(QHideEvent* event) {
    canMoveParent_ = false;
    FXForm::hideEvent(event);
}

void FXDialogForm::moveEvent(QMoveEvent* event) {
    FXForm::moveEvent(event);
    if (placing_ || !canMoveParent_ || !autoMoveParent_ || !autoCenter_ || !isVisible())
        return;
    QWidget* parent = ParentForm();
    if (!parent)
        return;
    if (!CanBeMoved(parent)) {
        // The parent stays where it is; the dialog snaps back over it.
        CenterOverParent();
        return;
    }
    // Keep the relation the centring made: the parent goes where centring over it would put
    // the dialog at its new place.
    const QRect frame = frameGeometry();
    const QSize parentSize = parent->frameGeometry().size();
    parent->move(frame.left() - (parentSize.width() - frame.width()) / 2,
                 frame.top() - (parentSize.height() - frame.height()) / 2);
}

void FXDialogForm::resizeEvent(QResizeEvent* event) {
    FXForm::resizeEvent(event);
    if (autoCenter_ && canMoveParent_ && isVisible())
        CenterOverParent();
}

} // namespace quillet
