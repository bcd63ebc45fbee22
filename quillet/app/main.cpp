// Starts Quillet: the application object, the main window with the application manager on it
// (identity, one running copy, data folder, window placement), then the window's own set-up,
// and the message loop until the window closes.
#include "common/Exception.h"
#include "quillet/catalogue/CatalogueArchive.h"
#include "quillet/mainwindow/FormMain.h"
#include "quillet/shellui/FXAppManager.h"
#include "uikit/FXApplication.h"

int main(int argc, char** argv) {
    // The trailer player's web view draws with contexts shared with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillet::FXApplication app(argc, argv);
    quillet::FXApplication::setApplicationName(QStringLiteral("Quillet"));

    quillet::TFormMain form;
    quillet::FXAppManager appManager(&form, quillet::FXAppManagerOptions::Quillet());
    if (appManager.Load(quillet::FXApplication::arguments().mid(1)) !=
        quillet::FXOtherInstanceAction::Nothing)
        return 0;

    form.FormCreate(appManager.GetAppData());
    // An import made before a restart is complete once its catalogue has loaded here.
    try {
        quillet::FinishPendingImport(form.Catalogue().DatabaseFolder());
    } catch (const quillet::Exception& error) {
        qWarning("%s", qPrintable(error.message()));
    }
    form.show();
    return quillet::FXApplication::exec();
}
