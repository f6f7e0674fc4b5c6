/*
 * Holds the steps that keep server accounts and TBL_USR rows in step. The static helpers check
 * names against the table's column width and the server's name rules, give the user table its
 * write statements or take them away, and open the SYSDBA user connection. AC_UsersExecute opens
 * the wizard only in administrator mode and gives the user table write statements while it runs.
 * Its cleanup makes the table read-only again and restores the main connection.
 * CheckAndCorrectUserDiscrepancies compares both sides, drops unusable names, and with
 * confirmation adds rows for accounts and, through CreateAccountsForRows, accounts with one-time
 * passwords for rows.
 */
#include "access/users/UserManager.h"

#include "access/ConnectionData.h"
#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "access/WithCleanup.h"
#include "access/users/AdminMode.h"
#include "access/users/ServerAccounts.h"
#include "access/users/TfrmUserManagementWizard.h"
#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
#include "db/fb/DbClientError.h"
#include "db/fb/SecurityService.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"
#include "widgets/WidgetErrors.h"

#include <memory>

namespace {

// The parameter names follow the table's column names; the update and delete find their row by
// OLD_USER_ID, so an update can also change USER_ID itself.
const QString kInsertUser = QStringLiteral(
    "insert into \"TBL_USR\" (\"TBL_USR\".\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\", \"TBL_USR\".\"USR_NM\", "
    "\"TBL_USR\".\"USR_PW\") values (:\"USER_ID\", :\"USR_ADMIN\", :\"USR_NM\", :\"USR_PW\")");
const QString kDeleteUser = QStringLiteral("delete from \"TBL_USR\" where \"TBL_USR\".\"USER_ID\" = :\"OLD_USER_ID\"");
const QString kModifyUser = QStringLiteral(
    "update \"TBL_USR\" set \"TBL_USR\".\"USER_ID\" = :\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\" = :\"USR_ADMIN\", "
    "\"TBL_USR\".\"USR_NM\" = :\"USR_NM\", \"TBL_USR\".\"USR_PW\" = :\"USR_PW\" "
    "where \"TBL_USR\".\"USER_ID\" = :\"OLD_USER_ID\"");

// Every name, the last one too, ends in CRLF; an empty list gives an empty string.
QString namesWithBreaks(const QStringList& names)
{
    QString out;
    for (const QString& n : names)
        out += n + QStringLiteral("\r\n");
    return out;
}

} // namespace

UserManager::UserManager(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window,
                         ServerAccounts::Scope accounts)
    : shell_(shell)
    , connection_(connection)
    , login_(login)
    , window_(window)
    , accounts_(std::move(accounts))
{
}

int UserManager::UserNameWidth(ShellContext& shell)
{
    const Field* column = shell.dm().dataset(Datasets::IBDataSetUsers).findField(QStringLiteral("USR_NM"));
    // A missing column or a non-positive width gives 0, which UsableUserName treats as no length
    // limit.
    return column && column->width() > 0 ? column->width() : 0;
}

bool UserManager::UsableUserName(ShellContext& shell, const QString& name)
{
    const int width = UserNameWidth(shell);
    // Example: with width 31, a 32-character name is refused; an empty name is always refused.
    if (name.isEmpty() || (width > 0 && name.size() > width))
        return false;
    try {
        // Only the check matters and the result is discarded; a DbClientError means the server
        // cannot take the name, while other exception types pass on.
        SecurityService::normalizedName(name);
    } catch (const DbClientError&) {
        return false;
    }
    return true;
}

void UserManager::GiveUserTableWriteStatements(Dataset& users)
{
    users.setInsertSql(kInsertUser);
    users.setDeleteSql(kDeleteUser);
    users.setModifySql(kModifyUser);
}

void UserManager::MakeUserTableReadOnly(Dataset& users)
{
    // Closed before the statements are cleared and opened again after, so the reopened table has
    // none.
    users.close();
    users.setInsertSql(QString());
    users.setModifySql(QString());
    users.setDeleteSql(QString());
    users.open();
}

void UserManager::EnsureUserConnection(ShellContext& shell)
{
    TVOXA_DM& dm = shell.dm();
    // An attached connection is left with its own settings; the transaction is checked on its own,
    // so either part can be missing.
    if (!dm.IBDBUSERS.connected()) {
        const AppState& s = shell.state();
        dm.IBDBUSERS.setParams(ConnectionData::SysdbaParams(s.SysdbaPassword));
        dm.IBDBUSERS.setDatabaseName(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath));
        dm.IBDBUSERS.attach();
    }
    if (!dm.IB_TRUSERS.active())
        dm.IB_TRUSERS.start();
}

void UserManager::AC_UsersExecute()
{
    Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
    // Created before the admin check so the cleanup can always reset it, shown or not.
    auto wizard = std::make_unique<TfrmUserManagementWizard>(shell_, connection_, window_, accounts_);
    bool shown = false;
    withCleanup(
        [&] {
            if (!AdminMode::RequireAdmin(shell_, login_))
                return;
            GiveUserTableWriteStatements(users);
            wizard->setCurrentPage(wizard->JvWizardWelcomePageVOXA);
            // Set before showModal, so the connection is restored even when the wizard itself
            // throws.
            shown = true;
            wizard->showModal();
        },
        [&] {
            wizard.reset();
            // Runs also when admin mode was refused and the write statements were never given.
            MakeUserTableReadOnly(users);
            // Adding or changing a user drops the main connection; when the
            // restart was declined the user works on, in his own role.
            if (shown)
                WidgetErrors::guarded([&] { connection_.RestoreMainConnection(); });
        });
}

void UserManager::ShowUserWizard()
{
    // Unlike AC_UsersExecute, this checks no admin mode and gives the table no write statements.
    TfrmUserManagementWizard wizard(shell_, connection_, window_, accounts_);
    wizard.setCurrentPage(wizard.JvWizardWelcomePageVOXA);
    wizard.showModal();
}

void UserManager::CheckAndCorrectUserDiscrepancies()
{
    AppState& s = shell_.state();
    // ServerUserNames: server accounts missing from the table;
    // TableUserNames: table rows missing from the server.
    QStringList& missingFromTable = s.ServerUserNames;
    QStringList& missingFromServer = s.TableUserNames;

    // Both lists live in AppState; they are cleared at the start and again in the cleanup, so they
    // hold names only during this run.
    withCleanup(
        [&] {
            missingFromTable.clear();
            missingFromServer.clear();
            ServerAccounts service(shell_, accounts_);
            service.stop();
            service.setLogin();
            service.start();
            const QStringList server = service.listUsers();
            Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
            // The administrator flag of each row, by name: the role its account gets.
            QHash<QString, int> adminFlags;

            // With one account or none nothing is compared and both lists stay empty; otherwise
            // the server administrator account is left out of the comparison.
            if (server.size() > 1) {
                QStringList serverNames = server;
                serverNames.removeAll(QLatin1String(ServerAccounts::kServerAdmin));
                if (!users.active())
                    users.open();
                const int nameColumn = users.fieldByName(QStringLiteral("USR_NM"))->index();
                const int adminColumn = users.fieldByName(QStringLiteral("USR_ADMIN"))->index();
                QStringList tableNames;
                for (int row = 0; row < users.recordCount(); ++row) {
                    const QString name = users.rowValue(row, nameColumn).toString();
                    tableNames << name;
                    // QHash::insert replaces, so for duplicate names the last row's flag counts.
                    adminFlags.insert(name, users.rowValue(row, adminColumn).toInt());
                }

                // The contains checks keep each missing name only once.
                for (const QString& n : serverNames)
                    if (!tableNames.contains(n) && !missingFromTable.contains(n))
                        missingFromTable << n;
                for (const QString& n : tableNames)
                    if (!serverNames.contains(n) && !missingFromServer.contains(n))
                        missingFromServer << n;
            }

            // Names the other side cannot hold are named and left out; the
            // others are reconciled as usual.
            QStringList skipped;
            for (QStringList* names : {&missingFromTable, &missingFromServer}) {
                // Example: with width 31, a 40-character name from either list moves to skipped;
                // the warning shows the count, the names and the width 31.
                names->removeIf([&](const QString& n) {
                    if (UsableUserName(shell_, n))
                        return false;
                    skipped << n;
                    return true;
                });
            }
            QWidget* owner = shell_.mainWindow();
            if (!skipped.isEmpty())
                Ui::message(owner, K::Caption,
                            K::UserNamesSkipped.arg(QString::number(skipped.size()), namesWithBreaks(skipped),
                                                    QString::number(UserNameWidth(shell_))),
                            Ui::Icon::Warning);

            const QString userRole = QLatin1String(SecurityService::userRole);
            if (!missingFromTable.isEmpty()
                && Ui::ask(owner, K::UsersMissingFromTable.arg(QString::number(missingFromTable.size()),
                                                               namesWithBreaks(missingFromTable)))) {
                if (!users.active())
                    users.open();
                // Each added row gets USR_ADMIN 0; the loop reads the list without copying it.
                for (const QString& n : std::as_const(missingFromTable)) {
                    users.append();
                    users.setValue(QStringLiteral("USR_NM"), n);
                    // The account keeps its own server password, which the
                    // program never learns: the row's digest is of a random
                    // text nobody knows, so it matches nothing.
                    users.setValue(QStringLiteral("USR_PW"),
                                   PasswordDigest::make(PasswordDigest::makeOneTimePassword()));
                    users.setValue(QStringLiteral("USR_ADMIN"), 0);
                    users.post();
                    // The row makes an ordinary user of the account: an
                    // account without a program role gets that role.
                    const std::optional<UserAccount> account = service.lookupUser(n);
                    // Only an account without a role is changed; one that already has a role keeps
                    // it.
                    if (account && account->role.isEmpty())
                        service.modifyUser(n, QString(), userRole);
                }
            }
            if (!missingFromServer.isEmpty()
                && Ui::ask(owner, K::UsersMissingFromServer.arg(QString::number(missingFromServer.size()),
                                                                namesWithBreaks(missingFromServer)))) {
                // Only reached after confirmation; adminFlags is filled only when the comparison
                // ran.
                CreateAccountsForRows(service, missingFromServer, adminFlags);
            }
        },
        [&] {
            missingFromTable.clear();
            missingFromServer.clear();
        });
}

void UserManager::CreateAccountsForRows(ServerAccounts& service, const QStringList& names,
                                        const QHash<QString, int>& adminFlags)
{
    AppState& s = shell_.state();
    QWidget* owner = shell_.mainWindow();
    Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
    if (!users.active())
        users.open();
    QStringList made; // "NAME: password", shown once at the end
    const auto showMade = [&] {
        if (!made.isEmpty())
            Ui::message(owner, K::Caption, K::OneTimePasswordsMade.arg(namesWithBreaks(made)), Ui::Icon::Warning);
    };
    try {
        for (const QString& n : names) {
            // The table's flag alone makes nobody an administrator: only an
            // administrator who is in administrator mode grants the role, row by row.
            const bool admin = adminFlags.value(n) == 1 && s.AdminSettings.IsAdmin
                               && Ui::ask(owner, K::GrantAdminRoleQuestion.arg(n));
            const QString password = PasswordDigest::makeOneTimePassword();
            service.addUser(n, password,
                            QLatin1String(admin ? SecurityService::adminRole : SecurityService::userRole));
            // Recorded right after the account is made, so a later failure for this row still
            // shows its password.
            made << n + QStringLiteral(": ") + password;
            // Without a matching row the account keeps its password, but no row is updated.
            if (!users.locate(QStringLiteral("USR_NM"), n))
                continue;
            users.edit();
            users.setValue(QStringLiteral("USR_PW"), PasswordDigest::make(password));
            users.setValue(QStringLiteral("USR_PW_CHANGE"), 1); // changed at the first login
            users.setValue(QStringLiteral("USR_ADMIN"), admin ? 1 : 0);
            users.post();
        }
    } catch (...) {
        // Accounts already made keep their passwords: say them before the error.
        showMade();
        throw;
    }
    showMade();
}

void UserManager::DBEditUSER_NAMEClick()
{
    // Only informs; nothing is edited here.
    Ui::message(shell_.mainWindow(), K::Caption, K::UsersOnlyInWizard, Ui::Icon::None);
}
