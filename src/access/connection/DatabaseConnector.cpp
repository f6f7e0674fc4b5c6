/*
 * Sets up and tests the program's database connections, first as SYSDBA and after the login as the
 * user. DetermineDatabaseParameters reads the connection data from the settings into AppState, and
 * configureSysdba copies them onto a connection. An external checker program decides whether they
 * work; CheckAhead starts it early and RunChkDBUtil reuses that run. SetAndTestDatabaseParameters
 * loops through the checker, administrator mode, the server-password dialog and the wizard until
 * the main connection can be made. SettingsAvailable then builds both connections, loads the users
 * and leads to the login, and MakeConnection and RestoreMainConnection open the datasets.
 */
#include "access/connection/DatabaseConnector.h"

#include "access/ConnectionData.h"
#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "access/WithCleanup.h"
#include "access/connection/CheckerRun.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "access/connection/TfrmServerPwd.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/ReusedCodes.h"
#include "common/TerminateProcess.h"
#include "common/Ui.h"
#include "db/OrdinaryRoleReads.h"
#include "db/SchemaUpgrade.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DbClientError.h"
#include "db/fb/SecurityService.h"
#include "db/fb/SqlText.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

namespace {

// Disconnects (the transaction ends by its end action) and makes sure the
// transaction is inactive.
void disconnect(Connection& connection, Transaction& transaction)
{
    // Detaching first lets the transaction end by its own end action; the rollback covers a
    // transaction still active after that, or one on a connection that was not attached.
    if (connection.connected())
        connection.detach();
    if (transaction.active())
        transaction.rollback();
}

} // namespace

#ifdef Q_OS_WIN
// Looked up in the application folder; the two names differ only by the Windows executable suffix.
const QString DatabaseConnector::kCheckerProgram = QStringLiteral("ChkDBUtil.exe");
#else
const QString DatabaseConnector::kCheckerProgram = QStringLiteral("ChkDBUtil");
#endif

DatabaseConnector::DatabaseConnector(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window)
    : shell_(shell), connection_(connection), login_(login), window_(window)
{
}

DatabaseConnector::~DatabaseConnector() = default;

void DatabaseConnector::CheckAhead()
{
    const AppState& s = shell_.state();
    const QString program = s.AppFolder + kCheckerProgram;
    const SettingsFile ini(s.AppFolder + QLatin1String(SettingsFile::kFileName));
    const QString password = ini.read(Setting::SYSDBAPwd);
    const QString path = ini.read(Setting::FilePthandNmV);
    // Nothing is started without a saved password, a database path and the checker file;
    // RunChkDBUtil then starts its own run.
    if (password.isEmpty() || path.isEmpty() || !QFileInfo(program).isFile())
        return;
    const QString server = ini.read(Setting::ServerNmV);
    // Started now so its answer may already be in when RunChkDBUtil needs it; that method checks
    // the run against the current data before using it.
    ahead_ = std::make_unique<CheckerRun>(program, password, ConnectionData::DatabaseName(server, path));
}

void DatabaseConnector::ChangeServerPassword(const QString& databaseName, const QString& account,
                                             const QString& currentPassword, const QString& newPassword)
{
    // The normalized name is used both for the attach and in ALTER USER, so the account that logs
    // in is the one changed.
    const QString user = SecurityService::normalizedName(account);
    // An empty new password is refused before any attach is tried.
    if (newPassword.isEmpty())
        throw DbClientError(QStringLiteral("Password is empty"));
    Connection connection;
    // Logs in with the current password, so a wrong one fails at the attach and nothing is
    // changed.
    connection.attach(databaseName, {QStringLiteral("user_name=") + user, QStringLiteral("password=") + currentPassword,
                                     QStringLiteral("lc_ctype=WIN1254")});
    Transaction tr(connection);
    tr.start();
    // Both the name and the password go through the SqlText quoting helpers; the change takes
    // effect only at the commit.
    tr.executeImmediate(QStringLiteral("ALTER USER %1 PASSWORD %2")
                            .arg(SqlText::quoteIdentifier(user), SqlText::quoteString(newPassword)));
    tr.commit();
}

void DatabaseConnector::configureSysdba(Connection& connection)
{
    const AppState& s = shell_.state();
    // Reads AppState, so DetermineDatabaseParameters or the password dialog must have filled it
    // first; the connection is only set up here, not attached.
    connection.setParams(ConnectionData::SysdbaParams(s.SysdbaPassword));
    connection.setDatabaseName(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath));
}

void DatabaseConnector::DetermineDatabaseParameters()
{
    AppState& s = shell_.state();
    const SettingsFile& ini = shell_.settings();
    // The factory password serves as the fallback when SYSDBAPwd is unset and as the value that
    // triggers the warning below.
    const QString factory = ConnectionData::FactorySysdbaPassword(ini);
    s.ServerName = ini.read(Setting::ServerNmV);
    s.SysdbaPassword = ini.read(Setting::SYSDBAPwd, factory);
    // Without a saved path the database defaults to VOXA.FDB in the application folder: AppFolder
    // "/opt/app/" gives "/opt/app/VOXA.FDB".
    s.DatabaseFilePath = ini.read(Setting::FilePthandNmV, s.AppFolder + QStringLiteral("VOXA.FDB"));

    if (s.SysdbaPassword == factory)
        Ui::message(shell_.mainWindow(), K::Caption, K::FactorySysdbaPasswordWarning, Ui::Icon::None);
    // Setting ConnectionDataMissing makes SettingsAvailable show the server-password dialog before
    // it connects; that method clears the flag again.
    if (s.ServerName.isEmpty() || s.SysdbaPassword.isEmpty() || s.DatabaseFilePath.isEmpty())
        s.ConnectionDataMissing = true;
}

bool DatabaseConnector::RunChkDBUtil()
{
    const AppState& s = shell_.state();
    const QString program = s.AppFolder + kCheckerProgram;
    // A missing checker ends the process, because no test can be made without it.
    if (!QFileInfo(program).isFile()) {
        Ui::message(shell_.mainWindow(), K::AppTitle, K::CheckerMissing, Ui::Icon::None);
        terminateProcess(ExitCode::CheckerMissing);
    }

    // Tests the name the main connection was set up with, so configureSysdba must run first, as
    // SetAndTestDatabaseParameters does.
    const QString database = shell_.dm().IBDBVOXA.databaseName();
    // The early run is taken over only once: ahead_ is empty afterwards, so a later call starts
    // its own run unless CheckAhead runs again.
    std::unique_ptr<CheckerRun> run = std::move(ahead_);
    // An early run is dropped when it checks another program, password or database, or is older
    // than kCheckAheadLifeMs, since its answer may be out of date.
    if (run && (!run->runs(program, s.SysdbaPassword, database) || run->ageMs() > kCheckAheadLifeMs))
        run.reset(); // ended before the new run starts
    if (!run)
        run = std::make_unique<CheckerRun>(program, s.SysdbaPassword, database);
    // checkerTimeoutMs_ limits the start and then the end, so a hanging checker can take up to
    // twice that before it fails.
    return run->passed(checkerTimeoutMs_);
}

void DatabaseConnector::SetAndTestDatabaseParameters(OpenServerPage* openWizard)
{
    AppState& s = shell_.state();
    TVOXA_DM& dm = shell_.dm();
    // Created only when first needed and kept for every retry, so it comes back holding what the
    // user typed.
    std::unique_ptr<TfrmServerPwd> serverPwd;
    // One wizard for every retry of this test: a retry shows it again on the
    // page the user left it, the welcome page only the first time.
    std::unique_ptr<TfrmConnectionWizard> wizard;
    auto showServerPwd = [&] {
        if (!serverPwd)
            serverPwd = std::make_unique<TfrmServerPwd>(shell_);
        Ui::exec(*serverPwd);
    };

    withCleanup(
        [&] {
            bool correctInWizard = false;
            // Loops while the main connection is not attached; each pass sets it up again from
            // AppState, which the dialogs and the wizard may have changed.
            while (!dm.IBDBVOXA.connected()) {
                configureSysdba(dm.IBDBVOXA);
                if (RunChkDBUtil())
                    break;
                // DBTestFailed stays true for the rest of the test; the cleanup resets it, also
                // when the body ends by an error.
                s.DBTestFailed = true;
                // Someone who is not administrator is asked to become one; only on success is the
                // server-password dialog shown before the second check.
                if (!s.AdminSettings.IsAdmin) {
                    Ui::message(shell_.mainWindow(), K::Caption, K::MustBeAdmin, Ui::Icon::Information);
                    login_.BecomeAdmin();
                    if (s.AdminSettings.IsAdmin)
                        showServerPwd();
                }
                if (RunChkDBUtil())
                    break;
                // Declining the retry ends the process.
                if (!Ui::ask(shell_.mainWindow(), K::RetryConnectionTest))
                    terminateProcess(ExitCode::CheckDeclined);
                if (!serverPwd)
                    serverPwd = std::make_unique<TfrmServerPwd>(shell_);
                // Only a non-empty password is filled in, so otherwise the field keeps what the
                // user typed last time.
                if (!s.SysdbaPassword.isEmpty())
                    serverPwd->EditSunucuSifresi->setText(s.SysdbaPassword);
                showServerPwd();
                if (openWizard) {
                    // The test runs while the wizard's server page is being
                    // left: the data are corrected on that page, and leaving
                    // it again tests them again.
                    openWizard->stayOnServerPage();
                    correctInWizard = true;
                    break;
                }
                if (!wizard)
                    wizard = std::make_unique<TfrmConnectionWizard>(shell_, connection_);
                wizard->showModal();
            }
            // After a passed check the main connection is attached as SYSDBA; when the correction
            // goes back to the open wizard, nothing is attached here.
            if (!correctInWizard && !dm.IBDBVOXA.connected()) {
                configureSysdba(dm.IBDBVOXA);
                dm.IBDBVOXA.attach();
            }
        },
        [&] {
            // Runs after the body also when it threw a std::exception, so the dialog is destroyed
            // and the flag cleared in both cases.
            serverPwd.reset();
            s.DBTestFailed = false;
        });
}

void DatabaseConnector::CheckAndSetDBUserSettings()
{
    AppState& s = shell_.state();
    TVOXA_DM& dm = shell_.dm();
    s.DBTestFailed = false;
    // Runs whether the body succeeded or threw: with the users connection up its transaction is
    // started, otherwise the whole connection test runs again through the steps interface.
    auto afterwards = [&] {
        if (dm.IBDBUSERS.connected()) {
            if (!dm.IB_TRUSERS.active())
                dm.IB_TRUSERS.start();
        } else {
            connection_.SetAndTestDatabaseParameters();
        }
    };
    withCleanup(
        [&] {
            // The users connection is always detached and attached anew, so it picks up the
            // current SYSDBA data.
            if (dm.IBDBUSERS.connected())
                dm.IBDBUSERS.detach();
            configureSysdba(dm.IBDBUSERS);
            dm.IBDBUSERS.attach();
            // Both run on the fresh SYSDBA connection, in this order; an error from either still
            // leads to the afterwards step.
            OrdinaryRoleReads::withdraw(dm.IBDBUSERS);
            SchemaUpgrade::apply(dm.IBDBUSERS);
        },
        afterwards);
}

void DatabaseConnector::SettingsAvailable()
{
    AppState& s = shell_.state();
    TVOXA_DM& dm = shell_.dm();
    QWidget* owner = shell_.mainWindow();

    // The cleanup calls RestartRequiredProc after the body, whether the body finished or threw.
    withCleanup(
        [&] {
            // The main connection is dropped before the password dialog and the users setup, then
            // rebuilt from the data they leave in AppState.
            disconnect(dm.IBDBVOXA, dm.IB_TRVOXA);
            if (s.ConnectionDataMissing) {
                TfrmServerPwd serverPwd(shell_);
                Ui::exec(serverPwd);
            }
            s.ConnectionDataMissing = false;

            // Called through the steps interface, so a users connection that fails leads to the
            // full connection test.
            connection_.CheckAndSetDBUserSettings();

            // Both connections are rebuilt as SYSDBA from the current AppState, each with its
            // transaction started right after the attach.
            disconnect(dm.IBDBVOXA, dm.IB_TRVOXA);
            configureSysdba(dm.IBDBVOXA);
            dm.IBDBVOXA.attach();
            dm.IB_TRVOXA.start();

            disconnect(dm.IBDBUSERS, dm.IB_TRUSERS);
            configureSysdba(dm.IBDBUSERS);
            dm.IBDBUSERS.attach();
            dm.IB_TRUSERS.start();

            Dataset& users = dm.dataset(Datasets::IBDataSetUsers);
            users.close();
            users.open(); // fetches every row
            // The count is only reliable because open has already fetched every row.
            s.UsersExist = users.recordCount() > 0;

            login_.CheckAndCorrectUserDiscrepancies();

            // With no users, an administrator goes straight to the user wizard; anyone else must
            // first become administrator, or the process ends.
            if (!s.UsersExist) {
                if (s.AdminSettings.IsAdmin) {
                    Ui::message(owner, K::Caption, K::GoingToUserWizard, Ui::Icon::Information);
                    login_.ShowUserWizard();
                } else {
                    Ui::message(owner, K::Caption, K::MustBeAdmin, Ui::Icon::Information);
                    login_.BecomeAdmin();
                    if (s.AdminSettings.IsAdmin) {
                        login_.ShowUserWizard();
                    } else {
                        Ui::message(owner, K::Caption, K::AppPasswordNotGiven, Ui::Icon::Error);
                        terminateProcess(ExitCode::NoUsersNoAdmin);
                    }
                }
            }

            // The user wizard drops the main connection after a change; its
            // transaction starts with it again, as after every connect.
            if (!dm.IBDBVOXA.connected())
                dm.IBDBVOXA.attach();
            if (dm.IBDBVOXA.connected() && !dm.IB_TRVOXA.active())
                dm.IB_TRVOXA.start();
            // Still unconnected after the second attach, the process ends before the login.
            if (!dm.IBDBVOXA.connected()) {
                Ui::message(owner, K::Caption, K::ConnectionNotMade, Ui::Icon::None);
                terminateProcess(ExitCode::NoConnection);
            }

            login_.DoLogin();
        },
        [&] { window_.RestartRequiredProc(); });
}

void DatabaseConnector::MakeConnection()
{
    TVOXA_DM& dm = shell_.dm();
    bool connected = false;
    // Errors from the attach or the start are swallowed, so start-up goes on with closed datasets.
    try {
        if (!dm.IBDBVOXA.connected())
            dm.IBDBVOXA.attach();
        if (!dm.IB_TRVOXA.active())
            dm.IB_TRVOXA.start();
        connected = true;
    } catch (const std::exception&) {
        // Nothing is shown: the datasets stay closed.
    }
    if (connected)
        dm.OpenDatasets(); // the activity log first, for an administrator only
    // Applied whether or not the connection was made.
    ApplyInvoiceCurrencyFormat();
}

void DatabaseConnector::RestoreMainConnection()
{
    const AppState& s = shell_.state();
    TVOXA_DM& dm = shell_.dm();
    // Needs both the user name and the saved login parameters; either one empty means nobody has
    // logged in yet.
    if (s.CurrentUser.UserNm.isEmpty() || s.LoginParams.isEmpty())
        return; // before the login the start-up makes the connection itself
    // Compares the whole parameter list, so any other account, such as the SYSDBA lines set by
    // configureSysdba, counts as not the user.
    const bool asTheUser = dm.IBDBVOXA.params() == s.LoginParams;
    // Already connected as the user with an active transaction, the datasets are left as they are.
    if (asTheUser && dm.IBDBVOXA.connected() && dm.IB_TRVOXA.active())
        return;
    // Switching accounts needs a full disconnect before the parameters change.
    if (!asTheUser) {
        disconnect(dm.IBDBVOXA, dm.IB_TRVOXA);
        dm.IBDBVOXA.setParams(s.LoginParams);
    }
    // The database is the one the connection was last set up for; a running
    // connection does not move to data changed in the connection wizard.
    if (dm.IBDBVOXA.databaseName().isEmpty())
        dm.IBDBVOXA.setDatabaseName(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath));
    if (!dm.IBDBVOXA.connected())
        dm.IBDBVOXA.attach();
    if (!dm.IB_TRVOXA.active())
        dm.IB_TRVOXA.start();
    // Reached in every other case, also when only the transaction had to be started again.
    dm.ReopenDatasets();
}
