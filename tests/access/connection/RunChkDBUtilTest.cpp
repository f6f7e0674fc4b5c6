/*
 * Tests how the connector's RunChkDBUtil decides whether the external checker program accepts the
 * database connection, and how CheckAhead starts that check early so a later RunChkDBUtil can take
 * its answer. Most tests install a scripted fake checker and then read back what it received: its
 * arguments, its standard input and how often it ran. One test runs the real checker against a
 * fresh database. Each call is made with a ScriptedUser set up beforehand, holding the messages
 * the call is expected to show.
 */
#include "ConnectionFixture.h"

#include "access/ConnectionData.h"
#include "common/ConstantsUnt.h"

namespace {

// One row of the output test: the text the fake checker prints, optional shell lines run before
// it, and the result RunChkDBUtil must return.
struct OutputCase
{
    const char* name;
    const char* script; // what the fake checker prints (printf format)
    const char* extra;  // more shell lines before it
    bool passes;
};

// Names the case in test listings.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CheckerOutputTest : public ConnectionTest, public ::testing::WithParamInterface<OutputCase>
{
};

} // namespace

// Only the standard output decides. A trailing line break, a different case, a leading blank or
// empty output all fail, while a failing exit code or extra error output next to OK still passes.
TEST_P(CheckerOutputTest, PassesOnlyOnExactlyOK)
{
    const OutputCase& c = GetParam();
    // The script is a printf format, so the escaped \\n in the rows reaches printf and becomes a
    // real line break.
    installFakeChecker(QString::fromUtf8(c.script), QString::fromUtf8(c.extra));
    ScriptedUser user;
    EXPECT_EQ(shell->connector.RunChkDBUtil(), c.passes);
    EXPECT_TRUE(user.done());
}

// The name generator reuses each row's name, so the names must stay unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(
    Outputs, CheckerOutputTest,
    ::testing::Values(OutputCase{"ExactlyOK", "OK", "", true},
                      OutputCase{"OKWithLineBreak", "OK\\n", "", false},
                      OutputCase{"OKWithCarriageReturnLineBreak", "OK\\r\\n", "", false},
                      OutputCase{"LowerCase", "ok", "", false},
                      OutputCase{"LeadingBlank", " OK", "", false},
                      OutputCase{"Nothing", "", "", false},
                      OutputCase{"FailureText", "FAILED: cannot attach\\n", "", false},
                      // The exit code and the error output are not looked at.
                      OutputCase{"OKWithFailingExitCode", "OK", "trap 'exit 3' EXIT", true},
                      OutputCase{"OKOnlyOnTheErrorOutput", "", "printf OK >&2", false},
                      OutputCase{"ErrorOutputBesideOK", "OK", "printf 'warning\\n' >&2", true}),
    [](const auto& p) { return std::string(p.param.name); });

// The password goes through the checker's standard input, never into its
// arguments (which anyone can read in the list of processes); quotes, blanks
// and shell characters reach it as they are.
TEST_F(ConnectionTest, CheckerGetsThePasswordOnItsInputAndTheDatabaseNameAsAnArgument)
{
    installFakeChecker(QStringLiteral("OK"));
    // The password mixes quotes, a blank, a command substitution and a non-ASCII character. If it
    // passed through a shell, the $(touch x) would create the file x that the last assertion looks
    // for.
    const QString password = QStringLiteral("a \"b\" $(touch x); 'ç'");
    state().SysdbaPassword = password;
    shell->dm().IBDBVOXA.setDatabaseName(QStringLiteral("LOCALHOST:/srv/Ofis Dosyalari/voxa.fdb"));
    ScriptedUser user;

    EXPECT_TRUE(shell->connector.RunChkDBUtil());
    // There are exactly two arguments: the flag that sends the password through standard input,
    // then the database name, whose blanks stay inside one argument.
    EXPECT_EQ(checkerArguments(), QStringList({QStringLiteral("--password-stdin"),
                                               QStringLiteral("LOCALHOST:/srv/Ofis Dosyalari/voxa.fdb")}));
    EXPECT_EQ(checkerInput(), password);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

// With no checker installed, the CheckerMissing message is shown and the process ends. That end
// surfaces here as a ProcessExit carrying the code checked below.
TEST_F(ConnectionTest, MissingCheckerEndsTheProcessWith122)
{
    ScriptedUser user;
    user.expectMessage(K::CheckerMissing, Answer::Ok, {.icon = Ui::Icon::None});
    try {
        shell->connector.RunChkDBUtil();
        FAIL() << "the process did not end";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 122);
    }
    EXPECT_TRUE(user.done());
}

TEST_F(ConnectionTest, CheckerThatCannotStartFailsTheCheck)
{
    // A file is written under the checker's name without execute permission, so it cannot start.
    // The check then returns false and shows no message.
    QFile f(appFolder + DatabaseConnector::kCheckerProgram);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // not executable
    ScriptedUser user;
    EXPECT_FALSE(shell->connector.RunChkDBUtil());
    EXPECT_TRUE(user.done());
}

TEST_F(ConnectionTest, CheckerThatHangsFailsTheCheckAtTheTimeLimit)
{
    installFakeChecker(QStringLiteral("OK"), QStringLiteral("sleep 20"));
    // A 300 ms limit against a 20-second sleep makes the check give up and return false before the
    // OK is printed.
    shell->connector.setCheckerTimeoutMs(300);
    ScriptedUser user;
    // Waiting for the end would give "OK" after 20 seconds.
    EXPECT_FALSE(shell->connector.RunChkDBUtil());
}

TEST_F(ConnectionTest, RealCheckerPassesAGoodDatabaseAndFailsAWrongPassword)
{
    // The first call passes with the fixture's password. A different password then fails, and so
    // does the right password with .yok appended to the path.
    installRealChecker();
    useFreshDatabase();
    shell->dm().IBDBVOXA.setDatabaseName(ConnectionData::DatabaseName(state().ServerName, databasePath));
    ScriptedUser user;

    EXPECT_TRUE(shell->connector.RunChkDBUtil());
    state().SysdbaPassword = QStringLiteral("yanlis");
    EXPECT_FALSE(shell->connector.RunChkDBUtil());
    state().SysdbaPassword = TestEnv::sysdbaPassword();
    shell->dm().IBDBVOXA.setDatabaseName(
        ConnectionData::DatabaseName(state().ServerName, databasePath + QStringLiteral(".yok")));
    EXPECT_FALSE(shell->connector.RunChkDBUtil());
}

namespace {

// The stored connection data, and the same data as the check takes them.
void storeConnectionData(SettingsFile& ini, const QString& password, const QString& path)
{
    ini.write(Setting::SYSDBAPwd, password);
    // The server name is stored in lower case, yet the checker arguments expected later show it
    // upper-cased in the database name.
    ini.write(Setting::ServerNmV, QStringLiteral("sunucu"));
    ini.write(Setting::FilePthandNmV, path);
}

} // namespace

// The check of the stored data starts while the main window is built; the
// check of the start-up takes its answer when it would run the same check.
TEST_F(ConnectionTest, ACheckStartedAheadAnswersTheSameCheckOnce)
{
    struct Case
    {
        const char* output;
        bool passes;
    };
    // Both a passing and a failing answer come from the ahead run. The checker runs once in all,
    // so RunChkDBUtil took that run's answer instead of starting another.
    for (const Case c : {Case{"OK", true}, Case{"FAILED", false}}) {
        SCOPED_TRACE(c.output);
        QFile::remove(appFolder + QStringLiteral("runs.txt"));
        installFakeChecker(QString::fromLatin1(c.output));
        storeConnectionData(shell->settingsFile, QStringLiteral("gizli"), QStringLiteral("/ofis/voxa.fdb"));
        shell->connector.CheckAhead();
        ASSERT_TRUE(shell->connector.checkingAhead());

        // The current password and the database name are set to the stored values, and this match
        // is what lets the ahead answer count.
        state().SysdbaPassword = QStringLiteral("gizli");
        shell->dm().IBDBVOXA.setDatabaseName(QStringLiteral("SUNUCU:/ofis/voxa.fdb"));
        ScriptedUser user;
        EXPECT_EQ(shell->connector.RunChkDBUtil(), c.passes);
        EXPECT_FALSE(shell->connector.checkingAhead());
        EXPECT_EQ(checkerRuns(), 1);
        EXPECT_EQ(checkerArguments(),
                  QStringList({QStringLiteral("--password-stdin"), QStringLiteral("SUNUCU:/ofis/voxa.fdb")}));
        EXPECT_EQ(checkerInput(), QStringLiteral("gizli"));
    }
}

// The ahead run gets the stored password eski, and the script prints NO for it. Because the
// current password differs, RunChkDBUtil runs the checker again with the current password, which
// prints OK.
TEST_F(ConnectionTest, ACheckStartedAheadOnOtherDataIsNotTheAnswer)
{
    // The checker refuses the stored password, so only a new run can pass.
    installFakeChecker(QStringLiteral("OK"), QStringLiteral("[ \"$line\" = eski ] && { printf NO; exit 0; }"));
    storeConnectionData(shell->settingsFile, QStringLiteral("eski"), QStringLiteral("/ofis/voxa.fdb"));
    shell->connector.CheckAhead();
    ASSERT_TRUE(shell->connector.checkingAhead());

    // The start-up changed the password before its check.
    state().SysdbaPassword = QStringLiteral("yeni");
    shell->dm().IBDBVOXA.setDatabaseName(QStringLiteral("SUNUCU:/ofis/voxa.fdb"));
    ScriptedUser user;
    EXPECT_TRUE(shell->connector.RunChkDBUtil());
    EXPECT_EQ(checkerArguments(),
              QStringList({QStringLiteral("--password-stdin"), QStringLiteral("SUNUCU:/ofis/voxa.fdb")}));
    EXPECT_EQ(checkerInput(), QStringLiteral("yeni"));
}

TEST_F(ConnectionTest, NothingIsCheckedAheadWithoutPasswordPathOrChecker)
{
    struct Case
    {
        const char* what;
        QString password, path;
        bool checker;
    };
    const Case cases[] = {
        {"no password", {}, QStringLiteral("/ofis/voxa.fdb"), true},
        {"no database path", QStringLiteral("gizli"), {}, true},
        {"no checker", QStringLiteral("gizli"), QStringLiteral("/ofis/voxa.fdb"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row may have installed the checker, so it is removed first and installed
        // again only where the row asks for it.
        QFile::remove(appFolder + DatabaseConnector::kCheckerProgram);
        if (c.checker)
            installFakeChecker(QStringLiteral("OK"));
        storeConnectionData(shell->settingsFile, c.password, c.path);
        shell->connector.CheckAhead();
        EXPECT_FALSE(shell->connector.checkingAhead());
    }
}
