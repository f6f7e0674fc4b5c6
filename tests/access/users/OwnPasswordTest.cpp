// The user's own password right after the server accepted it at the login:
// a password handed on by the administrator must be changed, and the row's
// digest follows the password the server accepted.
#include "UsersFixture.h"

#include "access/users/TfrmChangeOwnPwd.h"
#include "access/users/TfrmLogin.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/PasswordDigest.h"
#include "common/ReusedCodes.h"

#include <QLineEdit>

namespace {

// The password the must-change tests start from; addAccount receives it both as the server
// password and, through PasswordDigest::make, as the row's digest, so row and server agree before
// the login.
const QString kHandedOn = QStringLiteral("Tek-Kullanim7");

class OwnPasswordTest : public UsersTest
{
protected:
    // name is set before any test body runs, so addAccount, ownRow and logIn all work on the same
    // account.
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
        name = account(QStringLiteral("AYSE"));
    }

    // The account with `password` and its row with `digest` and the must-change flag.
    void addAccount(const QString& password, const QString& digest, int mustChange)
    {
        // The row is written with admin flag 0 before the UPDATE, which needs that row to exist;
        // the flag goes in its own committed transaction. connectAsStartUpDoes runs last, once
        // server account and row are both in place.
        addServerAccount(name, password, QLatin1String(SecurityService::userRole));
        addUserRow(name, 0, digest);
        withTransaction([&](Transaction& tr) {
            Statement st(tr, QStringLiteral("UPDATE TBL_USR SET USR_PW_CHANGE = :F WHERE USR_NM = :NM"));
            st.setParam(QStringLiteral("F"), mustChange);
            st.setParam(QStringLiteral("NM"), name);
            st.execute();
        });
        connectAsStartUpDoes();
    }

    // USR_PW and USR_PW_CHANGE of the row, committed.
    std::pair<QString, int> ownRow()
    {
        // COALESCE reads a NULL must-change flag as 0. If the row is missing, EXPECT_TRUE records
        // a failure and the default pair (empty digest, 0) is returned.
        std::pair<QString, int> row;
        withTransaction([&](Transaction& tr) {
            Statement st(tr, QStringLiteral("SELECT USR_PW, COALESCE(USR_PW_CHANGE, 0) FROM TBL_USR WHERE USR_NM = :NM"));
            st.setParam(QStringLiteral("NM"), name);
            st.execute();
            EXPECT_TRUE(st.next());
            row = {st.value(0).toString(), st.value(1).toInt()};
        });
        return row;
    }

    // Returns a script instead of acting, so ScriptedUser can run it when the login dialog opens;
    // password is captured by value because the lambda outlives this call. Its int is whatever
    // ButtonOKClick returns, for example TfrmLogin::kStaysOpen.
    std::function<int(TfrmLogin&)> logIn(const QString& password)
    {
        return [this, password](TfrmLogin& d) {
            // A failed pickUser is recorded, but the script still fills the password and presses
            // OK.
            EXPECT_TRUE(d.pickUser(name)) << name.toStdString();
            d.EditSifre->setText(password);
            return d.ButtonOKClick();
        };
    }

    QString name;
};

} // namespace

// Without a change due, the login asks nothing more; a digest that is not
// the present form of the accepted password is replaced by it.
struct DigestCase
{
    const char* name;
    std::function<QString(const QString&)> digestOf; // the row's digest, given the password
    // Whether the digest stored before the login is expected unchanged after it; of the four
    // instances only PresentForm expects true.
    bool kept;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }
};

class RowDigestAtLogin : public OwnPasswordTest, public ::testing::WithParamInterface<DigestCase>
{
};

TEST_P(RowDigestAtLogin, FollowsThePasswordTheServerAccepted)
{
    const QString password = QStringLiteral("Şifre-9");
    // The starting digest is derived from the same password the login will use, and the
    // must-change flag is 0, so only the login dialog is scripted.
    const QString before = GetParam().digestOf(password);
    addAccount(password, before, 0);
    ScriptedUser user;
    user.expectDialog<TfrmLogin>(logIn(password));

    LoginController(*shell, *shell).DoLogin();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(state().CurrentUser.UserNm, name);
    const auto [digest, flag] = ownRow();
    // Whatever the starting digest, the row ends with the present form of the accepted password.
    // The next check separates the cases: "X" is not a digest, so it cannot equal the new one and
    // kept is false; PresentForm must be left as it was.
    EXPECT_TRUE(isPresentDigestOf(digest, password)) << digest.toStdString();
    EXPECT_EQ(digest == before, GetParam().kept);
    EXPECT_EQ(flag, 0);
}

// The last argument names each instance after its name field, for example
// Digests/RowDigestAtLogin.FollowsThePasswordTheServerAccepted/NotADigest.
INSTANTIATE_TEST_SUITE_P(
    Digests, RowDigestAtLogin,
    ::testing::Values(DigestCase{"PresentForm", [](const QString& p) { return PasswordDigest::make(p); }, true},
                      DigestCase{"EarlierSha1", [](const QString& p) { return HashTextToHex(p); }, false},
                      DigestCase{"OfAnotherPassword",
                                 [](const QString&) { return PasswordDigest::make(QStringLiteral("başka")); }, false},
                      DigestCase{"NotADigest", [](const QString&) { return QStringLiteral("X"); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A password handed on must be changed before the login is complete; the new
// one must be given twice alike and differ from the one handed on.
TEST_F(OwnPasswordTest, AHandedOnPasswordIsChangedAtTheFirstLogin)
{
    addAccount(kHandedOn, PasswordDigest::make(kHandedOn), 1);
    const QString fresh = QStringLiteral("Yeni-Şifrem1");
    ScriptedUser user;
    user.expectDialog<TfrmLogin>(logIn(kHandedOn));
    user.expectDialog<TfrmChangeOwnPwd>([&](TfrmChangeOwnPwd& d) {
        struct Try
        {
            QString first, second;
        };
        // Three refused tries, in this order: both fields empty, two entries that differ by a
        // trailing x, and the handed-on password twice. Each must keep the dialog open, and their
        // messages are expected in the same order below.
        for (const Try& t : {Try{QString(), QString()}, Try{fresh, fresh + QLatin1Char('x')}, Try{kHandedOn, kHandedOn}}) {
            d.EditYeniSifre->setText(t.first);
            d.EditYeniSifreTekrar->setText(t.second);
            EXPECT_EQ(d.BtnTamamClick(), TfrmChangeOwnPwd::kStaysOpen) << t.first.toStdString();
        }
        // Only this matching pair, different from kHandedOn, lets BtnTamamClick close the dialog.
        d.EditYeniSifre->setText(fresh);
        d.EditYeniSifreTekrar->setText(fresh);
        return d.BtnTamamClick();
    });
    for (const QString& refusal : {K::EnterPassword, K::NewPasswordsDiffer, K::NewPasswordSameAsHandedOn})
        user.expectMessage(refusal, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});

    LoginController(*shell, *shell).DoLogin();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(state().CurrentUser.UserNm, name);
    EXPECT_TRUE(dm().IBDBVOXA.connected());
    EXPECT_TRUE(state().LoginParams.contains(QStringLiteral("password=") + fresh)) << "later connections use it";
    // The server itself now takes only the new password, not just the stored row.
    EXPECT_TRUE(canLogIn(databasePath, name, fresh));
    EXPECT_FALSE(canLogIn(databasePath, name, kHandedOn));
    const auto [digest, flag] = ownRow();
    EXPECT_TRUE(isPresentDigestOf(digest, fresh)) << digest.toStdString();
    EXPECT_EQ(flag, 0) << "changed once, never asked again";
}

TEST_F(OwnPasswordTest, WithoutTheChangeNobodyIsLoggedIn)
{
    addAccount(kHandedOn, PasswordDigest::make(kHandedOn), 1);
    // Captured before the login so the row can be shown unchanged afterwards.
    const auto before = ownRow();
    ScriptedUser user;
    user.expectDialog<TfrmLogin>([&](TfrmLogin& d) {
        // Pressing OK with the handed-on password does not complete the login: the dialog stays
        // open and its password field is emptied before Cancel is pressed.
        EXPECT_EQ(logIn(kHandedOn)(d), TfrmLogin::kStaysOpen);
        EXPECT_TRUE(d.EditSifre->text().isEmpty());
        return d.ButtonCANCELClick();
    });
    // The change dialog is cancelled with BtnIptalClick; the two messages are expected in the
    // order listed.
    user.expectDialog<TfrmChangeOwnPwd>([](TfrmChangeOwnPwd& d) { return d.BtnIptalClick(); });
    user.expectMessage(K::PasswordNotChanged, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    user.expectMessage(K::NobodyLoggedIn, Answer::Ok);

    // DoLogin must end by throwing ProcessExit with ExitCode::NoLogin; returning normally means
    // the start went on.
    try {
        LoginController(*shell, *shell).DoLogin();
        ADD_FAILURE() << "the start went on";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, ExitCode::NoLogin);
    }

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(canLogIn(databasePath, name, kHandedOn)) << "the password stays as handed on";
    EXPECT_EQ(ownRow(), before) << "and so does the row";
}
