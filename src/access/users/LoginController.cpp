/*
 * Runs the start-up login over the user dataset: the dataset is reopened, then either the login
 * dialog is shown or, with no rows, the administrator step and the user wizard run in its place.
 * Both paths end at the same check of CurrentUser.UserNm, so any new path must leave a user name
 * set or the process is ended. The user table is handed to MakeUserTableReadOnly as withCleanup's
 * second step.
 */
#include "access/users/LoginController.h"

#include "access/LoginSteps.h"
#include "access/WithCleanup.h"
#include "access/users/TfrmLogin.h"
#include "access/users/UserManager.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/ShellContext.h"

LoginController::LoginController(ShellContext& shell, LoginSteps& login)
    : shell_(shell), login_(login)
{
}

void LoginController::DoLogin()
{
    AppState& s = shell_.state();
    Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);

    withCleanup(
        [&] {
            s.UsersExist = true;
            users.close();
            // Closing before opening makes the dataset fetch its rows anew instead of keeping an
            // earlier result.
            users.open();
            if (!users.isEmpty()) {
                TfrmLogin dialog(shell_);
                Ui::exec(dialog);
            } else {
                Ui::message(shell_.mainWindow(), K::Caption, K::NoUsersDefined, Ui::Icon::Information);
                s.UsersExist = false;
                if (!s.AdminSettings.IsAdmin)
                    login_.BecomeAdmin();
                login_.ShowUserWizard();
            }
            if (s.CurrentUser.UserNm.isEmpty()) {
                Ui::message(shell_.mainWindow(), K::Caption, K::NobodyLoggedIn, Ui::Icon::Information);
                terminateProcess(ExitCode::NoLogin);
            }
        },
        [&] { UserManager::MakeUserTableReadOnly(users); });
}
