/*
 * Routes every event through a handler that turns an escaped exception into a message for the
 * theme manager's error report, so the program keeps running.
 */
#include "uikit/FXApplication.h"

#include "common/Exception.h"
#include "uikit/FXThemeManager.h"

namespace quillet {

FXApplication::FXApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Calling ThemeManager() here creates the shared manager as soon as the application exists.
    ThemeManager();
}

bool FXApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEscapedError(std::current_exception());
    }
    // After a caught exception, the event counts as not handled.
    return false;
}

void FXApplication::ReportEscapedError(const std::exception_ptr& error) {
    QString message;
    try {
        // Rethrowing lets typed catch clauses pick the message: the kit's Exception text, a
        // standard exception's what() as UTF-8, or a fixed sentence.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("An unknown error occurred.");
    }
    ThemeManager().HandleException(message);
}

} // namespace quillet
