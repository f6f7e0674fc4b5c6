#include "app/StartUp.h"
#include "app/VoxaProgram.h"
#include "app/VoxaShell.h"

#include "access/connection/TfrmConnectionWizard.h"
#include "access/connection/TfrmServerPwd.h"
#include "access/users/ServerAccounts.h"
#include "access/users/TfrmAddUser.h"
#include "access/users/TfrmAdminPwdforApp.h"
#include "access/users/TfrmLogin.h"
#include "access/users/TfrmUserManagementWizard.h"
#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"
#include "common/ReusedCodes.h"
#include "common/TerminateProcess.h"
#include "db/dataset/Dataset.h"
#include "db/TVOXA_DM.h"
#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsFile.h"
#include "settings/wizard/TfrmRegInfoWizard.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The first start in an empty folder, answered by a scripted user: the
// administrator password, the company data, the server password, the
// connection wizard (which tests the new data at once with the real checker)
// and the invoice layout question, in this order.
class FirstRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setTerminateThrows(true);
        folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), folder + QStringLiteral("ChkDBUtil")));
        database = TestDatabase::createCopy(QStringLiteral("FirstRun"));
    }
    void TearDown() override { setTerminateThrows(false); }

    // The questions of a first start up to the connection test, answered
    // briefly: administrator password "gizli-1", the e-mail of the company,
    // the server password, the connection wizard, no invoice layout now.
    void expectFirstRunQuestions(ScriptedUser& user) const
    {
        user.expectMessage(K::NoAppPassword, Answer::Ok);
        user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
            d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-1"));
            d.EdtAdminPwdforAppConfirm->setText(QStringLiteral("gizli-1"));
            return d.BtnTamamClick();
        });
        user.expectMessage(K::AppPasswordCreated, Answer::Ok);
        user.expectMessage(K::NoOwnerData, Answer::Ok);
        user.expectMessage(K::GoingToOwnerDataWizard, Answer::Ok);
        user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard& w) {
            w.nextPage();
            w.EditEmailAddressW->setText(QStringLiteral("ofis@ozceviri.example"));
            w.nextPage();
            w.finish();
            return w.result();
        });
        user.expectMessage(K::NoDatabaseData, Answer::Ok);
        user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
            d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
            return d.BtnTamamClick();
        });
        user.expectDialog<TfrmConnectionWizard>([this](TfrmConnectionWizard& w) {
            w.nextPage();
            w.EditServer->setText(TestEnv::serverName());
            w.EditDosyaKonumuVeAdi->setText(database);
            w.nextPage();
            w.finish();
            return w.result();
        });
        user.expectMessage(K::ServerAlreadySelected, Answer::Ok);
        user.expectDialog<TfrmInvoiceSettingQuestionDialog>([](TfrmInvoiceSettingQuestionDialog&) {
            return int(QDialog::Rejected);
        });
    }

    QTemporaryDir dir;
    QString folder;
    QString database;
};

TEST_F(FirstRunTest, AsksForEverythingInOrderAndStoresIt)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoAppPassword, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-1"));
        d.EdtAdminPwdforAppConfirm->setText(QStringLiteral("gizli-1"));
        return d.BtnTamamClick();
    });
    user.expectMessage(K::AppPasswordCreated, Answer::Ok);
    user.expectMessage(K::NoOwnerData, Answer::Ok, {.icon = Ui::Icon::Error});
    user.expectMessage(K::GoingToOwnerDataWizard, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard& w) {
        w.nextPage();
        w.EditOwnerNameW->setText(QStringLiteral("Öz Çeviri"));
        w.EditEmailAddressW->setText(QStringLiteral("ofis@ozceviri.example"));
        w.EditPhoneNoW->setText(QStringLiteral("0212 000 00 00"));
        w.EditFaxNoW->setText(QStringLiteral("0212 000 00 01"));
        w.EditStreetAddressW->setText(QStringLiteral("Kadıköy"));
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectMessage(K::NoDatabaseData, Answer::Ok, {.icon = Ui::Icon::Error});
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        d.EditSunucuSifresi->setText(TestEnv::sysdbaPassword());
        return d.BtnTamamClick();
    });
    user.expectDialog<TfrmConnectionWizard>([this](TfrmConnectionWizard& w) {
        w.nextPage(); // entering the server page says a server is already chosen
        w.EditServer->setText(TestEnv::serverName());
        w.EditDosyaKonumuVeAdi->setText(database);
        w.nextPage(); // leaving it tests the data with the checker
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon) << "the password page is skipped outside administrator mode";
        w.finish();
        return w.result();
    });
    user.expectMessage(K::ServerAlreadySelected, Answer::Ok); // shown inside the wizard, on its server page
    user.expectDialog<TfrmInvoiceSettingQuestionDialog>([](TfrmInvoiceSettingQuestionDialog& d) {
        d.CheckBox1->setChecked(true);
        return int(QDialog::Rejected);
    });

    StartUp(shell, shell, shell, shell).InitialChecks();
    EXPECT_TRUE(user.done());

    EXPECT_TRUE(shell.dm().IBDBVOXA.connected()) << "the wizard's test connected the main connection as SYSDBA";
    const SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
    const PasswordDigest::Result created =
        PasswordDigest::check(QStringLiteral("gizli-1"), ini.read(Setting::AdminPwdforApp, QString()));
    EXPECT_TRUE(created.matches && !created.outdated) << "a salted digest of the password";
    EXPECT_EQ(ini.read(Setting::OwnerName, QString()), QStringLiteral("Öz Çeviri"));
    EXPECT_EQ(ini.read(Setting::SYSDBAPwd, QString()), TestEnv::sysdbaPassword());
    EXPECT_EQ(ini.read(Setting::ServerNmV, QString()), TestEnv::serverName());
    EXPECT_EQ(ini.read(Setting::FilePthandNmV, QString()), database);
    EXPECT_EQ(ini.read(Setting::DontShowInvoiceDialog, QString()), QStringLiteral("1"));
    EXPECT_FALSE(shell.state().ConnectionDataMissing);
}

// The whole first start, to the running program: after the questions above
// the user table is empty, so the administrator password is asked once more,
// now checked against the one just created; the user wizard adds the first
// user, the restart is declined, that user logs in, the restart is declined
// again, every dataset opens and the main window shows.
TEST_F(FirstRunTest, EndsLoggedInAfterTheFirstUserWasAdded)
{
    const QString prefix = QStringLiteral("TF%1_").arg(QCoreApplication::applicationPid());
    const QString account = prefix + QStringLiteral("ILK");
    const QString password = QStringLiteral("ilk-şifre");

    VoxaShell shell(folder, [prefix](const QString& name) { return name.startsWith(prefix); });
    ScriptedUser user;
    expectFirstRunQuestions(user);
    // No users yet: administrator mode first, with the password just created.
    user.expectMessage(K::MustBeAdmin, Answer::Ok);
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        EXPECT_FALSE(d.createMode()) << "the password exists now";
        d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-1"));
        return d.BtnTamamClick();
    });
    user.expectDialog<TfrmUserManagementWizard>([](TfrmUserManagementWizard& w) {
        w.nextPage();
        w.BtnEkleClick();
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        d.EditKullanici->setText(account);
        d.EditSifre->setText(password);
        d.CheckBoxYonetici->setChecked(true);
        return d.btnEkle_DegistirClick();
    });
    user.expectMessage(K::RestartQuestion, Answer::No);
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        d.pickUser(account);
        d.EditSifre->setText(password);
        return d.ButtonOKClick();
    });
    user.expectMessage(K::RestartQuestion, Answer::No);

    VoxaProgram::Start(shell);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(shell.frmMain().isVisible());
    EXPECT_EQ(shell.state().CurrentUser.UserNm, account);
    EXPECT_EQ(shell.state().CurrentUser.IsAdmin, 1);
    EXPECT_TRUE(PasswordDigest::check(QStringLiteral("gizli-1"), SettingsFile(folder + QStringLiteral("VOXA2021.ini"))
                                                                      .read(Setting::AdminPwdforApp, QString()))
                    .matches);
    EXPECT_TRUE(shell.dm().dataset(Datasets::IBDataSetUSERLOGS).active()) << "an administrator sees the log";
    EXPECT_TRUE(shell.dm().dataset(Datasets::IBDataSetScheduleForAnniversaries).active());

    Connection sysdba;
    sysdba.attach(TestDatabase::connectString(database),
                  {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                   QStringLiteral("lc_ctype=WIN1254")});
    SecurityService(sysdba).deleteUser(account);
}

// A new user mistypes the password at the later prompt of the first run: it
// is checked, not re-created, so the check fails with its message, the
// password created first still stands, and without users and administrator
// mode the start ends as it does for a wrong password (125), no window shown.
TEST_F(FirstRunTest, AMistypedLaterPromptDoesNotReplaceThePasswordJustCreated)
{
    // No server account takes part in the reconciliation.
    VoxaShell shell(folder, [](const QString&) { return false; });
    ScriptedUser user;
    expectFirstRunQuestions(user);
    user.expectMessage(K::MustBeAdmin, Answer::Ok);
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        EXPECT_TRUE(d.EdtAdminPwdforAppConfirm->isHidden()) << "a check, not a creation";
        d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-l"));
        return d.BtnTamamClick();
    });
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, {.icon = Ui::Icon::Error});

    int code = -1;
    try {
        VoxaProgram::Start(shell);
    } catch (const ProcessExit& e) {
        code = e.code;
    }

    EXPECT_EQ(code, 125);
    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_FALSE(shell.frmMain().isVisible());
    EXPECT_TRUE(PasswordDigest::check(QStringLiteral("gizli-1"), SettingsFile(folder + QStringLiteral("VOXA2021.ini"))
                                                                      .read(Setting::AdminPwdforApp, QString()))
                    .matches)
        << "the password created first still stands";
}

TEST_F(FirstRunTest, CancellingTheAdministratorPasswordEndsWith1012)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoAppPassword, Answer::Ok);
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) { return d.BtnIptalClick(); });
    try {
        StartUp(shell, shell, shell, shell).InitialChecks();
        FAIL() << "the start-up went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 1012);
    }
    EXPECT_TRUE(user.done());
}

TEST_F(FirstRunTest, SettingsFileLackingOnlyTheAddressStillOpensTheOwnerWizard)
{
    {
        SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
        for (const SettingsKey& key : {Setting::OwnerName, Setting::OwnerEMail, Setting::OwnerPhone, Setting::OwnerFax})
            ini.write(key, QStringLiteral("x@y"));
        ini.write(Setting::AdminPwdforApp, HashTextToHex(QStringLiteral("p")));
        ini.write(Setting::SYSDBAPwd, TestEnv::sysdbaPassword());
        ini.write(Setting::ServerNmV, TestEnv::serverName());
        ini.write(Setting::FilePthandNmV, database);
        ini.write(Setting::DontShowInvoiceDialog, QStringLiteral("1"));
    }
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::NoOwnerData, Answer::Ok);
    user.expectMessage(K::GoingToOwnerDataWizard, Answer::Ok);
    user.expectDialog<TfrmRegInfoWizard>([](TfrmRegInfoWizard&) { return int(QDialog::Rejected); });
    StartUp(shell, shell, shell, shell).InitialChecks();
    EXPECT_TRUE(user.done()) << "no other question: layout question turned off, connection data present";
}

// The settings key decides how the main transaction reads: absent or 1, the
// saves of other workstations show as they happen; 0, one snapshot per session.
TEST_F(FirstRunTest, LiveUpdatesKeySetsHowTheMainTransactionReads)
{
    struct Case
    {
        const char* stored; // null: the key is absent
        bool live;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        QFile::remove(folder + QStringLiteral("VOXA2021.ini"));
        {
            SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
            for (const SettingsKey& key :
                 {Setting::OwnerName, Setting::OwnerEMail, Setting::OwnerPhone, Setting::OwnerFax, Setting::OwnerAddress})
                ini.write(key, QStringLiteral("x@y"));
            ini.write(Setting::AdminPwdforApp, HashTextToHex(QStringLiteral("p")));
            ini.write(Setting::SYSDBAPwd, TestEnv::sysdbaPassword());
            ini.write(Setting::ServerNmV, TestEnv::serverName());
            ini.write(Setting::FilePthandNmV, database);
            ini.write(Setting::DontShowInvoiceDialog, QStringLiteral("1"));
            if (c.stored)
                ini.write(Setting::LiveUpdates, QLatin1String(c.stored));
        }
        VoxaShell shell(folder);
        ScriptedUser user;
        StartUp(shell, shell, shell, shell).InitialChecks();
        EXPECT_TRUE(user.done());
        EXPECT_EQ(shell.dm().liveUpdates(), c.live);
        EXPECT_EQ(shell.dm().IB_TRVOXA.isolation(),
                  c.live ? Transaction::Isolation::ReadCommitted : Transaction::Isolation::Snapshot);
        // Never an endless wait for a row another workstation holds.
        EXPECT_EQ(shell.dm().IB_TRVOXA.lockTimeout(), TVOXA_DM::kLockTimeoutSeconds);
    }
}

} // namespace
