/*
 * Tests the server password dialog TfrmServerPwd: what BtnTamamClick returns, when the typed text
 * replaces SysdbaPassword, and when it is also written to the settings file. The rows show that
 * the password is stored when the SYSDBAPwd key was absent at start or the database test had
 * failed, and is otherwise only used for the run. Separate tests cover the close box and the menu
 * action AC_Server_PwdExecute.
 */
#include "ConnectionFixture.h"

#include "access/connection/TfrmServerPwd.h"
#include "common/ConstantsUnt.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Inputs for one run of the dialog, and the settings value expected after it.
struct ServerPwdCase
{
    const char* name;
    bool keyPresentAtStart;
    bool testFailed;
    const char* typed;
    const char* expectedStored; // "<absent>" when the key stays absent, else the file's value
};

// Names the case in test listings.
void PrintTo(const ServerPwdCase& c, std::ostream* os) { *os << c.name; }

class ServerPwdRulesTest : public ConnectionTest, public ::testing::WithParamInterface<ServerPwdCase>
{
};

} // namespace

TEST_P(ServerPwdRulesTest, UsesTheTypedPasswordAndStoresItOnlyWhenDue)
{
    const ServerPwdCase& c = GetParam();
    if (c.keyPresentAtStart)
        shell->settingsFile.write(Setting::SYSDBAPwd, QStringLiteral("eski"));
    // PresentSettings is made to match the file, so the dialog sees the key as present exactly
    // when it was written above.
    state().PresentSettings.clear();
    if (c.keyPresentAtStart)
        state().PresentSettings.push_back(Setting::SYSDBAPwd);
    state().SysdbaPassword = QStringLiteral("eski");
    state().DBTestFailed = c.testFailed;

    // An empty password is refused: the dialog stays open and nothing changes.
    const bool empty = *c.typed == '\0';
    ScriptedUser user;
    // Only an empty entry shows EnterPassword, and BtnTamamClick then returns kStaysOpen instead
    // of QDialog::Accepted.
    if (empty)
        user.expectMessage(K::EnterPassword, Answer::Ok, {.caption = K::Caption});
    TfrmServerPwd dialog(*shell);
    dialog.EditSunucuSifresi->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(dialog.BtnTamamClick(), empty ? TfrmServerPwd::kStaysOpen : int(QDialog::Accepted));

    EXPECT_TRUE(user.done());
    // Used for the rest of the run.
    EXPECT_EQ(state().SysdbaPassword, empty ? QStringLiteral("eski") : QString::fromUtf8(c.typed));
    // In MissingAtStartEmptyRefused the key stays absent, so a refused entry writes nothing.
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), QString::fromUtf8(c.expectedStored));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ServerPwdRulesTest,
    ::testing::Values(ServerPwdCase{"MissingAtStartStored", false, false, "yeni", "yeni"},
                      ServerPwdCase{"MissingAtStartEmptyRefused", false, false, "", "<absent>"},
                      ServerPwdCase{"PresentFromMenuNotStored", true, false, "yeni", "eski"},
                      ServerPwdCase{"PresentAfterFailedTestStored", true, true, "yeni", "yeni"},
                      ServerPwdCase{"MissingAfterFailedTestStored", false, true, "yeni", "yeni"},
                      ServerPwdCase{"EmptyAfterFailedTestRefused", true, true, "", "eski"}),
    [](const auto& p) { return std::string(p.param.name); });

// reject() leaves both the password in use and the file untouched, even with DBTestFailed set,
// which would otherwise lead to storing.
TEST_F(ConnectionTest, ServerPasswordDialogMasksTheFieldAndItsCloseBoxChangesNothing)
{
    state().SysdbaPassword = QStringLiteral("eski");
    state().DBTestFailed = true;
    TfrmServerPwd dialog(*shell);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sunucu Şifresi"));
    EXPECT_EQ(dialog.EditSunucuSifresi->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.BtnTamam->text(), QStringLiteral("Tamam"));

    dialog.EditSunucuSifresi->setText(QStringLiteral("yeni"));
    dialog.reject(); // the close box
    EXPECT_EQ(state().SysdbaPassword, QStringLiteral("eski"));
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), QStringLiteral("<absent>"));
}

TEST_F(ConnectionTest, ServerPasswordFromTheMenuIsUsedButNotStored)
{
    shell->settingsFile.write(Setting::SYSDBAPwd, QStringLiteral("eski"));
    // With every start-up key present, the menu action uses the new password but leaves the stored
    // one as it was.
    state().PresentSettings.assign(std::begin(Setting::StartUpKeys), std::end(Setting::StartUpKeys));
    ScriptedUser user;
    user.expectDialog<TfrmServerPwd>([](TfrmServerPwd& d) {
        d.EditSunucuSifresi->setText(QStringLiteral("yeni"));
        return d.BtnTamamClick();
    });

    shell->AC_Server_PwdExecute();

    EXPECT_TRUE(user.done());
    EXPECT_EQ(state().SysdbaPassword, QStringLiteral("yeni"));
    EXPECT_EQ(stored(QLatin1String(Setting::SYSDBAPwd.name)), QStringLiteral("eski"));
}
