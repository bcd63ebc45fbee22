/*
 * Tests the animation progress curves and FXIntAnimation, which drives an integer property of a
 * widget from a start value to an end value over a duration. The tests cover the
 * start-from-current mode, stopping, zero durations and a target that is deleted while running.
 */
#include "uikit/FXIntAnimation.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ControlAnimation, ProgressCurvesRunFromZeroToOne) {
    for (const FXAnimationKind kind :
         {FXAnimationKind::Linear, FXAnimationKind::Square, FXAnimationKind::ReverseSquare,
          FXAnimationKind::Exponential, FXAnimationKind::ReverseExpo, FXAnimationKind::Sinus}) {
        // Every curve maps 0 to 0 and 1 to 1, clamps inputs outside that range, and never
        // decreases over twenty samples.
        EXPECT_NEAR(AnimationProgress(kind, 0), 0, 0.001) << int(kind);
        EXPECT_NEAR(AnimationProgress(kind, 1), 1, 0.001) << int(kind);
        EXPECT_NEAR(AnimationProgress(kind, -2), 0, 0.001) << "clamped";
        EXPECT_NEAR(AnimationProgress(kind, 7), 1, 0.001) << "clamped";
        double previous = 0;
        for (int i = 1; i <= 20; ++i) {
            const double p = AnimationProgress(kind, i / 20.0);
            EXPECT_GE(p, previous) << int(kind) << " never moves back";
            previous = p;
        }
    }
    // The reverse kinds rush in: most of the way is done early.
    EXPECT_GT(AnimationProgress(FXAnimationKind::ReverseExpo, 0.25), 0.8);
    EXPECT_LT(AnimationProgress(FXAnimationKind::Exponential, 0.25), 0.01);
    // Square is t squared: 0.5 gives 0.25.
    EXPECT_DOUBLE_EQ(AnimationProgress(FXAnimationKind::Square, 0.5), 0.25);
}

TEST(ControlAnimation, SlidesAPageInFromItsCurrentLeftToZero) {
    QWidget container;
    container.resize(500, 300);
    auto* page = new QWidget(&container);
    page->setGeometry(480, 10, 480, 280);
    container.show();

    FXIntAnimation slide;
    slide.SetComponent(page);
    slide.SetPropertyName("Left");
    // The start value is read from the page when Start runs, here its left edge 480, so ValueAt(0)
    // is 480.
    slide.SetStartFromCurrent(true);
    slide.SetEndValue(0);
    slide.SetDuration(0.2);
    slide.SetKind(FXAnimationKind::ReverseExpo);
    QSignalSpy started(&slide, &FXIntAnimation::OnStart);
    QSignalSpy finished(&slide, &FXIntAnimation::OnFinish);

    slide.Start();
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(slide.Running());
    EXPECT_EQ(slide.ValueAt(0), 480);
    EXPECT_EQ(slide.ValueAt(1), 0);
    // The wait allows 3000 ms for OnFinish to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 3000));
    EXPECT_EQ(page->x(), 0);
    EXPECT_EQ(page->y(), 10) << "only the left edge moves";
    EXPECT_FALSE(slide.Running());

    // A stopped animation stays where it is and does not report a finish.
    page->move(480, 10);
    slide.SetDuration(10);
    slide.Start();
    // Stopping a long run at once leaves the page at 480 and emits no OnFinish.
    slide.Stop();
    EXPECT_EQ(page->x(), 480);
    EXPECT_EQ(finished.count(), 1);

    // A Qt property by name, and a zero duration that finishes at once.
    QWidget plain;
    FXIntAnimation fade;
    fade.SetComponent(&plain);
    fade.SetPropertyName("minimumWidth");
    fade.SetStartValue(10);
    fade.SetEndValue(40);
    // With no duration, Start sets the end value and ends the run before it returns.
    fade.SetDuration(0);
    fade.Start();
    EXPECT_EQ(plain.minimumWidth(), 40);
    EXPECT_FALSE(fade.Running());
}

TEST(ControlAnimation, StopsWhenItsComponentIsGone) {
    auto* target = new QWidget;
    FXIntAnimation anim;
    anim.SetComponent(target);
    anim.SetPropertyName("Width");
    anim.SetEndValue(300);
    anim.SetDuration(5);
    anim.Start();
    // Deleting the target must end the run rather than keep driving a widget that is gone.
    delete target;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !anim.Running(); }, 1000));
}

} // namespace
} // namespace quillet
