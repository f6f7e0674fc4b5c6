#include "access/connection/ConnectionActions.h"

#include "access/ConnectionSteps.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "access/connection/TfrmServerPwd.h"
#include "common/Ui.h"
#include "shell/ShellContext.h"

ConnectionActions::ConnectionActions(ShellContext& shell, ConnectionSteps& connection)
    : shell_(shell), connection_(connection)
{
}

void ConnectionActions::AC_Server_PwdExecute()
{
    TfrmServerPwd dialog(shell_);
    Ui::exec(dialog);
}

void ConnectionActions::AC_ConnectionWizardExecute()
{
    TfrmConnectionWizard wizard(shell_, connection_);
    wizard.setCurrentPage(wizard.JvWizardInteriorPageComputer);
    wizard.showModal();
    connection_.DetermineDatabaseParameters();
    connection_.SetAndTestDatabaseParameters();
    // The test connects as SYSDBA when the main connection had ended: a
    // logged-in user works on in his own role.
    connection_.RestoreMainConnection();
}
