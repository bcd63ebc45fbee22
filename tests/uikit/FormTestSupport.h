#pragma once

#include "support/KitTestTheme.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace quillet::test {

// Puts the process-wide theme manager on a fixed light system for one test and restores the
// automatic mode afterwards; closes every window the test left open.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override { source_ = UseFixedLightTheme(); }
    void TearDown() override { CloseWindowsAndResetTheme(); }
    FXFixedThemeSource* source_ = nullptr;
};

} // namespace quillet::test
