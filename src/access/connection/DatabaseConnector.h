#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CheckerRun;
class Connection;
class OpenServerPage;
class ConnectionSteps;
class LoginSteps;
class MainWindowShare;
class ShellContext;
class SettingsFile;

// The data module's connection steps: deriving the connection data from the
// settings file, testing the database with the checker program ChkDBUtil,
// opening the main connection IBDBVOXA and the user-table connection
// IBDBUSERS as SYSDBA, making sure users exist and one logs in, and opening
// every dataset. They live here rather than in TVOXA_DM because they show
// messages and dialogs; they work on the shell's process-wide state.
//
// The start-up runs SetAndTestDatabaseParameters, SettingsAvailable and
// MakeConnection in this order. Fixed exits: 122 (checker missing), 125445
// (check failed, no retry), 125 (no users, administrator password not given),
// 120 (no main connection before login).
//
// Reached from the other folders through ConnectionSteps, and it calls its
// own steps through that as well; it reaches BecomeAdmin,
// CheckAndCorrectUserDiscrepancies, ShowUserWizard and DoLogin through
// LoginSteps, and RestartRequiredProc through MainWindowShare.
class DatabaseConnector
{
public:
    // The checker program in the program's folder.
    static const QString kCheckerProgram;
    static constexpr int kDefaultCheckerTimeoutMs = 30000;

    // A check started ahead is used only this long after its start.
    static constexpr int kCheckAheadLifeMs = 2000;

    explicit DatabaseConnector(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window);
    ~DatabaseConnector();

    // Starts the checker on the connection data the settings file holds, so
    // that it runs while the main window is built; RunChkDBUtil takes its
    // answer when it would run the checker with the same arguments within
    // kCheckAheadLifeMs, and runs it anew otherwise. Nothing starts when the
    // file lacks the password or the database path or the checker is missing.
    void CheckAhead();
    bool checkingAhead() const { return ahead_ != nullptr; }

    // Reloads ServerName, SysdbaPassword and DatabaseFilePath from the settings
    // file (absent keys: "LOCALHOST", the factory password, AppFolder + "VOXA.FDB"),
    // warns about the factory password and sets ConnectionDataMissing when a
    // value is empty.
    void DetermineDatabaseParameters();
    // Runs the checker with SysdbaPassword and the database name of IBDBVOXA;
    // true only when it wrote exactly "OK". A checker missing from AppFolder
    // ends the process with 122; one that cannot start or does not end within
    // the time limit fails the check.
    bool RunChkDBUtil();
    // Tests the connection data with the checker, with the retry dialogue, and
    // connects IBDBVOXA as SYSDBA. Nothing happens while IBDBVOXA is connected.
    // openWizard: the connection wizard whose server page started the test;
    // a failed test sends the user back to that page instead of opening a wizard.
    void SetAndTestDatabaseParameters(OpenServerPage* openWizard = nullptr);
    // (Re)connects IBDBUSERS as SYSDBA and starts IB_TRUSERS. A database made
    // by an earlier version is brought to the present rights, key and log
    // triggers there, once (db/OrdinaryRoleReads.h, db/SchemaUpgrade.h).
    void CheckAndSetDBUserSettings();
    // Connects both connections, loads the user table, reconciles users, makes
    // sure users exist and logs the user in; ends with the restart question.
    void SettingsAvailable();
    // Opens every dataset in the opening order (errors stop it silently), then
    // applies the invoice currency format.
    void MakeConnection();
    // A logged-in user's main connection is made again with the login's
    // account and role (AppState::LoginParams) when it is not open in them, its
    // transaction started, and the datasets are read anew (those being
    // edited keep their rows). Before the login nothing happens.
    void RestoreMainConnection();

    // Gives a server account a new password, logged in on databaseName as that
    // account with its current password (the connection wizard does it for
    // SYSDBA). Server errors (wrong current password, unreachable server) are
    // raised as DbServerError; an empty new password is refused with
    // DbClientError before the server is asked.
    static void ChangeServerPassword(const QString& databaseName, const QString& account,
                                     const QString& currentPassword, const QString& newPassword);

    void setCheckerTimeoutMs(int ms) { checkerTimeoutMs_ = ms; }
    int checkerTimeoutMs() const { return checkerTimeoutMs_; }

private:
    // Gives connection the SYSDBA-mode lines and the database name of the current values.
    void configureSysdba(Connection& connection);

    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    MainWindowShare& window_;
    int checkerTimeoutMs_ = kDefaultCheckerTimeoutMs;
    std::unique_ptr<CheckerRun> ahead_;
};
