/*
 * Runs the start-up sequence (StartUp::DataModuleCreate) against a real installation built by
 * OfficeInstallation and checks what the user is asked and what state results. SetUp installs the
 * folder, database copy and SYSDBA connection, optionally adds a user who is both a server account
 * and a table row, and writes the settings last; TearDown drops the account again. Each test
 * scripts the expected dialogs and messages in order with ScriptedUser, runs the start-up with the
 * shell in all four roles, and checks user.done() so that every scripted step was used. The
 * program's exits surface as ProcessExit, whose code the tests compare.
 */
#include "app/StartUp.h"
#include "app/VoxaShell.h"

#include "OfficeInstallation.h"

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
#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// A complete installation: settings, checker, a database with one user who
// also exists as a server account. The start asks for nothing but the login.
class NormalStartTest : public ::testing::Test, protected OfficeInstallation
{
protected:
    void SetUp() override
    {
        // Makes the program's exits throw ProcessExit, which the catch blocks below rely on.
        setTerminateThrows(true);
        // The prefix joined with the process id limits which server accounts the start-up
        // reconciliation touches.
        ASSERT_NO_FATAL_FAILURE(install(QStringLiteral("NormalStart"), QStringLiteral("TS"), QStringLiteral("AYSE")));
        // SetUp runs after construction, so the override in EmptyUserTableStartTest takes effect
        // here.
        if (withUser())
            addUser();
        // Written last so the settings name the database copy made by install.
        writeSettings(TestEnv::serverName(), database);
    }

    virtual bool withUser() const { return true; }

    void TearDown() override
    {
        // Drops the account whether addUser or the user wizard created it; a failing delete is
        // swallowed.
        uninstall();
        setTerminateThrows(false);
    }
};

TEST_F(NormalStartTest, OnlyTheLoginIsAskedAndEveryDatasetOpensInTheUsersRole)
{
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    // Only the login is scripted, so user.done() proves nothing else was asked.
    user.expectDialog<TfrmLogin>([this](TfrmLogin& d) {
        d.EditSifre->setText(password);
        return d.ButtonOKClick();
    });

    StartUp(shell, shell, shell, shell).DataModuleCreate();

    EXPECT_TRUE(user.done());
    const AppState& s = shell.state();
    EXPECT_EQ(s.CurrentUser.UserNm, account);
    // Matches the USR_ADMIN value of 0 that addUser inserts.
    EXPECT_EQ(s.CurrentUser.IsAdmin, 0);
    ASSERT_TRUE(shell.dm().IBDBVOXA.connected());
    // Asking the server for the current role shows the connection runs in the user's role, not as
    // SYSDBA.
    Statement role(shell.dm().IB_TRVOXA, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
    EXPECT_EQ(role.scalar().toString().trimmed(), QStringLiteral("KULLANICI"));
    // This dataset stands for the end of the opening sequence.
    EXPECT_TRUE(shell.dm().dataset(Datasets::IBDataSetScheduleForAnniversaries).active())
        << "the opening sequence ran to its end";
    EXPECT_FALSE(shell.dm().dataset(Datasets::IBDataSetUSERLOGS).active()) << "not an administrator";
}

TEST_F(NormalStartTest, LeavingTheLoginEndsWith513)
{
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([](TfrmLogin& d) { return d.ButtonCANCELClick(); });
    // After the login is cancelled, the "no user logged in" message comes before the exit with
    // code 513.
    user.expectMessage(QStringLiteral("Hiç bir kullanıcı giriş yapmadı!.."), Answer::Ok);
    try {
        StartUp(shell, shell, shell, shell).DataModuleCreate();
        // Reached only when no exit was thrown.
        FAIL() << "the start-up went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 513);
    }
    EXPECT_TRUE(user.done());
}

// An installation whose user table is still empty: the administrator adds the
// first user in the user wizard and accepts the restart question.
class EmptyUserTableStartTest : public NormalStartTest
{
protected:
    // Skips addUser, so the user table starts empty.
    bool withUser() const override { return false; }
};

// The settings file of an earlier version keeps the administrator password as
// an unsalted SHA-1: it is accepted once and rewritten in the present form.
TEST_F(EmptyUserTableStartTest, AdministratorAddsTheFirstUserAndTheProgramRestarts)
{
    // Replaces the present digest with an unsalted one to stand for the older settings form.
    SettingsFile(settingsPath()).write(Setting::AdminPwdforApp, HashTextToHex(adminPassword));
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(QStringLiteral("yönetici"));
        return d.BtnTamamClick();
    });
    user.expectDialog<TfrmUserManagementWizard>([](TfrmUserManagementWizard& w) {
        w.nextPage();
        // The first step from the start page lands on the users page only in administrator mode.
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageUsers) << "administrator mode opens the users page";
        w.BtnEkleClick();
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectDialog<TfrmAddUser>([this](TfrmAddUser& d) {
        d.EditKullanici->setText(account);
        d.EditSifre->setText(password);
        return d.btnEkle_DegistirClick();
    });
    // Answering Yes ends the start-up with exit code 0 instead of continuing.
    user.expectMessage(K::RestartQuestion, Answer::Yes);

    try {
        StartUp(shell, shell, shell, shell).DataModuleCreate();
        FAIL() << "the start-up went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(user.done());
    // The old digest was accepted once and then rewritten.
    EXPECT_TRUE(adminPasswordStoredInPresentForm());

    // The new user exists on both sides.
    Transaction tr(sysdba);
    tr.start();
    Statement row(tr, QStringLiteral("SELECT \"USR_PW\" FROM \"TBL_USR\" WHERE \"USR_NM\" = :NM"));
    row.setParam(QStringLiteral("NM"), account);
    const PasswordDigest::Result digest = PasswordDigest::check(password, row.scalar().toString());
    // The row must hold the present salted form, unlike the unsalted HashTextToHex value addUser
    // writes.
    EXPECT_TRUE(digest.matches && !digest.outdated) << "a salted digest";
    EXPECT_TRUE(SecurityService(sysdba).lookupUser(account).has_value());
}

} // namespace
