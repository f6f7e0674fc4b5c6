#include "app/StartUp.h"
#include "app/VoxaShell.h"

#include "access/ServerAccounts.h"
#include "access/TfrmAddUser.h"
#include "access/TfrmAdminPwdforApp.h"
#include "access/TfrmLogin.h"
#include "access/TfrmUserManagementWizard.h"
#include "common/ConstantsUnt.h"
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
class NormalStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setTerminateThrows(true);
        folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), folder + QStringLiteral("ChkDBUtil")));
        database = TestDatabase::createCopy(QStringLiteral("NormalStart"));
        // Only this process's accounts take part in the start-up reconciliation.
        const QString prefix = QStringLiteral("TS%1_").arg(QCoreApplication::applicationPid());
        ServerAccounts::setScope([prefix](const QString& name) { return name.startsWith(prefix); });
        account = prefix + QStringLiteral("AYSE");

        sysdba.attach(TestDatabase::connectString(database),
                      {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                       QStringLiteral("lc_ctype=WIN1254")});
        if (withUser())
            addFirstUser();
        writeSettings();
    }

    virtual bool withUser() const { return true; }

    void addFirstUser()
    {
        SecurityService(sysdba).addUser(account, password, QLatin1String(SecurityService::userRole));
        Transaction tr(sysdba);
        tr.start();
        Statement insert(tr, QStringLiteral("INSERT INTO \"TBL_USR\" (\"USER_ID\", \"USR_NM\", \"USR_PW\", \"USR_ADMIN\") "
                                            "VALUES (1, :NM, :PW, 0)"));
        insert.setParam(QStringLiteral("NM"), account);
        insert.setParam(QStringLiteral("PW"), HashTextToHex(password));
        insert.execute();
        tr.commit();
    }

    void writeSettings()
    {
        SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
        ini.write(QStringLiteral("AdminPwdforApp"), HashTextToHex(QStringLiteral("yönetici")));
        for (const char* key : {"OwnerName", "OwnerEMail", "OwnerPhone", "OwnerFax", "OwnerAddress"})
            ini.write(QLatin1String(key), QStringLiteral("ofis@example"));
        ini.write(QStringLiteral("SYSDBAPwd"), TestEnv::sysdbaPassword());
        ini.write(QStringLiteral("ServerNmV"), TestEnv::serverName());
        ini.write(QStringLiteral("FilePthandNmV"), database);
        ini.write(QStringLiteral("DontShowInvoiceDialog"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        try {
            SecurityService(sysdba).deleteUser(account);
        } catch (const std::exception&) {
        }
        ServerAccounts::setScope({});
        setTerminateThrows(false);
    }

    QTemporaryDir dir;
    QString folder, database, account;
    const QString password = QStringLiteral("gizli-2");
    Connection sysdba;
};

TEST_F(NormalStartTest, OnlyTheLoginIsAskedAndEveryDatasetOpensInTheUsersRole)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([this](TfrmLogin& d) {
        d.EditSifre->setText(password);
        return d.ButtonOKClick();
    });

    StartUp(shell).DataModuleCreate();

    EXPECT_TRUE(user.done());
    const AppState& s = shell.state();
    EXPECT_EQ(s.CurrentUser.UserNm, account);
    EXPECT_EQ(s.CurrentUser.IsAdmin, 0);
    ASSERT_TRUE(shell.dm().IBDBVOXA.connected());
    Statement role(shell.dm().IB_TRVOXA, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
    EXPECT_EQ(role.scalar().toString().trimmed(), QStringLiteral("KULLANICI"));
    EXPECT_TRUE(shell.dm().dataset(QStringLiteral("IBDataSetScheduleForAnniversaries")).active())
        << "the opening sequence ran to its end";
    EXPECT_FALSE(shell.dm().dataset(QStringLiteral("IBDataSetUSERLOGS")).active()) << "not an administrator";
}

TEST_F(NormalStartTest, LeavingTheLoginEndsWith513)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([](TfrmLogin& d) { return d.ButtonCANCELClick(); });
    user.expectMessage(QStringLiteral("Hiç bir kullanıcı giriş yapmadı!.."), Answer::Ok);
    try {
        StartUp(shell).DataModuleCreate();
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
    bool withUser() const override { return false; }
};

TEST_F(EmptyUserTableStartTest, AdministratorAddsTheFirstUserAndTheProgramRestarts)
{
    VoxaShell shell(folder);
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.icon = Ui::Icon::Information});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(QStringLiteral("yönetici"));
        return d.BtnTamamClick();
    });
    user.expectDialog<TfrmUserManagementWizard>([](TfrmUserManagementWizard& w) {
        w.nextPage();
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
    user.expectMessage(K::RestartQuestion, Answer::Yes);

    try {
        StartUp(shell).DataModuleCreate();
        FAIL() << "the start-up went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(user.done());

    // The new user exists on both sides.
    Transaction tr(sysdba);
    tr.start();
    Statement row(tr, QStringLiteral("SELECT \"USR_PW\" FROM \"TBL_USR\" WHERE \"USR_NM\" = :NM"));
    row.setParam(QStringLiteral("NM"), account);
    EXPECT_EQ(row.scalar().toString(), HashTextToHex(password));
    EXPECT_TRUE(SecurityService(sysdba).lookupUser(account).has_value());
}

} // namespace
