/*
 * Exercises the kit's window classes under the fixed light theme set up by KitFixture. FXForm is
 * tested for recolouring, theme notices to windows and child components, the update lock, title
 * bar and caption buttons, and window dragging. FXDialogForm is tested for centring, dimming its
 * parent and returning modal results. FXPopupForm is tested for work-area placement and light
 * dismiss. Each FXModalScript is created before ShowModal, and its Then callbacks run while the
 * dialog is shown inside the modal loop, so the checks inside them see the window in its modal
 * state.
 */
#include "FormTestSupport.h"
#include "uikit/FXDialogForm.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXPopupForm.h"
#include "uikit/FXTitleBarPanel.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace quillet {
namespace {

using test::KitFixture;

// Renders the widget offscreen with grab and reads one pixel, so the painted colour can be checked
// as well as the stored colour values.
QRgb PixelAt(QWidget& w, QPoint p) {
    return w.grab().toImage().pixel(p);
}

// Fixture type so theme tests start from the fixed light theme and get their windows closed
// afterwards.
class FormTheme : public KitFixture {};

// Three forms cover the default background, the Content background and enabled custom colours;
// only plain reports changes, and its sender check shows the callback receives its own form.
TEST_F(FormTheme, ForcedAppearanceRecoloursEveryOpenWindow) {
    FXForm plain;
    FXForm content;
    content.SetBackgroundColor(FXBackgroundColor::Content);
    FXForm own;
    own.CustomColors().SetLightBackGround(FXColorFromRGB(250, 240, 230));
    own.CustomColors().SetDarkBackGround(FXColorFromRGB(40, 30, 20));
    own.CustomColors().SetEnabled(true);
    // Records the kind and dark flag of each OnThemeChange call, so the last entry tells what the
    // most recent manager update did.
    std::vector<std::pair<FXThemeType, bool>> changes;
    plain.OnThemeChange = [&](FXCustomForm* sender, FXThemeType change, bool dark, FXColor) {
        EXPECT_EQ(sender, &plain);
        changes.emplace_back(change, dark);
    };
    for (FXForm* f : {&plain, &content, &own}) {
        f->resize(300, 200);
        f->show();
    }
    // Waits for exposure so grab paints real content before the pixel check.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_EQ(plain.CurrentBackground(), 15987699u);
    EXPECT_EQ(content.CurrentBackground(), 16514043u);
    // With custom colours enabled, the form uses their light member under a light theme.
    EXPECT_EQ(own.CurrentBackground(), FXColorFromRGB(250, 240, 230));
    EXPECT_EQ(QColor(PixelAt(plain, {150, 150})), QColor(0xF3, 0xF3, 0xF3));

    // Switching mode on the process-wide manager updates every open form synchronously, so the
    // checks that follow need no event processing.
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_EQ(plain.CurrentBackground(), 2105376u);
    EXPECT_EQ(plain.CurrentForeground(), 16777215u);
    EXPECT_EQ(content.CurrentBackground(), 2829099u);
    EXPECT_EQ(own.CurrentBackground(), FXColorFromRGB(40, 30, 20)) << "own colours, dark member";
    EXPECT_EQ(QColor(PixelAt(plain, {150, 150})), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(QColor(PixelAt(own, {150, 150})), QColor(40, 30, 20));
    ASSERT_FALSE(changes.empty());
    // A mode switch is reported as AppTheme with the new dark flag.
    EXPECT_EQ(changes.back(), std::make_pair(FXThemeType::AppTheme, true));
    // The title bar takes the window's colours.
    EXPECT_EQ(plain.TitleBarColors().Background, 2105376u);
    // The caption buttons' hover foreground is the window foreground shifted by -15 through
    // ShiftColor.
    EXPECT_EQ(plain.TitleBarColors().ButtonHoverForeground, ShiftColor(16777215, -15));

    // An update that changes nothing is a plain redraw.
    ThemeManager().UpdateSettings();
    // The dark flag stays true because forced dark mode is still in effect.
    EXPECT_EQ(changes.back(), std::make_pair(FXThemeType::Redraw, true));

    // Under forced light, custom colours return to their light member and the change is reported
    // with dark false.
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
    EXPECT_EQ(plain.CurrentBackground(), 15987699u);
    EXPECT_EQ(own.CurrentBackground(), FXColorFromRGB(250, 240, 230));
    EXPECT_EQ(changes.back(), std::make_pair(FXThemeType::AppTheme, false));
}

// A child control of the kit is refreshed through its window.
struct ThemedChild : QWidget, IFXComponent {
    using QWidget::QWidget;
    // Counts UpdateTheme calls so the test can tell how often the window pushed a refresh to this
    // control.
    int updates = 0;
    void UpdateTheme(bool) override { ++updates; }
};

// nested sits under a plain QWidget, so the test shows the window reaches kit components through
// non-kit parents as well.
TEST_F(FormTheme, ChildComponentsFollowTheirWindow) {
    FXForm form;
    auto* plainPanel = new QWidget(&form);
    auto* nested = new ThemedChild(plainPanel);
    auto* direct = new ThemedChild(&form);
    form.show();
    EXPECT_EQ(nested->updates, 1) << "the first show brings every control in line";
    EXPECT_EQ(direct->updates, 1);
    // Hiding and showing again must not refresh children a second time; only the first show does.
    form.hide();
    form.show();
    EXPECT_EQ(direct->updates, 1);
    // Counts are captured before the switch so the check does not depend on how many refreshes
    // showing produced.
    const int nestedBefore = nested->updates;
    const int directBefore = direct->updates;
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_EQ(nested->updates, nestedBefore + 1);
    EXPECT_EQ(direct->updates, directBefore + 1);
}

TEST_F(FormTheme, SystemThemeNoticesUpdateAtMostOncePerSecond) {
    FXForm first;
    FXForm second;
    first.show();
    second.show();
    // Counts how many of the notices actually led to a settings update.
    QSignalSpy updates(&ThemeManager(), &FXThemeManager::SettingsUpdated);
    // Moves the last update two seconds into the past so the first notice is outside the
    // one-second window.
    ThemeManager().SetLastUpdate(QDateTime::currentDateTimeUtc().addSecs(-2));
    // Every window hears of the change; only the first notice updates the settings.
    QEvent notice(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&first, &notice);
    QCoreApplication::sendEvent(&second, &notice);
    // A single update means the second window's notice fell inside the second after the first
    // update and was ignored.
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(FormTheme, WindowUpdateLockSurvivesThemeUpdates) {
    FXForm form;
    form.show();
    // Locking turns off Qt painting updates on the window, as updatesEnabled shows.
    form.SetWindowUpdateLocked(true);
    EXPECT_FALSE(form.updatesEnabled());
    ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
    EXPECT_FALSE(form.updatesEnabled()) << "a theme update must not unlock a rebuilding window";
    form.SetWindowUpdateLocked(false);
    EXPECT_TRUE(form.updatesEnabled());
}

TEST_F(FormTheme, TitleBarHasCaptionButtonsAndLeavesRoomForLayouts) {
    FXForm form;
    form.setWindowTitle(QStringLiteral("Caption"));
    form.resize(500, 300);
    form.show();
    ASSERT_TRUE(form.HasCustomTitleBar());
    // The top contents margin reserves at least the bar's height, so layouts start below the title
    // bar.
    EXPECT_GE(form.contentsMargins().top(), form.TitleBarHeight());
    FXTitleBarPanel* bar = form.TitleBar();
    // The same 35 is the lower bound for the top margin after the title bar is switched back on in
    // DragAreasAndFrameSwitch.
    EXPECT_EQ(bar->height(), 35);
    for (auto kind : {FXCaptionButton::Minimize, FXCaptionButton::Maximize, FXCaptionButton::Close})
        EXPECT_TRUE(bar->Button(kind)->isVisible());
    // Close is the rightmost caption button, then maximise, then minimise.
    EXPECT_GT(bar->Button(FXCaptionButton::Close)->x(),
              bar->Button(FXCaptionButton::Maximize)->x());
    EXPECT_GT(bar->Button(FXCaptionButton::Maximize)->x(),
              bar->Button(FXCaptionButton::Minimize)->x());
    // SetCaptionButtons takes the buttons as an int flag set; passing Close alone hides minimise.
    form.SetCaptionButtons(int(FXCaptionButton::Close));
    EXPECT_FALSE(bar->Button(FXCaptionButton::Minimize)->isVisible());
    // Clicking Close closes the form, which leaves it hidden.
    bar->Button(FXCaptionButton::Close)->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTheme, DraggingTheBackgroundMovesTheWindow) {
    FXForm form;
    form.resize(400, 300);
    form.move(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint start = form.pos();
    // Without a window manager to hand the move to, the form moves itself.
    form.BeginWindowDrag(QPoint(300, 300));
    form.ContinueWindowDrag(QPoint(340, 320));
    form.EndWindowDrag();
    EXPECT_EQ(form.pos(), start + QPoint(40, 20));
}

TEST_F(FormTheme, DragAreasAndFrameSwitch) {
    FXForm form;
    form.setGeometry(100, 100, 400, 300);
    auto* sidebar = new QWidget(&form);
    sidebar->setGeometry(0, 40, 100, 200);
    auto* caption = new QLabel(QStringLiteral("Your Libraries:"), sidebar);
    caption->setGeometry(5, 5, 90, 20);
    // Registers the sidebar as a drag area, so presses inside it, including those its children
    // ignore, start moving the window.
    form.DragWindowBy(sidebar);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint start = form.pos();
    // A press on a label inside the area is left unused by the label and reaches the area.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10),
                      caption->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(caption, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), caption->mapToGlobal(QPointF(20, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The move is sent to the sidebar itself; its global point lies (10, 20) from the press point,
    // which is exactly how far the form must move.
    QCoreApplication::sendEvent(sidebar, &move);
    EXPECT_EQ(form.pos(), start + QPoint(10, 20));

    // Full screen without the kit's title bar and back: the window stays shown.
    form.SetCustomTitleBar(false);
    EXPECT_TRUE(form.isVisible());
    // Without the kit's title bar no top margin is reserved; switching it back restores at least
    // the bar height.
    EXPECT_EQ(form.contentsMargins().top(), 0);
    form.SetCustomTitleBar(true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_GE(form.contentsMargins().top(), 35);
}

class DialogFormTest : public KitFixture {};

TEST_F(DialogFormTest, CentresOverParentDimsItAndAnswersThroughTheScript) {
    FXForm parent;
    parent.setGeometry(100, 80, 800, 600);
    parent.show();
    // Created with the parent that it centres over, dims and may move.
    FXDialogForm dialog(&parent);
    dialog.resize(301, 201);

    // The script must exist before ShowModal; its callback runs once the dialog is shown inside
    // the modal loop.
    FXModalScript script;
    bool checked = false;
    script.Then([&](FXCustomForm& window) {
        EXPECT_EQ(&window, &dialog);
        // Centring uses integer halves of the spare room: (800-301)/2 = 249 and (600-201)/2 = 199,
        // giving (349, 279).
        EXPECT_EQ(window.pos(), QPoint(100 + (800 - 301) / 2, 80 + (600 - 201) / 2));
        EXPECT_TRUE(parent.SmokeEffect());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(static_cast<FXDialogForm&>(window).CanMoveParent());
        checked = true;
        // Setting a modal result ends the loop and becomes ShowModal's return value.
        window.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(checked);
    // After the loop, the parent's smoke, the dialog's visibility and its parent-move permission
    // are all reset.
    EXPECT_FALSE(parent.SmokeEffect());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.CanMoveParent());
    // Unanswered counts shown windows that no callback handled; zero because the one callback ran.
    EXPECT_EQ(script.Unanswered(), 0);
}

TEST_F(DialogFormTest, SmokeIsRemovedWhenTheModalLoopFails) {
    FXForm parent;
    parent.show();
    FXDialogForm dialog(&parent);
    FXModalScript script;
    // The exception leaves ShowModal, and the checks after it show that the cleanup still ran.
    script.Then([](FXCustomForm&) { throw std::runtime_error("broken"); });
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
    EXPECT_FALSE(parent.SmokeEffect());
    EXPECT_FALSE(dialog.InModalLoop());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogFormTest, AnUnansweredWindowClosesWithZero) {
    FXDialogForm dialog;
    FXModalScript script;
    // With no callback queued the loop ends without a result, so ShowModal returns mrNone while
    // the script still counts the window as shown and unanswered.
    EXPECT_EQ(dialog.ShowModal(), mrNone);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(script.Unanswered(), 1);
}

TEST_F(DialogFormTest, MovingTheDialogDragsTheParentAlong) {
    FXForm parent;
    parent.setGeometry(100, 80, 800, 600);
    parent.show();
    FXDialogForm dialog(&parent);
    dialog.resize(300, 200);
    FXModalScript script;
    script.Then([&](FXCustomForm& window) {
        const QPoint parentStart = parent.pos();
        // Moving the dialog shifts the parent by the same offset, so the two stay centred.
        window.move(window.pos() + QPoint(30, -20));
        EXPECT_EQ(parent.pos(), parentStart + QPoint(30, -20));
        // The centring relation holds after the move.
        EXPECT_EQ(window.pos(), CenteredTopLeft(parent.frameGeometry(), window.size()));

        // After a resize the dialog is centred again.
        window.resize(400, 260);
        EXPECT_EQ(window.pos(), CenteredTopLeft(parent.frameGeometry(), window.size()));

        // A maximised parent cannot follow: the dialog snaps back over it.
        parent.showMaximized();
        // Lets the maximise take effect so frameGeometry reads the maximised frame.
        QCoreApplication::processEvents();
        const QRect parentFrame = parent.frameGeometry();
        window.move(window.pos() + QPoint(50, 50));
        EXPECT_EQ(parent.frameGeometry(), parentFrame);
        // The parent could not follow, so the dialog is recentred over the unchanged parent frame
        // instead of keeping the +50 offset.
        EXPECT_EQ(window.pos(), CenteredTopLeft(parentFrame, window.size()));
        // Closing the window ends the modal loop so ShowModal returns.
        window.close();
    });
    dialog.ShowModal();
}

TEST_F(DialogFormTest, WithoutParentCentresOnScreenAndMovesNothing) {
    FXDialogForm dialog;
    dialog.resize(300, 200);
    FXModalScript script;
    script.Then([&](FXCustomForm& window) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Without a parent the dialog centres on the primary screen's available area, and the
        // later move is kept rather than undone.
        EXPECT_EQ(window.pos(), CenteredTopLeft(screen, window.size()));
        window.move(window.pos() + QPoint(10, 10));
        EXPECT_EQ(window.pos(), CenteredTopLeft(screen, window.size()) + QPoint(10, 10));
        window.close();
    });
    dialog.ShowModal();
}

class PopupFormTest : public KitFixture {};

TEST(PopupPlacement, KeptInsideTheWorkArea) {
    const QRect area(0, 0, 1920, 1040);
    struct Case {
        QPoint wanted;
        QSize size;
        QPoint expected;
    };
    // Worked case: wanted x 1800 plus width 200 ends at 2000, past 1920, so x becomes 1920-200 =
    // 1720; y 1000 plus 150 passes 1040, so y becomes 890.
    const Case cases[] = {
        {{100, 100}, {200, 150}, {100, 100}},   // fits
        {{1800, 100}, {200, 150}, {1720, 100}}, // moved left
        {{100, 1000}, {200, 150}, {100, 890}},  // moved up
        {{1900, 1030}, {200, 150}, {1720, 890}},
        {{-50, -20}, {200, 150}, {0, 0}}, // not left of or above the area
        {{10, 10}, {2500, 1200}, {0, 0}}, // larger than the area: top-left wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(FXPopupForm::PlaceInsideWorkArea(c.wanted, c.size, area), c.expected)
            << c.wanted.x() << "," << c.wanted.y();
    // The area spans x 500 to 1100 and y 500 to 1000, so x 900+200 fits, while y 900+200 passes
    // 1000 and becomes 1000-200 = 800.
    EXPECT_EQ(FXPopupForm::PlaceInsideWorkArea({900, 900}, {200, 200}, QRect(500, 500, 600, 500)),
              QPoint(900, 800));
}

TEST_F(PopupFormTest, ShowAtControlUsesTheControlCorner) {
    FXForm host;
    host.setGeometry(50, 60, 600, 400);
    auto* anchor = new QPushButton(&host);
    anchor->setGeometry(40, 100, 80, 30);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // QPointer tracks the popup so the test can tell whether it has been deleted.
    QPointer<FXPopupForm> popup = new FXPopupForm(&host);
    popup->resize(200, 120);
    // The offset is relative to the control's top-left, so (0, height) puts the popup just below
    // the control, in global coordinates.
    popup->ShowAtControl(anchor, 0, anchor->height());
    EXPECT_EQ(popup->pos(), anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->close();
}

TEST_F(PopupFormTest, LightDismissOnDeactivationAndEsc) {
    FXForm host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QPointer<FXPopupForm> popup = new FXPopupForm(&host);
    popup->resize(200, 100);
    popup->ShowAt(QPoint(10, 10));
    // The popup must be active first so that activating the host counts as deactivating it.
    QApplication::setActiveWindow(popup);
    ASSERT_TRUE(popup->isVisible());
    QApplication::setActiveWindow(&host); // the user clicks elsewhere
    // Deletion is deferred; flushing DeferredDelete events makes the QPointer null once the popup
    // is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull()) << "closed and freed";

    popup = new FXPopupForm(&host);
    popup->ShowAt(QPoint(10, 10));
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());

    // Without light dismiss and free-on-close it stays, and a close only hides it.
    auto sticky = std::make_unique<FXPopupForm>();
    sticky->SetLightDismiss(false);
    sticky->SetFreeOnClose(false);
    sticky->ShowAt(QPoint(10, 10));
    QApplication::setActiveWindow(sticky.get());
    QApplication::setActiveWindow(&host);
    QTest::keyClick(sticky.get(), Qt::Key_Escape);
    EXPECT_TRUE(sticky->isVisible());
    sticky->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The object still exists after deferred deletes are flushed, so dereferencing the unique_ptr
    // is valid here.
    EXPECT_FALSE(sticky->isVisible());
}

} // namespace
} // namespace quillet
