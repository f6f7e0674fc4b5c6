#include "DatasetFixture.h"

#include "common/TerminateProcess.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The child half: runs only inside the process the parent test starts. It
// saves a client through a dataset and then ends the process at a fixed exit
// point, the way the program ends during its start-up dialogue or by a crash:
// without closing the connection.
TEST(DurabilityChild, PostsAClientAndEndsTheProcess)
{
    const QString path = qEnvironmentVariable("VOXA_DURABILITY_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "started by DatasetDurability only";
    Connection db;
    db.attach(TestDatabase::connectString(path),
              {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
               QStringLiteral("lc_ctype=WIN1254")});
    Transaction tr(db);
    tr.start();
    Dataset clients(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
    clients.setTransaction(&tr);
    clients.setAutoCommitRetaining(qEnvironmentVariable("VOXA_DURABILITY_COMMIT") == QLatin1String("1"));
    clients.open();
    clients.insert();
    clients.setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Kalıcı"));
    clients.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Kalıcı Çeviri"));
    clients.setValue(QStringLiteral("CLI_ADDR"), QStringLiteral("İzmir"));
    clients.setValue(QStringLiteral("CLI_TAX_OFF"), QStringLiteral("Konak"));
    clients.setValue(QStringLiteral("CLI_TAX_ID"), QStringLiteral("1"));
    clients.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("2"));
    clients.post();
    terminateProcess(120);
}

int runChild(const QString& path, bool commitRetaining)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VOXA_DURABILITY_DB"), path);
    env.insert(QStringLiteral("VOXA_DURABILITY_COMMIT"), commitRetaining ? QStringLiteral("1") : QStringLiteral("0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DurabilityChild.*")});
    if (!child.waitForFinished(120000))
        return -1;
    return child.exitCode();
}

using DatasetDurability = DatasetFixture;

TEST_F(DatasetDurability, RowPostedBeforeTheProcessEndsIsSaved)
{
    ASSERT_EQ(runChild(path, true), 120);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENTS WHERE CLI_SH_NM = 'Kalıcı'")).toInt(), 1);
}

// The same without committing after the post: the row dies with the process.
TEST_F(DatasetDurability, WithoutCommitRetainingTheRowIsLost)
{
    ASSERT_EQ(runChild(path, false), 120);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENTS")).toInt(), 0);
}

} // namespace
