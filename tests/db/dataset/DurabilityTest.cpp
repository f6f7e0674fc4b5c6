#include "DatasetFixture.h"

#include "common/TerminateProcess.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The child half: runs only inside the process the parent test starts. It
// saves a person through a dataset and then ends the process at a fixed exit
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
    Dataset people(SampleTables::people());
    people.setTransaction(&tr);
    people.setAutoCommitRetaining(qEnvironmentVariable("VOXA_DURABILITY_COMMIT") == QLatin1String("1"));
    people.open();
    people.insert();
    people.setValue(QStringLiteral("NICK"), QStringLiteral("Kalıcı"));
    people.setValue(QStringLiteral("FULL_NAME"), QStringLiteral("Kalıcı Çeviri"));
    people.setValue(QStringLiteral("CITY"), QStringLiteral("İzmir"));
    people.post();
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
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE NICK = 'Kalıcı'")).toInt(), 1);
}

// The same without committing after the post: the row dies with the process.
TEST_F(DatasetDurability, WithoutCommitRetainingTheRowIsLost)
{
    ASSERT_EQ(runChild(path, false), 120);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM PEOPLE")).toInt(), 0);
}

} // namespace
