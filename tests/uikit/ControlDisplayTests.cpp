/*
 * Tests display controls: instant and gliding wheel scrolling in FXScrollBox, marquee scrolling in
 * FXScrollText, format filling in FXValueLabel, picture placement in FXIconView and range handling
 * in FXProgressBar. Timed behaviour is checked through pure helpers such as OffsetAt and
 * PictureRect where they exist, and by waiting with QTest otherwise.
 */
#include "uikit/FXIconView.h"
#include "uikit/FXProgressBar.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXScrollText.h"
#include "uikit/FXValueLabel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// Sends one wheel event at (10, 10) with angle delta (dx, dy) and no pixel delta; a dy of -120 is
// one notch down.
void Wheel(QWidget* target, int dy, int dx = 0) {
    const QPointF pos(10, 10);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(dx, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST(ControlScrollBox, WheelScrollsAtOnceOrGlidesToTheSameTarget) {
    FXScrollBox box;
    box.resize(300, 200);
    auto* content = new QWidget;
    content->setMinimumSize(280, 1000);
    box.setWidget(content);
    box.show();
    QScrollBar* bar = box.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 500);

    Wheel(box.viewport(), -120);
    // One notch moves 120 pixels here.
    EXPECT_EQ(bar->value(), 120);
    Wheel(box.viewport(), 240);
    EXPECT_EQ(bar->value(), 0) << "clamped at the top";

    box.SetScrollAnimation(true);
    Wheel(box.viewport(), -120);
    Wheel(box.viewport(), -120);
    EXPECT_TRUE(box.Animating());
    // The second notch arrives while the first is still gliding, so the target grows to 240
    // instead of the glide restarting.
    EXPECT_EQ(box.ScrollTarget(Qt::Vertical), 240) << "quick notches add up";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.Animating(); }, 2000));
    EXPECT_EQ(bar->value(), 240);

    // Only horizontal room: the wheel scrolls sideways.
    FXScrollBox wide;
    wide.resize(200, 200);
    auto* row = new QWidget;
    row->setMinimumSize(900, 150);
    wide.setWidget(row);
    wide.show();
    // The content fits vertically, so a vertical notch scrolls 120 pixels sideways.
    Wheel(wide.viewport(), -120);
    EXPECT_EQ(wide.horizontalScrollBar()->value(), 120);
}

TEST(ControlScrollText, ScrollsOnlyTextThatDoesNotFit) {
    FXScrollText line(QStringLiteral("File: none"));
    line.resize(400, 24);
    line.show();
    EXPECT_EQ(line.Overflow(), 0);
    EXPECT_FALSE(line.Scrolling());

    line.SetText(QStringLiteral("File: /home/user/Videos/Some very long folder name/and an even "
                                "longer file name that cannot fit.mkv"));
    const int overflow = line.Overflow();
    ASSERT_GT(overflow, 0);
    EXPECT_TRUE(line.Scrolling());
    line.SetSpeed(100);
    line.SetPause(1000);
    // Speed is in pixels per second and times in ms, so travel is overflow * 10 ms; an overflow of
    // 300 gives 3000 ms.
    const qint64 travel = qint64(overflow) * 1000 / 100;
    // The cycle holds at 0 for the 1000 ms pause, slides for travel ms, holds at -overflow for
    // another pause, then restarts; with travel 3000, 2500 ms gives about -150, and 5000 ms gives
    // 0 again.
    EXPECT_EQ(line.OffsetAt(0), 0);
    EXPECT_EQ(line.OffsetAt(999), 0);
    EXPECT_NEAR(line.OffsetAt(1000 + travel / 2), -overflow / 2.0, 1.0);
    EXPECT_EQ(line.OffsetAt(1000 + travel + 500), -overflow);
    EXPECT_EQ(line.OffsetAt(2 * 1000 + travel), 0) << "the cycle starts over";
    // Hiding the line stops the scrolling.
    line.hide();
    EXPECT_FALSE(line.Scrolling()) << "no work while hidden";
}

TEST(ControlValueLabel, FillsTheFormatInOrder) {
    // Each %S or %s takes the next argument, a missing argument gives empty text, %% gives %, and
    // a lone carriage return or a CR LF pair becomes one line break.
    const struct {
        const char* format;
        QStringList args;
        const char* expected;
    } cases[] = {
        {"%S: %S", {QStringLiteral("Media count"), QStringLiteral("12")}, "Media count: 12"},
        {"%S:\r%S",
         {QStringLiteral("Media properties"), QStringLiteral("Studio")},
         "Media properties:\nStudio"},
        {"%s - %s", {QStringLiteral("Heat")}, "Heat - "},
        {"100%% %S", {QStringLiteral("done")}, "100% done"},
        {"a\r\nb", {}, "a\nb"},
        {"%S", {QStringLiteral("%S")}, "%S"}, // arguments are not formats themselves
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXValueLabel::FormatText(QString::fromLatin1(c.format), c.args),
                  QString::fromLatin1(c.expected))
            << c.format;

    FXValueLabel label;
    label.SetFormat(QStringLiteral("%S:\r%S"));
    // The & access-key marker is removed from the title before it is put into the format.
    label.SetTitle(QStringLiteral("&Media properties"));
    label.SetValue(QStringLiteral("[none]"));
    EXPECT_EQ(label.text(), QStringLiteral("Media properties:\n[none]"));
    // && gives one literal & and a lone & is dropped.
    EXPECT_EQ(FXValueLabel::StripAccessKey(QStringLiteral("Tom && &Jerry")),
              QStringLiteral("Tom & Jerry"));
}

TEST(ControlIconView, PlacesThePictureByItsScaleMode) {
    const QSizeF picture(200, 100), area(100, 100);
    // For a 200 x 100 picture in 100 x 100, Fit scales by 0.5 to 100 x 50 centred at y 25, Fill
    // scales by 1 to cover it centred at x -50, and Center keeps the natural size, also at x -50.
    EXPECT_EQ(FXIconView::PictureRect(picture, area, FXImageScale::Fit), QRectF(0, 25, 100, 50));
    EXPECT_EQ(FXIconView::PictureRect(picture, area, FXImageScale::Fill), QRectF(-50, 0, 200, 100));
    EXPECT_EQ(FXIconView::PictureRect(picture, area, FXImageScale::Stretch),
              QRectF(0, 0, 100, 100));
    EXPECT_EQ(FXIconView::PictureRect(picture, area, FXImageScale::Center),
              QRectF(-50, 0, 200, 100));
    // An empty picture gives an empty rectangle.
    EXPECT_TRUE(FXIconView::PictureRect(QSizeF(), area, FXImageScale::Fit).isEmpty());

    // Empty, the view lets what lies behind it show.
    FXIconView view;
    view.resize(40, 40);
    // The background is translucent, so only the picture paints; stretched, the red fills the
    // centre pixel.
    view.setAttribute(Qt::WA_TranslucentBackground);
    EXPECT_TRUE(view.Empty());
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    view.SetPicture(red);
    view.SetScale(FXImageScale::Stretch);
    EXPECT_EQ(view.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
}

TEST(ControlProgressBar, PositionStaysInRangeAndTheSweepRunsOnlyWhenShown) {
    FXProgressBar bar;
    bar.SetRange(0, 3);
    // Positions are clamped to the range: 5 becomes 3 and -1 becomes 0.
    bar.SetPosition(5);
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_DOUBLE_EQ(bar.Fraction(), 1.0);
    bar.SetPosition(-1);
    EXPECT_EQ(bar.Position(), 0);
    // A reversed range puts Min at 5, and the position is pulled up to it.
    bar.SetRange(10, 5);
    EXPECT_EQ(bar.Min(), 5);
    EXPECT_EQ(bar.Position(), 5);
    bar.SetRange(4, 4);
    // With Min equal to Max the fraction is 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(bar.Fraction(), 0.0) << "an empty range divides by nothing";

    // The indeterminate sweep runs only while the bar is visible.
    bar.SetIndeterminate(true);
    EXPECT_FALSE(bar.Animating());
    bar.show();
    EXPECT_TRUE(bar.Animating());
    bar.hide();
    EXPECT_FALSE(bar.Animating());
}

} // namespace
} // namespace quillet
