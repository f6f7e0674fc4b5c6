// The program: the client-library check, the main window and the data module
// with its start-up dialogue, then the running window.
#include "app/StartUp.h"
#include "app/VoxaApplication.h"
#include "app/VoxaShell.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/fb/Client.h"
#include "mainwindow/TfrmMain.h"
#include "widgets/ProductionUi.h"
#include "widgets/WidgetErrors.h"

#include <QDir>

int main(int argc, char** argv)
{
    VoxaApplication app(argc, argv);
    app.setApplicationDisplayName(K::AppTitle);
    ProductionUi ui;
    Ui::install(&ui);

    {
        // The database client library must load before any window exists; it is released again at once.
        const Client probe(QString::fromLatin1(Client::defaultLibrary));
        if (!probe.available()) {
            Ui::message(nullptr, K::ClientLibraryMissingCaption, K::ClientLibraryMissing);
            terminateProcess(ExitCode::NoClientLibrary);
        }
    }

    VoxaShell shell(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
    auto report = [&shell](const std::exception& e) { shell.errors().ApplicationEventsVOXAException(e); };
    app.setErrorHandler(report);
    WidgetErrors::setHandler(report);

    try {
        StartUp(shell, shell, shell, shell).DataModuleCreate();
    } catch (const std::exception& e) {
        report(e);
    }

    shell.frmMain().show();
    return app.exec();
}
