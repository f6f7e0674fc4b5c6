/*
 * Runs the login at start-up: it rereads the users dataset and shows the login dialog when there
 * are rows. With no users it says so, makes the user administrator and opens the user wizard. The
 * process ends if nobody is logged in afterwards, and the users table is made read-only again
 * whether the body finished or threw a std::exception.
 */
#include "access/LoginController.h"

#include "access/TfrmLogin.h"
#include "access/UserManager.h"
#include "access/WithCleanup.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/Shell.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"

LoginController::LoginController(Shell& shell)
    : shell_(shell)
{
}

void LoginController::DoLogin()
{
    AppState& s = shell_.state();
    Dataset& users = shell_.dm().dataset(QLatin1String(UserManager::kUsersDataset));

    withCleanup(
        [&] {
            s.UsersExist = true;
            users.close();
            // Closing before opening makes the emptiness check see the current rows rather than an
            // earlier read.
            users.open();
            if (!users.isEmpty()) {
                TfrmLogin dialog(shell_);
                Ui::exec(dialog);
            } else {
                Ui::message(shell_.mainWindow(), K::Caption, K::NoUsersDefined, Ui::Icon::Information);
                s.UsersExist = false;
                if (!s.AdminSettings.IsAdmin)
                    shell_.BecomeAdmin();
                shell_.ShowUserWizard();
            }
            if (s.CurrentUser.UserNm.isEmpty()) {
                Ui::message(shell_.mainWindow(), K::Caption, K::NobodyLoggedIn, Ui::Icon::Information);
                terminateProcess(ExitCode::NoLogin);
            }
        },
        [&] { UserManager::MakeUserTableReadOnly(users); });
}
