#pragma once

#include "uikit/FXCustomLinearDrawList.h"

#include <QImage>
#include <QMargins>

namespace quillet {

class FXLinearControlList;

// The template host of a control list: it is never shown, only painted into each item, and
// it fills itself with the colour of the item being painted.
class FXControlContainer : public QWidget, public IFXComponent {
    Q_OBJECT
public:
    explicit FXControlContainer(FXLinearControlList* list);

    FXLinearControlList* List() const { return list_; }
    FXColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(FXColor color);
    // Space between the host's edges and the part it fills.
    QMargins InnerMargins() const { return innerMargins_; }
    void SetInnerMargins(const QMargins& margins);

    void UpdateTheme(bool UpdateChildren) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FXLinearControlList* list_;
    FXColor backgroundColor_ = 0;
    QMargins innerMargins_;
};

// A linear list that paints every item with one template of real controls: OnBeforeDrawItem
// fills the template with the item's data, then the template is painted into the item.
// With EnableControlInteraction the template controls show hover and press states for the
// item under the pointer, and clicks reach the control under the pointer.
//
// After a paint pass the template holds the values of the last item painted, so a click
// handler of a template control finds its item in ItemIndexHover (or ItemIndex), never in the
// values of the template's controls.
class FXLinearControlList : public FXCustomLinearDrawList {
    Q_OBJECT
public:
    explicit FXLinearControlList(QWidget* parent = nullptr);

    FXControlContainer* Container() const { return container_; }
    // Moves a kit control into the template and redraws; any other widget raises an error.
    // Kit controls created with the list as their parent are moved there on their own.
    void AddControlToItem(QWidget* control);

    bool EnableControlInteraction() const { return enableControlInteraction_; }
    void SetEnableControlInteraction(bool value);

    QMargins ItemPaddding() const;
    void SetItemPaddding(const QMargins& value);
    QMargins ItemInnerMarginsFill() const;
    void SetItemInnerMarginsFill(const QMargins& value);

    // The interaction state a template control was last given.
    static FXControlState ControlState(const QWidget* control);

    bool IsContainer() const override { return true; }
    void UpdateTheme(bool UpdateChildren) override;
    void LayoutPass() override;

protected:
    void PaintItem(QPainter& canvas, int index, const QRect& rect) override;
    void FinishItemsPaint(QPainter& canvas) override;
    void AfterMouseInput() override;
    void ForwardClick(bool doubleClick) override;
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdoptChildren();
    // Sets every template control's state for the item; true when any changed.
    bool UpdateControlStates(int index);
    // The enabled template control under the pointer in the hovered item, if any.
    QWidget* ControlUnderPointer() const;
    QList<QWidget*> TemplateControls() const;

    FXControlContainer* container_;
    bool enableControlInteraction_ = false;
    // Reused for every item: all tiles have the same size.
    QImage itemImage_;
};

} // namespace quillet
