#include "uikit/FXApplication.h"

#include "common/Exception.h"
#include "uikit/FXThemeManager.h"

namespace quillet {

FXApplication::FXApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ThemeManager();
}

bool FXApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        ThemeManager().HandleException(e.message());
    } catch (const std::exception& e) {
        ThemeManager().HandleException(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace quillet
