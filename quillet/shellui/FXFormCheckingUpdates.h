#pragma once

#include "FXWindowOverlay.h"

namespace quillet {

class FXLabel;
class FXProgressBar;

// The "checking" screen shown over the main window while a check the user asked for runs.
// It has no cancel button: the check ends by itself.
class FXFormCheckingUpdates : public FXWindowOverlay {
    Q_OBJECT
public:
    FXFormCheckingUpdates(QWidget* target, const QString& applicationName);

    static QString TitleText() { return QStringLiteral("Checking for updates"); }
    static QString MessageText(const QString& applicationName);
    static QString ProgressText() { return QStringLiteral("Now contacting the update server"); }

    FXLabel* Title() const { return title_; }
    FXLabel* Message() const { return message_; }
    FXLabel* Progress() const { return progress_; }

private:
    FXLabel* title_;
    FXLabel* message_;
    FXLabel* progress_;
    FXProgressBar* bar_;
};

} // namespace quillet
