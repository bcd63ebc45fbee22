/*
 * Builds the overlay shown while a check the user asked for runs: a vertical stack of title,
 * message, progress text and an indeterminate bar.
 */
#include "FXFormCheckingUpdates.h"

#include "uikit/FXLabel.h"
#include "uikit/FXProgressBar.h"

#include <QVBoxLayout>

namespace quillet {

QString FXFormCheckingUpdates::MessageText(const QString& applicationName) {
    // An empty name gets generic wording instead of empty quotes.
    if (applicationName.isEmpty())
        return QStringLiteral("Checking the update server for a new version of this software. "
                              "Please stand by...");
    return QStringLiteral("Checking the update server for a new version of \"%1\". Please "
                          "stand by...")
        .arg(applicationName);
}

FXFormCheckingUpdates::FXFormCheckingUpdates(QWidget* target, const QString& applicationName)
    : FXWindowOverlay(target) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(12);
    // Stretch 1 above and 2 below put one third of the spare height above the block and two thirds
    // below it.
    layout->addStretch(1);
    title_ = new FXLabel(TitleText(), this);
    title_->SetPixelSize(24, QFont::DemiBold);
    message_ = new FXLabel(MessageText(applicationName), this);
    message_->setWordWrap(true);
    progress_ = new FXLabel(ProgressText(), this);
    bar_ = new FXProgressBar(this);
    bar_->SetIndeterminate(true);
    // Added in reading order: title, message, progress text, then the bar.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(message_),
                       static_cast<QWidget*>(progress_), static_cast<QWidget*>(bar_)})
        layout->addWidget(w);
    layout->addStretch(2);
}

} // namespace quillet
