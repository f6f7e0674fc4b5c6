/*
 * Switches the shell's administrator mode from the password dialog's result and passes each switch
 * made by BecomeAdmin and the menu action on to the main window. BecomeAdmin reads the digest the
 * dialog leaves in VerifiedAdminPwd and compares it with StoredAdminPwd. For an administrator user
 * it then either reopens the user log or clears the stored administrator password. The menu action
 * and RequireAdmin reach it through LoginSteps.
 */
#include "access/users/AdminMode.h"

#include "access/ConnectionData.h"
#include "access/LoginSteps.h"
#include "access/users/TfrmAdminPwdforApp.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"
#include "db/TVOXA_DM.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"

#include <QLineEdit>

AdminMode::AdminMode(ShellContext& shell, LoginSteps& login, MainWindowShare& window)
    : shell_(shell), login_(login), window_(window)
{
}

void AdminMode::SetAdminPwdFirstTime()
{
    int result = QDialog::Rejected;
    {
        // The dialog lives in its own block so it is destroyed before the process may be ended.
        TfrmAdminPwdforApp dialog(shell_);
        dialog.EdtAdminPwdforApp->clear();
        result = Ui::exec(dialog);
    }
    if (result == QDialog::Rejected)
        terminateProcess(ExitCode::AdminPasswordCancelled);
}

void AdminMode::BecomeAdmin()
{
    AppState& s = shell_.state();
    // The accepted digest is kept only for this one decision.
    struct ForgetVerified
    {
        AppState& state;
        ~ForgetVerified() { state.VerifiedAdminPwd.clear(); }
    } forget{s};

    try {
        {
            TfrmAdminPwdforApp dialog(shell_);
            dialog.EdtAdminPwdforApp->clear();
            Ui::exec(dialog);
        }
        // Nothing verified never counts as the password, also while none is stored.
        const bool verified = !s.VerifiedAdminPwd.isEmpty() && s.VerifiedAdminPwd == s.StoredAdminPwd;
        // A password created in this dialog counts as given even though nothing was verified.
        if (s.AdminPwdJustCreated || verified) {
            s.AdminSettings.AdminPwd = s.StoredAdminPwd;
            s.AdminSettings.IsAdmin = true;
        } else {
            s.AdminSettings.AdminPwd.clear();
            s.AdminSettings.IsAdmin = false;
        }
        window_.AdministratorModeChanged();
    } catch (const std::exception&) {
        // The follow-up steps run on the exception path too, and the exception is then rethrown.
        AfterBecomeAdmin();
        throw;
    }
    AfterBecomeAdmin();
}

void AdminMode::AfterBecomeAdmin()
{
    const AppState& s = shell_.state();
    // Only an administrator user (IsAdmin == 1) who is now in administrator mode gets the
    // follow-up.
    if (!s.AdminSettings.IsAdmin || s.CurrentUser.IsAdmin != 1)
        return;
    TVOXA_DM& dm = shell_.dm();
    if (dm.IBDBUSERS.connected()) {
        dm.reopen(Datasets::IBDataSetUSERLOGS);
        return;
    }
    SettingsFile& ini = shell_.settings();
    if (s.SysdbaPassword.isEmpty() || s.SysdbaPassword == ConnectionData::FactorySysdbaPassword(ini)) {
        if (Ui::ask(shell_.mainWindow(), K::BackupSettingsQuestion))
            ini.copyTo(ini.fileName() + QLatin1String(kBackupSuffix)); // a failed copy leaves the password alone
        // The stored administrator password is cleared whether or not the backup was made, and
        // written back at once.
        ini.write(Setting::AdminPwdforApp, QString());
        ini.writeBack();
    }
}

void AdminMode::AC_Become_AdminExecute()
{
    AppState& s = shell_.state();
    // Mode on with an empty password falls through to BecomeAdmin, which asks again.
    if (!s.AdminSettings.AdminPwd.isEmpty() && s.AdminSettings.IsAdmin) {
        s.AdminSettings.AdminPwd.clear();
        s.AdminSettings.IsAdmin = false;
        Ui::message(shell_.mainWindow(), K::CaptionInfo, K::NoLongerAdmin, Ui::Icon::Information);
        window_.AdministratorModeChanged();
        return;
    }
    login_.BecomeAdmin();
}

bool AdminMode::RequireAdmin(ShellContext& shell, LoginSteps& login, Ui::Icon icon)
{
    AppState& s = shell.state();
    if (!s.AdminSettings.IsAdmin) {
        Ui::message(shell.mainWindow(), K::Caption, K::MustBeAdmin, icon);
        // The result reflects the dialog just shown: true only when BecomeAdmin switched the mode
        // on.
        login.BecomeAdmin();
    }
    return s.AdminSettings.IsAdmin;
}
