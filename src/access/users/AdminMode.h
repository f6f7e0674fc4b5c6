#pragma once

#include "common/Ui.h"

class LoginSteps;
class MainWindowShare;
class ShellContext;

// Administrator mode of the running program, guarded by the application's
// administrator password (its digest in the settings key AdminPwdforApp).
// Switched on by BecomeAdmin with the right password (or one just created),
// off by BecomeAdmin with a wrong one and by the menu action; never saved.
// Every change is passed on to the main window (MainWindowShare::AdministratorModeChanged),
// whose administration sheet and action caption follow it.
//
// Other steps reach these through LoginSteps, so tests can stand in for them.
class AdminMode
{
public:
    // Appended to the settings file's name for its backup copy.
    static constexpr const char* kBackupSuffix = "OLD.txt";

    explicit AdminMode(ShellContext& shell, LoginSteps& login, MainWindowShare& window);

    // First start: the dialog in create mode; cancelling it without a
    // password ends the process with 1012.
    void SetAdminPwdFirstTime();
    // Asks for the password and switches administrator mode on or off. For
    // an administrator user it then refreshes the activity log, or, while the
    // user connection is down and the server password is the factory one,
    // offers the settings backup and clears the stored administrator password.
    void BecomeAdmin();
    // "Yönetici Ol" / "Yönetici Olmayı Bırak": leaves administrator mode when
    // it is on with a password, else asks for the password.
    void AC_Become_AdminExecute();

    // The guard of the administrative operations: when administrator mode is
    // off, says so and asks for the password. True when the mode is on afterwards.
    static bool RequireAdmin(ShellContext& shell, LoginSteps& login, Ui::Icon icon = Ui::Icon::None);

private:
    void AfterBecomeAdmin();

    ShellContext& shell_;
    LoginSteps& login_;
    MainWindowShare& window_;
};
