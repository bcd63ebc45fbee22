/*
 * Paints every item of a linear list with one hidden template of kit controls, held in an
 * FXControlContainer. For each item, PaintItem sets the container's fill colour, lets the base
 * class paint, sizes the container to the item and renders it into a reused image drawn at the
 * item's place. Widgets created as children of the list are moved into the container one
 * event-loop turn later, or at the next paint. With interaction on, UpdateControlStates gives each
 * template control None, Hover or Press from the hovered item and the pointer, and ForwardClick
 * sends synthetic mouse events to the control under the pointer.
 */
#include "uikit/FXLinearControlList.h"

#include "common/Exception.h"
#include "uikit/FXColor.h"
#include "uikit/FXDrawListScrollBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace quillet {

namespace {

// Where a template control's painted state is kept, and the property through which kit
// controls that paint their own states take it.
constexpr char StateProperty[] = "_fx_control_state";
constexpr char KitStateProperty[] = "ControlState";
// Marks a widget that has already been warned about, so AdoptChildren warns once per widget even
// though it runs on every paint.
constexpr char LeftOutProperty[] = "_fx_not_in_template";

void ApplyControlState(QWidget* control, FXControlState from, FXControlState to) {
    control->setProperty(StateProperty, int(to));
    // Only controls that declare this property get the state through it; the others see it through
    // the under-mouse attribute, the button's down flag and synthetic enter and leave events.
    if (control->metaObject()->indexOfProperty(KitStateProperty) >= 0)
        control->setProperty(KitStateProperty, int(to));
    control->setAttribute(Qt::WA_UnderMouse, to != FXControlState::None);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setDown(to == FXControlState::Press);
    // Any change to None sends Leave. Enter is sent only from None to Hover, so going from Press
    // back to Hover sends no second enter.
    if (to == FXControlState::None) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
    } else if (from == FXControlState::None && to == FXControlState::Hover) {
        // The enter event puts the pointer at the control's centre, for example (40, 12) for an
        // 80x24 control, not at the real pointer position.
        const QPointF inside(control->width() / 2.0, control->height() / 2.0);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(control, &enter);
    }
}

} // namespace

// --- Template host ---------------------------------------------------------------------------

FXControlContainer::FXControlContainer(FXLinearControlList* list) : QWidget(list), list_(list) {
    // Input reaches the template only through the list, and stops here.
    setAttribute(Qt::WA_NoMousePropagation);
    // Kept off screen and hidden: it is only ever drawn through render() into item images.
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

void FXControlContainer::SetBackgroundColor(FXColor color) {
    // An unchanged colour returns early, so items painted in the same colour do not reset the
    // palette each time.
    if (backgroundColor_ == color)
        return;
    backgroundColor_ = color;
    // Plain child widgets that fill their background take it from the palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    setPalette(palette);
}

void FXControlContainer::SetInnerMargins(const QMargins& margins) {
    innerMargins_ = margins;
    update();
}

void FXControlContainer::UpdateTheme(bool UpdateChildren) {
    if (UpdateChildren)
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* component = dynamic_cast<IFXComponent*>(child))
                component->UpdateTheme(true);
    update();
}

void FXControlContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the area inside the inner margins is filled; the strip outside them is left unfilled.
    p.fillRect(rect().marginsRemoved(innerMargins_), ToQColor(backgroundColor_));
}

// --- Control list ----------------------------------------------------------------------------

FXLinearControlList::FXLinearControlList(QWidget* parent)
    : FXCustomLinearDrawList(parent), container_(new FXControlContainer(this)) {
    // Runs this class's pass so the container starts out at the tile size.
    FXLinearControlList::LayoutPass();
}

void FXLinearControlList::AddControlToItem(QWidget* control) {
    if (control == nullptr || control == container_)
        return;
    // Only kit controls know how to show the states the list gives them.
    if (dynamic_cast<IFXComponent*>(control) == nullptr)
        throw Exception(QStringLiteral("Only kit controls can be placed in a control list."));
    // A widget reparented this way becomes hidden, so show() is needed; it still never appears on
    // screen because the container is hidden.
    control->setParent(container_);
    // Template controls never hold the focus: the list keeps it.
    control->setFocusPolicy(Qt::NoFocus);
    control->show();
    update();
}

void FXLinearControlList::childEvent(QChildEvent* event) {
    FXCustomLinearDrawList::childEvent(event);
    // A widget is still being built when it announces itself, so move it a moment later.
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        QTimer::singleShot(0, this, &FXLinearControlList::AdoptChildren);
}

void FXLinearControlList::AdoptChildren() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == container_ || qobject_cast<FXDrawListScrollBar*>(child) != nullptr)
            continue;
        if (dynamic_cast<IFXComponent*>(child) == nullptr) {
            // Raising from the event loop would end the program; the widget just stays out.
            if (!child->property(LeftOutProperty).toBool()) {
                child->setProperty(LeftOutProperty, true);
                qWarning("A control list takes only kit controls into its template: %s left out.",
                         child->metaObject()->className());
            }
            continue;
        }
        // Non-kit widgets were filtered out above, so this call does not raise from the event
        // loop.
        AddControlToItem(child);
    }
}

void FXLinearControlList::SetEnableControlInteraction(bool value) {
    if (enableControlInteraction_ == value)
        return;
    enableControlInteraction_ = value;
    // An index of -1 matches no item, so every control goes back to None; turning interaction on
    // also starts from None until the next paint or mouse input.
    UpdateControlStates(-1);
    update();
}

QMargins FXLinearControlList::ItemPaddding() const {
    return container_->contentsMargins();
}

void FXLinearControlList::SetItemPaddding(const QMargins& value) {
    container_->setContentsMargins(value);
    update();
}

QMargins FXLinearControlList::ItemInnerMarginsFill() const {
    return container_->InnerMargins();
}

void FXLinearControlList::SetItemInnerMarginsFill(const QMargins& value) {
    container_->SetInnerMargins(value);
    update();
}

FXControlState FXLinearControlList::ControlState(const QWidget* control) {
    // A control that was never given a state has no property; toInt() then gives 0, which is read
    // as FXControlState(0).
    return FXControlState(control->property(StateProperty).toInt());
}

void FXLinearControlList::UpdateTheme(bool UpdateChildren) {
    FXCustomLinearDrawList::UpdateTheme(UpdateChildren);
    if (container_ != nullptr)
        container_->UpdateTheme(UpdateChildren);
}

void FXLinearControlList::LayoutPass() {
    FXCustomLinearDrawList::LayoutPass();
    // Keeps the container at the tile size after stretching, so the controls inside it are laid
    // out to the painted tiles.
    if (container_ != nullptr)
        container_->resize(ActualSize());
}

QList<QWidget*> FXLinearControlList::TemplateControls() const {
    // Takes descendants at any depth, so controls nested inside grouping widgets also get states.
    return container_->findChildren<QWidget*>();
}

void FXLinearControlList::paintEvent(QPaintEvent* event) {
    // Adopting here as well means a control added just before the first paint is already in the
    // template, without waiting for the queued call.
    AdoptChildren();
    FXCustomLinearDrawList::paintEvent(event);
}

void FXLinearControlList::PaintItem(QPainter& canvas, int index, const QRect& rect) {
    container_->SetBackgroundColor(ItemBackgroundColor(index));
    FXCustomLinearDrawList::PaintItem(canvas, index, rect);
    // The container must match this item's rectangle before states are hit-tested and it is
    // rendered.
    container_->resize(rect.size());
    // States are set per item, so only the hovered item renders hovered or pressed controls; every
    // other item renders them as None.
    if (enableControlInteraction_)
        UpdateControlStates(index);
    // Rendered through an image of its own: rendering straight onto the list's painter lands
    // in the wrong place once the list sits inside another widget.
    const QPaintDevice* device = canvas.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
    // The image is sized in device pixels: a 150x100 item at ratio 1.5 needs a 225x150 image.
    const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
    if (itemImage_.size() != pixels || itemImage_.devicePixelRatio() != ratio) {
        itemImage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        itemImage_.setDevicePixelRatio(ratio);
    }
    // Cleared every time because the same image is reused from item to item.
    itemImage_.fill(Qt::transparent);
    container_->render(&itemImage_, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    canvas.drawImage(rect.topLeft(), itemImage_);
}

void FXLinearControlList::FinishItemsPaint(QPainter&) {
    // Leaves the template in the states of the hovered item for the next input.
    if (enableControlInteraction_)
        UpdateControlStates(ItemIndexHover());
}

bool FXLinearControlList::UpdateControlStates(int index) {
    // Only the hovered item's controls can be hovered or pressed; for any other index every
    // control is set to None.
    const bool hovered = index != -1 && index == ItemIndexHover();
    const QPoint local = ItemHoverLocalPosition();
    bool changed = false;
    for (QWidget* control : TemplateControls()) {
        FXControlState wanted = FXControlState::None;
        // Bounds are in container coordinates, so nested controls are compared with the pointer
        // position inside the item.
        const QRect bounds(control->mapTo(container_, QPoint(0, 0)), control->size());
        if (enableControlInteraction_ && hovered && control->isEnabled() && bounds.contains(local))
            wanted = Pressed() ? FXControlState::Press : FXControlState::Hover;
        const FXControlState current = ControlState(control);
        // Only changed controls get events, so repeated calls for the same pointer position send
        // nothing.
        if (wanted != current) {
            ApplyControlState(control, current, wanted);
            changed = true;
        }
    }
    return changed;
}

QWidget* FXLinearControlList::ControlUnderPointer() const {
    const int hover = ItemIndexHover();
    if (hover == -1)
        return nullptr;
    // Resized to the hovered item so that childAt hit-tests with that item's geometry rather than
    // the last item painted.
    container_->resize(GetItemDisplayRect(hover).size());
    QWidget* control = container_->childAt(ItemHoverLocalPosition());
    // A disabled control counts as none, so it receives no click and sets no cursor.
    return control != nullptr && control->isEnabled() ? control : nullptr;
}

void FXLinearControlList::AfterMouseInput() {
    if (!enableControlInteraction_)
        return;
    if (UpdateControlStates(ItemIndexHover()))
        update();
    QWidget* control = ControlUnderPointer();
    // The list takes a control's cursor only when that control set one explicitly; otherwise the
    // list's cursor is cleared.
    if (control != nullptr && control->testAttribute(Qt::WA_SetCursor))
        setCursor(control->cursor());
    else
        unsetCursor();
}

void FXLinearControlList::ForwardClick(bool doubleClick) {
    if (!enableControlInteraction_)
        return;
    // Guarded because the control's own click handling may delete it; send stops once it is gone.
    QPointer<QWidget> control = ControlUnderPointer();
    if (control == nullptr)
        return;
    const QPointF local = control->mapFrom(container_, ItemHoverLocalPosition());
    const QPointF global = mapToGlobal(local);
    // The control's own mouse handling decides what a click means to it.
    const auto send = [&](QEvent::Type type) {
        if (control == nullptr)
            return;
        // A release carries no held buttons, while a press or double click carries the left
        // button, as in a real click.
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(control, &event);
    };
    if (doubleClick)
        send(QEvent::MouseButtonDblClick);
    else
        send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // States are refreshed because the click may have changed the template controls.
    if (container_ != nullptr && enableControlInteraction_)
        UpdateControlStates(ItemIndexHover());
}

} // namespace quillet
