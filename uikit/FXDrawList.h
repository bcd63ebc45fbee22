#pragma once

#include "uikit/FXColorSets.h"
#include "uikit/FXThemeTypes.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace quillet {

class FXDrawListScrollBar;
class FXScrollAnimation;

// A virtual, owner-drawn list: it knows only how many items there are and, per item, a
// rectangle, a visibility flag and a selection flag. The owner paints the items from its own
// data in the drawing events. Subclasses decide where the items go (the layout pass).
class FXDrawList : public QWidget, public IFXComponent {
    Q_OBJECT
public:
    // One item painted inside the client area at the last paint.
    struct TRectSet {
        int Index;
        QRect Rectangle;
    };

    explicit FXDrawList(QWidget* parent = nullptr);
    ~FXDrawList() override;

    // The item arrays. Writing a different count clears focus, selection and hover (with
    // their events) and shows every item again; writing the same count does nothing.
    virtual int ItemCount() const { return int(itemVisible_.size()); }
    void SetItemCount(int value);

    // The focused item, -1 for none. Writing selects that item alone and scrolls it into view.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    int ItemIndexHover() const { return itemIndexHover_; }
    void SetItemIndexHover(int value);
    QPoint ItemHoverLocalPosition() const { return itemHoverLocalPosition_; }

    bool ItemSelected(int index) const;
    void SetItemSelected(int index, bool value);
    bool ItemVisible(int index) const;
    void SetItemVisible(int index, bool value);
    // With clear, every item is first made visible; then the listed ones get visible; one
    // layout pass follows.
    void SetVisibility(const std::vector<int>& items, bool visible, bool clear);

    virtual void ClearSelection();
    virtual void ClearHidden();
    virtual void SelectAll();
    int SelectedItemCount() const;
    std::vector<int> GetSelectedItems() const;

    // Stops both scroll animations and scrolls back to the start.
    void ResetView();

    // Rectangles in content coordinates, and moved by the scroll positions.
    virtual QRect GetItemRect(int index) const;
    virtual QRect GetItemDisplayRect(int index) const;
    // The display rectangle overlaps the client area (touching edges do not count).
    virtual bool GetInBounds(int index) const;
    QRect ItemRect(int index) const { return GetItemRect(index); }
    QRect ItemDisplayRect(int index) const { return GetItemDisplayRect(index); }
    bool ItemInBounds(int index) const { return GetInBounds(index); }

    // The client area of the last layout pass.
    QRect DrawRect() const { return drawRect_; }
    const std::vector<TRectSet>& VisibleList() const { return visibleList_; }

    // Behaviour switches.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    bool CanDeselect() const { return canDeselect_; }
    void SetCanDeselect(bool value) { canDeselect_ = value; }
    bool DefaultDraw() const { return defaultDraw_; }
    void SetDefaultDraw(bool value);
    bool NoOutOfBoundsDraw() const { return noOutOfBoundsDraw_; }
    void SetNoOutOfBoundsDraw(bool value);
    QString NoItemsOutputText() const { return noItemsOutputText_; }
    void SetNoItemsOutputText(const QString& value);
    bool KeyboardNavigation() const { return keyboardNavigation_; }
    void SetKeyboardNavigation(bool value) { keyboardNavigation_ = value; }
    bool KeyboardUpDownSelectRow() const { return keyboardUpDownSelectRow_; }
    void SetKeyboardUpDownSelectRow(bool value) { keyboardUpDownSelectRow_ = value; }

    // Scrolling.
    bool ShowScrollbars() const { return showScrollbars_; }
    void SetShowScrollbars(bool value);
    bool HandleScrolling() const { return handleScrolling_; }
    void SetHandleScrolling(bool value) { handleScrolling_ = value; }
    bool ScrollAnimation() const { return scrollAnimation_; }
    void SetScrollAnimation(bool value);
    int ScrollExtendX() const { return extendX_; }
    void SetScrollExtendX(int value);
    int ScrollExtendY() const { return extendY_; }
    void SetScrollExtendY(int value);
    FXDrawListScrollBar* VertScrollBar() const { return vertScroll_; }
    FXDrawListScrollBar* HorzScrollBar() const { return horzScroll_; }
    bool ScrollAnimationRunning() const;

    // The user's wheel setting (lines per notch, -1 for a page); replaceable for tests.
    static int WheelScrollLines();
    static void SetWheelScrollLinesSource(std::function<int()> source);

    // Colours.
    FXBackgroundColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(FXBackgroundColor value);
    FXBackgroundColor BackgroundColorItems() const { return backgroundItems_; }
    void SetBackgroundColorItems(FXBackgroundColor value);
    quint8 OpacityHover() const { return opacityHover_; }
    void SetOpacityHover(quint8 value);
    quint8 OpacitySelected() const { return opacitySelected_; }
    void SetOpacitySelected(quint8 value);
    FXCompleteColorSets& CustomColors() { return customColors_; }
    const FXCompleteColorSet& DrawColors() const { return drawColors_; }

    virtual bool IsContainer() const { return false; }
    // The control's background colour as BackgroundColor chooses it.
    virtual FXColor Background() const;
    // An item's tile colour: the item base tinted towards the accent when selected or hovered.
    virtual FXColor ItemBackgroundColor(int index) const;
    void UpdateTheme(bool UpdateChildren) override;

    // Runs the paint pass onto any painter (the widget's own paint event uses it too).
    void PaintPass(QPainter& canvas);

    // Lays the items out again and updates the scroll bars.
    virtual void LayoutPass();

    QSize sizeHint() const override { return QSize(350, 250); }

Q_SIGNALS:
    void OnBeforeDrawItem(quillet::FXDrawList* sender, int index, QRect rect, QPainter* canvas);
    void OnDrawItem(quillet::FXDrawList* sender, int index, QRect rect, QPainter* canvas);
    void OnAfterDrawItem(quillet::FXDrawList* sender, int index, QRect rect, QPainter* canvas);
    void OnAfterDrawItems();
    void OnItemClick();
    void OnItemDoubleClick();
    void OnItemHover();
    void OnItemSelect();
    // The ordinary control events, raised as for any control.
    void OnClick();
    void OnDoubleClick();
    void OnMouseDown(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseWheel(QWheelEvent* event);
    void OnKeyDown(QKeyEvent* event);

protected:
    // The paint pass steps; subclasses replace the item painting and the closing step.
    virtual void PaintItem(QPainter& canvas, int index, const QRect& rect);
    virtual void PaintNoItemsText(QPainter& canvas);
    virtual void FinishItemsPaint(QPainter& canvas);
    virtual void ItemVisibilityChanged() {}
    // Visible items that may be in bounds, in index order; all visible items by default.
    virtual std::vector<int> PaintCandidates() const;

    // Places the bars and sets their ranges from the content's far corner.
    void UpdateScrollbars(QPoint contentEnd);
    // The client area: the inner rectangle less the bars' thickness when bars may show.
    QRect ClientArea() const;
    void SetDrawRect(const QRect& rect) { drawRect_ = rect; }
    void SetSelectLine(int itemCount, bool isColumn);
    int SelectLineItemCount() const { return selectLineItemCount_; }
    bool SelectLineIsColumn() const { return selectLineIsColumn_; }
    void ScrollIntoView(int index);
    bool Pressed() const { return pressed_; }
    // Loads the colours in force from the custom set or the theme manager.
    void LoadDrawColors();

    std::vector<QRect>& ItemRects() { return itemRects_; }
    const std::vector<QRect>& ItemRects() const { return itemRects_; }
    const std::vector<bool>& ItemVisibleFlags() const { return itemVisible_; }

    // Hooks for lists that forward input to painted controls.
    virtual void AfterMouseInput() {}
    virtual void ForwardClick(bool /*doubleClick*/) {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateHover(QPoint position);
    void MousePressSelection(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool HandleNavigationKey(QKeyEvent* event);
    int StepFrom(int index, int direction) const;
    void WheelScroll(int amount, bool horizontal);
    void StopAnimations();
    bool ValidIndex(int index) const { return index >= 0 && index < ItemCount(); }
    void HideItemState(int index);

    QRect drawRect_;
    FXCompleteColorSet drawColors_;
    FXCompleteColorSets customColors_;
    bool noOutOfBoundsDraw_ = true;
    std::vector<TRectSet> visibleList_;
    FXBackgroundColor background_ = FXBackgroundColor::Background;
    FXBackgroundColor backgroundItems_ = FXBackgroundColor::Content;
    int itemIndex_ = -1;
    int itemIndexHover_ = -1;
    bool multiSelect_ = false;
    bool canDeselect_ = false;
    bool defaultDraw_ = true;
    QString noItemsOutputText_;
    FXDrawListScrollBar* vertScroll_;
    FXDrawListScrollBar* horzScroll_;
    bool showScrollbars_ = true;
    bool handleScrolling_ = true;
    bool scrollAnimation_ = true;
    int extendX_ = 100;
    int extendY_ = 100;
    FXScrollAnimation* animX_;
    FXScrollAnimation* animY_;
    std::vector<QRect> itemRects_;
    std::vector<bool> itemVisible_;
    std::vector<bool> itemSelected_;
    QPoint itemHoverLocalPosition_;
    quint8 opacityHover_ = 35;
    quint8 opacitySelected_ = 75;
    bool keyboardNavigation_ = true;
    bool keyboardUpDownSelectRow_ = true;
    int selectLineItemCount_ = 1;
    bool selectLineIsColumn_ = false;

    bool pressed_ = false;
    bool clickPending_ = false;
};

} // namespace quillet
