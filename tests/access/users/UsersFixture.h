#pragma once

#include "access/ConnectionData.h"
#include "access/users/AdminMode.h"
#include "access/users/LoginController.h"
#include "access/users/ServerAccounts.h"
#include "access/users/UserManager.h"
#include "common/PasswordDigest.h"
#include "common/TerminateProcess.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "settings/SettingsFile.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A shell whose administrator-mode, user and login steps are the real ones
// and whose other steps are recorded. A test may replace any step through `on`.
class UsersShell : public RecordingShell
{
public:
    explicit UsersShell(const QString& appFolder)
        : RecordingShell(appFolder)
    {
    }

    // The test's own server accounts: only they take part.
    ServerAccounts::Scope accounts;

    void BecomeAdmin() override { run(QStringLiteral("BecomeAdmin"), [this] { AdminMode(*this, *this, *this).BecomeAdmin(); }); }
    void SetAdminPwdFirstTime() override
    {
        run(QStringLiteral("SetAdminPwdFirstTime"), [this] { AdminMode(*this, *this, *this).SetAdminPwdFirstTime(); });
    }
    void CheckAndCorrectUserDiscrepancies() override
    {
        run(QStringLiteral("CheckAndCorrectUserDiscrepancies"),
            [this] { UserManager(*this, *this, *this, *this, accounts).CheckAndCorrectUserDiscrepancies(); });
    }
    void ShowUserWizard() override
    {
        run(QStringLiteral("ShowUserWizard"), [this] { UserManager(*this, *this, *this, *this, accounts).ShowUserWizard(); });
    }
    void DoLogin() override { run(QStringLiteral("DoLogin"), [this] { LoginController(*this, *this).DoLogin(); }); }
    void AC_UsersExecute() override
    {
        run(QStringLiteral("AC_UsersExecute"), [this] { UserManager(*this, *this, *this, *this, accounts).AC_UsersExecute(); });
    }

};

struct UserRow
{
    QString name;
    QString digest;
    int admin = -1;
    bool operator==(const UserRow&) const = default;
};

inline void PrintTo(const UserRow& r, std::ostream* os)
{
    *os << "{" << r.name.toStdString() << ", " << r.digest.toStdString() << ", " << r.admin << "}";
}

// A program folder of its own, exits that throw, a recorder behind the
// widgets' error hook, and (for tests that use the server) a fresh office
// database. Server accounts made here or by the code under test carry a
// prefix of this process; they are the only ones the program's steps see,
// and they are dropped at the end.
class UsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        appFolder = folder.path() + QLatin1Char('/');
        prefix = QStringLiteral("TU%1_").arg(QCoreApplication::applicationPid());
        setTerminateThrows(true);
        WidgetErrors::setHandler([this](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
        shell = std::make_unique<UsersShell>(appFolder);
        shell->accounts = [p = prefix](const QString& name) { return name.startsWith(p); };
    }

    void TearDown() override
    {
        shell.reset();
        dropTestAccounts();
        admin_.reset();
        WidgetErrors::setHandler({});
        setTerminateThrows(false);
    }

    AppState& state() { return shell->state(); }
    TVOXA_DM& dm() { return shell->dm(); }
    Dataset& users() { return dm().dataset(Datasets::IBDataSetUsers); }

    // A server account name of this test process.
    QString account(const QString& tag) const { return prefix + tag; }

    // Points the connection data at a fresh copy of the office database.
    void useFreshDatabase()
    {
        databasePath = TestDatabase::createCopy(QStringLiteral("Users"));
        state().ServerName = TestEnv::serverName();
        state().SysdbaPassword = TestEnv::sysdbaPassword();
        state().DatabaseFilePath = databasePath;
    }

    // Both connections as SYSDBA with their transactions, the record events
    // attached and the user table open: where the start-up stands before the
    // reconciliation and the login.
    void connectAsStartUpDoes()
    {
        dm().DoGenericEventAssignments();
        for (Connection* c : {&dm().IBDBVOXA, &dm().IBDBUSERS}) {
            c->setParams(ConnectionData::SysdbaParams(state().SysdbaPassword));
            c->setDatabaseName(ConnectionData::DatabaseName(state().ServerName, state().DatabaseFilePath));
            c->attach();
        }
        dm().IB_TRVOXA.start();
        dm().IB_TRUSERS.start();
        users().open();
    }

    // --- the server and the table, seen from outside the program ---------------
    SecurityService& security()
    {
        if (!admin_) {
            admin_ = std::make_unique<Connection>();
            admin_->attach(TestDatabase::connectString(databasePath),
                           ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
            security_ = std::make_unique<SecurityService>(*admin_);
        }
        return *security_;
    }

    void addServerAccount(const QString& name, const QString& password, const QString& role)
    {
        security().addUser(name, password, role);
    }

    std::optional<UserAccount> serverAccount(const QString& name) { return security().lookupUser(name); }

    void addUserRow(const QString& name, int admin, const QString& digest = QStringLiteral("X"))
    {
        withTransaction([&](Transaction& tr) {
            Statement st(tr, QStringLiteral("INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) "
                                            "VALUES (NEXT VALUE FOR GEN_TBL_USR_ID, :NM, :PW, :ADM)"));
            st.setParam(QStringLiteral("NM"), name);
            st.setParam(QStringLiteral("PW"), digest);
            st.setParam(QStringLiteral("ADM"), admin);
            st.execute();
        });
    }

    // A user on both sides, as the user wizard makes one.
    void addUser(const QString& name, const QString& password, bool admin)
    {
        addServerAccount(name, password, QLatin1String(admin ? SecurityService::adminRole : SecurityService::userRole));
        addUserRow(name, admin ? 1 : 0, QStringLiteral("X"));
    }

    // The committed rows of TBL_USR in key order.
    std::vector<UserRow> tableRows()
    {
        std::vector<UserRow> rows;
        withTransaction([&](Transaction& tr) {
            Statement st(tr, QStringLiteral("SELECT USR_NM, USR_PW, USR_ADMIN FROM TBL_USR ORDER BY USER_ID"));
            st.execute();
            while (st.next())
                rows.push_back({st.value(0).toString(), st.value(1).toString(), int(st.value(2).toInt64())});
        });
        return rows;
    }

    // Whether `stored` is a present-form digest of `password`.
    static bool isPresentDigestOf(const QString& stored, const QString& password)
    {
        const PasswordDigest::Result r = PasswordDigest::check(password, stored);
        return r.matches && !r.outdated;
    }

    // Whether the server lets the account in with this password.
    static bool canLogIn(const QString& databasePathOf, const QString& name, const QString& password)
    {
        try {
            Connection c;
            c.attach(TestDatabase::connectString(databasePathOf),
                     {QStringLiteral("user_name=") + name, QStringLiteral("password=") + password,
                      QStringLiteral("lc_ctype=WIN1254")});
            return c.connected();
        } catch (const std::exception&) {
            return false;
        }
    }

    // The settings file as a later start-up reads it from the disk.
    QString stored(const QString& key, const QString& fileName = {}) const
    {
        return SettingsFile(fileName.isEmpty() ? appFolder + QStringLiteral("VOXA2021.ini") : fileName)
            .read(key, QStringLiteral("<absent>"));
    }

    QTemporaryDir folder;
    QString appFolder;
    QString prefix;
    QString databasePath;
    QStringList reported;
    std::unique_ptr<UsersShell> shell;

    // `work` in one committed transaction as SYSDBA.
    template <class F>
    void withTransaction(F&& work)
    {
        security(); // the connection
        Transaction tr(*admin_);
        tr.start();
        work(tr);
        tr.commit();
    }

private:

    void dropTestAccounts()
    {
        if (databasePath.isEmpty())
            return;
        try {
            SecurityService& sec = security();
            for (const QString& name : sec.listUsers())
                if (name.startsWith(prefix))
                    sec.deleteUser(name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "could not drop the test accounts: " << e.what();
        }
        security_.reset();
    }

    std::unique_ptr<Connection> admin_;
    std::unique_ptr<SecurityService> security_;
};
