/*
 * Tests LoginController::DoLogin against a fresh database that holds one administrator and one
 * ordinary account. The fixture connects the main connection as startup does and keeps those
 * startup parameters in sysdbaParams. Each test scripts the login dialog through ScriptedUser.
 * After a successful login, the server reports the chosen user and role on the reattached
 * connection, and state().CurrentUser and LoginParams hold the outcome. Failed or empty tries keep
 * the dialog open on the startup connection. Cancelling, or an empty user table, ends the program
 * with ExitCode::NoLogin through ProcessExit.
 */
#include "UsersFixture.h"

#include "access/users/TfrmLogin.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "db/fb/DbClientError.h"
#include "widgets/DBLookupComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class LoginTest : public UsersTest
{
protected:
    // The third argument of addUser is the admin flag. Each account gets its own password so a
    // wrong pick fails.
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
        adminUser = account(QStringLiteral("YONETICI"));
        plainUser = account(QStringLiteral("KULLANICI"));
        addUser(adminUser, QStringLiteral("a-gizli"), true);
        addUser(plainUser, QStringLiteral("b-gizli"), false);
        connectAsStartUpDoes();
        // Saved after the startup connection so tests can see the connection return to exactly
        // these parameters.
        sysdbaParams = dm().IBDBVOXA.params();
    }

    // The user picks a name (none: leaves the list alone), types a password and presses "Tamam".
    static std::function<int(TfrmLogin&)> logIn(const QString& name, const QString& password)
    {
        // An empty name leaves the list on its current row. The button's result becomes the
        // dialog's result.
        return [name, password](TfrmLogin& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Giriş Yap"));
            if (!name.isEmpty()) {
                EXPECT_TRUE(d.pickUser(name)) << name.toStdString();
            }
            d.EditSifre->setText(password);
            return d.ButtonOKClick();
        };
    }

    // The user and role the server sees on the main connection.
    QStringList whoIsConnected()
    {
        Transaction tr(dm().IBDBVOXA);
        tr.start();
        // Asks the server, not client-side state, who holds the connection and with which role.
        Statement st(tr, QStringLiteral("SELECT TRIM(CURRENT_USER), TRIM(CURRENT_ROLE) FROM RDB$DATABASE"));
        st.execute();
        EXPECT_TRUE(st.next());
        return {st.value(0).toString(), st.value(1).toString()};
    }

    QString adminUser, plainUser;
    QStringList sysdbaParams;
};

// Returns the code of a ProcessExit thrown by step, or nullopt when step returns; any other
// exception propagates.
std::optional<int> exitOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ProcessExit& e) {
        return e.code;
    }
    return std::nullopt;
}

} // namespace

TEST_F(LoginTest, EachUserConnectsWithHisOwnAccountAndRole)
{
    struct Case
    {
        QString name, password, role;
        int isAdmin;
    };
    for (const Case& c : {Case{adminUser, QStringLiteral("a-gizli"), QStringLiteral("YONETICI"), 1},
                          Case{plainUser, QStringLiteral("b-gizli"), QStringLiteral("KULLANICI"), 0}}) {
        SCOPED_TRACE(c.name.toStdString());
        // Each case resets the current user and reattaches with the startup parameters, the state
        // DoLogin expects after startup.
        state().CurrentUser = {};
        if (dm().IBDBVOXA.connected())
            dm().IBDBVOXA.detach();
        dm().IBDBVOXA.setParams(sysdbaParams);
        dm().IBDBVOXA.attach();
        ScriptedUser user;
        user.expectDialog<TfrmLogin>(logIn(c.name, c.password));

        LoginController(*shell, *shell).DoLogin();

        EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
        EXPECT_EQ(state().CurrentUser.UserNm, c.name);
        EXPECT_EQ(state().CurrentUser.IsAdmin, c.isAdmin);
        ASSERT_TRUE(dm().IBDBVOXA.connected());
        EXPECT_TRUE(dm().IB_TRVOXA.active());
        // The role follows the account type: the administrator connects with one role and the
        // ordinary user with the other.
        EXPECT_EQ(whoIsConnected(), (QStringList{c.name, c.role}));
        EXPECT_EQ(users().currentRow(), 0) << "the user table stands on its first row again";
    }
}

TEST_F(LoginTest, AfterTheLoginTheUserTableRefusesWrites)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>(logIn(plainUser, QStringLiteral("b-gizli")));
    LoginController(*shell, *shell).DoLogin();
    ASSERT_TRUE(user.done());

    Dataset& table = users();
    ASSERT_TRUE(table.active());
    // Both accounts from SetUp are visible after the login.
    EXPECT_EQ(table.recordCount(), 2);
    // Each write is refused, at the latest when it reaches the database.
    const auto refused = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const DbClientError&) {
            // Cancels a refused post so the table does not stay in edit mode for the next attempt.
            // Returns false if no DbClientError reached here.
            if (table.isEditing())
                table.cancel();
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused([&] {
        table.append();
        table.setValue(QStringLiteral("USR_NM"), account(QStringLiteral("YENI")));
        table.setValue(QStringLiteral("USR_PW"), QStringLiteral("X"));
        table.post();
    }));
    EXPECT_TRUE(refused([&] {
        table.first();
        table.edit();
        table.setValue(QStringLiteral("USR_ADMIN"), 0);
        table.post();
    }));
    EXPECT_TRUE(refused([&] { table.remove(); }));
    // Read directly from the table rows, confirming that no write got through.
    EXPECT_EQ(tableRows().size(), 2u);
}

TEST_F(LoginTest, AWrongPasswordKeepsTheDialogOpenForAnotherTry)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        EXPECT_TRUE(d.pickUser(plainUser));
        d.EditSifre->setText(QStringLiteral("yanlış"));
        // The refused try keeps the dialog open rather than ending it.
        EXPECT_EQ(d.ButtonOKClick(), TfrmLogin::kStaysOpen);

        // Back in SYSDBA mode, the list still works and still shows the user tried.
        EXPECT_TRUE(dm().IBDBVOXA.connected());
        EXPECT_EQ(dm().IBDBVOXA.params(), sysdbaParams);
        EXPECT_EQ(state().CurrentUser.UserNm, plainUser) << "the failed try's name stays";
        EXPECT_TRUE(users().active());
        EXPECT_EQ(d.DBLookupComboBoxKULLANICIADI->currentText(), plainUser);
        EXPECT_EQ(users().value(QStringLiteral("USR_NM")).toString(), plainUser);

        // The second try, without picking again.
        d.EditSifre->setText(QStringLiteral("b-gizli"));
        return d.ButtonOKClick();
    });
    // Shown once, for the first, failed try.
    user.expectMessage(K::WrongLoginPassword, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});

    LoginController(*shell, *shell).DoLogin();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();

    EXPECT_EQ(state().CurrentUser.UserNm, plainUser);
    EXPECT_EQ(whoIsConnected(), (QStringList{plainUser, QStringLiteral("KULLANICI")}));
}

// An empty password is asked for before the server is tried: the main
// connection stays as it was (SYSDBA mode) and the dialog stays open.
TEST_F(LoginTest, AnEmptyPasswordIsAskedForWithoutTryingTheServer)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        EXPECT_TRUE(d.pickUser(plainUser));
        d.EditSifre->clear();
        // An empty password stays open without contacting the server.
        EXPECT_EQ(d.ButtonOKClick(), TfrmLogin::kStaysOpen);
        EXPECT_TRUE(dm().IBDBVOXA.connected());
        EXPECT_EQ(dm().IBDBVOXA.params(), sysdbaParams);
        EXPECT_TRUE(state().LoginParams.isEmpty()) << "nobody logged in";
        d.EditSifre->setText(QStringLiteral("b-gizli"));
        return d.ButtonOKClick();
    });
    user.expectMessage(K::EnterPassword, Answer::Ok, {.caption = K::Caption});

    LoginController(*shell, *shell).DoLogin();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(whoIsConnected(), (QStringList{plainUser, QStringLiteral("KULLANICI")}));
    // The parameters of the successful login are kept in state for a reconnect.
    EXPECT_EQ(state().LoginParams, dm().IBDBVOXA.params()) << "the login's lines are kept for a reconnect";
}

TEST_F(LoginTest, TamamWithoutPickingTriesTheFirstUser)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([](TfrmLogin& d) {
        // Both accounts are listed. Without a pick, the first row is used, which the test expects
        // to be the administrator.
        EXPECT_EQ(d.DBLookupComboBoxKULLANICIADI->count(), 2);
        d.EditSifre->setText(QStringLiteral("a-gizli"));
        return d.ButtonOKClick();
    });
    LoginController(*shell, *shell).DoLogin();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(state().CurrentUser.UserNm, adminUser);
}

// The whole dialog from the keyboard: Enter in the password field moves to
// "Tamam", Enter on "Tamam" presses it.
TEST_F(LoginTest, EnterOnTamamPressesIt)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([](TfrmLogin& d) {
        // Key events reach the focused widget only when the dialog is shown and active.
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.EditSifre->setFocus();
        QTest::keyClicks(d.EditSifre, QStringLiteral("a-gizli"));
        QTest::keyClick(d.EditSifre, Qt::Key_Return);
        EXPECT_TRUE(d.ButtonOK->hasFocus());
        EXPECT_TRUE(d.isVisible()) << "Enter in the field does not close the dialog";
        QTest::keyClick(d.ButtonOK, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        // result() returns the code the button press set when it closed the dialog.
        return d.result();
    });
    LoginController(*shell, *shell).DoLogin();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(state().CurrentUser.UserNm, adminUser);
}

TEST_F(LoginTest, TheUserIsChosenWithTheArrowKeys)
{
    QString second;
    ScriptedUser user;
    // second is captured by reference so it can be checked after DoLogin returns.
    user.expectDialog<TfrmLogin>([this, &second](TfrmLogin& d) {
        DBLookupComboBox* names = d.DBLookupComboBoxKULLANICIADI;
        EXPECT_EQ(names->currentIndex(), 0);
        second = names->itemText(1);
        QTest::keyClick(names, Qt::Key_Down);
        EXPECT_EQ(names->currentText(), second);
        EXPECT_EQ(dm().dataset(Datasets::IBDataSetUsers).currentRow(), 1) << "the user table follows";
        // Up then Down lands on the second entry again, so the login uses it.
        QTest::keyClick(names, Qt::Key_Up);
        QTest::keyClick(names, Qt::Key_Down);
        // Uses the password of whichever account is listed second.
        d.EditSifre->setText(second == adminUser ? QStringLiteral("a-gizli") : QStringLiteral("b-gizli"));
        return d.ButtonOKClick();
    });
    LoginController(*shell, *shell).DoLogin();
    EXPECT_TRUE(user.done());
    EXPECT_EQ(state().CurrentUser.UserNm, second);
}

TEST_F(LoginTest, LeavingTheDialogEndsTheProgramWith513)
{
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([](TfrmLogin& d) {
        d.EditSifre->setText(QStringLiteral("a-gizli"));
        // Cancelling ends the login even with a password typed.
        return d.ButtonCANCELClick();
    });
    user.expectMessage(K::NobodyLoggedIn, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});

    EXPECT_EQ(exitOf([&] { LoginController(*shell, *shell).DoLogin(); }), ExitCode::NoLogin);

    EXPECT_TRUE(user.done());
    // On cancel, the connection is detached, its transaction is inactive and no user remains set.
    EXPECT_FALSE(dm().IBDBVOXA.connected());
    EXPECT_FALSE(dm().IB_TRVOXA.active());
    EXPECT_TRUE(state().CurrentUser.UserNm.isEmpty());
}

// The parameter is whether administrator mode is already on when the login starts.
class EmptyUserTableLogin : public UsersTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
        connectAsStartUpDoes();
    }
};

TEST_P(EmptyUserTableLogin, SendsToTheUserWizardThenEnds)
{
    const bool adminMode = GetParam();
    state().AdminSettings.IsAdmin = adminMode;
    // Both hooks do nothing, so the wizard adds no users and the login ends.
    shell->on[QStringLiteral("BecomeAdmin")] = [] {};
    shell->on[QStringLiteral("ShowUserWizard")] = [] {};
    ScriptedUser user;
    user.expectMessage(K::NoUsersDefined, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Information});
    user.expectMessage(K::NobodyLoggedIn, Answer::Ok);

    EXPECT_EQ(exitOf([&] { LoginController(*shell, *shell).DoLogin(); }), ExitCode::NoLogin);

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    // BecomeAdmin is called first only when the mode was off; the wizard is shown in both cases.
    const QStringList expected = adminMode ? QStringList{QStringLiteral("ShowUserWizard")}
                                           : QStringList{QStringLiteral("BecomeAdmin"), QStringLiteral("ShowUserWizard")};
    EXPECT_EQ(shell->calls, expected);
    EXPECT_FALSE(state().UsersExist);
}

INSTANTIATE_TEST_SUITE_P(AdministratorMode, EmptyUserTableLogin, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "On" : "Off"; });
