/*
 * Drives an FXLinearDrawList widget through its setters, simulated mouse, key and wheel input, and
 * explicit paint passes. It checks focus (ItemIndex), selection, visibility, hover, painted pixels
 * and which signals fire. The fixture shows 10 tiles of 100 x 50 in a 424 x 300 client with
 * animation off and paints once. Hit-testing works on painted items, so tests that change the
 * layout repaint before clicking. Signal counts are taken with QSignalSpy after setup, so only the
 * step under test is counted. A long seeded random run checks the index, visibility, selection and
 * scroll invariants after every step.
 */
#include "uikit/FXDrawListScrollBar.h"
#include "uikit/FXLinearDrawList.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace quillet {
namespace {

// Added to the widget size so that the client area, without the scrollbars' strips, is exactly 424
// x 300.
constexpr int Bar = FXDrawListScrollBar::Thickness;

// Tiles 100 x 50 with gaps of 8 in a client 424 wide: 4 per line at x 0, 108, 216, 324, and
// lines 58 apart.
class ListTest : public ::testing::Test {
protected:
    // Animation is off so wheel and focus scrolling take effect at once. The window is shown and
    // exposed before any input is sent, and the paint at the end gives hit-testing its painted
    // items.
    void SetUp() override {
        list.SetItemWidth(100);
        list.SetItemHeight(50);
        list.SetScrollAnimation(false);
        list.resize(424 + Bar, 300 + Bar);
        list.SetItemCount(10);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        Paint();
    }

    // Runs a paint pass so that the painted items are known for hit-testing.
    QImage Paint() {
        // The image matches the widget size, so its pixels can be read at widget coordinates in
        // the colour test.
        QImage image(list.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        list.PaintPass(painter);
        return image;
    }

    // ItemDisplayRect is the on-screen rectangle, scroll offset included, so the centre is where a
    // real click would land.
    QPoint Centre(int index) const { return list.ItemDisplayRect(index).center(); }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseMove(&list, at);
        QTest::mouseClick(&list, button, modifiers, at);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&list, Qt::Key(key), modifiers);
    }

    // Focus on one item, then further items added to the selection.
    void Select(int focus, std::vector<int> more = {}) {
        // SetItemIndex leaves that item as the only selected one, so the extra items are added
        // afterwards with SetItemSelected, which keeps the focus.
        list.SetItemIndex(focus);
        for (int i : more)
            list.SetItemSelected(i, true);
    }

    std::vector<int> Selected() const { return list.GetSelectedItems(); }

    FXLinearDrawList list;
};

TEST_F(ListTest, ItemCountKeepsOrResetsTheItems) {
    QSignalSpy selectSpy(&list, &FXDrawList::OnItemSelect);
    QSignalSpy hoverSpy(&list, &FXDrawList::OnItemHover);
    Select(2, {3});
    list.SetItemVisible(5, false);
    // Puts the hover on item 1 so that the later count change has a hover to clear.
    QTest::mouseMove(&list, Centre(1));
    ASSERT_EQ(list.ItemIndexHover(), 1);
    // Drops the hover event raised by the move above, so only events from SetItemCount are
    // counted.
    hoverSpy.clear();

    // With an unchanged count the focus, selection, hidden item and hover all survive, and no
    // event fires.
    list.SetItemCount(10); // the same count changes nothing at all
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(list.ItemVisible(5));
    EXPECT_EQ(list.ItemIndexHover(), 1);
    EXPECT_EQ(selectSpy.count(), 0);

    // A new count resets everything: no focus, no hover, no selection, all items visible. The
    // focus and hover each being cleared raises one event.
    list.SetItemCount(12);
    EXPECT_EQ(list.ItemCount(), 12);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.ItemIndexHover(), -1);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(list.ItemVisible(5));
    EXPECT_EQ(selectSpy.count(), 1);
    EXPECT_EQ(hoverSpy.count(), 1);

    // Nothing focused or hovered: a new count raises nothing.
    list.SetItemSelected(4, true);
    // Only a selection existed, with no focus or hover, so the reset clears it without raising
    // either event.
    list.SetItemCount(3);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(selectSpy.count(), 1);
    EXPECT_EQ(hoverSpy.count(), 1);
}

TEST_F(ListTest, IndexAndVisibilityWritesKeepTheInvariants) {
    QSignalSpy selectSpy(&list, &FXDrawList::OnItemSelect);
    Select(1, {2, 3});
    list.SetItemIndex(4); // selects that item alone
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    // -2 and 10 are outside the 10 items and 4 is already focused. Item 7 is added first each
    // time, so its survival shows that none of these writes touched the selection.
    for (int bad : {-2, 10, 4}) {
        list.SetItemSelected(7, true);
        list.SetItemIndex(bad); // out of range or unchanged: nothing happens
        EXPECT_EQ(Selected(), (std::vector<int>{4, 7})) << bad;
    }
    // -1 removes the focus and, with it, the whole selection.
    list.SetItemIndex(-1);
    EXPECT_TRUE(Selected().empty());

    // Hiding clears selection, focus and hover of that item; it can then hold none of them.
    Select(6, {8});
    QTest::mouseMove(&list, Centre(6));
    // Hiding the focused and hovered item clears both, while item 8, selected and still visible,
    // keeps its selection.
    list.SetItemVisible(6, false);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.ItemIndexHover(), -1);
    EXPECT_EQ(Selected(), (std::vector<int>{8}));
    // Writes naming a hidden item are ignored: focus stays -1 and the selection stays {8}.
    list.SetItemIndex(6);
    list.SetItemSelected(6, true);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(Selected(), (std::vector<int>{8}));
    // Hidden items take no place: item 7 moves into the place of 6.
    EXPECT_EQ(list.ItemRect(7), QRect(216, 58, 100, 50));

    // Hides items 0 to 2 while item 6, hidden before, comes back. Item 3 then takes the first slot
    // at 0,0.
    list.SetVisibility({0, 1, 2}, false, true);
    EXPECT_TRUE(list.ItemVisible(6));
    EXPECT_FALSE(list.ItemVisible(1));
    EXPECT_EQ(list.ItemRect(3), QRect(0, 0, 100, 50));
    // With every item visible again, item 3 returns to its own slot, column 3 at x 324.
    list.ClearHidden();
    EXPECT_EQ(list.ItemRect(3), QRect(324, 0, 100, 50));

    // SelectAll takes the visible items only and focuses the last of them.
    list.SetMultiSelect(true);
    // After ClearHidden, only items 9 and 2 are hidden, so 8 items are visible and the last
    // visible one is 8.
    list.SetItemVisible(9, false);
    list.SetItemVisible(2, false);
    list.SelectAll();
    EXPECT_EQ(list.SelectedItemCount(), 8);
    EXPECT_FALSE(list.ItemSelected(2));
    EXPECT_EQ(list.ItemIndex(), 8);
    // ClearSelection also drops the focus.
    list.ClearSelection();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.SelectedItemCount(), 0);
    // Programmatic writes never raise OnItemSelect; only the input tests below expect it.
    EXPECT_EQ(selectSpy.count(), 0); // none of these writes raise the event
}

TEST_F(ListTest, MousePressRules) {
    const QPoint empty(324 + 50, 116 + 25); // the slot after item 9
    struct PressCase {
        const char* name;
        bool canDeselect;
        int focus;
        std::vector<int> more;
        int target; // -1: empty space
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
        int newFocus;
        // How many OnItemSelect signals the press is expected to raise.
        int events;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<PressCase> cases = {
        {"left on another item", false, 1, {2}, 5, Qt::LeftButton, none, {5}, 5, 1},
        {"left on the focused item keeps the others",
         false,
         1,
         {2, 3},
         1,
         Qt::LeftButton,
         none,
         {1, 2, 3},
         1,
         0},
        {"left on a selected, unfocused item", false, 1, {2}, 2, Qt::LeftButton, none, {2}, 2, 1},
        {"ctrl toggles on", false, 1, {}, 4, Qt::LeftButton, Qt::ControlModifier, {1, 4}, 4, 1},
        {"ctrl toggles off", false, 1, {4}, 4, Qt::LeftButton, Qt::ControlModifier, {1}, 4, 1},
        {"shift adds the range",
         false,
         6,
         {0},
         3,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {0, 3, 4, 5, 6},
         3,
         1},
        {"shift on the focused item",
         false,
         3,
         {},
         3,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {3},
         3,
         0},
        {"right on a selected item keeps all",
         false,
         1,
         {2, 3},
         3,
         Qt::RightButton,
         none,
         {1, 2, 3},
         1,
         0},
        {"right on an unselected item", false, 1, {2}, 7, Qt::RightButton, none, {7}, 7, 1},
        {"middle on a selected item", false, 1, {2}, 2, Qt::MiddleButton, none, {1, 2}, 1, 0},
        {"empty space without CanDeselect", false, 1, {2}, -1, Qt::LeftButton, none, {1, 2}, 1, 0},
        {"empty space with CanDeselect", true, 1, {2}, -1, Qt::LeftButton, none, {}, -1, 1},
        {"right on empty space with CanDeselect",
         true,
         1,
         {2},
         -1,
         Qt::RightButton,
         none,
         {},
         -1,
         1},
        {"right on empty space without CanDeselect",
         false,
         1,
         {2},
         -1,
         Qt::RightButton,
         none,
         {1, 2},
         1,
         0},
    };
    // Each case runs with MultiSelect on and off. The cases with modifiers run only with it on,
    // since without it Ctrl and Shift make a plain click, checked separately below.
    for (const bool multi : {true, false}) {
        for (const PressCase& c : cases) {
            const bool modified = c.modifiers != Qt::NoModifier;
            if (!multi && modified)
                continue;
            SCOPED_TRACE(c.name);
            list.SetMultiSelect(multi);
            list.SetCanDeselect(c.canDeselect);
            // Clearing first removes the previous case's selection, so Select starts from its
            // focus item alone.
            list.ClearSelection();
            Select(c.focus, c.more);
            // The spy is created after the setup writes so it counts only what the press raises.
            QSignalSpy spy(&list, &FXDrawList::OnItemSelect);
            Press(c.target == -1 ? empty : Centre(c.target), c.button, c.modifiers);
            EXPECT_EQ(Selected(), c.selected);
            EXPECT_EQ(list.ItemIndex(), c.newFocus);
            EXPECT_EQ(spy.count(), c.events);
        }
    }
    // Without MultiSelect, Ctrl and Shift make a plain click.
    list.SetMultiSelect(false);
    // Ctrl on item 4 and Shift on item 6 each leave just the clicked item selected, as a plain
    // click would.
    Select(1);
    Press(Centre(4), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    Press(Centre(6), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{6}));
}

TEST_F(ListTest, ShiftRangeSkipsHiddenItems) {
    list.SetMultiSelect(true);
    list.SetItemVisible(2, false);
    Select(0);
    // Item 2 is hidden, so items 3 onward moved one slot back. Painting again makes the hit-test
    // use the new places before clicking Centre(4).
    Paint();
    Press(Centre(4), Qt::LeftButton, Qt::ShiftModifier);
    // The Shift range runs from 0 to 4 in index order and leaves out the hidden item 2.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(ListTest, ClickEventsFollowTheFocus) {
    QSignalSpy itemClick(&list, &FXDrawList::OnItemClick);
    QSignalSpy click(&list, &FXDrawList::OnClick);
    QSignalSpy itemDouble(&list, &FXDrawList::OnItemDoubleClick);
    QSignalSpy plainDouble(&list, &FXDrawList::OnDoubleClick);
    // Records the order in which the connected signals fire during one press.
    std::vector<std::string> order;
    QObject::connect(&list, &FXDrawList::OnItemClick, [&] { order.push_back("item"); });
    QObject::connect(&list, &FXDrawList::OnClick, [&] { order.push_back("click"); });
    QObject::connect(&list, &FXDrawList::OnMouseDown, [&](QMouseEvent*) {
        // Records the focus at the moment of mouse-down, showing whether the press has already
        // selected.
        order.push_back("down:" + std::to_string(list.ItemIndex()));
    });

    Press(Centre(2));
    EXPECT_EQ(itemClick.count(), 1);
    EXPECT_EQ(click.count(), 1);
    // The ordinary mouse-down comes before the press selects; the item click before the click.
    EXPECT_EQ(order, (std::vector<std::string>{"down:-1", "item", "click"}));

    // A double click on an item raises both the item double-click and the plain double-click.
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, Centre(2));
    EXPECT_EQ(plainDouble.count(), 1);
    EXPECT_EQ(itemDouble.count(), 1);

    // Empty space without a focused item: an ordinary click and double click only.
    list.SetCanDeselect(true);
    // CanDeselect plus ClearSelection leaves no focused item before clicking empty space.
    list.ClearSelection();
    // Baselines, because the double click above also raised click signals.
    const int itemClicks = int(itemClick.count());
    const int clicks = int(click.count());
    Press(QPoint(374, 141));
    EXPECT_EQ(itemClick.count(), itemClicks);
    EXPECT_EQ(click.count(), clicks + 1);
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, QPoint(374, 141));
    EXPECT_EQ(plainDouble.count(), 2);
    EXPECT_EQ(itemDouble.count(), 1);
}

TEST_F(ListTest, KeyboardMoves) {
    struct KeyCase {
        const char* name;
        int focus; // -1: none
        std::vector<int> hidden;
        int key;
        Qt::KeyboardModifiers modifiers;
        int newFocus;
        std::vector<int> selected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const std::vector<KeyCase> cases = {
        {"down without focus reaches the first item", -1, {}, Qt::Key_Down, none, 0, {0}},
        {"down without focus skips hidden items", -1, {0, 1}, Qt::Key_Down, none, 2, {2}},
        {"up without focus does nothing", -1, {}, Qt::Key_Up, none, -1, {}},
        {"right steps one", 1, {}, Qt::Key_Right, none, 2, {2}},
        {"right skips hidden items", 1, {2}, Qt::Key_Right, none, 3, {3}},
        {"down moves one line", 1, {}, Qt::Key_Down, none, 5, {5}},
        {"up moves one line", 6, {}, Qt::Key_Up, none, 2, {2}},
        {"down stops at the last reachable item", 7, {}, Qt::Key_Down, none, 9, {9}},
        {"left at the start stays", 0, {}, Qt::Key_Left, none, 0, {0}},
        {"up on the first line stays", 2, {}, Qt::Key_Up, none, 0, {0}},
        {"shift down selects the items passed", 1, {}, Qt::Key_Down, shift, 5, {1, 2, 3, 4, 5}},
        {"shift down skips hidden items", 1, {3}, Qt::Key_Down, shift, 6, {1, 2, 4, 5, 6}},
        {"shift right adds the next item", 1, {}, Qt::Key_Right, shift, 2, {1, 2}},
        {"shift down without focus selects the first item", -1, {}, Qt::Key_Down, shift, 0, {0}},
        {"shift left without focus does nothing", -1, {}, Qt::Key_Left, shift, -1, {}},
    };
    // Shift extends the selection only with MultiSelect on.
    list.SetMultiSelect(true);
    QSignalSpy spy(&list, &FXDrawList::OnItemSelect);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no hidden items and no selection, then hides and focuses as
        // listed; focus -1 leaves none.
        list.ClearHidden();
        list.ClearSelection();
        list.SetVisibility(c.hidden, false, true);
        if (c.focus != -1)
            list.SetItemIndex(c.focus);
        Key(c.key, c.modifiers);
        EXPECT_EQ(list.ItemIndex(), c.newFocus);
        EXPECT_EQ(Selected(), c.selected);
    }
    // Keyboard moves change focus and selection without raising OnItemSelect.
    EXPECT_EQ(spy.count(), 0); // keyboard moves raise no selection event

    // Going back with Shift takes the selection back, keeping the new focus selected.
    list.ClearHidden();
    // Undoes the last case's hidden items and focuses item 1 alone.
    list.SetItemIndex(1);
    Key(Qt::Key_Down, shift);
    // Shift+Down selected 1 to 5; Shift+Up back to item 1 shrinks the selection to just item 1.
    Key(Qt::Key_Up, shift);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    Key(Qt::Key_Right, shift);
    Key(Qt::Key_Left, shift);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    // Without the row rule, a line move with Shift acts like a step.
    list.SetKeyboardUpDownSelectRow(false);
    // The focus moves one line, 1 to 5, but only the new item is added rather than the items
    // passed.
    Key(Qt::Key_Down, shift);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 5}));
    // Switched off, arrows do nothing and reach the ordinary key event.
    list.SetKeyboardNavigation(false);
    QSignalSpy keys(&list, &FXDrawList::OnKeyDown);
    Key(Qt::Key_Down);
    // With navigation off, the arrow leaves the focus on 5 and reaches OnKeyDown once.
    EXPECT_EQ(list.ItemIndex(), 5);
    EXPECT_EQ(keys.count(), 1);
}

TEST_F(ListTest, HorizontalListsCrossLinesSideways) {
    // Columns hold (300 + 8) / 58 = 5.3, so 5 items each; item 1 is row 1 of column 0.
    list.SetOrientation(FXOrientation::Horizontal);
    // Client 300 high: 5 tiles of 50 + 8 per column.
    list.SetItemIndex(1);
    // Right crosses to the next column, 1 + 5 = 6; Down then steps within the column to 7.
    Key(Qt::Key_Right);
    EXPECT_EQ(list.ItemIndex(), 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 7);
}

TEST_F(ListTest, EscapeAndSelectAllKeys) {
    int keys = 0;
    QObject::connect(&list, &FXDrawList::OnKeyDown,
                     [&](QKeyEvent* event) { keys += event->key() != Qt::Key_Control; });
    Select(1, {2});
    // With CanDeselect off, Escape keeps both selected items.
    Key(Qt::Key_Escape); // CanDeselect off
    EXPECT_EQ(list.SelectedItemCount(), 2);
    list.SetCanDeselect(true);
    Key(Qt::Key_Escape);
    EXPECT_EQ(list.SelectedItemCount(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);

    // Without MultiSelect, Ctrl+A selects nothing.
    Key(Qt::Key_A, Qt::ControlModifier); // MultiSelect off
    EXPECT_EQ(list.SelectedItemCount(), 0);
    list.SetMultiSelect(true);
    Key(Qt::Key_A, Qt::ControlModifier);
    // All 10 items are selected, and focus moves to the last one, 9.
    EXPECT_EQ(list.SelectedItemCount(), 10);
    EXPECT_EQ(list.ItemIndex(), 9);
    // These keys still reach the window's own key handler; the arrows do not.
    Key(Qt::Key_Down);
    // Two Escapes plus two Ctrl+A make 4; the Down press is taken by navigation and not counted.
    EXPECT_EQ(keys, 4);
}

TEST_F(ListTest, HoverFollowsThePointerOverPaintedItems) {
    QSignalSpy hover(&list, &FXDrawList::OnItemHover);
    // Item 1 spans x 108 to 208, so the local position is (110 - 108, 5) = (2, 5).
    QTest::mouseMove(&list, QPoint(110, 5)); // item 1, near its top-left corner
    EXPECT_EQ(list.ItemIndexHover(), 1);
    EXPECT_EQ(list.ItemHoverLocalPosition(), QPoint(2, 5));
    QTest::mouseMove(&list, QPoint(150, 40)); // still item 1
    EXPECT_EQ(list.ItemHoverLocalPosition(), QPoint(42, 40));
    // Moving inside the same item updates the local position but raises no new hover event.
    EXPECT_EQ(hover.count(), 1);
    // x 104 falls in the 8-wide gap between items 0 and 1. Losing the hover clears it without an
    // event, so events come only when an item becomes hovered.
    QTest::mouseMove(&list, QPoint(104, 5)); // the gap: no item, and no event
    EXPECT_EQ(list.ItemIndexHover(), -1);
    EXPECT_EQ(hover.count(), 1);
    QTest::mouseMove(&list, Centre(5));
    EXPECT_EQ(list.ItemIndexHover(), 5);
    EXPECT_EQ(hover.count(), 2);
    // Leaving the widget clears the hover, again without an event.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&list, &leave);
    EXPECT_EQ(list.ItemIndexHover(), -1);
    EXPECT_EQ(hover.count(), 2);
}

TEST_F(ListTest, PaintTouchesOnlyItemsInBounds) {
    // 100000 items make 25000 lines, so drawing every item would show clearly in the count.
    list.SetItemCount(100000);
    int drawn = 0;
    QObject::connect(&list, &FXDrawList::OnDrawItem, [&] { ++drawn; });
    Paint();
    // 300 high: lines at 0, 58, ... 290 reach into the client area: 6 lines of 4.
    EXPECT_EQ(drawn, 24);
    ASSERT_EQ(list.VisibleList().size(), 24u);
    EXPECT_EQ(list.VisibleList().front().Index, 0);
    EXPECT_TRUE(list.ItemInBounds(23));
    EXPECT_FALSE(list.ItemInBounds(24));

    // Scrolled so that a line edge touches the client's top: that line is out of bounds.
    list.VertScrollBar()->setValue(58 * 1000 + 50);
    drawn = 0;
    Paint();
    EXPECT_EQ(list.VisibleList().front().Index, 4 * 1001);
    EXPECT_FALSE(list.ItemInBounds(4 * 1000));
    EXPECT_EQ(list.ItemDisplayRect(4 * 1001).topLeft(), QPoint(0, 8));

    // Drawing out of bounds too walks every item.
    list.SetNoOutOfBoundsDraw(false);
    drawn = 0;
    Paint();
    EXPECT_EQ(drawn, 100000);
    EXPECT_EQ(list.VisibleList().size(), 24u);
}

TEST_F(ListTest, ItemColoursAndEmptyListText) {
    FXCompleteColorSets& colors = list.CustomColors();
    // The light and dark sets get the same colours, so the pixels do not depend on which theme is
    // active.
    colors.SetLightBackGround(FXColorFromRGB(200, 200, 200));
    colors.SetLightBackGroundInterior(FXColorFromRGB(250, 250, 250));
    colors.SetLightForeGround(FXColorFromRGB(0, 0, 0));
    colors.SetDarkBackGround(FXColorFromRGB(200, 200, 200));
    colors.SetDarkBackGroundInterior(FXColorFromRGB(250, 250, 250));
    colors.SetDarkForeGround(FXColorFromRGB(0, 0, 0));
    colors.SetAccent(FXColorFromRGB(0, 0, 255));
    colors.SetEnabled(true);
    list.SetItemIndex(1);
    // Item 1 is focused and item 2 hovered; item 3 is neither and keeps the plain interior colour.
    QTest::mouseMove(&list, Centre(2));
    const QImage image = Paint();
    const auto pixel = [&](QPoint at) { return FromQColor(image.pixelColor(at)); };
    // Base + amount * (accent - base) div 255 per channel, truncated: 250 - 73 and 250 + 1.
    EXPECT_EQ(pixel(Centre(1)), FXColorFromRGB(177, 177, 251));
    // 250 + 35 * (0 - 250) / 255 = 250 - 34 = 216 for red and green; blue is 250 + 35 * 5 / 255 =
    // 250.
    EXPECT_EQ(pixel(Centre(2)), FXColorFromRGB(216, 216, 250)); // hovered: amount 35
    EXPECT_EQ(pixel(Centre(3)), FXColorFromRGB(250, 250, 250));
    // x 104 lies in the gap between items 0 and 1, so the background colour shows there.
    EXPECT_EQ(pixel(QPoint(104, 2)), FXColorFromRGB(200, 200, 200)); // the gap: background

    // An empty list paints only its background unless it has a text to show.
    list.SetItemCount(0);
    // Counts distinct pixel colours inside the client area after a fresh paint.
    const auto colours = [&] {
        const QImage empty = Paint();
        std::set<QRgb> seen;
        for (int y = 0; y < list.DrawRect().height(); ++y)
            for (int x = 0; x < list.DrawRect().width(); ++x)
                seen.insert(empty.pixel(x, y));
        return seen.size();
    };
    // With no items and no text, the client is a single background colour.
    EXPECT_EQ(colours(), 1u);
    list.SetNoItemsOutputText(QStringLiteral("Nothing here"));
    // Setting the empty-list text adds painted text, so more than one colour appears.
    EXPECT_GT(colours(), 1u);
}

// Long random runs of writes, mouse presses, keys and wheel turns: whatever the order, the
// list keeps its invariants (no index outside the items, nothing hidden selected, focused or
// hovered, scroll positions inside their ranges).
TEST_F(ListTest, RandomInputKeepsTheInvariants) {
    // A fixed seed makes the 1500-step run replay the same way each time.
    std::mt19937 random(11);
    const auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const Qt::KeyboardModifiers modifierSets[] = {Qt::NoModifier, Qt::ControlModifier,
                                                  Qt::ShiftModifier,
                                                  Qt::ControlModifier | Qt::ShiftModifier};
    const int keys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down,
                        Qt::Key_Escape, Qt::Key_A,     Qt::Key_Space};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int step = 0; step < 1500; ++step) {
        const int count = list.ItemCount();
        const Qt::KeyboardModifiers mods = modifierSets[pick(0, 3)];
        const QPoint anywhere(pick(0, list.width() - 1), pick(0, list.height() - 1));
        switch (pick(0, 13)) {
        case 0:
            // A quarter of the time the count is kept, which takes the keep-everything path of
            // SetItemCount.
            list.SetItemCount(pick(0, 3) == 0 ? count : pick(0, 40));
            break;
        case 1:
            // Indices run one or two past each end, so out-of-range writes are mixed in.
            list.SetItemVisible(pick(-2, count + 1), pick(0, 2) != 0);
            break;
        case 2:
            list.SetVisibility({pick(-1, count), pick(0, count), pick(0, count)}, pick(0, 1) == 1,
                               pick(0, 1) == 1);
            break;
        case 3:
            list.SetItemIndex(pick(-2, count + 1));
            break;
        case 4:
            list.SetItemSelected(pick(-1, count), pick(0, 1) == 1);
            break;
        case 5:
            list.SetMultiSelect(pick(0, 1) == 1);
            list.SetCanDeselect(pick(0, 1) == 1);
            list.SetKeyboardUpDownSelectRow(pick(0, 1) == 1);
            break;
        case 6:
            list.SetOrientation(pick(0, 1) ? FXOrientation::Vertical : FXOrientation::Horizontal);
            list.SetFullLine(pick(0, 3) == 0);
            break;
        case 7:
            list.SelectAll();
            break;
        case 8:
            list.ClearHidden();
            break;
        case 9:
        // Clicks and key presses take two of the 14 choices each. The paint before clicking gives
        // hit-testing the current layout.
        case 10:
            Paint();
            QTest::mouseMove(&list, anywhere);
            QTest::mouseClick(&list, buttons[pick(0, 2)], mods, anywhere);
            break;
        case 11:
        case 12:
            Key(keys[pick(0, 6)], mods);
            break;
        // Choice 13 is a wheel turn one notch either way, sometimes with Shift to scroll sideways.
        default: {
            QWheelEvent wheel(anywhere, list.mapToGlobal(anywhere), QPoint(),
                              QPoint(0, pick(0, 1) ? 120 : -120), Qt::NoButton,
                              pick(0, 1) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(&list, &wheel);
            break;
        }
        }

        const int n = list.ItemCount();
        // Tags any failure with the step number so a failing run can be replayed to that step.
        SCOPED_TRACE(step);
        ASSERT_GE(list.ItemIndex(), -1);
        ASSERT_LT(list.ItemIndex(), n);
        ASSERT_GE(list.ItemIndexHover(), -1);
        ASSERT_LT(list.ItemIndexHover(), n);
        ASSERT_TRUE(list.ItemIndex() == -1 || list.ItemVisible(list.ItemIndex()));
        ASSERT_TRUE(list.ItemIndexHover() == -1 || list.ItemVisible(list.ItemIndexHover()));
        const std::vector<int> selected = Selected();
        // The selection list and the selected count must agree.
        ASSERT_EQ(int(selected.size()), list.SelectedItemCount());
        for (int i : selected) {
            ASSERT_TRUE(i >= 0 && i < n);
            ASSERT_TRUE(list.ItemVisible(i)) << i;
        }
        // The casts give both pointers in the braced list the same type, QScrollBar*.
        for (QScrollBar* bar : {static_cast<QScrollBar*>(list.VertScrollBar()),
                                static_cast<QScrollBar*>(list.HorzScrollBar())}) {
            ASSERT_GE(bar->value(), bar->minimum());
            ASSERT_LE(bar->value(), bar->maximum());
        }
    }
}

} // namespace
} // namespace quillet
