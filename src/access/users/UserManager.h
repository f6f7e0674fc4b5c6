#pragma once

#include "access/users/ServerAccounts.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Dataset;
class SettingsFile;
class ConnectionSteps;
class LoginSteps;
class MainWindowShare;
class ShellContext;

// The users of the program exist twice: as server accounts (name, password,
// role) and as rows of the user table TBL_USR (name, password digest,
// administrator flag). These steps keep the two in step.
//
// The user table IBDataSetUsers is read-only after the login; the menu's user
// wizard gives it its write statements for as long as it is open.
class UserManager
{
public:

    // accounts: the server accounts the program manages (empty: all).
    UserManager(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window,
                ServerAccounts::Scope accounts = {});

    // "Kullanıcıları Görüntüle": the user wizard, in administrator mode only
    // (asks for the administrator password first).
    void AC_UsersExecute();
    // The user wizard, modally, from its welcome page.
    void ShowUserWizard();
    // Start-up: offers to copy server accounts missing from the user table
    // into it (they keep their server passwords and get KULLANICI when they
    // have no program role), and to make server accounts for user rows
    // missing from the server. An account made for a row gets a random
    // one-time password, shown once to the administrator in one message
    // (also when a later account fails), which its user must change at the
    // first login; it gets KULLANICI, or YONETICI when its row is marked as
    // an administrator's, administrator mode is on and the administrator
    // confirms that row. The row then records the role given. A name the
    // other side cannot hold (too long for the table, or not a server
    // account name) is left out and named in a message; the rest goes on.
    void CheckAndCorrectUserDiscrepancies();
    // A click on the users sheet's edits of the main window: users are managed in the wizard.
    void DBEditUSER_NAMEClick();

    // The longest user name the user table holds (0 while unknown).
    static int UserNameWidth(ShellContext& shell);
    // Whether a name fits both sides: the user table's name column and the
    // server's account names.
    static bool UsableUserName(ShellContext& shell, const QString& name);
    // The write statements of the user table while the wizard is open.
    static void GiveUserTableWriteStatements(Dataset& users);
    // Closes the user table, removes its write statements and opens it again
    // (it then stands on its first row).
    static void MakeUserTableReadOnly(Dataset& users);
    // Connects IBDBUSERS as SYSDBA (when it is not) and starts IB_TRUSERS (when it is not).
    static void EnsureUserConnection(ShellContext& shell);

private:
    void CreateAccountsForRows(ServerAccounts& service, const QStringList& names, const QHash<QString, int>& adminFlags);

    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    MainWindowShare& window_;
    ServerAccounts::Scope accounts_;
};
