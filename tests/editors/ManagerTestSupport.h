#pragma once

// A catalogue on a temporary data folder with the kit on a fixed light theme, and the answers
// the managers' prompts and questions get.

#include "catalogue/MainViewTestSupport.h"
#include "support/KitTestTheme.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogs.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace quillet::test {

class ManagerFixture : public MainViewFixture {
protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        UseFixedLightTheme();
    }
    void TearDown() override { CloseWindowsAndResetTheme(); }
};

// Shows a window with its layout done, as the user would see it.
inline void ShowLaidOut(QWidget& window) {
    window.show();
    if (window.layout() != nullptr)
        window.layout()->activate();
    QCoreApplication::processEvents();
}

// The button of a kit window captioned text; null when there is none.
inline FXButton* ButtonCaptioned(QWidget& window, const QString& text) {
    for (FXButton* button : window.findChildren<FXButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// What a prompt showed and what was done with it.
struct TPromptSeen {
    QString Value;
};

// Answers a QuickInput: types value and presses OK; remembers what the prompt offered.
inline FXModalScript::Step TypeAnswer(const QString& value, TPromptSeen* seen = nullptr) {
    return [value, seen](FXCustomForm& w) {
        auto* edit = w.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << "not a prompt: " << w.windowTitle().toStdString();
        if (seen != nullptr)
            *seen = {edit->text()};
        edit->setText(value);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Answers a QuickInput with OK, keeping the value it offered; remembers that value.
inline FXModalScript::Step AcceptAnswer(TPromptSeen* seen) {
    return [seen](FXCustomForm& w) {
        auto* edit = w.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << "not a prompt: " << w.windowTitle().toStdString();
        *seen = {edit->text()};
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Presses the button captioned text ("Yes", "No", "OK", "Cancel").
inline FXModalScript::Step Press(const QString& text) {
    return [text](FXCustomForm& w) {
        FXButton* button = ButtonCaptioned(w, text);
        ASSERT_NE(button, nullptr) << "no button " << text.toStdString();
        button->click();
    };
}

// Presses the first button of a message or question (OK, Yes).
inline FXModalScript::Step PressFirst() {
    return [](FXCustomForm& w) {
        auto& dialog = static_cast<FXDialogWindow&>(w);
        ASSERT_FALSE(dialog.Buttons.empty());
        dialog.Buttons.front()->click();
    };
}

} // namespace quillet::test
