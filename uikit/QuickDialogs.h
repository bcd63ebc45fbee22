#pragma once

#include "uikit/FXDialogs.h"

#include <QString>

namespace quillet {

// The only way the programs show messages, questions and one-line prompts. All are modal and
// stand over the application's active window.

// A message titled "Message".
void QuickMessage(const QString& text);
void QuickMessage(const QString& title, const QString& text);

// A question with the given standard buttons; returns the pressed button's answer (Yes = 6),
// or 0 when the window was closed without one.
int QuickQuestion(const QString& title, const QString& text,
                  FXStandardButtons buttons = FXStandardButton::Yes | FXStandardButton::No);

// A prompt pre-filled with value. True when OK was pressed, value then holds the edited text;
// false otherwise, value unchanged.
bool QuickInput(const QString& title, const QString& text, QString& value);

} // namespace quillet
