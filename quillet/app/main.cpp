// Starts Quillet: the application object, the application manager's start sequence (identity,
// data folder and its subfolders), then the main window until it closes.
#include "quillet/mainwindow/FormMain.h"
#include "quillet/shell/FXAppManagerCore.h"
#include "uikit/FXApplication.h"

int main(int argc, char** argv) {
    quillet::FXApplication app(argc, argv);
    quillet::FXApplication::setApplicationName(QStringLiteral("Quillet"));

    quillet::FXAppManagerClass& manager = quillet::FXAppManagerClass::Instance();
    quillet::FXAppManagerCore core(manager, quillet::FXAppManagerOptions::Quillet());
    if (core.Load(quillet::FXApplication::arguments().mid(1)) !=
        quillet::FXOtherInstanceAction::Nothing)
        return 0;

    quillet::TFormMain form(manager.GetAppData());
    form.show();
    return quillet::FXApplication::exec();
}
