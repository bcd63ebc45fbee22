#include "uikit/FXDrawListScrollBar.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXScrollAnimation.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace quillet {
namespace {

constexpr int Bar = FXDrawListScrollBar::Thickness;

// Tiles 100 x 50 with gaps of 8 in a client 424 x 300: 4 per line, lines 58 apart.
class ListScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXDrawList::SetWheelScrollLinesSource([this] { return wheelLines; });
        list.SetItemWidth(100);
        list.SetItemHeight(50);
        list.resize(424 + Bar, 300 + Bar);
        list.SetItemCount(400); // 100 lines: content 5792 high
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void TearDown() override { FXDrawList::SetWheelScrollLinesSource(nullptr); }

    bool Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QWidget* target = nullptr) {
        target = target != nullptr ? target : &list;
        const QPointF at(5, 100);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    int V() const { return list.VertScrollBar()->value(); }
    int H() const { return list.HorzScrollBar()->value(); }

    int wheelLines = 3;
    FXLinearDrawList list;
};

TEST_F(ListScrollTest, RangesFollowTheContent) {
    // Overflow over the control's height (312) plus the extra 100.
    EXPECT_EQ(list.VertScrollBar()->maximum(), 5792 - 312 + 100);
    EXPECT_TRUE(list.VertScrollBar()->isVisible());
    EXPECT_FALSE(list.HorzScrollBar()->isVisible());
    EXPECT_EQ(list.VertScrollBar()->singleStep(), 58);
    EXPECT_EQ(list.HorzScrollBar()->singleStep(), 108);
    EXPECT_EQ(list.DrawRect(), QRect(0, 0, 424, 300));

    list.VertScrollBar()->setValue(1000);
    list.SetScrollExtendY(0);
    EXPECT_EQ(list.VertScrollBar()->maximum(), 5792 - 312);
    // Fewer items: the position stays inside the smaller range; fitting content hides the bar.
    list.SetItemCount(40);
    EXPECT_EQ(list.VertScrollBar()->maximum(), 580 - 8 - 312);
    EXPECT_EQ(V(), 580 - 8 - 312);
    list.SetItemCount(4);
    EXPECT_EQ(list.VertScrollBar()->maximum(), 0);
    EXPECT_EQ(V(), 0);
    EXPECT_FALSE(list.VertScrollBar()->isVisible());

    // Items wider than the control scroll sideways; the bars leave each other room.
    list.SetItemWidth(600);
    EXPECT_EQ(list.HorzScrollBar()->maximum(), 600 - 436 + 100);
    list.SetItemCount(40);
    EXPECT_TRUE(list.HorzScrollBar()->isVisible());
    EXPECT_EQ(list.HorzScrollBar()->width(), 436 - Bar);
    // Without bars the client area is the whole control, and nothing shows.
    list.SetShowScrollbars(false);
    EXPECT_EQ(list.DrawRect(), QRect(0, 0, 436, 312));
    EXPECT_FALSE(list.VertScrollBar()->isVisible());
}

TEST_F(ListScrollTest, WheelScrollsByTheUsersSetting) {
    list.SetScrollAnimation(false);
    QSignalSpy ordinary(&list, &FXDrawList::OnMouseWheel);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(V(), 150);
    Wheel(120);
    EXPECT_EQ(V(), 0);
    Wheel(120); // already at the start
    EXPECT_EQ(V(), 0);
    wheelLines = -1; // a page: the client height
    Wheel(-120);
    EXPECT_EQ(V(), 300);
    Wheel(-120, Qt::NoModifier, list.VertScrollBar()); // over the bar: the same amounts
    EXPECT_EQ(V(), 600);
    EXPECT_EQ(ordinary.count(), 0);

    // Ctrl+wheel is left to the window (the card zoom); so is everything with HandleScrolling off.
    EXPECT_FALSE(Wheel(-120, Qt::ControlModifier));
    EXPECT_EQ(V(), 600);
    list.SetHandleScrolling(false);
    EXPECT_FALSE(Wheel(-120));
    EXPECT_EQ(V(), 600);
    EXPECT_EQ(ordinary.count(), 2);
    list.SetHandleScrolling(true);

    // Shift, or a list that cannot scroll down, turns the wheel sideways.
    wheelLines = 1;
    list.SetItemWidth(600);
    list.SetItemCount(3);
    ASSERT_GT(list.HorzScrollBar()->maximum(), 0);
    ASSERT_EQ(list.VertScrollBar()->maximum(), 0);
    Wheel(-120);
    EXPECT_EQ(H(), 50);
    list.SetItemCount(30);
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(H(), 100);
    EXPECT_EQ(V(), 0);
}

TEST_F(ListScrollTest, AnimatedWheelAddsUpAndSettlesWithinASecond) {
    ASSERT_TRUE(list.ScrollAnimation());
    Wheel(-120);
    Wheel(-120); // while running: the target moves on from the running target
    EXPECT_TRUE(list.ScrollAnimationRunning());
    EXPECT_LT(V(), 300);
    QTRY_COMPARE_WITH_TIMEOUT(list.ScrollAnimationRunning(), false, 2000);
    EXPECT_EQ(V(), 300);

    // The target is clamped into the range; the user taking the bar stops the animation.
    list.VertScrollBar()->setValue(list.VertScrollBar()->maximum() - 10);
    Wheel(-120);
    EXPECT_TRUE(list.ScrollAnimationRunning());
    list.VertScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FALSE(list.ScrollAnimationRunning());
    const int max = list.VertScrollBar()->maximum();
    Wheel(-120);
    QTRY_COMPARE_WITH_TIMEOUT(list.ScrollAnimationRunning(), false, 2000);
    EXPECT_EQ(V(), max);
    // At the end already: nothing starts.
    Wheel(-120);
    EXPECT_FALSE(list.ScrollAnimationRunning());
    list.ResetView();
    EXPECT_EQ(V(), 0);
}

TEST(ListScrollAnimation, EasesOutAndEndsOnTheTarget) {
    EXPECT_EQ(FXScrollAnimation::Ease(0), 0.0);
    EXPECT_EQ(FXScrollAnimation::Ease(100), 1.0);
    // Reverse exponential: most of the way is covered early.
    EXPECT_GT(FXScrollAnimation::Ease(20), 0.7);
    for (int step = 1; step <= 100; ++step)
        EXPECT_GT(FXScrollAnimation::Ease(step), FXScrollAnimation::Ease(step - 1));
}

TEST_F(ListScrollTest, FocusedItemsScrollIntoView) {
    list.SetItemIndex(399); // last line: bottom 5792 must meet the client's bottom 300
    EXPECT_EQ(V(), 5792 - 300);
    list.SetItemIndex(0);
    EXPECT_EQ(V(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(V(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down); // line 5 at 290..340
    EXPECT_EQ(V(), 40);
}

TEST(ListScale, PixelDensityScalesTilesAndGaps) {
    FXLinearDrawList list;
    list.SetItemWidth(175);
    list.SetItemHeight(250);
    list.ChangeScale(1.25);
    EXPECT_EQ(list.ItemWidth(), 219);
    EXPECT_EQ(list.ItemHeight(), 313);
    EXPECT_EQ(list.SpacingRow(), 10);
    EXPECT_EQ(list.SpacingColumn(), 10);
    list.SetItemWidth(0);
    list.SetItemHeight(-5);
    EXPECT_EQ(list.ItemWidth(), 219);
    EXPECT_EQ(list.ItemHeight(), 313);
}

} // namespace
} // namespace quillet
