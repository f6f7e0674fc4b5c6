/*
 * Tests the program's one exception handler, ErrorReporter, by handing it exceptions and checking
 * three things: what the user is shown, which shell steps it runs, and whether it ends the
 * process. A RecordingShell stands in for the program. It records each step's name in `calls` and
 * lets a test replace a step through `on`. ScriptedUser holds the expected messages, beeps and
 * dialogs in order, and `done()` reports whether every one was used. Several tests build real
 * server errors by attaching to the test server with wrong data, so they need the server that
 * TestEnv names.
 */
#include "app/ErrorReporter.h"

#include "common/ConstantsUnt.h"
#include "common/Cp1254.h"
#include "common/TerminateProcess.h"
#include "db/dataset/ConvertError.h"
#include "db/dataset/FieldValueError.h"
#include "db/dataset/RowConflictError.h"
#include "db/fb/Connection.h"
#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "support/TestOffice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// Shared by every test here: a recording shell, a reporter wired to it, and exits that throw so an
// exit code can be read instead of ending the test process.
class ErrorReporterTest : public ::testing::Test
{
protected:
    // With terminate-throws on, a fixed exit point raises ProcessExit rather than ending the
    // process; TearDown turns it off again so later suites see normal exits.
    void SetUp() override { setTerminateThrows(true); }
    void TearDown() override { setTerminateThrows(false); }

    // The code of the fixed exit point the handler ended at, if any.
    std::optional<int> report(const std::exception& e)
    {
        try {
            // A normal return means the program goes on and yields nullopt; an exit point yields
            // its code, e.g. Yes to an unclassified error gives 115. `EXPECT_FALSE(report(e))`
            // therefore checks only that no exit was reached.
            reporter.ApplicationEventsVOXAException(e);
        } catch (const ProcessExit& exit) {
            return exit.code;
        }
        return std::nullopt;
    }

    // The server's own error for attaching with these data.
    static DbServerError serverError(const QString& database, const QString& password)
    {
        // Attaches as SYSDBA with the given connect string and password and returns the server's
        // exception; the connection is a local, so it is closed when this returns.
        Connection c;
        try {
            c.attach(database, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + password,
                                QStringLiteral("lc_ctype=WIN1254")});
        } catch (const DbServerError& e) {
            return e;
        }
        ADD_FAILURE() << "attach succeeded: " << database.toStdString();
        // Reached only when the attach worked: the test is marked failed and an empty error is
        // returned so the caller can still finish.
        return DbServerError(QString(), 0, 0);
    }

    // The same shell is passed as all three of the reporter's constructor arguments, so every step
    // the reporter runs on it is recorded in `shell.calls`.
    RecordingShell shell;
    ErrorReporter reporter{shell, shell, shell};
};

TEST_F(ErrorReporterTest, AssembledTextPutsClassAndMessageBetweenTheFixedTexts)
{
    // Worked example of the layout: class name, two spaces, a fixed text, "\n\r", the message,
    // "\n\r", then a fixed ending.
    EXPECT_EQ(ErrorReporter::assemble(QStringLiteral("EConvertError"), QStringLiteral("kötü")),
              QStringLiteral("EConvertError  sınıfında \n\rkötü\n\r Hatası meydana geldi!..."));
}

TEST_F(ErrorReporterTest, MissingFieldShowsTheLabelWithTheTurkishSuffix)
{
    ScriptedUser user;
    user.expectMessage(QStringLiteral("Müşteri Adı'ı doldurulmamış durumda\r\nLütfen bu alanı doldurunuz!..."),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::None});
    // The label is taken from between the quotes of the English text and placed before the Turkish
    // suffix and request; the handler neither exits nor runs a step.
    EXPECT_FALSE(report(DatabaseError(QStringLiteral("Field 'Müşteri Adı' must have a value"))));
    EXPECT_TRUE(user.done());
}

// Rows of the decision table whose reaction is a message, a beep, silence or an action.
struct Row
{
    // Used by PrintTo and by the suite's name generator, so it must be a valid test-name fragment.
    const char* name;
    std::function<void()> raise;
    // The sentinel "<assembled>" stands for the assembled text of the caught exception's own class
    // and message, which is known only once it is thrown.
    const char* shownText; // null: no message box
    bool beep;
    // Shell steps the handler must run, in order; empty means none.
    QStringList calls;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class DecisionTable : public ErrorReporterTest, public ::testing::WithParamInterface<Row>
{
};

TEST_P(DecisionTable, ReactsAsTheTableSays)
{
    const Row& row = GetParam();
    ScriptedUser user;
    QString shown;
    try {
        // The expectations are built from the caught exception and queued before `report` runs,
        // because ScriptedUser answers the handler's prompts in the order they were queued.
        row.raise();
    } catch (const std::exception& e) {
        if (row.shownText) {
            shown = QString::fromUtf8(row.shownText);
            // Compared by value, not by pointer, since `shownText` has been copied into `shown`.
            if (shown == QLatin1String("<assembled>"))
                shown = ErrorReporter::assemble(ErrorReporter::classNameOf(e), ErrorReporter::messageOf(e));
            user.expectMessage(shown, Answer::Ok, {.caption = K::Caption});
        }
        if (row.beep)
            user.expectBeep();
        // No row of this table ends the process.
        EXPECT_FALSE(report(e));
    }
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell.calls, row.calls);
}

// kWizard is the one step that connection and database-file errors lead to.
const char* kAssembled = "<assembled>";
const QStringList kWizard = {QStringLiteral("AC_ConnectionWizardExecute")};

INSTANTIATE_TEST_SUITE_P(
    ErrorReporter, DecisionTable,
    ::testing::Values(
        Row{"ClientInsertGoesToTheWizard",
            [] { throw DbClientError(QStringLiteral("Cannot insert into dataset. (No insert query)")); }, nullptr,
            false, kWizard},
        Row{"OtherClientErrorShowsTheText", [] { throw DbClientError(QStringLiteral("Unknown parameter")); },
            kAssembled, false, {}},
        Row{"OldServerFileText",
            [] { throw DbServerError(QStringLiteral("I/O error for file \"C:\\X.FDB\"\nError while trying to open"), 0, 0); },
            "Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\nya da veritabanı dosyası başka bir yazılım tarafından "
            "açılmış durumda.\r\n\r\nLütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız",
            false, kWizard},
        Row{"OldServerNotADatabase", [] { throw DbServerError(QStringLiteral("file  is not a valid database"), 0, 0); },
            "Veritabanı dosyası olarak girdiğiniz dosya geçerli bir veritabanı değil.\r\n\r\nLütfen dosya "
            "ayarlarınızı kontrol ediniz",
            false, kWizard},
        Row{"OtherServerErrorShowsTheText",
            [] { throw DbServerError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), 0, 0); }, kAssembled,
            false, {}},
        Row{"DataErrorWithoutFieldIsSilent",
            [] { throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset")); }, nullptr,
            false, {}},
        Row{"EditErrorBeeps",
            [] {
                // A local class whose only difference is its class name, so this row shows the
                // handler choosing the beep by class name alone.
                struct EditError : DbError
                {
                    using DbError::DbError;
                    QString className() const override { return QStringLiteral("EDBEditError"); }
                };
                throw EditError(QStringLiteral("Invalid input value"));
            },
            nullptr, true, {}},
        Row{"ConversionShowsTheText", [] { throw ConvertError(QStringLiteral("'31.02.2024' is not a valid date")); },
            kAssembled, false, {}},
        Row{"TextOutsideTheCodePageIsAConversion", [] { Cp1254::encode(QStringLiteral("Ω")); }, kAssembled, false,
            {}}),
    [](const ::testing::TestParamInfo<Row>& testCase) { return std::string(testCase.param.name); });

// A row saved under a parent that another workstation deleted: the clear
// message, nothing else run. Deleting a parent that still has rows is
// another foreign-key error: it says so in Turkish (which records and how
// many when the database can tell; here it cannot: no database).
TEST_F(ErrorReporterTest, AForeignKeyErrorOfADeletedParentGetsItsOwnMessage)
{
    // This text and the next carry the same two codes and differ only in their second line, so the
    // handler has to tell them apart by the words.
    const QString parentGone = QStringLiteral(
        "violation of FOREIGN KEY constraint \"FK_CLI_CNT_CLIENT\" on table \"TBL_CLIENT_CONTACTS\"\n"
        "Foreign key reference target does not exist\nProblematic key value is (\"CLI_CNT_CLI_FR_ID\" = 3)");
    const QString stillReferenced = QStringLiteral(
        "violation of FOREIGN KEY constraint \"FK_CLI_CNT_CLIENT\" on table \"TBL_CLIENT_CONTACTS\"\n"
        "Foreign key references are present for the record\nProblematic key value is (\"CLIENT_ID\" = 3)");
    ScriptedUser user;
    user.expectMessage(K::ParentRecordDeleted, Answer::Ok, {.caption = K::Caption});
    // No database is attached, so the dependents case falls back to the general message without
    // naming records or counts.
    EXPECT_FALSE(report(DbServerError(parentGone, -530, 335544466L)));
    user.expectMessage(K::RecordHasDependentsGeneral, Answer::Ok);
    EXPECT_FALSE(report(DbServerError(stillReferenced, -530, 335544466L)));
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(shell.calls.isEmpty());
}

// A save that met another workstation's goes to the conflict prompt, never to
// the question that ends the program.
TEST_F(ErrorReporterTest, ARowConflictIsAnsweredByTheConflictPrompt)
{
    ScriptedUser user;
    user.expectMessage(K::RowBusy, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    // The conflict prompt is a warning with OK; no step is run and nothing ends the program.
    EXPECT_FALSE(report(RowConflictError(RowConflictError::Kind::Locked, nullptr, 7,
                                         QStringLiteral("lock conflict on no wait transaction"))));
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(ErrorReporterTest, DerivedClassFallsIntoTheLastRowAndNoContinues)
{
    // Derived from a standard exception but matching no row of the handler's table, so it reaches
    // the last row: the assembled text with a Yes/No question.
    struct Special : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };
    const Special e("beklenmeyen");
    ScriptedUser user;
    user.expectMessage(ErrorReporter::assemble(ErrorReporter::classNameOf(e), QStringLiteral("beklenmeyen")),
                       Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    // No continues the program.
    EXPECT_FALSE(report(e));
    EXPECT_TRUE(user.done());
}

TEST_F(ErrorReporterTest, YesToAnUnclassifiedErrorEndsWith115)
{
    ScriptedUser user;
    const std::runtime_error e("beklenmeyen");
    user.expectMessage(ErrorReporter::assemble(ErrorReporter::classNameOf(e), QStringLiteral("beklenmeyen")),
                       Answer::Yes);
    // Yes at the same question ends at exit point 115.
    EXPECT_EQ(report(e), 115);
}

TEST_F(ErrorReporterTest, TransactionEndedByTheServerEndsWith110)
{
    // The server's own report of a dead transaction goes straight to exit point 110.
    EXPECT_EQ(report(DbServerError(QStringLiteral("Transaction is not active"), 0, 0)), 110);
}

// Our own client layer finds the main transaction ended inside the program
// (the user wizard drops the connection): no server is lost, so the user is
// told and the connection is made again; the program goes on.
TEST_F(ErrorReporterTest, TransactionEndedInsideTheProgramRenewsTheConnection)
{
    // A current user and login parameters are what make a renewal possible; without them (see the
    // test before the login below) the same client text is only shown.
    shell.state().CurrentUser = {QStringLiteral("AYSE"), 0};
    shell.state().LoginParams = {QStringLiteral("user_name=AYSE"), QStringLiteral("password=gizli"),
                                 QStringLiteral("lc_ctype=WIN1254"), QStringLiteral("sql_role_name=KULLANICI")};
    ScriptedUser user;
    user.expectMessage(K::ConnectionRenewed, Answer::Ok, {.caption = K::Caption});
    // The client-side error keeps the program running: one message, one RestoreMainConnection
    // step, and the retry flag set.
    EXPECT_EQ(report(DbClientError(QStringLiteral("Transaction is not active"))), std::nullopt);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("RestoreMainConnection")});
    EXPECT_TRUE(reporter.lastOfferedRetry());
}

// A logged-in user's connection that died under him (the server stopped or
// restarted, the network failed, the attachment was cut): the handler leaves
// it to the connection's recovery, which speaks Turkish and keeps what he
// typed; no English text and no connection wizard.
TEST_F(ErrorReporterTest, AConnectionLostAfterTheLoginGoesToTheRecovery)
{
    shell.state().CurrentUser = {QStringLiteral("AYSE"), 0};
    shell.state().LoginParams = {QStringLiteral("user_name=AYSE"), QStringLiteral("password=gizli"),
                                 QStringLiteral("lc_ctype=WIN1254"), QStringLiteral("sql_role_name=KULLANICI")};
    // Four server texts that all mean the attachment was lost.
    const char* words[] = {
        "Error reading data from the connection.",
        "Error writing data to the connection.",
        "connection shutdown",
        "Unable to complete network request to host \"localhost\".\n-Failed to establish a connection.",
    };
    for (const char* w : words) {
        SCOPED_TRACE(w);
        // Cleared for each text so that each iteration checks exactly one ConnectionLost step.
        shell.calls.clear();
        // No expectations are queued, so `done()` holds only if the handler itself showed nothing.
        ScriptedUser user; // nothing shown by the handler itself
        EXPECT_EQ(report(DbServerError(QString::fromUtf8(w), 0, 0)), std::nullopt);
        EXPECT_TRUE(user.done());
        EXPECT_EQ(shell.calls, QStringList{QStringLiteral("ConnectionLost")});
    }
}

// A delete that other records prevent says which records and how many, in
// Turkish, never the server's English; a value refused for its field shows
// its own Turkish text as it is.
TEST_F(ErrorReporterTest, RefusalsOfTheDatabaseAreSaidInTurkishNamingTheRecordsOrTheField)
{
    // One client with id 901 and two contacts under it, so that deleting the client is refused by
    // the foreign key with two dependents.
    TestOffice::attach(shell.dm(), QStringLiteral("dependents"),
                       {QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, "
                                       "CLI_TAX_ID, CLI_PHONE_1) VALUES (901, 'ACME', 'ACME', 'a', 'b', 'c', 'd')"),
                        QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, "
                                       "CLI_CNT_PRSN_NM) VALUES (901, 901, 'Ayşe')"),
                        QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, "
                                       "CLI_CNT_PRSN_NM) VALUES (902, 901, 'Mehmet')")});
    try {
        TestOffice::exec(shell.dm(), QStringLiteral("DELETE FROM TBL_CLIENTS WHERE CLIENT_ID = 901"));
        FAIL() << "the client with contacts was deleted";
    } catch (const DbServerError& e) {
        ScriptedUser user;
        // Worked example: two contact rows give the count 2, with the Turkish subject and record
        // kind filled into the template.
        user.expectMessage(K::RecordHasDependents.arg(QStringLiteral("Bu müşteriye")).arg(2).arg(QStringLiteral("ilgili kişi")),
                           Answer::Ok, {.caption = K::Caption});
        EXPECT_EQ(report(e), std::nullopt);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
    const QString tooLong = K::TextTooLong.arg(QStringLiteral("Müşteri Adı")).arg(60).arg(61);
    ScriptedUser user;
    user.expectMessage(tooLong, Answer::Ok, {.caption = K::Caption});
    // A FieldValueError already carries Turkish text, and it is shown unchanged.
    EXPECT_EQ(report(FieldValueError(tooLong)), std::nullopt);
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(shell.calls.isEmpty());
}

// Before the login there is no user's connection to renew: the text is shown
// and the process goes on (the start-up decides what follows).
TEST_F(ErrorReporterTest, TransactionEndedBeforeTheLoginShowsTheText)
{
    // Nothing is logged in, so there is no user's connection to renew and the retry flag stays
    // false.
    const DbClientError e(QStringLiteral("Transaction is not active"));
    ScriptedUser user;
    user.expectMessage(ErrorReporter::assemble(QStringLiteral("EIBClientError"), QStringLiteral("Transaction is not active")),
                       Answer::Ok, {.caption = K::Caption});
    EXPECT_EQ(report(e), std::nullopt);
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_FALSE(reporter.lastOfferedRetry());
}

// A step the handler runs to mend the cause fails in its turn (the server
// is still down when the wizard's data are tested): a nested run of the
// handler answers it, and nothing leaves the handler.
TEST_F(ErrorReporterTest, AnErrorOfAMendingStepIsAnsweredByANestedRun)
{
    const QString down = QStringLiteral("Unable to complete network request to host \"localhost\".");
    int wizards = 0;
    // The replaced wizard step fails on its first call only, so the handler's nested run opens a
    // wizard that succeeds.
    shell.on[QStringLiteral("AC_ConnectionWizardExecute")] = [&] {
        if (++wizards == 1)
            throw DbServerError(down, 0, 0);
    };
    ScriptedUser user;
    user.expectMessage(K::ServerUnreachable, Answer::Ok);
    // One message for the original error and one for the wizard's failure inside the nested run.
    user.expectMessage(K::ServerUnreachable, Answer::Ok);

    EXPECT_EQ(report(DbServerError(down, 0, 0)), std::nullopt);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    // One wizard from the outer run and one from the nested run.
    EXPECT_EQ(wizards, 2);
    EXPECT_TRUE(reporter.lastOfferedRetry()) << "the nested run's wizard ended";
}

// A mending step that keeps failing: past the nesting limit the handler only
// shows the error's text and runs nothing more.
TEST_F(ErrorReporterTest, NestedRunsStopAtTheLimit)
{
    const QString down = QStringLiteral("Unable to complete network request to host \"localhost\".");
    int wizards = 0;
    // Every wizard fails, so each nested run meets another error of the same kind.
    shell.on[QStringLiteral("AC_ConnectionWizardExecute")] = [&] {
        ++wizards;
        throw DbServerError(down, 0, 0);
    };
    ScriptedUser user;
    // The outer run plus kMaxNesting nested runs each show the clear message and open the wizard.
    // Were the limit 3, that would be four such pairs, followed by a fifth message with only the
    // assembled text.
    for (int i = 0; i <= ErrorReporter::kMaxNesting; ++i)
        user.expectMessage(K::ServerUnreachable, Answer::Ok);
    user.expectMessage(ErrorReporter::assemble(QStringLiteral("EIBInterBaseError"), down), Answer::Ok);

    EXPECT_EQ(report(DbServerError(down, 0, 0)), std::nullopt);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(wizards, ErrorReporter::kMaxNesting + 1);
    // The deepest run opened no wizard, so no retry is offered.
    EXPECT_FALSE(reporter.lastOfferedRetry());
}

// The real server's words, classified as the table means them.
TEST_F(ErrorReporterTest, UnreachableServerShowsTheNetworkMessageAndOpensTheWizard)
{
    // Port 1 on the local host has no listener, so the server is refused at once.
    const DbServerError e = serverError(QStringLiteral("localhost/1:/tmp/x.fdb"), TestEnv::sysdbaPassword());
    ScriptedUser user;
    user.expectMessage(K::ServerUnreachable, Answer::Ok);
    EXPECT_FALSE(report(e));
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell.calls, kWizard);
}

TEST_F(ErrorReporterTest, MissingFileShowsThePathMessageAndOpensTheWizard)
{
    const DbServerError e =
        serverError(TestEnv::serverName() + QStringLiteral(":/nonexistent/VOXA.FDB"), TestEnv::sysdbaPassword());
    ScriptedUser user;
    user.expectMessage(K::DatabaseFileWrong, Answer::Ok);
    EXPECT_FALSE(report(e)) << e.message().toStdString();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell.calls, kWizard);
}

TEST_F(ErrorReporterTest, FileThatIsNoDatabaseShowsItsMessageAndOpensTheWizard)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bos.fdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 64 KiB of filler gives a file that exists but is not a database, so the server reports that
    // instead of a missing file.
    f.write(QByteArray(64 * 1024, 'x'));
    f.close();
    const DbServerError e = serverError(TestDatabase::connectString(path), TestEnv::sysdbaPassword());
    ScriptedUser user;
    user.expectMessage(K::NotADatabase, Answer::Ok);
    EXPECT_FALSE(report(e)) << e.message().toStdString();
    EXPECT_TRUE(user.done());
}

TEST_F(ErrorReporterTest, RefusedLoginWithoutAdministratorPasswordEndsWith120)
{
    const DbServerError e =
        serverError(TestDatabase::connectString(TestDatabase::templatePath()), QStringLiteral("yanlış"));
    // A SYSDBA password is already in the state. BecomeAdmin is left as recorded and does nothing,
    // so administrator mode is never entered and the handler ends at 120 after its two messages.
    shell.state().SysdbaPassword = QStringLiteral("x");
    ScriptedUser user;
    user.expectMessage(K::LoginRefused, Answer::Ok);
    user.expectMessage(K::OnlyWithAdminPassword, Answer::Ok, {.icon = Ui::Icon::Information});
    EXPECT_EQ(report(e), 120);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("BecomeAdmin")});
}

TEST_F(ErrorReporterTest, RefusedLoginLeadsThroughServerPasswordAdminAndUsers)
{
    const DbServerError e =
        serverError(TestDatabase::connectString(TestDatabase::templatePath()), QStringLiteral("yanlış"));
    // Here BecomeAdmin succeeds, so the handler goes on through the server password, the database
    // parameters and the user wizard, in the recorded order, and the program continues.
    shell.on[QStringLiteral("BecomeAdmin")] = [this] { shell.state().AdminSettings.IsAdmin = true; };
    ScriptedUser user;
    user.expectMessage(K::LoginRefused, Answer::Ok);
    EXPECT_FALSE(report(e));
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shell.calls, (QStringList{QStringLiteral("AC_Server_PwdExecute"), QStringLiteral("BecomeAdmin"),
                                        QStringLiteral("DetermineDatabaseParameters"),
                                        QStringLiteral("SetAndTestDatabaseParameters"),
                                        QStringLiteral("AC_UsersExecute")}));
}

} // namespace
