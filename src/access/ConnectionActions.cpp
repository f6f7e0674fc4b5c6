/*
 * Runs the two connection menu actions against the shell. One shows the server-password dialog
 * modally. The other opens the connection wizard on its computer page, then reloads the connection
 * data and tests them.
 */
#include "access/ConnectionActions.h"

#include "access/TfrmConnectionWizard.h"
#include "access/TfrmServerPwd.h"
#include "common/Ui.h"
#include "db/Shell.h"

ConnectionActions::ConnectionActions(Shell& shell)
    : shell_(shell)
{
}

void ConnectionActions::AC_Server_PwdExecute()
{
    TfrmServerPwd dialog(shell_);
    Ui::exec(dialog);
}

void ConnectionActions::AC_ConnectionWizardExecute()
{
    TfrmConnectionWizard wizard(shell_);
    wizard.setCurrentPage(wizard.JvWizardInteriorPageComputer);
    wizard.showModal();
    shell_.DetermineDatabaseParameters();
    shell_.SetAndTestDatabaseParameters();
}
