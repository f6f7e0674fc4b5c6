#include "access/ConnectionData.h"
#include "app/StartUp.h"
#include "app/VoxaProgram.h"
#include "app/VoxaShell.h"

#include "OfficeInstallation.h"

#include "access/connection/DatabaseConnector.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "access/connection/TfrmServerPwd.h"
#include "access/users/ServerAccounts.h"
#include "access/users/TfrmAdminPwdforApp.h"
#include "access/users/TfrmLogin.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/ReusedCodes.h"
#include "common/TerminateProcess.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Connection.h"
#include "db/fb/DbServerError.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <ostream>

namespace {

// What is wrong in the settings file of an otherwise complete installation.
enum class Fault {
    ServerDown,   // a server name whose port nobody listens on: refused at once
    MissingFile,  // a database path to a file that does not exist
    DirectoryPath // a database path that names a folder
};

struct FaultCase
{
    const char* name;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaults[] = {{"ServerDown", Fault::ServerDown},
                             {"MissingFile", Fault::MissingFile},
                             {"DirectoryPath", Fault::DirectoryPath}};

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

// An installation whose user table holds one user who is also a server
// account, with a checker in the program's folder; only the server name or
// the database path in the settings file is wrong.
class ConnectionFailureStartTest : public ::testing::TestWithParam<FaultCase>, protected OfficeInstallation
{
protected:
    void SetUp() override
    {
        setTerminateThrows(true);
        ASSERT_NO_FATAL_FAILURE(
            install(QStringLiteral("ConnectionFailure"), QStringLiteral("TC"), QStringLiteral("EMRE")));
        addUser();

        wrongServer = TestEnv::serverName();
        wrongPath = database;
        switch (GetParam().fault) {
        case Fault::ServerDown:
            wrongServer = QStringLiteral("localhost/1");
            break;
        case Fault::MissingFile:
            wrongPath = folder + QStringLiteral("YOK.FDB");
            break;
        case Fault::DirectoryPath:
            ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("veri.fdb")));
            wrongPath = folder + QStringLiteral("veri.fdb");
            break;
        }
        writeSettings(wrongServer, wrongPath);
    }

    void TearDown() override
    {
        uninstall();
        WidgetErrors::setHandler({});
        setTerminateThrows(false);
    }

    QString stored(const SettingsKey& key) const { return SettingsFile(settingsPath()).read(key, QString()); }

    // The message the handler shows for the server's refusal of the wrong data.
    QString faultMessage() const
    {
        return GetParam().fault == Fault::ServerDown ? K::ServerUnreachable : K::DatabaseFileWrong;
    }

    // The server's own error for connecting with the wrong data, as the handler assembles it.
    QString assembledServerError() const
    {
        Connection c;
        try {
            c.attach(ConnectionData::DatabaseName(wrongServer, wrongPath),
                     {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                      QStringLiteral("lc_ctype=WIN1254")});
        } catch (const DbServerError& e) {
            return ErrorReporter::assemble(e.className(), e.message());
        }
        ADD_FAILURE() << "the wrong data connect";
        return {};
    }

    // A checker that always passes: the server goes away (or the file is
    // moved) right after the check.
    void checkerAlwaysPasses() const
    {
        QFile checker(folder + DatabaseConnector::kCheckerProgram);
        ASSERT_TRUE(checker.remove());
        ASSERT_TRUE(checker.open(QIODevice::WriteOnly));
        checker.write("#!/bin/sh\nprintf OK\n");
        checker.close();
        ASSERT_TRUE(checker.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The user corrects what is wrong in the server page's fields.
    void correct(TfrmConnectionWizard& w) const
    {
        if (GetParam().fault == Fault::ServerDown)
            w.EditServer->setText(TestEnv::serverName());
        else
            w.EditDosyaKonumuVeAdi->setText(database);
    }

    // The wizard shown on its server page with the wrong data: the user
    // corrects them, leaving the page tests and connects, and finishes.
    void expectCorrectionOnTheServerPage(ScriptedUser& user, VoxaShell& shell) const
    {
        user.expectDialog<TfrmConnectionWizard>([this, &shell](TfrmConnectionWizard& w) {
            EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageComputer) << "shown on the page it last showed";
            EXPECT_EQ(w.EditServer->text(), wrongServer);
            EXPECT_EQ(w.EditDosyaKonumuVeAdi->text(), wrongPath);
            correct(w);
            w.nextPage();
            EXPECT_TRUE(shell.dm().IBDBVOXA.connected());
            w.lastPage();
            w.finish();
            return w.result();
        });
    }

    // The first failed check: administrator mode is asked for, then the server
    // password, the check runs once more and fails again.
    void expectFailedCheckAsAdministrator(ScriptedUser& user)
    {
        user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
        user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
            d.EdtAdminPwdforApp->setText(adminPassword);
            return d.BtnTamamClick();
        });
        user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
            d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
            return d.BtnTamamClick();
        });
    }

    // The retry: Yes, the server password (offered as it is), then the wizard.
    void expectRetryUpToTheWizard(ScriptedUser& user)
    {
        user.expectMessage(K::RetryConnectionTest, Answer::Yes,
                           {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
            EXPECT_EQ(d.EditSunucuSifresi->text(), TestEnv::sysdbaPassword()) << "the password in use is offered";
            return d.BtnTamamClick();
        });
    }

    void expectLogin(ScriptedUser& user)
    {
        user.expectDialog<TfrmLogin>([this](TfrmLogin& d) {
            EXPECT_TRUE(d.pickUser(account));
            d.EditSifre->setText(password);
            return d.ButtonOKClick();
        });
    }

    void expectLoggedIn(VoxaShell& shell)
    {
        const AppState& s = shell.state();
        EXPECT_EQ(s.CurrentUser.UserNm, account);
        ASSERT_TRUE(shell.dm().IBDBVOXA.connected());
        Statement role(shell.dm().IB_TRVOXA, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
        EXPECT_EQ(role.scalar().toString().trimmed(), QStringLiteral("KULLANICI")) << "connected as the user";
        EXPECT_TRUE(shell.dm().dataset(Datasets::IBDataSetScheduleForAnniversaries).active())
            << "every dataset opened";
        EXPECT_FALSE(s.DBTestFailed);
    }

    void expectCorrectedSettings()
    {
        EXPECT_EQ(stored(Setting::ServerNmV), TestEnv::serverName());
        EXPECT_EQ(stored(Setting::FilePthandNmV), database);
        EXPECT_EQ(stored(Setting::SYSDBAPwd), TestEnv::sysdbaPassword());
        EXPECT_EQ(stored(Setting::AdminPwdforApp), adminDigest);
    }

    QString wrongServer, wrongPath;
};

// The checker runs before any connection: it fails, the administrator gives
// the server password, the second check fails too, the user retries and
// corrects the data in the connection wizard, whose server page tests them at
// once; the start goes on to the login and opens every dataset.
TEST_P(ConnectionFailureStartTest, CorrectedInTheWizardTheStartGoesOnToTheLogin)
{
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    expectFailedCheckAsAdministrator(user);
    expectRetryUpToTheWizard(user);
    user.expectDialog<TfrmConnectionWizard>([&](TfrmConnectionWizard& w) {
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageVOXA) << "a new wizard starts on its welcome page";
        EXPECT_EQ(w.EditServer->text(), wrongServer);
        EXPECT_EQ(w.EditDosyaKonumuVeAdi->text(), wrongPath);
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageComputer);
        correct(w);
        w.nextPage(); // leaving the server page tests the corrected data
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPagePwd) << "administrator mode enables the password page";
        EXPECT_TRUE(shell.dm().IBDBVOXA.connected()) << "the test connected as SYSDBA";
        w.nextPage(); // the unchanged password asks nothing
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon);
        w.finish();
        return w.result();
    });
    user.expectMessage(K::ServerAlreadySelected, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::None});
    expectLogin(user);

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    expectLoggedIn(shell);
    EXPECT_TRUE(shell.state().AdminSettings.IsAdmin) << "administrator mode entered at start-up stays on";
    expectCorrectedSettings();
}

// Without the administrator password the server password is not asked; the
// second check fails and No to the retry ends the program with 125445,
// leaving the settings file as it was.
TEST_P(ConnectionFailureStartTest, NoRetryEndsWith125445AndKeepsTheSettings)
{
    const QByteArray before = [&] {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(QStringLiteral("yanlış"));
        return d.BtnTamamClick();
    });
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectMessage(K::RetryConnectionTest, Answer::No, {.buttons = Ui::Buttons::YesNo});

    EXPECT_EQ(runProgram(shell), 125445);

    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(shell.dm().IBDBVOXA.connected());
    EXPECT_TRUE(shell.state().CurrentUser.UserNm.isEmpty());
    QFile after(settingsPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// A wizard left with "İptal" corrects nothing: the check fails again (the
// administrator is not asked twice), and the next retry shows the same wizard
// on the page the user left it, the server page.
TEST_P(ConnectionFailureStartTest, CancelledWizardComesBackOnItsServerPageAtTheNextRetry)
{
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    expectFailedCheckAsAdministrator(user);
    expectRetryUpToTheWizard(user);
    user.expectDialog<TfrmConnectionWizard>([](TfrmConnectionWizard& w) {
        w.nextPage();
        w.cancel();
        return w.result();
    });
    user.expectMessage(K::ServerAlreadySelected, Answer::Ok);
    expectRetryUpToTheWizard(user);
    expectCorrectionOnTheServerPage(user, shell);
    expectLogin(user);

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    expectLoggedIn(shell);
    expectCorrectedSettings();
}

// The check passes but the connect that follows raises the server's own
// error (the server went down, or the file was moved, right after the
// check; the checker here stands for that check and always passes). The
// error reaches the one error handler: it names the cause in Turkish and
// opens the connection wizard on its server page. Once the data are
// corrected there, the start-up runs the failed step again and goes on to
// the login; the main window shows only after it.
TEST_P(ConnectionFailureStartTest, ConnectFailingAfterTheCheckIsMendedInTheWizardAndTheStartGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(checkerAlwaysPasses());
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(faultMessage(), Answer::Ok,
                       {.caption = K::Caption, .icon = Ui::Icon::None, .buttons = Ui::Buttons::Ok});
    user.expectDialog<TfrmConnectionWizard>([&](TfrmConnectionWizard& w) {
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageComputer) << "opened on its server page";
        EXPECT_EQ(w.EditServer->text(), wrongServer);
        EXPECT_EQ(w.EditDosyaKonumuVeAdi->text(), wrongPath);
        correct(w);
        w.nextPage(); // tests the corrected data and connects
        EXPECT_TRUE(shell.dm().IBDBVOXA.connected());
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPagePwd) << "without the welcome page the password page stays enabled";
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        EXPECT_FALSE(shell.frmMain().isVisible()) << "no window before the login";
        EXPECT_TRUE(d.pickUser(account));
        d.EditSifre->setText(password);
        return d.ButtonOKClick();
    });

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << shell.errors().lastMessage().toStdString() << "\n"
                             << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shell.errors().lastClassName(), QStringLiteral("EIBInterBaseError"));
    expectLoggedIn(shell);
    EXPECT_EQ(shell.dm().IBDBVOXA.databaseName(), ConnectionData::DatabaseName(TestEnv::serverName(), database));
    EXPECT_EQ(stored(Setting::ServerNmV), TestEnv::serverName());
    EXPECT_EQ(stored(Setting::FilePthandNmV), database);
    EXPECT_EQ(stored(Setting::SYSDBAPwd), TestEnv::sysdbaPassword());
}

// The same, but the user first leaves the wizard without correcting
// anything: the test that follows the wizard passes the check and fails to
// connect again, inside the error handler. A nested run of the handler
// answers it with the same clear message and the wizard once more; corrected
// there, the start goes on to the login. Nothing aborts.
TEST_P(ConnectionFailureStartTest, ConnectFailingInsideTheHandlerIsAnsweredByANestedRun)
{
    ASSERT_NO_FATAL_FAILURE(checkerAlwaysPasses());
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(faultMessage(), Answer::Ok, {.caption = K::Caption});
    user.expectDialog<TfrmConnectionWizard>([](TfrmConnectionWizard& w) {
        w.cancel();
        return w.result();
    });
    user.expectMessage(faultMessage(), Answer::Ok, {.caption = K::Caption});
    expectCorrectionOnTheServerPage(user, shell);
    expectLogin(user);

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    expectLoggedIn(shell);
}

// A user who keeps leaving the wizard uncorrected: past the handler's
// nesting limit it only shows the server's text; the start-up cannot go on
// before a login, so it says so and ends with its own code, no window shown.
TEST_P(ConnectionFailureStartTest, AConnectThatCannotBeMendedEndsTheStartWithoutAWindow)
{
    ASSERT_NO_FATAL_FAILURE(checkerAlwaysPasses());
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    for (int i = 0; i <= ErrorReporter::kMaxNesting; ++i) {
        user.expectMessage(faultMessage(), Answer::Ok);
        user.expectDialog<TfrmConnectionWizard>([](TfrmConnectionWizard& w) {
            w.cancel();
            return w.result();
        });
    }
    user.expectMessage(assembledServerError(), Answer::Ok, {.caption = K::Caption});
    user.expectMessage(K::StartUpFailed, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});

    EXPECT_EQ(runProgram(shell), ExitCode::StartUpFailed);

    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shell.state().CurrentUser.UserNm.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ConnectionFailure, ConnectionFailureStartTest, ::testing::ValuesIn(kFaults), caseName);

} // namespace
