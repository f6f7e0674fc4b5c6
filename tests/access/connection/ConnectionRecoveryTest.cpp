// A main connection lost while a user works: the connection comes back in
// the same account as soon as the server answers (at once, or by the
// automatic tries), and the row the user was typing is kept and can be saved.

#include "access/connection/ConnectionRecovery.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Connection.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"
#include "support/TestOffice.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using Ui::Answer;

class ConnectionRecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        TVOXA_DM& dm = shell.dm();
        TestOffice::attach(dm, QStringLiteral("recovery"));
        dm.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        dm.state().LoginParams = dm.IBDBVOXA.params();
        ASSERT_TRUE(dm.OpenDatasets());
    }
    void TearDown() override { Clock::reset(); }

    // The user has typed a new client and not saved it yet.
    void typeAClient() { typeAClient(shell.dm()); }
    static void typeAClient(TVOXA_DM& dm)
    {
        Dataset& clients = dm.dataset(Datasets::IBDataSetClients);
        clients.append();
        for (const char* f : {"CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
            clients.setValue(QLatin1String(f), QStringLiteral("x"));
        clients.setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yazılan"));
        clients.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Yazılan Müşteri A.Ş."));
    }

    // Another SYSDBA session cuts the main connection, as a server restart would.
    void cutTheMainConnection() { cutTheMainConnection(shell.dm()); }
    static void cutTheMainConnection(TVOXA_DM& dm)
    {
        const qint64 id = TestOffice::scalar(dm, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        Connection admin;
        admin.attach(dm.IBDBVOXA.databaseName(),
                     {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword()});
        Transaction tr(admin);
        tr.start();
        Statement cut(tr, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id));
        cut.execute();
        tr.commit();
    }

    // Saving fails as the connection is gone; the typed row stays.
    void saveFailsKeepingTheRow()
    {
        Dataset& clients = shell.dm().dataset(Datasets::IBDataSetClients);
        EXPECT_THROW(clients.post(), DbServerError);
        EXPECT_EQ(clients.state(), DatasetState::Insert);
        EXPECT_EQ(clients.value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Yazılan"));
    }

    void savedAfterwards()
    {
        TVOXA_DM& dm = shell.dm();
        Dataset& clients = dm.dataset(Datasets::IBDataSetClients);
        EXPECT_EQ(clients.state(), DatasetState::Insert) << "the typed row is still there";
        clients.post();
        EXPECT_EQ(TestOffice::scalar(dm, QStringLiteral("SELECT CLI_NAME FROM TBL_CLIENTS WHERE CLI_SH_NM = 'Yazılan'"))
                      .toString(),
                  QStringLiteral("Yazılan Müşteri A.Ş."));
        EXPECT_EQ(dm.IBDBVOXA.params(), dm.state().LoginParams) << "the same account and role";
    }

    RecordingShell shell;
};

TEST_F(ConnectionRecoveryTest, AConnectionCutWhileTheServerRunsIsBackAtOnce)
{
    typeAClient();
    cutTheMainConnection();
    saveFailsKeepingTheRow();
    ConnectionRecovery recovery(shell);
    ScriptedUser user;
    user.expectMessage(K::ConnectionBack, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    EXPECT_TRUE(recovery.ConnectionLost());
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(recovery.waiting());
    savedAfterwards();
}

// A server that does not answer yet: the user may try at once; without him
// the program keeps trying every few seconds and says when it is back.
TEST_F(ConnectionRecoveryTest, AServerThatAnswersLaterIsReachedByTheAutomaticTries)
{
    TVOXA_DM& dm = shell.dm();
    const QString database = dm.IBDBVOXA.databaseName();
    typeAClient();
    cutTheMainConnection();
    saveFailsKeepingTheRow();
    // The server "down": its address leads nowhere for now.
    dm.IBDBVOXA.setDatabaseName(QStringLiteral("localhost/1:") + database.section(u':', -1));
    ConnectionRecovery recovery(shell);
    {
        ScriptedUser user;
        user.expectMessage(K::ConnectionLost, Answer::Yes, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        user.expectMessage(K::ConnectionStillLost, Answer::Ok);
        EXPECT_FALSE(recovery.ConnectionLost());
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(recovery.waiting());
    EXPECT_EQ(recovery.timer().interval(), ConnectionRecovery::kRetryMs);
    EXPECT_EQ(dm.dataset(Datasets::IBDataSetClients).state(), DatasetState::Insert);

    // The server answers again.
    dm.IBDBVOXA.setDatabaseName(database);
    ScriptedUser user;
    user.expectMessage(K::ConnectionBack, Answer::Ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recovery.waiting(); }, ConnectionRecovery::kRetryMs * 3));
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    savedAfterwards();
}

// Whatever the dead connection raises while the program ends stays inside
// (an error leaving the destructor would end the process at once).
TEST_F(ConnectionRecoveryTest, TheDataModuleEndsQuietlyOverADeadConnection)
{
    auto dm = std::make_unique<TVOXA_DM>();
    TestOffice::attach(*dm, QStringLiteral("deadend"));
    ASSERT_TRUE(dm->OpenDatasets());
    typeAClient(*dm);
    cutTheMainConnection(*dm);
    dm.reset();
    SUCCEED() << "the process is still here";
}

} // namespace
