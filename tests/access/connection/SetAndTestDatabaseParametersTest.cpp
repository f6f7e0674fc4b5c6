/*
 * Tests SetAndTestDatabaseParameters, which runs the checker before connecting the main connection
 * IBDBVOXA. When the check fails, it leads through the administrator question, the server password
 * dialog, the retry question and the connection wizard. The tests use either the real checker on a
 * fresh database or a fake checker with fixed output. They read the outcome from the connection,
 * the settings file, DBTestFailed and shell->calls, which lists the shell actions that were
 * called. Messages and dialogs are scripted in the order they are expected.
 */
#include "ConnectionFixture.h"

#include "access/ConnectionData.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "access/connection/TfrmServerPwd.h"
#include "common/ConstantsUnt.h"
#include "db/fb/DbServerError.h"

#include <QLineEdit>

namespace {

// Presses BtnTamamClick without touching the field, so whatever text the dialog opened with is
// accepted.
int pressTamam(TfrmServerPwd& d) { return d.BtnTamamClick(); }

} // namespace

TEST_F(ConnectionTest, PassingCheckConnectsTheMainConnectionAsSysdba)
{
    installRealChecker();
    useFreshDatabase();
    ScriptedUser user;

    shell->connector.SetAndTestDatabaseParameters();

    EXPECT_TRUE(user.done());
    Connection& db = shell->dm().IBDBVOXA;
    EXPECT_TRUE(db.connected());
    // The parameters are SYSDBA, the fixture's password and WIN1254. The database name is the
    // upper-cased server name, a colon and the path.
    EXPECT_EQ(db.params(), QStringList({QStringLiteral("user_name=SYSDBA"),
                                        QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                                        QStringLiteral("lc_ctype=WIN1254")}));
    EXPECT_EQ(db.databaseName(), TestEnv::serverName().toUpper() + QLatin1Char(':') + databasePath);
    EXPECT_FALSE(state().DBTestFailed);
    EXPECT_TRUE(shell->calls.isEmpty());
}

TEST_F(ConnectionTest, NothingIsTestedWhileTheMainConnectionIsConnected)
{
    installFakeChecker(QStringLiteral("FAILED"));
    useFreshDatabase();
    // The connection is attached beforehand, so the failing fake checker never runs and the
    // connection stays up.
    shell->dm().IBDBVOXA.attach(TestDatabase::connectString(databasePath),
                                ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
    ScriptedUser user;

    shell->connector.SetAndTestDatabaseParameters();

    EXPECT_EQ(checkerRuns(), 0);
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
}

// With a failing checker, MustBeAdmin is shown and BecomeAdmin is called, and the checker runs
// twice in all. Answering No to RetryConnectionTest then ends the process with the code checked.
TEST_F(ConnectionTest, CheckFailingTwiceAndNoRetryEndsTheProcessWith125445)
{
    installFakeChecker(QStringLiteral("FAILED"));
    useFreshDatabase();
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    user.expectMessage(K::RetryConnectionTest, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});

    try {
        shell->connector.SetAndTestDatabaseParameters();
        FAIL() << "the process did not end";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 125445);
    }
    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls, QStringList({QStringLiteral("BecomeAdmin")}));
    EXPECT_EQ(checkerRuns(), 2);
    EXPECT_FALSE(shell->dm().IBDBVOXA.connected());
}

TEST_F(ConnectionTest, AdministratorGivesTheServerPasswordAfterTheFirstFailedCheck)
{
    installRealChecker();
    storeFreshDatabase();
    state().SysdbaPassword = QStringLiteral("yanlis");
    shell->settingsFile.write(Setting::SYSDBAPwd, QStringLiteral("yanlis"));
    // Here BecomeAdmin grants administrator rights, which is what lets the server password dialog
    // open after the first failed check.
    shell->on[QStringLiteral("BecomeAdmin")] = [this] { state().AdminSettings.IsAdmin = true; };
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok);
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        // On this path the field opens empty. On the retry path it is filled with the password in
        // use.
        EXPECT_TRUE(d.EditSunucuSifresi->text().isEmpty());
        d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
        return pressTamam(d);
    });

    shell->connector.SetAndTestDatabaseParameters();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
    // The dialog was opened by the failed test, so the password is stored.
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), TestEnv::sysdbaPassword());
    EXPECT_FALSE(state().DBTestFailed);
}

TEST_F(ConnectionTest, RetryLeadsThroughServerPasswordAndWizardToANewTest)
{
    installRealChecker();
    const QString goodPath = storeFreshDatabase();
    const QString wrongPath = goodPath + QStringLiteral(".yok");
    // The state and the file both hold the path with .yok appended, so the first check fails.
    state().DatabaseFilePath = wrongPath;
    shell->settingsFile.write(Setting::FilePthandNmV, wrongPath);
    state().AdminSettings.IsAdmin = true; // no administrator question

    ScriptedUser user;
    user.expectMessage(K::RetryConnectionTest, Answer::Yes);
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        EXPECT_EQ(d.EditSunucuSifresi->text(), TestEnv::sysdbaPassword()); // the password in use, offered again
        return pressTamam(d);
    });
    // Leaving the server page with the corrected path runs the test at once, so the connection is
    // up before the wizard is finished.
    user.expectDialog<TfrmConnectionWizard>([&](TfrmConnectionWizard& w) {
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageVOXA); // a new wizard starts at its welcome page
        EXPECT_EQ(w.EditDosyaKonumuVeAdi->text(), wrongPath);
        w.nextPage(); // to the server page: "Sunucu bilgisayar seçili!.."
        w.EditDosyaKonumuVeAdi->setText(goodPath);
        w.nextPage(); // leaving it tests the corrected data at once
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPagePwd);
        EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectMessage(K::ServerAlreadySelected, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::None});

    shell->connector.SetAndTestDatabaseParameters();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
    EXPECT_EQ(stored(QLatin1String(Setting::FilePthandNmV.name)), goodPath);
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), TestEnv::sysdbaPassword());
    // The retry went through DetermineDatabaseParameters and one further
    // SetAndTestDatabaseParameters.
    EXPECT_EQ(shell->calls, QStringList({QStringLiteral("DetermineDatabaseParameters"),
                                         QStringLiteral("SetAndTestDatabaseParameters")}));
    EXPECT_FALSE(state().DBTestFailed);
}

TEST_F(ConnectionTest, RetryFromAnOpenWizardKeepsItOnItsServerPageForTheCorrection)
{
    // At start-up the wizard itself runs the test when its server page is
    // left; a retry must not open a second wizard over it.
    installRealChecker();
    const QString goodPath = storeFreshDatabase();
    state().AdminSettings.IsAdmin = true;

    TfrmConnectionWizard wizard(*shell, *shell);
    ScriptedUser user;
    wizard.FormShow();
    // The wizard is moved straight to its computer page with a wrong path, so leaving that page
    // runs a failing test.
    wizard.setCurrentPage(wizard.JvWizardInteriorPageComputer);
    wizard.EditDosyaKonumuVeAdi->setText(goodPath + QStringLiteral(".yok"));
    user.expectMessage(K::RetryConnectionTest, Answer::Yes);
    user.expectDialog<TfrmServerPwd>(pressTamam);

    wizard.nextPage();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    // After the retry and the password dialog, the same wizard stays on the page, with the
    // connection down and DBTestFailed cleared.
    EXPECT_EQ(wizard.currentPage(), wizard.JvWizardInteriorPageComputer);
    EXPECT_FALSE(shell->dm().IBDBVOXA.connected());
    EXPECT_FALSE(state().DBTestFailed);

    wizard.EditDosyaKonumuVeAdi->setText(goodPath);
    wizard.nextPage();
    EXPECT_EQ(wizard.currentPage(), wizard.JvWizardInteriorPagePwd);
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// The fake checker passes but the password is wrong, so the attach fails. The server's
// DbServerError then leaves SetAndTestDatabaseParameters without any message being shown.
TEST_F(ConnectionTest, ConnectFailureAfterAPassingCheckRaisesTheServersError)
{
    installFakeChecker(QStringLiteral("OK"));
    useFreshDatabase();
    state().SysdbaPassword = QStringLiteral("yanlis");
    ScriptedUser user;

    EXPECT_THROW(shell->connector.SetAndTestDatabaseParameters(), DbServerError);
    EXPECT_FALSE(shell->dm().IBDBVOXA.connected());
    EXPECT_FALSE(state().DBTestFailed);
    EXPECT_TRUE(user.done());
}
