#pragma once

#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace quillet::test {

// Puts the process-wide theme manager on a fixed light system for one test and restores the
// automatic mode afterwards; closes every window the test left open.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = new FXFixedThemeSource(false);
        ThemeManager().SetSystemSource(std::unique_ptr<FXSystemThemeSource>(source_));
        ThemeManager().SetDarkThemeMode(FXDarkSetting::Auto);
        ThemeManager().SetDarkTheme(false);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ThemeManager().SetDarkThemeMode(FXDarkSetting::Auto);
        ThemeManager().SetDarkTheme(false);
        ThemeManager().SetAutoAccentColor(true);
    }
    FXFixedThemeSource* source_ = nullptr;
};

} // namespace quillet::test
