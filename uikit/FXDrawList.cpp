/*
 * A list widget that paints nothing of its own but item backgrounds, and keeps per-item rectangles
 * (in content coordinates), visibility and selection flags, a focus index and a hover index.
 * LayoutPass takes the extent of the visible rectangles to set the scroll bar ranges, and painting
 * subtracts the bar values from each rectangle to get its on-screen place. Each paint rebuilds
 * visibleList_, and mouse hover and clicks are hit-tested against that list, so input uses the
 * positions of the last paint. Mouse and keyboard handlers change focus and selection and raise
 * the On… signals; smooth wheel scrolling runs through two FXScrollAnimation objects that drive
 * the bars.
 */
#include "uikit/FXDrawList.h"

#include "uikit/FXColor.h"
#include "uikit/FXDrawListScrollBar.h"
#include "uikit/FXLinearLayout.h"
#include "uikit/FXScrollAnimation.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace quillet {

namespace {

// Shared by every list in the process; while it holds no function, WheelScrollLines falls back to
// the application's setting.
std::function<int()>& WheelLinesSource() {
    static std::function<int()> source;
    return source;
}

// Disabled lists draw their text grey whatever the theme says.
constexpr FXColor DisabledForeground = 0x808080;

} // namespace

FXDrawList::FXDrawList(QWidget* parent)
    : QWidget(parent), customColors_(this),
      vertScroll_(new FXDrawListScrollBar(Qt::Vertical, this)),
      horzScroll_(new FXDrawListScrollBar(Qt::Horizontal, this)),
      animX_(new FXScrollAnimation(this)), animY_(new FXScrollAnimation(this)) {
    // Lets signal spies and other meta-type users record the input-event signals.
    qRegisterMetaType<QMouseEvent*>();
    qRegisterMetaType<QWheelEvent*>();
    qRegisterMetaType<QKeyEvent*>();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(350, 250);
    vertScroll_->setRange(0, 0);
    horzScroll_->setRange(0, 0);
    vertScroll_->hide();
    horzScroll_->hide();
    for (FXDrawListScrollBar* bar : {vertScroll_, horzScroll_}) {
        // Display rectangles are derived from the bar values, so any value change, whether from a
        // drag, a wheel turn or an animation step, needs a repaint.
        connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
        // Taking hold of a bar wins over a running smooth scroll.
        connect(bar, &QScrollBar::sliderPressed, this, &FXDrawList::StopAnimations);
        connect(bar, &QScrollBar::actionTriggered, this, &FXDrawList::StopAnimations);
        // A wheel turned over a bar scrolls the list by the list's own amounts.
        bar->installEventFilter(this);
    }
    // The animations only move the bar values; the valueChanged connections above then repaint.
    connect(animX_, &FXScrollAnimation::Step, horzScroll_, &QScrollBar::setValue);
    connect(animY_, &FXScrollAnimation::Step, vertScroll_, &QScrollBar::setValue);
    // Lists outside kit windows follow theme changes too; inside one, the extra redraw is
    // harmless.
    connect(&ThemeManager(), &FXThemeManager::SettingsUpdated, this,
            [this] { UpdateTheme(false); });
    // The qualified calls name this class's versions; during construction a subclass override
    // would not run anyway.
    FXDrawList::UpdateTheme(false);
    FXDrawList::LayoutPass();
}

FXDrawList::~FXDrawList() {
    // Keeps a running animation from stepping the bars while the list is torn down.
    StopAnimations();
}

// --- Items -----------------------------------------------------------------------------------

void FXDrawList::SetItemCount(int value) {
    // Negative counts become 0, and an unchanged count returns here with all per-item state kept.
    value = std::max(0, value);
    if (value == ItemCount())
        return;
    // Remembered so the signals below fire only if a focus or hover was actually lost.
    const bool hadFocus = itemIndex_ != -1;
    const bool hadHover = itemIndexHover_ != -1;
    itemIndex_ = -1;
    itemIndexHover_ = -1;
    const auto count = std::size_t(value);
    // Every item starts with an empty rectangle, visible and unselected; visibleList_ is dropped
    // because its indices may no longer exist.
    itemRects_.assign(count, QRect());
    itemVisible_.assign(count, true);
    itemSelected_.assign(count, false);
    visibleList_.clear();
    // With all rectangles empty the content extent shrinks to the draw area, so both scroll ranges
    // collapse.
    LayoutPass();
    update();
    // Raised once the arrays match the new count, so handlers see a consistent list.
    if (hadFocus)
        Q_EMIT OnItemSelect();
    if (hadHover)
        Q_EMIT OnItemHover();
}

void FXDrawList::SetItemIndex(int value) {
    // Out-of-range or unchanged values return without touching the selection, so a click on the
    // focused item keeps a multi-selection as it is.
    if (value == itemIndex_ || value < -1 || value >= ItemCount())
        return;
    // A hidden item can never take the focus.
    if (value != -1 && !itemVisible_[std::size_t(value)])
        return;
    // The focus replaces any selection with the single focused item (or none for -1); no
    // OnItemSelect is raised here, callers raise it.
    std::fill(itemSelected_.begin(), itemSelected_.end(), false);
    if (value != -1)
        itemSelected_[std::size_t(value)] = true;
    itemIndex_ = value;
    ScrollIntoView(value);
    update();
}

void FXDrawList::SetItemIndexHover(int value) {
    // Unlike UpdateHover, this setter raises no OnItemHover.
    if (value < -1 || value >= ItemCount() || value == itemIndexHover_)
        return;
    if (value != -1 && !itemVisible_[std::size_t(value)])
        return;
    itemIndexHover_ = value;
    update();
}

bool FXDrawList::ItemSelected(int index) const {
    return ValidIndex(index) && itemSelected_[std::size_t(index)];
}

void FXDrawList::SetItemSelected(int index, bool value) {
    // Clearing the flag of a hidden item is allowed, setting it is refused; the focus does not
    // move.
    if (!ValidIndex(index) || (value && !itemVisible_[std::size_t(index)]))
        return;
    itemSelected_[std::size_t(index)] = value;
    update();
}

bool FXDrawList::ItemVisible(int index) const {
    return ValidIndex(index) && itemVisible_[std::size_t(index)];
}

void FXDrawList::HideItemState(int index) {
    // Does no bounds check; both callers pass indices already validated. Clears state without
    // raising signals.
    itemSelected_[std::size_t(index)] = false;
    if (itemIndex_ == index)
        itemIndex_ = -1;
    if (itemIndexHover_ == index)
        itemIndexHover_ = -1;
}

void FXDrawList::SetItemVisible(int index, bool value) {
    if (!ValidIndex(index) || itemVisible_[std::size_t(index)] == value)
        return;
    itemVisible_[std::size_t(index)] = value;
    if (!value)
        HideItemState(index);
    ItemVisibilityChanged();
    update();
}

void FXDrawList::SetVisibility(const std::vector<int>& items, bool visible, bool clear) {
    // With clear, every item is shown first, so the listed items end up as the only changed ones;
    // invalid indices are skipped and duplicates are harmless.
    if (clear)
        std::fill(itemVisible_.begin(), itemVisible_.end(), true);
    for (int index : items) {
        if (!ValidIndex(index))
            continue;
        itemVisible_[std::size_t(index)] = visible;
        if (!visible)
            HideItemState(index);
    }
    ItemVisibilityChanged();
    update();
}

void FXDrawList::ClearSelection() {
    itemIndex_ = -1;
    std::fill(itemSelected_.begin(), itemSelected_.end(), false);
    update();
}

void FXDrawList::ClearHidden() {
    std::fill(itemVisible_.begin(), itemVisible_.end(), true);
    ItemVisibilityChanged();
    update();
}

void FXDrawList::SelectAll() {
    // The selection becomes a copy of the visibility flags. Example: visible {yes, no, yes, no}
    // selects 0 and 2 and leaves the focus on 2; with nothing visible the focus stays -1. No
    // scroll and no signal follow.
    itemIndex_ = -1;
    for (std::size_t i = 0; i < itemSelected_.size(); ++i) {
        itemSelected_[i] = itemVisible_[i];
        // The focus goes to the last item that can hold it, never to a hidden one.
        if (itemVisible_[i])
            itemIndex_ = int(i);
    }
    update();
}

int FXDrawList::SelectedItemCount() const {
    return int(std::count(itemSelected_.begin(), itemSelected_.end(), true));
}

std::vector<int> FXDrawList::GetSelectedItems() const {
    std::vector<int> result;
    for (std::size_t i = 0; i < itemSelected_.size(); ++i)
        if (itemSelected_[i])
            result.push_back(int(i));
    return result;
}

QRect FXDrawList::GetItemRect(int index) const {
    return ValidIndex(index) ? itemRects_[std::size_t(index)] : QRect();
}

QRect FXDrawList::GetItemDisplayRect(int index) const {
    // Example: an item at y 300 with the vertical bar at 120 is drawn at y 180. An invalid index
    // gives an empty rectangle, which GetInBounds reports as out of bounds.
    return GetItemRect(index).translated(-horzScroll_->value(), -vertScroll_->value());
}

bool FXDrawList::GetInBounds(int index) const {
    return GetItemDisplayRect(index).intersects(drawRect_);
}

// --- Settings --------------------------------------------------------------------------------

void FXDrawList::SetDefaultDraw(bool value) {
    defaultDraw_ = value;
    update();
}

void FXDrawList::SetNoOutOfBoundsDraw(bool value) {
    noOutOfBoundsDraw_ = value;
    update();
}

void FXDrawList::SetNoItemsOutputText(const QString& value) {
    noItemsOutputText_ = value;
    update();
}

void FXDrawList::SetShowScrollbars(bool value) {
    if (showScrollbars_ == value)
        return;
    showScrollbars_ = value;
    LayoutPass();
    update();
}

void FXDrawList::SetScrollAnimation(bool value) {
    scrollAnimation_ = value;
    if (!value)
        StopAnimations();
}

void FXDrawList::SetScrollExtendX(int value) {
    extendX_ = value;
    LayoutPass();
}

void FXDrawList::SetScrollExtendY(int value) {
    extendY_ = value;
    LayoutPass();
}

bool FXDrawList::ScrollAnimationRunning() const {
    return animX_->Running() || animY_->Running();
}

int FXDrawList::WheelScrollLines() {
    // Lets tests or hosts replace the system's lines-per-notch setting used by wheelEvent.
    if (WheelLinesSource())
        return WheelLinesSource()();
    return QApplication::wheelScrollLines();
}

void FXDrawList::SetWheelScrollLinesSource(std::function<int()> source) {
    WheelLinesSource() = std::move(source);
}

void FXDrawList::SetBackgroundColor(FXBackgroundColor value) {
    background_ = value;
    UpdateTheme(false);
}

void FXDrawList::SetBackgroundColorItems(FXBackgroundColor value) {
    backgroundItems_ = value;
    update();
}

void FXDrawList::SetOpacityHover(quint8 value) {
    opacityHover_ = value;
    update();
}

void FXDrawList::SetOpacitySelected(quint8 value) {
    opacitySelected_ = value;
    update();
}

// --- Colours ---------------------------------------------------------------------------------

void FXDrawList::LoadDrawColors() {
    const FXThemeManager& theme = ThemeManager();
    // Custom colours replace the theme set as a whole when enabled.
    if (customColors_.Enabled())
        drawColors_.LoadFrom(customColors_, theme.DarkTheme());
    else
        theme.LoadColorSet(drawColors_);
    // Applied after either source, so a disabled list is grey whatever the custom colours say.
    if (!isEnabled())
        drawColors_.SetForeGround(DisabledForeground);
}

FXColor FXDrawList::Background() const {
    return background_ == FXBackgroundColor::Content ? drawColors_.BackGroundInterior()
                                                     : drawColors_.BackGround();
}

FXColor FXDrawList::ItemBackgroundColor(int index) const {
    const FXColor base = backgroundItems_ == FXBackgroundColor::Content
                             ? drawColors_.BackGroundInterior()
                             : drawColors_.BackGround();
    // Selection wins over hover; both tint the item background toward the accent by their own
    // opacity. Index -1 is excluded so a missing hover never matches it.
    if (ItemSelected(index))
        return BlendColors(base, drawColors_.Accent(), opacitySelected_);
    if (index != -1 && index == itemIndexHover_)
        return BlendColors(base, drawColors_.Accent(), opacityHover_);
    return base;
}

void FXDrawList::UpdateTheme(bool) {
    LoadDrawColors();
    const FXColor track = Background();
    const FXColor foreground = drawColors_.ForeGround();
    // Each bar gets the list background as its track and two stronger blends of the foreground
    // over it. The flag argument is not read.
    for (FXDrawListScrollBar* bar : {vertScroll_, horzScroll_})
        bar->SetColors(ToQColor(track), ToQColor(BlendColors(track, foreground, 100)),
                       ToQColor(BlendColors(track, foreground, 150)));
    update();
}

// --- Layout and scrolling --------------------------------------------------------------------

QRect FXDrawList::ClientArea() const {
    // When bars are enabled, their thickness is reserved on both edges even while a bar is hidden,
    // so the draw area does not jump as bars appear.
    QRect area = contentsRect();
    if (showScrollbars_) {
        area.setWidth(std::max(0, area.width() - FXDrawListScrollBar::Thickness));
        area.setHeight(std::max(0, area.height() - FXDrawListScrollBar::Thickness));
    }
    return area;
}

void FXDrawList::SetSelectLine(int itemCount, bool isColumn) {
    // How many items one line holds, at least 1; HandleNavigationKey moves this many items for
    // keys that cross lines.
    selectLineItemCount_ = std::max(1, itemCount);
    selectLineIsColumn_ = isColumn;
}

void FXDrawList::LayoutPass() {
    drawRect_ = ClientArea();
    // Starting at the draw area's corner makes the extent zero when no item is visible; hidden
    // items never widen the scroll range.
    QPoint end = drawRect_.topLeft();
    for (std::size_t i = 0; i < itemRects_.size(); ++i) {
        if (!itemVisible_[i])
            continue;
        const QRect& r = itemRects_[i];
        end.setX(std::max(end.x(), r.x() + r.width()));
        end.setY(std::max(end.y(), r.y() + r.height()));
    }
    UpdateScrollbars(end);
}

void FXDrawList::UpdateScrollbars(QPoint contentEnd) {
    const QRect inner = contentsRect();
    // Content end, viewport edge, extra extension and current value go to ComputeScrollRange; only
    // its Maximum is used.
    const FXScrollRange h = ComputeScrollRange(contentEnd.x(), inner.x() + inner.width(), extendX_,
                                               horzScroll_->value());
    const FXScrollRange v = ComputeScrollRange(contentEnd.y(), inner.y() + inner.height(), extendY_,
                                               vertScroll_->value());
    horzScroll_->setRange(0, h.Maximum);
    vertScroll_->setRange(0, v.Maximum);
    // One page is the draw area's size, at least 1 so a collapsed widget keeps a valid step.
    horzScroll_->setPageStep(std::max(1, drawRect_.width()));
    vertScroll_->setPageStep(std::max(1, drawRect_.height()));

    const int thickness = FXDrawListScrollBar::Thickness;
    // A bar is shown only when enabled and there is something to scroll.
    const bool showVert = showScrollbars_ && v.Maximum > 0;
    const bool showHorz = showScrollbars_ && h.Maximum > 0;
    vertScroll_->setGeometry(width() - thickness, 0, thickness, height());
    // The horizontal bar stops short of the vertical one when that is shown, so they do not
    // overlap in the corner.
    horzScroll_->setGeometry(0, height() - thickness, width() - (showVert ? thickness : 0),
                             thickness);
    vertScroll_->setVisible(showVert);
    horzScroll_->setVisible(showHorz);
}

void FXDrawList::ResetView() {
    // Stopped first, or the next animation step would move the view away from the top again.
    StopAnimations();
    horzScroll_->setValue(0);
    vertScroll_->setValue(0);
}

void FXDrawList::StopAnimations() {
    animX_->Stop();
    animY_->Stop();
}

void FXDrawList::ScrollIntoView(int index) {
    if (!ValidIndex(index))
        return;
    StopAnimations();
    // Scrolls by the least amount that brings the item inside the draw area. Example: area y 0 to
    // 200, item drawn at y 250 with height 30: bottom is 80, so the bar moves down by 80.
    // QScrollBar clamps values to its range.
    const QRect d = GetItemDisplayRect(index);
    const QRect c = drawRect_;
    const int top = d.y() - c.y();
    const int bottom = (d.y() + d.height()) - (c.y() + c.height());
    const int left = d.x() - c.x();
    const int right = (d.x() + d.width()) - (c.x() + c.width());
    // Each adjustment reads the bar value again, so an item taller than the area gets both the top
    // and the bottom shift added.
    if (top < 0)
        vertScroll_->setValue(vertScroll_->value() + top);
    if (bottom > 0)
        vertScroll_->setValue(vertScroll_->value() + bottom);
    if (left < 0)
        horzScroll_->setValue(horzScroll_->value() + left);
    if (right > 0)
        horzScroll_->setValue(horzScroll_->value() + right);
}

void FXDrawList::WheelScroll(int amount, bool horizontal) {
    FXDrawListScrollBar* bar = horizontal ? horzScroll_ : vertScroll_;
    FXScrollAnimation* anim = horizontal ? animX_ : animY_;
    // Without animation the bar jumps at once and clamps the value itself.
    if (!scrollAnimation_) {
        bar->setValue(bar->value() + amount);
        return;
    }
    const int from = bar->value();
    // Turns during a running animation add to its target, so quick notches accumulate. Example:
    // value 100, target 160, amount 60 gives 220, limited to the bar's maximum.
    const int target =
        std::clamp((anim->Running() ? anim->Target() : from) + amount, 0, bar->maximum());
    if (from == target)
        return;
    anim->Start(from, target);
}

// --- Painting --------------------------------------------------------------------------------

std::vector<int> FXDrawList::PaintCandidates() const {
    std::vector<int> result;
    for (std::size_t i = 0; i < itemVisible_.size(); ++i)
        if (itemVisible_[i])
            result.push_back(int(i));
    return result;
}

void FXDrawList::PaintPass(QPainter& canvas) {
    canvas.fillRect(rect(), ToQColor(Background()));
    visibleList_.clear();
    // Looked up once; the per-item signal is raised only when something listens, saving a walk
    // over off-screen items otherwise.
    static const QMetaMethod afterItem = QMetaMethod::fromSignal(&FXDrawList::OnAfterDrawItem);
    const bool afterEach = isSignalConnected(afterItem);
    // Every item has to be walked only when every item is painted or reported.
    const std::vector<int> candidates =
        (!noOutOfBoundsDraw_ || afterEach) ? FXDrawList::PaintCandidates() : PaintCandidates();
    // Visibility is checked again, so a candidate list need not be filtered.
    for (int index : candidates) {
        if (!itemVisible_[std::size_t(index)])
            continue;
        const QRect display = GetItemDisplayRect(index);
        const bool inBounds = display.intersects(drawRect_);
        // Only items that meet the draw area enter visibleList_, which the mouse handlers hit-test
        // until the next paint.
        if (inBounds)
            visibleList_.push_back({index, display});
        if (inBounds || !noOutOfBoundsDraw_) {
            canvas.save();
            PaintItem(canvas, index, display);
            canvas.restore();
        }
        if (afterEach)
            Q_EMIT OnAfterDrawItem(this, index, display, &canvas);
    }
    // The empty text shows only when there are no items at all, not when every item is hidden.
    if (ItemCount() == 0 && !noItemsOutputText_.isEmpty())
        PaintNoItemsText(canvas);
    FinishItemsPaint(canvas);
}

void FXDrawList::PaintItem(QPainter& canvas, int index, const QRect& rect) {
    // Before-handlers paint under the default background and draw-handlers over it; PaintPass
    // saves and restores the painter around this, so changes made here do not leak to the next
    // item.
    Q_EMIT OnBeforeDrawItem(this, index, rect, &canvas);
    if (defaultDraw_)
        canvas.fillRect(rect, ToQColor(ItemBackgroundColor(index)));
    Q_EMIT OnDrawItem(this, index, rect, &canvas);
}

void FXDrawList::PaintNoItemsText(QPainter& canvas) {
    canvas.setFont(font());
    canvas.setPen(ToQColor(drawColors_.ForeGround()));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawText(drawRect_, Qt::AlignCenter | Qt::TextWordWrap, noItemsOutputText_);
}

void FXDrawList::FinishItemsPaint(QPainter&) {
    Q_EMIT OnAfterDrawItems();
}

void FXDrawList::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    PaintPass(canvas);
}

void FXDrawList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPass();
}

bool FXDrawList::eventFilter(QObject* watched, QEvent* event) {
    // The bar never scrolls by its own steps; the list's wheel handling decides, including
    // ignoring the event.
    if (event->type() == QEvent::Wheel && (watched == vertScroll_ || watched == horzScroll_)) {
        // Whatever the list decides, the bar does not scroll by its own steps.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FXDrawList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Enabling or disabling reloads colours so the grey disabled foreground is applied or removed.
    if (event->type() == QEvent::EnabledChange)
        UpdateTheme(false);
    else if (event->type() == QEvent::FontChange)
        update();
}

// --- Mouse -----------------------------------------------------------------------------------

void FXDrawList::UpdateHover(QPoint position) {
    // The first match in paint order wins; the stored position is relative to that item's
    // top-left. A miss clears the hover without a signal.
    for (const TRectSet& entry : visibleList_) {
        if (!ItemVisible(entry.Index) || !entry.Rectangle.contains(position))
            continue;
        itemHoverLocalPosition_ = position - entry.Rectangle.topLeft();
        if (entry.Index != itemIndexHover_) {
            itemIndexHover_ = entry.Index;
            update();
            Q_EMIT OnItemHover();
        }
        return;
    }
    SetItemIndexHover(-1);
}

void FXDrawList::mouseMoveEvent(QMouseEvent* event) {
    UpdateHover(event->position().toPoint());
    Q_EMIT OnMouseMove(event);
    AfterMouseInput();
}

void FXDrawList::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SetItemIndexHover(-1);
    AfterMouseInput();
}

void FXDrawList::mousePressEvent(QMouseEvent* event) {
    // The pointer may not have moved before this press (a click right after a scroll).
    UpdateHover(event->position().toPoint());
    // Only a left press can later count as a click.
    pressed_ = event->button() == Qt::LeftButton;
    clickPending_ = pressed_;
    Q_EMIT OnMouseDown(event);
    MousePressSelection(event->button(), event->modifiers());
    AfterMouseInput();
}

void FXDrawList::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    // A click needs a left press on this widget and a left release inside it. OnItemClick comes
    // only with a focused item, then OnClick, then the forward, then OnMouseUp.
    const bool click = clickPending_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    clickPending_ = false;
    if (click) {
        if (itemIndex_ != -1)
            Q_EMIT OnItemClick();
        Q_EMIT OnClick();
        ForwardClick(false);
    }
    Q_EMIT OnMouseUp(event);
    AfterMouseInput();
}

void FXDrawList::mouseDoubleClickEvent(QMouseEvent* event) {
    UpdateHover(event->position().toPoint());
    // The item double click needs the focused item under the pointer, which the first press of the
    // pair will usually have set.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT OnDoubleClick();
        if (itemIndex_ != -1 && itemIndex_ == itemIndexHover_)
            Q_EMIT OnItemDoubleClick();
        ForwardClick(true);
    }
    // The second press of a double click counts as a press but never as a click.
    pressed_ = event->button() == Qt::LeftButton;
    clickPending_ = false;
    Q_EMIT OnMouseDown(event);
    MousePressSelection(event->button(), event->modifiers());
    AfterMouseInput();
}

void FXDrawList::MousePressSelection(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // p is the hovered item, f the focus before the press.
    const int p = itemIndexHover_;
    const int f = itemIndex_;
    if (p == -1 && !canDeselect_)
        return;
    const bool left = button == Qt::LeftButton;
    // Ctrl+left toggles the hovered item alone and moves the focus there, leaving other items as
    // they are.
    if (left && multiSelect_ && p != -1 && modifiers.testFlag(Qt::ControlModifier)) {
        itemIndex_ = p;
        itemSelected_[std::size_t(p)] = !itemSelected_[std::size_t(p)];
        update();
        Q_EMIT OnItemSelect();
        return;
    }
    // Shift+left adds the visible items between the focus and the hovered item to the selection.
    // Example: focus 2, Shift-click on 5 with 4 hidden adds 2, 3 and 5.
    if (left && multiSelect_ && p != -1 && f != -1 && modifiers.testFlag(Qt::ShiftModifier)) {
        if (p == f)
            return;
        itemIndex_ = p;
        for (int i = std::min(f, p); i <= std::max(f, p); ++i)
            if (itemVisible_[std::size_t(i)])
                itemSelected_[std::size_t(i)] = true;
        update();
        Q_EMIT OnItemSelect();
        return;
    }
    // A left press, a press on empty space (only reached with canDeselect_) or a press on an
    // unselected item sets a single focus; the signal fires only when the focus changed.
    if (left || p == -1 || !itemSelected_[std::size_t(p)]) {
        SetItemIndex(p);
        if (itemIndex_ != f)
            Q_EMIT OnItemSelect();
    }
    // A right or middle press on a selected item keeps the selection for a context menu.
}

void FXDrawList::wheelEvent(QWheelEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ignored events travel on to the parent, so Ctrl+wheel or disabled scrolling is left to
    // others after the signal.
    if (!handleScrolling_ || mods.testFlag(Qt::ControlModifier)) {
        Q_EMIT OnMouseWheel(event);
        event->ignore();
        return;
    }
    int delta = event->angleDelta().y();
    // With no vertical range the wheel scrolls sideways.
    bool horizontal = mods.testFlag(Qt::ShiftModifier) || vertScroll_->maximum() == 0;
    if (delta == 0) {
        // A tilt wheel, or a system that turns Shift+wheel into a sideways turn.
        delta = event->angleDelta().x();
        horizontal = true;
    }
    // WheelScrollAmount turns the wheel delta, lines per notch and draw height into pixels.
    WheelScroll(WheelScrollAmount(delta, WheelScrollLines(), drawRect_.height()), horizontal);
    event->accept();
}

// --- Keyboard --------------------------------------------------------------------------------

void FXDrawList::keyPressEvent(QKeyEvent* event) {
    // Keys the navigation handles never reach OnKeyDown; Escape and Ctrl+A return false, so they
    // act and still pass on.
    if (keyboardNavigation_ && HandleNavigationKey(event)) {
        event->accept();
        return;
    }
    Q_EMIT OnKeyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

int FXDrawList::StepFrom(int index, int direction) const {
    // Next visible index in the given direction, -1 when none remains; from -1 forward it yields
    // the first visible item.
    for (int i = index + direction; ValidIndex(i); i += direction)
        if (itemVisible_[std::size_t(i)])
            return i;
    return -1;
}

bool FXDrawList::HandleNavigationKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        if (canDeselect_)
            ClearSelection();
        return false;
    }
    if (key == Qt::Key_A && mods.testFlag(Qt::ControlModifier)) {
        if (multiSelect_)
            SelectAll();
        return false;
    }
    int direction = 0;
    bool upDown = false;
    switch (key) {
    case Qt::Key_Left:
        direction = -1;
        break;
    case Qt::Key_Up:
        direction = -1;
        upDown = true;
        break;
    case Qt::Key_Right:
        direction = 1;
        break;
    case Qt::Key_Down:
        direction = 1;
        upDown = true;
        break;
    default:
        return false;
    }
    // In row layouts Up and Down cross lines; in column layouts Left and Right do.
    const bool crossing = selectLineIsColumn_ ? !upDown : upDown;
    const int f = itemIndex_;
    int n = f;
    if (f == -1) {
        // Without a focus, a forward key reaches the first visible item and a backward one
        // nothing, however many items a line holds.
        n = direction > 0 ? StepFrom(-1, 1) : -1;
    } else {
        // Example: 4 items per line, focus 6, Down steps over 7, 8, 9 to 10; at the end it stops
        // on the last visible item reached.
        const int steps = crossing ? selectLineItemCount_ : 1;
        for (int s = 0; s < steps; ++s) {
            const int next = StepFrom(n, direction);
            if (next == -1)
                break;
            n = next;
        }
    }
    // At an edge nothing moves, but the key is still reported as handled.
    if (n == f || !ValidIndex(n))
        return true;

    // Without Shift, or without multi-select, the move replaces the selection with the new focus.
    if (!(mods.testFlag(Qt::ShiftModifier) && multiSelect_)) {
        SetItemIndex(n);
        return true;
    }
    auto selected = [this](int i) { return itemSelected_[std::size_t(i)]; };
    if (crossing && keyboardUpDownSelectRow_) {
        // Extends the selection over the line passed, or takes it back when returning.
        const bool flag = !selected(n);
        if (f != -1)
            for (int i = f; i != n; i += direction)
                if (itemVisible_[std::size_t(i)])
                    itemSelected_[std::size_t(i)] = flag;
        itemSelected_[std::size_t(n)] = true;
    } else if (!selected(n)) {
        itemSelected_[std::size_t(n)] = true;
    } else if (f != -1) {
        itemSelected_[std::size_t(f)] = false;
    }
    // Keyboard moves here raise no OnItemSelect.
    itemIndex_ = n;
    ScrollIntoView(n);
    update();
    return true;
}

} // namespace quillet
