#include "OfficeInstallation.h"

#include "access/users/TfrmAddUser.h"
#include "access/users/TfrmAdminPwdforApp.h"
#include "access/users/TfrmChangeOwnPwd.h"
#include "access/users/TfrmLogin.h"
#include "access/users/TfrmUserManagementWizard.h"
#include "access/users/UserManager.h"
#include "common/ConstantsUnt.h"
#include "db/DatasetDefinitions.h"
#include "db/dataset/Dataset.h"
#include "support/ScriptedUser.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

namespace {

// A complete installation whose one user (an ordinary user) logs in; the
// program is started through its own start function.
class ProgramStartTest : public ::testing::Test, protected OfficeInstallation
{
protected:
    void SetUp() override
    {
        setTerminateThrows(true);
        ASSERT_NO_FATAL_FAILURE(install(QStringLiteral("ProgramStart"), QStringLiteral("TP"), QStringLiteral("AYSE")));
        addUser();
        writeSettings(TestEnv::serverName(), database);
    }

    void TearDown() override
    {
        for (const QString& name : std::as_const(extraAccounts)) {
            try {
                SecurityService(sysdba).deleteUser(name);
            } catch (const std::exception&) {
                // never made: nothing to drop
            }
        }
        uninstall();
        WidgetErrors::setHandler({});
        setTerminateThrows(false);
    }

    // The login of `name` with `typed`; the main window is not shown yet.
    static std::function<int(TfrmLogin&)> logIn(VoxaShell& shell, const QString& name, const QString& typed)
    {
        return [&shell, name, typed](TfrmLogin& d) {
            EXPECT_FALSE(shell.frmMain().isVisible()) << "no window before the login";
            EXPECT_TRUE(d.pickUser(name)) << name.toStdString();
            d.EditSifre->setText(typed);
            return d.ButtonOKClick();
        };
    }

    // The user and role the server sees on the main connection.
    static QStringList whoIsConnected(VoxaShell& shell)
    {
        Statement who(shell.dm().IB_TRVOXA,
                      QStringLiteral("SELECT TRIM(CURRENT_USER), TRIM(CURRENT_ROLE) FROM RDB$DATABASE"));
        who.execute();
        EXPECT_TRUE(who.next());
        return {who.value(0).toString(), who.value(1).toString()};
    }

    // How many committed rows a query counts, read as SYSDBA.
    int count(const QString& sql, const QString& name)
    {
        Transaction tr(sysdba);
        tr.start();
        Statement st(tr, sql);
        st.setParam(QStringLiteral("NM"), name);
        return st.scalar().toInt();
    }

    QStringList extraAccounts; // dropped at the end
};

// A server account whose name the user table cannot hold (its column takes
// 20 characters; the server allows 31): the reconciliation names it and
// leaves it out, and the start goes on to the login. Before the fix the
// table refused the name on "Yes", the reconciliation stopped half done and
// the main window opened attached as SYSDBA with nobody logged in.
class LongAccountName : public ProgramStartTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LongAccountName, IsSkippedWithAMessageAndTheLoginIsStillReached)
{
    const QString longName = scope + QString(GetParam() - scope.size(), QLatin1Char('L'));
    ASSERT_EQ(longName.size(), GetParam());
    extraAccounts << longName;
    SecurityService(sysdba).addUser(longName, QStringLiteral("uzun-1"), QString());

    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(K::UserNamesSkipped.arg(QStringLiteral("1"), longName + QStringLiteral("\r\n"), QStringLiteral("20")),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    user.expectDialog<TfrmLogin>(logIn(shell, account, password));

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(whoIsConnected(shell), (QStringList{account, QStringLiteral("KULLANICI")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBL_USR WHERE USR_NM = CAST(:NM AS VARCHAR(31))"), longName), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramStart, LongAccountName, ::testing::Values(25, 31),
                         [](const auto& p) { return "Length" + std::to_string(p.param); });

// The user wizard of the running program adds a user, which drops the main
// connection; the restart is declined. The program stays usable: the
// connection is made again in the logged-in user's role, the datasets are
// read anew, and a client saved afterwards is saved, with no exit.
TEST_F(ProgramStartTest, AfterTheUserWizardAndADeclinedRestartAClientIsSaved)
{
    const QString added = scope + QStringLiteral("YENI");
    extraAccounts << added;
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectDialog<TfrmLogin>(logIn(shell, account, password));
    ASSERT_EQ(runProgram(shell), -1);

    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption});
    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        d.EdtAdminPwdforApp->setText(adminPassword);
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
        d.EditKullanici->setText(added);
        d.EditSifre->setText(QStringLiteral("yeni-1"));
        return d.btnEkle_DegistirClick();
    });
    user.expectMessage(K::RestartQuestion, Answer::No);

    shell.AC_UsersExecute(); // "Kullanıcıları Görüntüle"

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    ASSERT_TRUE(shell.dm().IBDBVOXA.connected());
    EXPECT_EQ(whoIsConnected(shell), (QStringList{account, QStringLiteral("KULLANICI")})) << "the user's own role";
    Dataset& clients = shell.dm().dataset(Datasets::IBDataSetClients);
    ASSERT_TRUE(clients.active()) << "the datasets were read anew";

    const bool saved = WidgetErrors::guarded([&] {
        clients.append();
        clients.setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("YENİ MÜŞTERİ"));
        clients.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Yeni Müşteri Ltd."));
        clients.setValue(QStringLiteral("CLI_ADDR"), QStringLiteral("Kadıköy"));
        clients.setValue(QStringLiteral("CLI_TAX_OFF"), QStringLiteral("Kadıköy"));
        clients.setValue(QStringLiteral("CLI_TAX_ID"), QStringLiteral("1234567890"));
        clients.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("0216 000 00 00"));
        clients.post();
    });

    EXPECT_TRUE(saved) << shell.errors().lastAssembledText().toStdString();
    EXPECT_TRUE(user.done()) << "nothing more was said: " << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENTS WHERE CLI_SH_NM = :NM"), QStringLiteral("YENİ MÜŞTERİ")), 1);
}

// A user row without a server account: the reconciliation creates the
// account with a one-time password shown once, in the ordinary role, so its
// login with that password works in that role and opens every dataset of it.
TEST_F(ProgramStartTest, AUserTheReconciliationCreatedOpensEveryDatasetOfHisRole)
{
    const QString created = scope + QStringLiteral("SATIR");
    extraAccounts << created;
    {
        Transaction tr(sysdba);
        tr.start();
        Statement insert(tr, QStringLiteral("INSERT INTO \"TBL_USR\" (\"USER_ID\", \"USR_NM\", \"USR_PW\", \"USR_ADMIN\") "
                                            "VALUES (NEXT VALUE FOR GEN_TBL_USR_ID, :NM, 'X', 0)"));
        insert.setParam(QStringLiteral("NM"), created);
        insert.execute();
        tr.commit();
    }
    VoxaShell shell(folder, accounts);
    ScriptedUser user;
    user.expectMessage(K::UsersMissingFromServer.arg(QStringLiteral("1"), created + QStringLiteral("\r\n")),
                       Answer::Yes, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    QStringList shown;
    user.expectMessageWith(K::OneTimePasswordsMade, Answer::Ok, {.caption = K::Caption}, &shown);
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        const QString line = shown.value(0).trimmed(); // "NAME: password"
        EXPECT_TRUE(line.startsWith(created + QStringLiteral(": "))) << line.toStdString();
        return logIn(shell, created, line.mid(created.size() + 2))(d);
    });
    // The one-time password is changed before the login completes.
    user.expectDialog<TfrmChangeOwnPwd>([](TfrmChangeOwnPwd& d) {
        d.EditYeniSifre->setText(QStringLiteral("kendi-şifrem"));
        d.EditYeniSifreTekrar->setText(QStringLiteral("kendi-şifrem"));
        return d.BtnTamamClick();
    });

    EXPECT_EQ(runProgram(shell), -1);

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(whoIsConnected(shell), (QStringList{created, QStringLiteral("KULLANICI")}));
    for (DatasetName name : openingSequence()) {
        if (name == Datasets::IBDataSetUSERLOGS)
            continue; // an administrator's only
        EXPECT_TRUE(shell.dm().dataset(name).active()) << name.toString().toStdString();
    }
}

} // namespace
