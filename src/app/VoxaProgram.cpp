#include "app/VoxaProgram.h"

#include "app/ErrorReporter.h"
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

namespace {

// A user has logged in and the main connection is his own, in his role.
bool loggedIn(VoxaShell& shell)
{
    const AppState& s = shell.state();
    const Connection& connection = shell.dm().IBDBVOXA;
    return !s.CurrentUser.UserNm.isEmpty() && !s.LoginParams.isEmpty() && connection.connected()
        && connection.params() == s.LoginParams;
}

[[noreturn]] void cannotStart()
{
    Ui::message(nullptr, K::Caption, K::StartUpFailed, Ui::Icon::Error);
    terminateProcess(ExitCode::StartUpFailed);
}

} // namespace

int VoxaProgram::Main(VoxaApplication& app)
{
    NameApplication(app);
    ProductionUi ui;
    Ui::install(&ui);
    CheckClientLibrary();

    VoxaShell shell(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
    app.setErrorHandler([&shell](const std::exception& e) { shell.errors().ApplicationEventsVOXAException(e); });
    Start(shell);
    const int code = app.exec();
    app.setErrorHandler({});
    WidgetErrors::setHandler({});
    return code;
}

void VoxaProgram::NameApplication(QCoreApplication& app)
{
    app.setApplicationName(K::AppTitle);
}

void VoxaProgram::CheckClientLibrary()
{
    // Released again at once: nothing else is done with it here.
    const Client probe(QString::fromLatin1(Client::defaultLibrary));
    if (!probe.available()) {
        Ui::message(nullptr, K::ClientLibraryMissingCaption, K::ClientLibraryMissing);
        terminateProcess(ExitCode::NoClientLibrary);
    }
}

void VoxaProgram::Start(VoxaShell& shell)
{
    ErrorReporter& errors = shell.errors();
    WidgetErrors::setHandler([&errors](const std::exception& e) { errors.ApplicationEventsVOXAException(e); });

    StartUp startUp(shell, shell, shell, shell);
    StartUp::Step next = StartUp::Step::InitialChecks;
    bool prepared = false;
    int retries = 0;
    for (;;) {
        try {
            if (!prepared) {
                startUp.Prepare();
                prepared = true;
            }
            startUp.Run(next);
            break;
        } catch (const std::exception& error) {
            errors.ApplicationEventsVOXAException(error);
            if (++retries > kMaxStartUpRetries)
                cannotStart();
            if (loggedIn(shell)) {
                // After the login only the datasets remain to be opened.
                next = StartUp::Step::MakeConnection;
            } else if (!errors.lastOfferedRetry()) {
                cannotStart();
            }
        }
    }
    if (!loggedIn(shell))
        cannotStart();
    shell.frmMain().show();
}
