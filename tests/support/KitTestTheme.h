#pragma once

// The kit's process-wide state between window tests: a fixed light theme while a test runs, and
// no window or theme change left behind for the next one.

#include "uikit/FXSystemThemeSource.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <memory>

namespace quillet::test {

// Puts the theme manager on a light system that never changes; returns that system so a test
// can change it.
inline FXFixedThemeSource* UseFixedLightTheme() {
    auto source = std::make_unique<FXFixedThemeSource>(false);
    FXFixedThemeSource* raw = source.get();
    ThemeManager().SetSystemSource(std::move(source));
    ThemeManager().SetDarkThemeMode(FXDarkSetting::Auto);
    ThemeManager().SetDarkTheme(false);
    return raw;
}

// Closes every window a test left open and puts the theme back to its automatic light state.
inline void CloseWindowsAndResetTheme() {
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ThemeManager().SetDarkThemeMode(FXDarkSetting::Auto);
    ThemeManager().SetDarkTheme(false);
    ThemeManager().SetAutoAccentColor(true);
}

} // namespace quillet::test
