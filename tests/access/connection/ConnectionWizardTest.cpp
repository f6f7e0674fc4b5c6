/*
 * Drives TfrmConnectionWizard page by page through a ConnectionShell whose user answers are
 * scripted. Covered are loading the settings on show, writing the server field live and which page
 * follows the welcome page. Also covered are the checks on leaving the server page and the
 * confirm, refusal and empty paths of the SYSDBA password page. The picker and file-chooser
 * buttons are tested last. One test calls ChangeServerPassword directly on a throwaway account.
 * Results are read from the shell's call list, AppState, the settings file reread from disk and
 * errors caught by the fixture's handler.
 */
#include "ConnectionFixture.h"

#include "access/ConnectionData.h"
#include "access/connection/ComputerPicker.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "common/ConstantsUnt.h"
#include "db/fb/Connection.h"
#include "db/fb/DbServerError.h"
#include "db/fb/SecurityService.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// A wizard that was shown (FormShow ran) and stands on its server page.
class WizardTest : public ConnectionTest
{
protected:
    // Builds a fresh wizard, runs FormShow so its fields are loaded, then makes the computer page
    // current.
    void openOnServerPage()
    {
        wizard = std::make_unique<TfrmConnectionWizard>(*shell, *shell);
        wizard->FormShow();
        wizard->setCurrentPage(wizard->JvWizardInteriorPageComputer);
    }

    std::unique_ptr<TfrmConnectionWizard> wizard;
};

// Returns n bullet characters. The confirm message masks the new password with one bullet per
// character, so yeni-sifre gives 10 and yeni gives 4.
QString bullets(int n) { return QString(n, QChar(0x2022)); }

} // namespace

TEST_F(WizardTest, ShowingLoadsTheConnectionDataAndWarnsAboutTheFactoryPassword)
{
    // Server stored, path stored empty and no password key: the wizard must show the default
    // password and default file and raise the warning.
    shell->settingsFile.write(Setting::ServerNmV, QStringLiteral("ofis-sunucu"));
    shell->settingsFile.write(Setting::FilePthandNmV, QString());
    ScriptedUser user;
    user.expectMessage(K::FactorySysdbaPasswordWarning, Answer::Ok);
    user.expectDialog<TfrmConnectionWizard>([](TfrmConnectionWizard& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Bağlantı Sihirbazı"));
        EXPECT_EQ(w.EditServer->text(), QStringLiteral("ofis-sunucu"));
        EXPECT_EQ(w.EditSYSDBASifresi->text(), QStringLiteral("pondlever"));
        EXPECT_EQ(w.EditSYSDBASifresi->echoMode(), QLineEdit::Password);
        return static_cast<int>(QDialog::Rejected);
    });

    TfrmConnectionWizard w(*shell, *shell);
    w.showModal();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    // A path present but empty shows the default file instead.
    EXPECT_EQ(w.EditDosyaKonumuVeAdi->text(), appFolder + QStringLiteral("VOXA.FDB"));
    // The empty path key sets the missing flag even though the field shows the default file.
    EXPECT_TRUE(state().ConnectionDataMissing);
}

TEST_F(WizardTest, TypingInTheServerFieldWritesServerNmVAtEveryKeystroke)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    wizard->EditServer->clear();
    // Clearing already writes an empty value, so after each keystroke the stored value is the
    // whole text typed so far.
    EXPECT_EQ(stored(QLatin1String(Setting::ServerNmV.name)), QString());

    QString typed;
    for (const char c : {'s', 'r', 'v'}) {
        QTest::keyClick(wizard->EditServer, c);
        typed += QLatin1Char(c);
        EXPECT_EQ(stored(QLatin1String(Setting::ServerNmV.name)), typed);
        EXPECT_EQ(state().ServerName, typed);
    }
}

TEST_F(WizardTest, PasswordPageIsEnabledOnLeavingTheWelcomePageOnlyInAdministratorMode)
{
    storeFreshDatabase();
    // Runs the same steps without and then with administrator mode. ServerAlreadySelected appears
    // both times because a server is stored.
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "no administrator");
        state().AdminSettings.IsAdmin = admin;
        ScriptedUser user;
        user.expectMessage(K::ServerAlreadySelected, Answer::Ok);
        TfrmConnectionWizard w(*shell, *shell);
        w.FormShow();
        ASSERT_EQ(w.currentPage(), w.JvWizardWelcomePageVOXA);
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageComputer);
        EXPECT_EQ(w.JvWizardInteriorPagePwd->isPageEnabled(), admin);
        // nextEnabledPage passes over disabled pages, so without administrator mode the closing
        // page comes next.
        EXPECT_EQ(w.nextEnabledPage(), admin ? w.JvWizardInteriorPagePwd : w.JvWizardWelcomePageSon);
        EXPECT_TRUE(user.done());
    }
}

TEST_F(WizardTest, FromTheMenuTheWizardStartsOnTheServerPageWithThePasswordPageReachable)
{
    installFakeChecker(QStringLiteral("OK"));
    storeFreshDatabase();
    ScriptedUser user;
    user.expectDialog<TfrmConnectionWizard>([](TfrmConnectionWizard& w) {
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageComputer);
        EXPECT_TRUE(w.JvWizardInteriorPagePwd->isPageEnabled()); // even outside administrator mode
        w.cancel();
        return w.result();
    });

    shell->AC_ConnectionWizardExecute();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    // The shell records every step. After the wizard is cancelled, the parameters are still set
    // and tested and the main connection restored, so the database ends up connected.
    EXPECT_EQ(shell->calls,
              QStringList({QStringLiteral("AC_ConnectionWizardExecute"), QStringLiteral("DetermineDatabaseParameters"),
                           QStringLiteral("DetermineDatabaseParameters"),
                           QStringLiteral("SetAndTestDatabaseParameters"), QStringLiteral("RestoreMainConnection")}));
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
}

TEST_F(WizardTest, LeavingTheServerPageWithoutServerOrPathIsRefused)
{
    storeFreshDatabase();
    // The step becomes a no-op, so no real connection is attempted; the test checks at its end
    // that it was never called.
    shell->on[QStringLiteral("SetAndTestDatabaseParameters")] = [] {};
    ScriptedUser user;
    openOnServerPage();

    wizard->EditServer->clear();
    user.expectMessage(K::SelectServerComputer, Answer::Ok, {.caption = K::Caption});
    wizard->nextPage();
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPageComputer);

    // Going back checks the same way; the server is stored before the path is looked at.
    wizard->EditServer->setText(QStringLiteral("ofis-sunucu"));
    wizard->EditDosyaKonumuVeAdi->clear();
    user.expectMessage(K::EnterDatabaseFile, Answer::Ok, {.caption = K::Caption});
    // Leaving backwards runs the same checks. The server was already written from the field, so
    // only the empty path is refused.
    wizard->priorPage();
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPageComputer);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_FALSE(shell->calls.contains(QStringLiteral("SetAndTestDatabaseParameters")));
    EXPECT_EQ(stored(QLatin1String(Setting::ServerNmV.name)), QStringLiteral("ofis-sunucu"));
    // The path keeps its earlier stored value because the empty one was refused.
    EXPECT_EQ(stored(QLatin1String(Setting::FilePthandNmV.name)), databasePath);
}

TEST_F(WizardTest, LeavingTheServerPageWithGoodDataStoresAndTestsThemAtOnce)
{
    // A real checker is needed because the data are tested against the server when the page is
    // left.
    installRealChecker();
    const QString path = storeFreshDatabase();
    // An outdated stored path shows that leaving the page writes the field's value over it.
    shell->settingsFile.write(Setting::FilePthandNmV, QStringLiteral("/eski/yol.fdb"));
    ScriptedUser user;
    openOnServerPage();
    wizard->EditDosyaKonumuVeAdi->setText(path);

    wizard->nextPage();

    EXPECT_TRUE(user.done());
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPagePwd);
    EXPECT_EQ(stored(QLatin1String(Setting::FilePthandNmV.name)), path);
    EXPECT_EQ(state().DatabaseFilePath, path);
    EXPECT_TRUE(shell->dm().IBDBVOXA.connected());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_F(WizardTest, UnchangedSysdbaPasswordAsksNothing)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    // The field still holds the stored password, so moving on asks nothing.
    wizard->setCurrentPage(wizard->JvWizardInteriorPagePwd);
    wizard->nextPage();
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardWelcomePageSon);
    EXPECT_TRUE(user.done());
}

TEST_F(WizardTest, NewSysdbaPasswordIsAskedMaskedAndNoKeepsEverything)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    wizard->setCurrentPage(wizard->JvWizardInteriorPagePwd);
    wizard->EditSYSDBASifresi->setText(QStringLiteral("yeni-sifre"));
    // Answering No keeps the page, and both AppState and the ini file keep the old password.
    user.expectMessage(K::ConfirmNewSysdbaPassword.arg(bullets(10)), Answer::No,
                       {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});

    wizard->nextPage();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPagePwd);
    EXPECT_EQ(state().SysdbaPassword, TestEnv::sysdbaPassword());
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), TestEnv::sysdbaPassword());
}

TEST_F(WizardTest, SysdbaChangeRefusedByTheServerKeepsTheOldPassword)
{
    // The server refuses the login with a wrong current password: nothing on
    // the server changes, and the new password is neither used nor stored.
    storeFreshDatabase();
    // A wrong current password in both state and ini file makes the server refuse the login used
    // for the change.
    state().SysdbaPassword = QStringLiteral("yanlis");
    shell->settingsFile.write(Setting::SYSDBAPwd, QStringLiteral("yanlis"));
    ScriptedUser user;
    openOnServerPage();
    wizard->setCurrentPage(wizard->JvWizardInteriorPagePwd);
    wizard->EditSYSDBASifresi->setText(QStringLiteral("yeni"));
    user.expectMessage(K::ConfirmNewSysdbaPassword.arg(bullets(4)), Answer::Yes);

    wizard->nextPage();

    EXPECT_TRUE(user.done());
    ASSERT_EQ(reported.size(), 1);
    // The error goes to the widgets' error handler, and its text carries the server's login
    // refusal.
    EXPECT_TRUE(reported.first().contains(QStringLiteral("user name and password"))) << reported.first().toStdString();
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPagePwd);
    EXPECT_EQ(state().SysdbaPassword, QStringLiteral("yanlis"));
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), QStringLiteral("yanlis"));
}

TEST_F(WizardTest, EmptySysdbaPasswordIsAskedForAndNeverSentToTheServer)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    wizard->setCurrentPage(wizard->JvWizardInteriorPagePwd);
    wizard->EditSYSDBASifresi->clear();
    // An empty field is refused with a warning before anything is sent.
    user.expectMessage(K::EnterPassword, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});

    wizard->nextPage();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << "asked for in Turkish, not reported as an error";
    EXPECT_EQ(wizard->currentPage(), wizard->JvWizardInteriorPagePwd);
    EXPECT_EQ(state().SysdbaPassword, TestEnv::sysdbaPassword());
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), TestEnv::sysdbaPassword());
    // SYSDBA still logs in with its password.
    Connection db;
    // A fresh login with the original password shows the server's SYSDBA password is unchanged.
    EXPECT_NO_THROW(db.attach(TestDatabase::connectString(databasePath),
                              ConnectionData::SysdbaParams(TestEnv::sysdbaPassword())));
}

// The server call of the password page, on a throwaway account of its own:
// changing the test server's SYSDBA would disturb every other test.
TEST_F(ConnectionTest, ChangeServerPasswordGivesTheAccountItsNewPassword)
{
    useFreshDatabase();
    // The process id keeps the account name apart between runs; a leftover from an earlier run is
    // deleted before the account is created.
    const QString account = QStringLiteral("CW%1").arg(QCoreApplication::applicationPid());
    const QString dbName = TestDatabase::connectString(databasePath);
    Connection sysdba;
    sysdba.attach(dbName, ConnectionData::SysdbaParams(TestEnv::sysdbaPassword()));
    SecurityService service(sysdba);
    if (service.lookupUser(account))
        service.deleteUser(account);
    service.addUser(account, QStringLiteral("ilk"), QString());
    auto login = [&](const QString& password) {
        Connection c;
        c.attach(dbName, {QStringLiteral("user_name=") + account, QStringLiteral("password=") + password,
                          QStringLiteral("lc_ctype=WIN1254")});
    };

    // With a wrong old password the call throws. The next call then succeeds with ilk, so the
    // account was left unchanged.
    EXPECT_THROW(DatabaseConnector::ChangeServerPassword(dbName, account, QStringLiteral("yanlis"),
                                                         QStringLiteral("ikinci")),
                 DbServerError);
    DatabaseConnector::ChangeServerPassword(dbName, account, QStringLiteral("ilk"), QStringLiteral("ikinci"));

    EXPECT_NO_THROW(login(QStringLiteral("ikinci")));
    EXPECT_THROW(login(QStringLiteral("ilk")), DbServerError);
    service.deleteUser(account);
}

TEST_F(WizardTest, PickingAComputerPutsItIntoTheServerField)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    // Two dialogs are scripted in order. The first is accepted with a typed name and the second is
    // cancelled after typing another.
    user.expectDialog<ComputerPicker>([](ComputerPicker& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Bilgisayar Seç"));
        p.EditComputer->setText(QStringLiteral("ofis-sunucu"));
        return p.BtnTamamClick();
    });
    user.expectDialog<ComputerPicker>([](ComputerPicker& p) {
        p.EditComputer->setText(QStringLiteral("baska"));
        return p.BtnIptalClick();
    });

    wizard->BtnSecClick();
    wizard->BtnSecClick(); // cancelled

    EXPECT_TRUE(user.done());
    // The cancelled pick leaves the field, AppState and the ini file on the first choice.
    EXPECT_EQ(wizard->EditServer->text(), QStringLiteral("ofis-sunucu"));
    EXPECT_EQ(state().ServerName, QStringLiteral("ofis-sunucu"));
    EXPECT_EQ(stored(QLatin1String(Setting::ServerNmV.name)), QStringLiteral("ofis-sunucu"));
}

TEST_F(WizardTest, ChoosingADatabaseFileFillsThePathField)
{
    storeFreshDatabase();
    ScriptedUser user;
    openOnServerPage();
    // The chooser returns a path through sub/.., which the wizard stores in its shortened form.
    // The empty second result stands for a cancel and leaves the field as it was.
    user.expectOpenFileName(appFolder + QStringLiteral("sub/../OFIS.FDB"));
    user.expectOpenFileName(QString()); // cancelled

    wizard->BtnSecDosyaClick();
    EXPECT_EQ(wizard->EditDosyaKonumuVeAdi->text(), appFolder + QStringLiteral("OFIS.FDB"));
    wizard->BtnSecDosyaClick();
    EXPECT_EQ(wizard->EditDosyaKonumuVeAdi->text(), appFolder + QStringLiteral("OFIS.FDB"));
    EXPECT_TRUE(user.done());
}
