// Starts Quillet: the application object, then the main window, whose application manager runs
// its start sequence (identity, data folder and its subfolders, one running copy, the window's
// placement) before the window sets itself up; the window runs until it closes.
#include "quillet/mainwindow/FormMain.h"
#include "uikit/FXApplication.h"

int main(int argc, char** argv) {
    // The trailer player's web view draws with contexts shared with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillet::FXApplication app(argc, argv);
    quillet::FXApplication::setApplicationName(QStringLiteral("Quillet"));

    quillet::TFormMain form(quillet::FXApplication::arguments().mid(1));
    if (form.OtherInstanceRuns())
        return 0;
    form.show();
    return quillet::FXApplication::exec();
}
