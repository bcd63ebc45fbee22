/*
 * Tests the helpers that choose which window rectangle to store, rescale it when loading and keep
 * it on screen. PlacementToSave keeps the live bounds unless the window is maximized or minimized
 * with a known normal rectangle, or its normal rectangle differs on both opposite edges, as after
 * snapping. ScaleStoredRect converts a stored rectangle by the ratio of current to stored scale.
 * KeepOnWorkArea only shifts a rectangle and never changes its size.
 */
#include "quillet/shell/FXWindowPlacement.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(FXWindowPlacement, StoresTheNormalRectangleOfMaximizedOrSnappedWindows) {
    const QRect bounds(100, 100, 800, 600);
    const struct {
        FXWindowShowState state;
        std::optional<QRect> normal;
        QRect stored;
        bool restore;
    } cases[] = {
        {FXWindowShowState::Normal, bounds, bounds, false},
        {FXWindowShowState::Normal, std::nullopt, bounds, false},
        {FXWindowShowState::Maximized, std::nullopt, bounds, false},
        {FXWindowShowState::Maximized, QRect(10, 20, 300, 200), QRect(10, 20, 300, 200), true},
        {FXWindowShowState::Minimized, bounds, bounds, true},
        // Snapped: left and right both differ.
        {FXWindowShowState::Normal, QRect(50, 100, 700, 600), QRect(50, 100, 700, 600), true},
        // Only the right edge differs: an ordinary resize, the bounds are right.
        {FXWindowShowState::Normal, QRect(100, 100, 700, 600), bounds, false},
        // Top and bottom both differ.
        {FXWindowShowState::Normal, QRect(100, 0, 800, 900), QRect(100, 0, 800, 900), true},
    };
    for (const auto& c : cases) {
        // The scale is copied into the stored data unchanged, whatever the show state.
        const FXWindowPlacementData d = PlacementToSave(bounds, c.state, c.normal, 1.25);
        EXPECT_EQ(d.Bounds, c.stored);
        EXPECT_EQ(d.RestoreData, c.restore);
        EXPECT_EQ(d.State, c.state);
        EXPECT_EQ(d.Scale, 1.25);
    }
}

TEST(FXWindowPlacement, ScalesTheStoredRectangleToTheCurrentScale) {
    FXWindowPlacementData stored;
    stored.Bounds = QRect(150, 300, 1200, 900);
    stored.Scale = 1.5;
    // The ratio 1.0 / 1.5 is applied to every value, so 150, 300, 1200, 900 becomes 100, 200, 800,
    // 600.
    EXPECT_EQ(ScaleStoredRect(stored, 1.0), QRect(100, 200, 800, 600));
    EXPECT_EQ(ScaleStoredRect(stored, 1.5), stored.Bounds);
    // A zero, negative or NaN stored scale is unusable, and the rectangle comes back as stored.
    for (double damaged : {0.0, -2.0, std::nan("")}) {
        stored.Scale = damaged;
        EXPECT_EQ(ScaleStoredRect(stored, 1.0), stored.Bounds) << damaged;
    }
}

TEST(FXWindowPlacement, MovesWindowsOntoTheWorkAreaWithoutResizing) {
    const QRect area(0, 0, 1920, 1040);
    const struct {
        QRect in, out;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {QRect(-30, 100, 800, 600), QRect(0, 100, 800, 600)},
        {QRect(1500, 100, 800, 600), QRect(1120, 100, 800, 600)},
        {QRect(100, -50, 800, 600), QRect(100, 0, 800, 600)},
        {QRect(100, 900, 800, 600), QRect(100, 440, 800, 600)},
        {QRect(-100, -100, 2500, 1200), QRect(0, 0, 2500, 1200)},
    };
    // Each edge is pushed back inside the area. An x of 1500 with width 800 ends at 1920 - 800 =
    // 1120, and a y of 900 with height 600 ends at 1040 - 600 = 440. A rectangle larger than the
    // area is pinned to the top-left corner and keeps its size.
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnWorkArea(c.in, area), c.out);
    // The work area need not start at zero: on a screen at x 1920, a left edge at -30 is pulled to
    // 1920.
    EXPECT_EQ(KeepOnWorkArea(QRect(-30, 10, 800, 600), QRect(1920, 0, 1920, 1040)),
              QRect(1920, 10, 800, 600));
}
