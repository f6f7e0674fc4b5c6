#include "access/users/UserManager.h"

#include "access/ConnectionData.h"
#include "access/LoginSteps.h"
#include "access/WithCleanup.h"
#include "access/users/AdminMode.h"
#include "access/users/ServerAccounts.h"
#include "access/users/TfrmUserManagementWizard.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "settings/SettingsFile.h"
#include "shell/ShellContext.h"

#include <memory>

namespace {

const QString kInsertUser = QStringLiteral(
    "insert into \"TBL_USR\" (\"TBL_USR\".\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\", \"TBL_USR\".\"USR_NM\", "
    "\"TBL_USR\".\"USR_PW\") values (:\"USER_ID\", :\"USR_ADMIN\", :\"USR_NM\", :\"USR_PW\")");
const QString kDeleteUser = QStringLiteral("delete from \"TBL_USR\" where \"TBL_USR\".\"USER_ID\" = :\"OLD_USER_ID\"");
const QString kModifyUser = QStringLiteral(
    "update \"TBL_USR\" set \"TBL_USR\".\"USER_ID\" = :\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\" = :\"USR_ADMIN\", "
    "\"TBL_USR\".\"USR_NM\" = :\"USR_NM\", \"TBL_USR\".\"USR_PW\" = :\"USR_PW\" "
    "where \"TBL_USR\".\"USER_ID\" = :\"OLD_USER_ID\"");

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

QString UserManager::DefaultUserPassword(const SettingsFile& settings)
{
    return settings.read(Setting::DefaultUserPwd);
}

void UserManager::GiveUserTableWriteStatements(Dataset& users)
{
    users.setInsertSql(kInsertUser);
    users.setDeleteSql(kDeleteUser);
    users.setModifySql(kModifyUser);
}

void UserManager::MakeUserTableReadOnly(Dataset& users)
{
    users.close();
    users.setInsertSql(QString());
    users.setModifySql(QString());
    users.setDeleteSql(QString());
    users.open();
}

void UserManager::EnsureUserConnection(ShellContext& shell)
{
    TVOXA_DM& dm = shell.dm();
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
    auto wizard = std::make_unique<TfrmUserManagementWizard>(shell_, connection_, window_, accounts_);
    withCleanup(
        [&] {
            if (!AdminMode::RequireAdmin(shell_, login_))
                return;
            GiveUserTableWriteStatements(users);
            wizard->setCurrentPage(wizard->JvWizardWelcomePageVOXA);
            wizard->showModal();
        },
        [&] {
            wizard.reset();
            MakeUserTableReadOnly(users);
        });
}

void UserManager::ShowUserWizard()
{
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

    withCleanup(
        [&] {
            missingFromTable.clear();
            missingFromServer.clear();
            ServerAccounts service(shell_, accounts_);
            service.stop();
            service.setLogin();
            service.start();
            const QStringList server = service.listUsers();

            if (server.size() > 1) {
                QStringList serverNames = server;
                serverNames.removeAll(QLatin1String(ServerAccounts::kServerAdmin));
                Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
                if (!users.active())
                    users.open();
                const int nameColumn = users.fieldByName(QStringLiteral("USR_NM"))->index();
                QStringList tableNames;
                for (int row = 0; row < users.recordCount(); ++row)
                    tableNames << users.rowValue(row, nameColumn).toString();

                for (const QString& n : serverNames)
                    if (!tableNames.contains(n) && !missingFromTable.contains(n))
                        missingFromTable << n;
                for (const QString& n : tableNames)
                    if (!serverNames.contains(n) && !missingFromServer.contains(n))
                        missingFromServer << n;
            }

            const QString password = DefaultUserPassword(shell_.settings());
            QWidget* owner = shell_.mainWindow();
            if (!missingFromTable.isEmpty()
                && Ui::ask(owner, K::UsersMissingFromTable.arg(QString::number(missingFromTable.size()),
                                                               namesWithBreaks(missingFromTable), password))) {
                Dataset& users = shell_.dm().dataset(Datasets::IBDataSetUsers);
                if (!users.active())
                    users.open();
                const QString digest = HashTextToHex(password);
                for (const QString& n : std::as_const(missingFromTable)) {
                    users.append();
                    users.setValue(QStringLiteral("USR_NM"), n);
                    users.setValue(QStringLiteral("USR_PW"), digest);
                    users.setValue(QStringLiteral("USR_ADMIN"), 0);
                    users.post();
                }
            }
            if (!missingFromServer.isEmpty()
                && Ui::ask(owner, K::UsersMissingFromServer.arg(QString::number(missingFromServer.size()),
                                                                namesWithBreaks(missingFromServer), password))) {
                for (const QString& n : std::as_const(missingFromServer))
                    service.addUser(n, password, QString());
            }
        },
        [&] {
            missingFromTable.clear();
            missingFromServer.clear();
        });
}

void UserManager::DBEditUSER_NAMEClick()
{
    Ui::message(shell_.mainWindow(), K::Caption, K::UsersOnlyInWizard, Ui::Icon::None);
}
