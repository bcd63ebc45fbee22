#pragma once

#include "quillet/catalogue/ItemLibrary.h"
#include "quillet/catalogue/ItemMedia.h"
#include "support/KitTestTheme.h"
#include "support/TestEnvironment.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogs.h"
#include "uikit/FXForm.h"
#include "uikit/FXSystemThemeSource.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QThread>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace quillet::test {

// A library on disk in a fresh folder with one entry in memory, and a light kit theme; closes
// every window the test left open.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFixedLightTheme();
        const QString folder = MakeTempFolder(QStringLiteral("library"));
        library = std::make_unique<TItemLibrary>(folder + QStringLiteral("LIB.json"));
        library->SetName(QStringLiteral("Films"));
        library->SetMediaProperties({QStringLiteral("Studio"), QStringLiteral("Director")});
        library->Save();
        library->SaveMedia();
        media = std::make_unique<TItemMedia>(library->Folder() + QStringLiteral("M1.json"));
        media->SetName(QStringLiteral("Alien"));
        media->SetYear(1979);
    }
    void TearDown() override { CloseWindowsAndResetTheme(); }

    std::unique_ptr<TItemLibrary> library;
    std::unique_ptr<TItemMedia> media;
};

// The title of a kit message, question or prompt window.
inline QString DialogTitle(FXCustomForm& window) {
    return window.accessibleName();
}
inline QString DialogText(FXCustomForm& window) {
    return window.accessibleDescription();
}

// Clicks the dialog button with that caption.
inline void ClickDialogButton(FXCustomForm& window, const QString& caption) {
    for (FXButton* button : static_cast<FXDialogWindow&>(window).Buttons)
        if (button->text() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString() << " on "
                  << DialogTitle(window).toStdString();
}

// Types text into a prompt and presses OK.
inline void AnswerPrompt(FXCustomForm& window, const QString& text) {
    if (auto* edit = window.findChild<QLineEdit*>())
        edit->setText(text);
    ClickDialogButton(window, QStringLiteral("OK"));
}

// Runs the event loop until done() holds or the time is up; true when it held.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A small picture file of the given size.
inline QString WritePicture(const QString& folder, const QString& name, QSize size,
                            const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + name;
    image.save(path, format);
    return path;
}

} // namespace quillet::test
