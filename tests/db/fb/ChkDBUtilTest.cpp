/*
 * Runs the ChkDBUtil program as a separate process and checks what it prints and returns. A
 * complete database gives standard output of exactly "OK" and exit code 0. Any failure gives
 * output that does not start with OK, a nonzero exit, a text naming the reason, and never the
 * password. The password comes as the first argument, on standard input after --password-stdin, or
 * from the CHKDBUTIL_SYSDBA_PASSWORD variable.
 */
#include "FbTestSupport.h"

#include "db/fb/Connection.h"
#include "db/fb/Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    QByteArray out;
    int exitCode = -1;
};

// If the program does not finish within 60 s, the EXPECT records a failure, but whatever output
// and exit code QProcess has are still returned.
Outcome runChecker(const QString& password, const QString& database)
{
    QProcess p;
    p.start(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), {password, database});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.readAllStandardOutput(), p.exitCode()};
}

TEST(ChkDBUtil, PassesTheOfficeDatabaseWithExactlyOK)
{
    const Outcome o = runChecker(TestEnv::sysdbaPassword(), FbTest::freshDatabase(QStringLiteral("chk")));
    EXPECT_EQ(o.out, QByteArray("OK"));
    EXPECT_EQ(o.exitCode, 0);
}

TEST(ChkDBUtil, FailsWithAReasonAndNeverShowsThePassword)
{
    const QString good = FbTest::freshDatabase(QStringLiteral("chkbad"));
    const QString wrongPassword = QStringLiteral("yanlis-parola");

    // A database created with no tables at all; the process id in its file name keeps runs from
    // sharing the file.
    const QString empty = TestDatabase::connectString(TestEnv::fbRoot() + QStringLiteral("/dbs/chk-empty-%1.fdb")
                                                          .arg(QCoreApplication::applicationPid()));
    {
        Connection db;
        db.create(empty, FbTest::sysdbaParams());
    }
    const QString oneGeneratorShort = FbTest::freshDatabase(QStringLiteral("chkgen"));
    {
        Connection db;
        db.attach(oneGeneratorShort, FbTest::sysdbaParams());
        Transaction tr(db);
        tr.start();
        // The trigger goes first because the server refuses to drop a sequence that a trigger
        // still uses.
        tr.executeImmediate(QStringLiteral("DROP TRIGGER TRG_TBL_BANKS_KEY")); // the one user of the generator
        tr.executeImmediate(QStringLiteral("DROP SEQUENCE GEN_TBL_BANKS_ID"));
        tr.commit();
    }

    struct Case { const char* what; QString password; QString database; QByteArray fragment; };
    const Case cases[] = {
        {"wrong password", wrongPassword, good, "Your user name and password"},
        {"wrong path", TestEnv::sysdbaPassword(), good + QStringLiteral(".NOT_THERE"), "I/O error"},
        {"no tables", TestEnv::sysdbaPassword(), empty, "25 of 25 tables missing"},
        {"one generator missing", TestEnv::sysdbaPassword(), oneGeneratorShort, "GEN_TBL_BANKS_ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = runChecker(c.password, c.database);
        EXPECT_NE(o.out, QByteArray("OK"));
        EXPECT_FALSE(o.out.startsWith("OK"));
        EXPECT_NE(o.exitCode, 0);
        EXPECT_TRUE(o.out.contains(c.fragment)) << o.out.toStdString();
        // Neither the right password nor a wrong one may ever appear in the output.
        EXPECT_FALSE(o.out.contains(c.password.toUtf8())) << o.out.toStdString();
    }
}

// The same check with the password kept out of the arguments: on the
// standard input, or in the environment.
TEST(ChkDBUtil, TakesThePasswordFromItsInputOrTheEnvironment)
{
    const QString database = FbTest::freshDatabase(QStringLiteral("chkin"));
    struct Case
    {
        const char* what;
        QStringList arguments;
        QByteArray input;
        QString variable;
        QByteArray answer;
    };
    const QByteArray good = TestEnv::sysdbaPassword().toUtf8();
    const Case cases[] = {
        {"input", {QStringLiteral("--password-stdin"), database}, good + '\n', {}, "OK"},
        {"input with CR LF", {QStringLiteral("--password-stdin"), database}, good + "\r\n", {}, "OK"},
        {"input without line break", {QStringLiteral("--password-stdin"), database}, good, {}, "OK"},
        {"wrong password on the input", {QStringLiteral("--password-stdin"), database}, "yanlis\n", {}, "FAILED"},
        {"empty input", {QStringLiteral("--password-stdin"), database}, "", {}, "FAILED"},
        {"environment", {database}, "", TestEnv::sysdbaPassword(), "OK"},
        {"wrong password in the environment", {database}, "", QStringLiteral("yanlis"), "FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable inherited from the test's own environment is removed, so only cases that
        // set one give a password this way.
        env.remove(QStringLiteral("CHKDBUTIL_SYSDBA_PASSWORD"));
        if (!c.variable.isEmpty())
            env.insert(QStringLiteral("CHKDBUTIL_SYSDBA_PASSWORD"), c.variable);
        p.setProcessEnvironment(env);
        p.start(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), c.arguments);
        // Closing the write channel gives the checker end of input, which the case without a line
        // break needs in order to finish reading.
        p.write(c.input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(c.answer)) << out.toStdString();
        // The exit code is zero exactly when the expected answer is OK.
        EXPECT_EQ(p.exitCode() == 0, c.answer == "OK");
    }
}

TEST(ChkDBUtil, WrongArgumentCountIsAFailure)
{
    QProcess p;
    // A single argument must fail with a nonzero exit; no reason text is checked here.
    p.start(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), {QStringLiteral("only-one")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.readAllStandardOutput(), QByteArray("OK"));
    EXPECT_NE(p.exitCode(), 0);
}

} // namespace
