/*
 * Shows an application error in an icon dialog with Close, Copy and, when enabled, Halt buttons.
 * When application exceptions are not handled, the message goes to DefaultReport instead. Copy
 * puts the message on the clipboard. Halt asks for confirmation, then calls HaltHandler, or ends
 * the process with a failure code when no handler is set.
 */
#include "uikit/FXDialogs.h"
#include "uikit/FXThemeManager.h"
#include "uikit/QuickDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace quillet {

using namespace Qt::StringLiterals;

namespace {
// The dialog's result is compared with these positions in the order the buttons are added: Close
// 0, Copy 1, Halt 2.
constexpr int kCopyIndex = 1;
constexpr int kHaltIndex = 2;
} // namespace

void FXThemeManager::ShowException(const QString& message) {
    try {
        FXIconDialog dialog;
        dialog.FTitle = u"Application error"_s;
        dialog.FText = message;
        dialog.FKind = FXDialogKind::Error;
        dialog.AddButton(u"Close"_s, QString(), true);
        dialog.AddButton(u"Copy"_s, QString(QChar(0xE8C8)));
        if (exceptionDisplayHalt_)
            dialog.AddButton(u"Halt"_s, QString(QChar(0xECE4)));
        QApplication::beep();
        const int clicked = dialog.Execute();
        if (clicked == kCopyIndex) {
            QGuiApplication::clipboard()->setText(message);
        } else if (clicked == kHaltIndex && exceptionDisplayHalt_) {
            const int answer =
                QuickQuestion(u"Are you sure?"_s,
                              u"Are you sure you want to halt the application? Data may be lost "
                              "or corrupted."_s,
                              FXStandardButton::Yes | FXStandardButton::No);
            if (answer == mrYes) {
                if (HaltHandler)
                    HaltHandler();
                else
                    std::_Exit(EXIT_FAILURE);
            }
        }
    } catch (const std::exception& failure) {
        // A failure while showing the dialog is passed on with a prefix; with no DefaultReport
        // set, it is dropped.
        const QString text = u"Could not display error.\r"_s + QString::fromUtf8(failure.what());
        if (DefaultReport)
            DefaultReport(text);
    }
}

void FXThemeManager::HandleException(const QString& message) {
    if (handleApplicationExceptions_) {
        ShowException(message);
    } else if (DefaultReport) {
        DefaultReport(message);
    }
}

} // namespace quillet
