/*
 * Tests the connector's start-up path SettingsAvailable and its helpers CheckAndSetDBUserSettings
 * and MakeConnection against a fresh database stored in the settings. The recorded shell->calls
 * show the order of the steps. The user connection settings come first, then the user discrepancy
 * check. When user rows exist, the login follows directly. With an empty user table, the
 * administrator question and the user wizard come first. RestartRequiredProc comes last, even
 * after a failed login. MakeConnectionTest adds a hook that counts how often the invoice currency
 * format is applied, and removes it in TearDown.
 */
#include "ConnectionFixture.h"

#include "access/ConnectionData.h"
#include "access/connection/TfrmServerPwd.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Transaction.h"

#include <QLineEdit>

#include <stdexcept>

namespace {

class SettingsAvailableTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Every test in this file and in MakeConnectionTest starts with a fresh database already
        // written to the settings.
        storeFreshDatabase();
    }

    void addUserRow(const QString& name, int admin)
    {
        // The row is inserted and committed through a separate connection and transaction, so the
        // connector's own connections are untouched. The admin argument goes into USR_ADMIN and is
        // 1 or 0 in these tests.
        Connection db;
        db.attach(TestDatabase::connectString(databasePath), ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
        Transaction tr(db);
        tr.start();
        tr.executeImmediate(QStringLiteral("INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) "
                                           "VALUES (NEXT VALUE FOR GEN_TBL_USR_ID, '%1', 'X', %2)")
                                .arg(name)
                                .arg(admin));
        tr.commit();
    }

    // Records, for DoLogin, what the main connection looked like when the login began.
    void recordLoginState()
    {
        shell->on[QStringLiteral("DoLogin")] = [this] {
            // Counts as connected only when IBDBVOXA is connected and IB_TRVOXA is active at the
            // moment DoLogin runs.
            loginSawConnected = shell->dm().IBDBVOXA.connected() && shell->dm().IB_TRVOXA.active();
            loginSawParams = shell->dm().IBDBVOXA.params();
        };
    }

    bool loginSawConnected = false;
    QStringList loginSawParams;
};

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

} // namespace

TEST_F(SettingsAvailableTest, ExistingUsersGoStraightToTheLogin)
{
    addUserRow(QStringLiteral("AYSE"), 1);
    recordLoginState();
    ScriptedUser user;

    shell->connector.SettingsAvailable();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls, names({"CheckAndSetDBUserSettings", "CheckAndCorrectUserDiscrepancies", "DoLogin",
                                   "RestartRequiredProc"}));
    // The added row sets UsersExist. The login sees the main connection up with SYSDBA parameters,
    // and the users dataset is open with that single row.
    EXPECT_TRUE(state().UsersExist);
    EXPECT_TRUE(loginSawConnected);
    EXPECT_EQ(loginSawParams, ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
    EXPECT_TRUE(shell->dm().IBDBUSERS.connected());
    EXPECT_TRUE(shell->dm().IB_TRUSERS.active());
    Dataset& users = shell->dm().dataset(Datasets::IBDataSetUsers);
    EXPECT_TRUE(users.active());
    EXPECT_EQ(users.recordCount(), 1);
}

TEST_F(SettingsAvailableTest, MissingConnectionDataAskForTheServerPasswordFirst)
{
    addUserRow(QStringLiteral("AYSE"), 0);
    // Missing connection data with an empty password brings the server password dialog first.
    // Afterwards the flag is cleared and the main connection is made with the typed password.
    state().ConnectionDataMissing = true;
    state().SysdbaPassword.clear();
    ScriptedUser user;
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
        return d.BtnTamamClick();
    });

    shell->connector.SettingsAvailable();

    EXPECT_TRUE(user.done());
    EXPECT_FALSE(state().ConnectionDataMissing);
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
}

TEST_F(SettingsAvailableTest, EmptyUserTableSendsTheAdministratorToTheUserWizard)
{
    state().AdminSettings.IsAdmin = true;
    recordLoginState();
    // Adding a user drops the main connection; the login still finds it connected.
    shell->on[QStringLiteral("ShowUserWizard")] = [this] { shell->dm().IBDBVOXA.detach(); };
    ScriptedUser user;
    user.expectMessage(K::GoingToUserWizard, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});

    shell->connector.SettingsAvailable();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls, names({"CheckAndSetDBUserSettings", "CheckAndCorrectUserDiscrepancies", "ShowUserWizard",
                                   "DoLogin", "RestartRequiredProc"}));
    EXPECT_FALSE(state().UsersExist);
    EXPECT_TRUE(loginSawConnected);
}

TEST_F(SettingsAvailableTest, EmptyUserTableAndAdministratorPasswordGivenOpensTheUserWizard)
{
    // BecomeAdmin grants rights here, so after MustBeAdmin the user wizard opens and the flow goes
    // on to the login.
    shell->on[QStringLiteral("BecomeAdmin")] = [this] { state().AdminSettings.IsAdmin = true; };
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.icon = Ui::Icon::Information});

    shell->connector.SettingsAvailable();

    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell->calls, names({"CheckAndSetDBUserSettings", "CheckAndCorrectUserDiscrepancies", "BecomeAdmin",
                                   "ShowUserWizard", "DoLogin", "RestartRequiredProc"}));
}

// BecomeAdmin has no effect here, so AppPasswordNotGiven follows and the process ends with the
// code checked. Nothing after BecomeAdmin is called.
TEST_F(SettingsAvailableTest, EmptyUserTableWithoutAdministratorPasswordEndsWith125)
{
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});

    try {
        shell->connector.SettingsAvailable();
        FAIL() << "the process did not end";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 125);
    }
    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls, names({"CheckAndSetDBUserSettings", "CheckAndCorrectUserDiscrepancies", "BecomeAdmin"}));
}

TEST_F(SettingsAvailableTest, RestartQuestionFollowsAlsoAFailedLogin)
{
    addUserRow(QStringLiteral("AYSE"), 1);
    // The login's exception leaves SettingsAvailable, but only after RestartRequiredProc has run.
    shell->on[QStringLiteral("DoLogin")] = [] { throw std::runtime_error("login failed"); };
    ScriptedUser user;

    EXPECT_THROW(shell->connector.SettingsAvailable(), std::runtime_error);
    EXPECT_EQ(shell->calls.last(), QStringLiteral("RestartRequiredProc"));
}

TEST_F(SettingsAvailableTest, UserConnectionThatCannotConnectRetestsAndReportsTheError)
{
    // With a password that cannot connect, DBTestFailed is cleared and the retest is called, which
    // is a recorded hook here. The user connection's failure then raises DbServerError and leaves
    // IBDBUSERS disconnected.
    state().SysdbaPassword = QStringLiteral("yanlis");
    state().DBTestFailed = true;
    shell->on[QStringLiteral("SetAndTestDatabaseParameters")] = [this] {
        EXPECT_FALSE(state().DBTestFailed); // cleared before the connection was tried
    };
    ScriptedUser user;

    EXPECT_THROW(shell->connector.CheckAndSetDBUserSettings(), DbServerError);
    EXPECT_EQ(shell->calls, names({"SetAndTestDatabaseParameters"}));
    EXPECT_FALSE(shell->dm().IBDBUSERS.connected());
}

TEST_F(SettingsAvailableTest, UserConnectionIsMadeAgainAsSysdba)
{
    ScriptedUser user;
    shell->connector.CheckAndSetDBUserSettings();
    shell->connector.CheckAndSetDBUserSettings(); // a second time reconnects
    EXPECT_TRUE(shell->dm().IBDBUSERS.connected());
    EXPECT_TRUE(shell->dm().IB_TRUSERS.active());
    EXPECT_EQ(shell->dm().IBDBUSERS.params(), ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
    EXPECT_TRUE(shell->calls.isEmpty());
}

// --- MakeConnection ------------------------------------------------------------

class MakeConnectionTest : public SettingsAvailableTest
{
protected:
    void SetUp() override
    {
        SettingsAvailableTest::SetUp();
        // The hook is set through a static ReusedCodes call, so TearDown resets it to empty for
        // later tests.
        ReusedCodes::SetApplyInvoiceCurrencyFormat([this] { ++formatApplied; });
    }
    void TearDown() override
    {
        ReusedCodes::SetApplyInvoiceCurrencyFormat({});
        SettingsAvailableTest::TearDown();
    }

    void connectMainAsSysdba()
    {
        Connection& db = shell->dm().IBDBVOXA;
        db.setDatabaseName(TestDatabase::connectString(databasePath));
        db.setParams(ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
        // Attaches the main connection directly, without the checker, so MakeConnection starts
        // from a connected database.
        db.attach();
    }

    QStringList activeDatasets() const
    {
        QStringList out;
        for (const Dataset* d : shell->dm().datasets())
            if (d->active())
                out << d->name();
        return out;
    }

    int formatApplied = 0;
};

TEST_F(MakeConnectionTest, OpensTheDatasetsAndTheActivityLogOnlyForAnAdministrator)
{
    // Each round builds a new shell so nothing opened in the first round carries into the second.
    // USERLOGS opens only when CurrentUser.IsAdmin is 1, while the last dataset and the format
    // hook run in both rounds.
    for (const int isAdmin : {1, 0}) {
        SCOPED_TRACE(isAdmin);
        shell = std::make_unique<ConnectionShell>(appFolder);
        connectMainAsSysdba();
        state().CurrentUser.IsAdmin = isAdmin;
        formatApplied = 0;

        shell->connector.MakeConnection();

        EXPECT_TRUE(shell->dm().IB_TRVOXA.active());
        const QStringList active = activeDatasets();
        EXPECT_EQ(active.contains(Datasets::IBDataSetUSERLOGS.toString()), isAdmin == 1);
        EXPECT_TRUE(active.contains(Datasets::IBDataSetScheduleForAnniversaries.toString())); // the last one
        EXPECT_EQ(formatApplied, 1);
    }
}

TEST_F(MakeConnectionTest, NoConnectionOpensNothingSilentlyAndStillAppliesTheFormat)
{
    Connection& db = shell->dm().IBDBVOXA;
    db.setDatabaseName(TestDatabase::connectString(databasePath));
    // Because of the wrong password the attach fails, yet MakeConnection throws nothing, shows no
    // message, opens no dataset and still applies the format once.
    db.setParams(ConnectionData::SysdbaParams(QStringLiteral("yanlis")));
    ScriptedUser user;

    EXPECT_NO_THROW(shell->connector.MakeConnection());

    EXPECT_TRUE(user.done());
    EXPECT_TRUE(activeDatasets().isEmpty());
    EXPECT_EQ(formatApplied, 1);
}
