// Starts like the program does: a main window with Quillet's application manager. Prints
// "running" when it may go on (and with --hold stays until it is killed), or "closed" and
// ends with 3 when another copy holds the single-instance marker.
#include "quillet/shellui/FXAppManager.h"
#include "uikit/FXForm.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool hold = arguments.removeAll(QStringLiteral("--hold")) > 0;

    quillet::FXForm form;
    form.setObjectName(QStringLiteral("FormMain"));
    quillet::FXAppManager manager(&form, quillet::FXAppManagerOptions::Quillet());
    if (manager.Load(arguments) != quillet::FXOtherInstanceAction::Nothing) {
        std::puts("closed");
        return 3;
    }
    std::puts("running");
    std::fflush(stdout);
    while (hold)
        ::pause();
    return 0;
}
