/*
 * Checks that the shell saves the main window's placement when the window closes and applies it on
 * the next start. Each test calls Start, changes or shows the window, then Stop, and reads the
 * windows.ini kept under a per-test APPDATA folder; a second Start then shows what was restored.
 * The fixture replaces the display's scale factor and work area with its own fields, so one run
 * can save at one density and the next can load at another. The cases expect stored rectangles to
 * be scaled by the ratio of the two densities and then moved so they lie on the work area.
 */
#include "quillet/shell/SettingsManager.h"
#include "quillet/shellui/FXAppManager.h"
#include "quillet/shellui/FXFormPlacement.h"
#include "support/TestEnvironment.h"
#include "uikit/FXForm.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace quillet;

namespace quillet {
// Writes a rectangle as (x, y, width x height), so failed comparisons of QRect values read
// plainly.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
} // namespace quillet

namespace {

// One run of the program: a fresh manager, a main window and the component on it, on a
// display whose density and work area the test chooses.
class WindowPlacement : public ::testing::Test {
protected:
    // Each test gets its own empty APPDATA folder, so no windows.ini from an earlier test is seen;
    // the old value is kept to put back in TearDown.
    void SetUp() override {
        savedAppData_ = qgetenv("APPDATA");
        appData_ = test::MakeTempFolder(QStringLiteral("placement"));
        qputenv("APPDATA", QFile::encodeName(appData_));
        // The hooks read scale_ and workArea_ on each call, so a test that changes those fields
        // between runs changes what the next Start sees.
        DisplayMetrics().ScaleFactor = [this](const QWidget&) { return scale_; };
        DisplayMetrics().WorkArea = [this](const QWidget&) { return workArea_; };
    }
    void TearDown() override {
        // The window goes before the manager because the component made in Start was given a
        // reference to *manager_.
        window_.reset();
        manager_.reset();
        ResetDisplayMetrics();
        qputenv("APPDATA", savedAppData_);
    }

    // Starts a run: the stored placement is applied to the new window.
    FXForm& Start() {
        // Drops any window still alive from an earlier Start before a new manager replaces the old
        // one, for the same reason as in TearDown.
        window_.reset();
        manager_ = std::make_unique<FXAppManagerClass>();
        window_ = std::make_unique<FXForm>();
        // The object name is the section the placement is stored under, FormMain in every test
        // below.
        window_->setObjectName(QStringLiteral("FormMain"));
        // These are the designed bounds, which a window with no stored placement keeps.
        window_->setGeometry(50, 50, 400, 300);
        FXAppManagerOptions options = FXAppManagerOptions::Quillet();
        options.SingleInstance = false;
        auto* component = new FXAppManager(window_.get(), options, *manager_);
        // Load applies any stored placement before Start returns, so the tests can check geometry
        // without showing the window.
        EXPECT_EQ(component->Load({}), FXOtherInstanceAction::Nothing);
        return *window_;
    }

    // Ends a run the way the user does: the window closes and the component stores it.
    void Stop() {
        // Closing is what writes the placement; the reset then destroys the window so the next
        // Start builds a new one.
        window_->close();
        window_.reset();
    }

    TSettingsManager WindowsIni() const {
        return TSettingsManager(appData_ +
                                QStringLiteral("Brennvale Software/Packages/quillet/windows.ini"));
    }

    // Density and work area returned by the display hooks.
    double scale_ = 1.0;
    QRect workArea_{0, 0, 1600, 900};
    QByteArray savedAppData_;
    QString appData_;
    std::unique_ptr<FXAppManagerClass> manager_;
    std::unique_ptr<FXForm> window_;
};

TEST_F(WindowPlacement, NormalWindowRoundTripsAcrossScaleFactorsAndStaysOnTheWorkArea) {
    struct Case {
        const char* name;
        double saveScale;
        double loadScale;
        QRect work;
        QRect saved;
        QRect restored;
    };
    const QRect screen(0, 0, 1600, 900);
    // Worked case "scaled then moved": (2250, 150, 900, 600) saved at 1.5 and loaded at 1.0 is
    // scaled by 1.0 / 1.5 to (1500, 100, 600, 400); its right edge 2100 passes 1600, so it moves
    // left to 1000.
    const Case cases[] = {
        {"same scale", 1.0, 1.0, screen, {100, 80, 900, 600}, {100, 80, 900, 600}},
        {"same scale 1.5", 1.5, 1.5, screen, {120, 90, 900, 600}, {120, 90, 900, 600}},
        {"150 % to 100 %", 1.5, 1.0, screen, {300, 150, 1200, 750}, {200, 100, 800, 500}},
        {"100 % to 150 %", 1.0, 1.5, screen, {100, 80, 600, 400}, {150, 120, 900, 600}},
        {"off the left edge", 1.0, 1.0, screen, {-120, 50, 800, 600}, {0, 50, 800, 600}},
        {"beyond the right and bottom",
         1.0,
         1.0,
         screen,
         {1000, 500, 800, 600},
         {800, 300, 800, 600}},
        {"above a work area below a top panel",
         1.0,
         1.0,
         {0, 40, 1600, 860},
         {10, 0, 800, 600},
         {10, 40, 800, 600}},
        {"scaled then moved", 1.5, 1.0, screen, {2250, 150, 900, 600}, {1000, 100, 600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scale_ = c.saveScale;
        // Saving always happens on the full screen; only the load uses the case's work area.
        workArea_ = screen;
        FXForm& first = Start();
        first.setGeometry(c.saved);
        first.show();
        Stop();
        // Scale records the density at save time, and State 0 a normal window.
        EXPECT_EQ(WindowsIni().Read<double>(QStringLiteral("Scale"), QStringLiteral("FormMain"), 0),
                  c.saveScale);
        EXPECT_EQ(
            WindowsIni().Read<qint32>(QStringLiteral("State"), QStringLiteral("FormMain"), -1), 0);

        scale_ = c.loadScale;
        // Example "beyond the right and bottom": (1000, 500, 800, 600) ends at 1800 and 1100, past
        // 1600 and 900, so it moves to 800 and 300 with its size kept.
        workArea_ = c.work;
        FXForm& second = Start();
        EXPECT_EQ(second.geometry(), c.restored);
        EXPECT_FALSE(second.isMaximized());
        Stop();
    }
}

TEST_F(WindowPlacement, MaximisedWindowComesBackMaximisedOverItsScaledNormalRectangle) {
    for (const double loadScale : {1.5, 1.0}) {
        SCOPED_TRACE(loadScale);
        scale_ = 1.5;
        FXForm& first = Start();
        // The normal rectangle is set before maximising, so it is the one that gets stored.
        first.setGeometry(300, 150, 1200, 750);
        first.showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(first.isMaximized());
        Stop();

        TSettingsManager ini = WindowsIni();
        const QString section = QStringLiteral("FormMain");
        EXPECT_EQ(ini.Read<qint32>(QStringLiteral("State"), section, -1), 2);
        EXPECT_TRUE(ini.Read<bool>(QStringLiteral("Restore data"), section, false));
        // Left and Width hold the normal rectangle at save density, not the maximised one.
        EXPECT_EQ(ini.Read<qint32>(QStringLiteral("Left"), section, -1), 300);
        EXPECT_EQ(ini.Read<qint32>(QStringLiteral("Width"), section, -1), 1200);

        scale_ = loadScale;
        FXForm& second = Start();
        // Start only sets the maximised flag; the window becomes maximised once it is shown.
        EXPECT_TRUE(second.windowState().testFlag(Qt::WindowMaximized));
        second.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(second.isMaximized());
        // At 1.0 the stored (300, 150, 1200, 750) is scaled by 1.0 / 1.5 to (200, 100, 800, 500).
        const QRect normal =
            loadScale == 1.5 ? QRect(300, 150, 1200, 750) : QRect(200, 100, 800, 500);
        EXPECT_EQ(second.normalGeometry(), normal);
        // Leaving the maximised state gives the user the restored rectangle.
        second.showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(second.geometry(), normal);
        Stop();
    }
}

TEST_F(WindowPlacement, StatesOtherThanMaximisedOpenNormalAtTheStoredRectangle) {
    // A window stored minimised, or with a state from a damaged file, opens normally.
    for (const int state : {1, 0, 7, -3}) {
        // Each state is written straight into the file; the window must open normal at exactly the
        // stored rectangle.
        SCOPED_TRACE(state);
        {
            // The folder does not exist until a window has closed, so it is made before the file
            // is written; the block ends the settings object's life before Start reads the file.
            QDir().mkpath(appData_ + QStringLiteral("Brennvale Software/Packages/quillet"));
            TSettingsManager ini = WindowsIni();
            const QString section = QStringLiteral("FormMain");
            ini.Write<qint32>(QStringLiteral("State"), section, state);
            ini.Write<qint32>(QStringLiteral("Left"), section, 210);
            ini.Write<qint32>(QStringLiteral("Top"), section, 120);
            ini.Write<qint32>(QStringLiteral("Width"), section, 640);
            ini.Write<qint32>(QStringLiteral("Height"), section, 480);
            ini.Write<double>(QStringLiteral("Scale"), section, 1.0);
            ini.Write<bool>(QStringLiteral("Restore data"), section, true);
        }
        FXForm& window = Start();
        window.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isMinimized());
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.geometry(), QRect(210, 120, 640, 480));
        Stop();
    }
}

TEST_F(WindowPlacement, WindowWithoutStoredPlacementKeepsItsDesignedBounds) {
    FXForm& window = Start();
    EXPECT_EQ(window.geometry(), QRect(50, 50, 400, 300));
    // Start alone writes no file.
    EXPECT_FALSE(QFile::exists(appData_ +
                               QStringLiteral("Brennvale Software/Packages/quillet/windows.ini")));
}

} // namespace
