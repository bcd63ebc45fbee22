/*
 * Thin wrappers that fill a dialog object's fields, run it with Execute and pass the result back,
 * so callers need no dialog objects of their own.
 */
#include "uikit/QuickDialogs.h"

namespace quillet {

void QuickMessage(const QString& text) {
    QuickMessage(QStringLiteral("Message"), text);
}

void QuickMessage(const QString& title, const QString& text) {
    FXMessageBox box;
    box.FTitle = title;
    box.FText = text;
    box.Execute();
}

int QuickQuestion(const QString& title, const QString& text, FXStandardButtons buttons) {
    FXModalDialog dialog;
    dialog.FTitle = title;
    dialog.FText = text;
    dialog.FButtonSet = buttons;
    return dialog.Execute();
}

bool QuickInput(const QString& title, const QString& text, QString& value) {
    FXInputBox box;
    box.FTitle = title;
    box.FText = text;
    box.FValue = value;
    // value is written back only after Execute reports success, so a cancelled prompt leaves the
    // caller's string untouched.
    if (!box.Execute())
        return false;
    value = box.FValue;
    return true;
}

} // namespace quillet
