/*
 * Drives the user management wizard and its add/change dialog, TfrmAddUser, with each window
 * scripted on a ScriptedUser. It covers the whole menu action AC_UsersExecute, the Ekle, Degistir
 * and Sil buttons of the users page, the entries the dialog refuses, and how typed names are
 * folded. The fixture starts every test from a fresh database holding one ordinary account,
 * existing, both on the server and as a row. It connects as the start-up does and sets
 * administrator mode. Tests then check server accounts, logins, rows, state(), shell->calls and
 * the main connection.
 */
#include "UsersFixture.h"

#include "access/users/TfrmAddUser.h"
#include "access/users/TfrmUserManagementWizard.h"
#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Types text into an edit key by key, as a keyboard would.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Every character goes through a key press and a key release with that character as text and
    // no key code. The edit's own key handling therefore sees it, which setText would bypass.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

// Item texts of the wizard's user list, in display order.
QStringList listed(const TfrmUserManagementWizard& w)
{
    QStringList names;
    for (int i = 0; i < w.JvListBoxKullanicilar->count(); ++i)
        names << w.JvListBoxKullanicilar->item(i)->text();
    return names;
}

// Fills the user dialog and presses its button.
std::function<int(TfrmAddUser&)> fillAndPress(const QString& name, const QString& password, bool admin)
{
    // Captures by value because the function runs later, when the dialog opens.
    return [=](TfrmAddUser& d) {
        d.EditKullanici->setText(name);
        d.EditSifre->setText(password);
        d.CheckBoxYonetici->setChecked(admin);
        return d.btnEkle_DegistirClick();
    };
}

class UserWizardTest : public UsersTest
{
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
        existing = account(QStringLiteral("VAR"));
        addUser(existing, QStringLiteral("eski"), false);
        connectAsStartUpDoes();
        // Puts the program in administrator mode; the tests that need it off set AdminSettings
        // back to {}.
        state().AdminSettings = {QStringLiteral("X"), true};
    }

    // Names of the test's server accounts.
    QStringList testAccounts()
    {
        // Keeps only names that start with prefix, so server accounts not made by the test do not
        // affect the before/after comparisons.
        QStringList names;
        for (const QString& n : security().listUsers())
            if (n.startsWith(prefix))
                names << n;
        return names;
    }

    QString existing;
};

} // namespace

// --- the whole action ------------------------------------------------------------------

class AddUserThroughTheMenu : public UserWizardTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AddUserThroughTheMenu, WritesTheServerAccountAndTheTableRow)
{
    const bool admin = GetParam();
    const QString name = account(QStringLiteral("YENI"));
    ScriptedUser user;
    // The wizard first lists SYSDBA and existing. On the users page, BtnEkleClick opens the
    // TfrmAddUser dialog scripted next, and the list must then include the new name. Finishing
    // closes the wizard with its result.
    user.expectDialog<TfrmUserManagementWizard>([&](TfrmUserManagementWizard& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Kullanıcı Sihirbazı"));
        EXPECT_EQ(listed(w), (QStringList{QStringLiteral("SYSDBA"), existing}));
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageUsers);
        w.BtnEkleClick();
        EXPECT_TRUE(listed(w).contains(name)) << "the list is read again";
        w.nextPage();
        w.finish();
        return w.result();
    });
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        // In add mode the button reads "Ekle", the name is empty and the admin box is unchecked.
        EXPECT_EQ(d.btnEkle_Degistir->text(), QStringLiteral("Ekle"));
        EXPECT_TRUE(d.EditKullanici->text().isEmpty());
        EXPECT_FALSE(d.CheckBoxYonetici->isChecked());
        return fillAndPress(name, QStringLiteral("gizli-1"), admin)(d);
    });

    UserManager(*shell, *shell, *shell, *shell, shell->accounts).AC_UsersExecute();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    const auto account = serverAccount(name);
    ASSERT_TRUE(account);
    // The server role follows the check box: YONETICI when ticked, KULLANICI otherwise.
    EXPECT_EQ(account->role, QLatin1String(admin ? "YONETICI" : "KULLANICI"));
    EXPECT_TRUE(canLogIn(databasePath, name, QStringLiteral("gizli-1")));
    const std::vector<UserRow> rows = tableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, name);
    EXPECT_EQ(rows[1].admin, admin ? 1 : 0);
    EXPECT_TRUE(isPresentDigestOf(rows[1].digest, QStringLiteral("gizli-1"))) << rows[1].digest.toStdString();

    // After the add, a restart is flagged and the shell is called in exactly this order.
    EXPECT_TRUE(state().RestartRequired);
    EXPECT_EQ(shell->calls, (QStringList{QStringLiteral("DetermineDatabaseParameters"), QStringLiteral("RestartRequiredProc"),
                                         QStringLiteral("RestoreMainConnection")}))
        << "the user goes on working once the restart is declined";
    EXPECT_FALSE(dm().IBDBVOXA.connected()) << "adding a user drops the main connection";
    EXPECT_TRUE(users().active());
    // After the wizard closes, the user query is open again and has no insert statement.
    EXPECT_TRUE(users().insertSql().isEmpty()) << "read-only again once the wizard is gone";
}

INSTANTIATE_TEST_SUITE_P(Role, AddUserThroughTheMenu, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Administrator" : "Ordinary"; });

TEST_F(UserWizardTest, OutsideAdministratorModeTheMenuAsksForThePasswordFirst)
{
    state().AdminSettings = {};
    // BecomeAdmin is replaced by a stub that does nothing, so administrator mode stays off; only
    // K::MustBeAdmin follows, and the wizard never opens.
    shell->on[QStringLiteral("BecomeAdmin")] = [] {}; // a wrong password
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption});

    UserManager(*shell, *shell, *shell, *shell, shell->accounts).AC_UsersExecute();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls, QStringList{QStringLiteral("BecomeAdmin")});
    EXPECT_TRUE(users().active());
    EXPECT_TRUE(users().insertSql().isEmpty());
}

TEST_F(UserWizardTest, OutsideAdministratorModeTheUsersPageIsSkipped)
{
    state().AdminSettings = {};
    ScriptedUser user;
    // Outside administrator mode, the welcome page leads straight to JvWizardWelcomePageSon,
    // skipping the users page; cancelling still ends with RestartRequiredProc.
    user.expectDialog<TfrmUserManagementWizard>([](TfrmUserManagementWizard& w) {
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageVOXA);
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon);
        w.cancel();
        return w.result();
    });

    UserManager(*shell, *shell, *shell, *shell, shell->accounts).ShowUserWizard();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(shell->calls.last(), QStringLiteral("RestartRequiredProc"));
}

// --- the buttons of the users page --------------------------------------------------------

TEST_F(UserWizardTest, ChangeGivesANewPasswordAndRole)
{
    // Built directly, without the menu action; RefreshUserList fills the list, and selectUser must
    // find the account before BtnDegistirClick opens the dialog in change mode.
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ASSERT_TRUE(wizard.selectUser(existing));
    ScriptedUser user;
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        EXPECT_EQ(d.btnEkle_Degistir->text(), QStringLiteral("Değiştir"));
        EXPECT_EQ(d.EditKullanici->text(), existing);
        EXPECT_TRUE(d.EditSifre->text().isEmpty()) << "a password is never shown";
        EXPECT_FALSE(d.CheckBoxYonetici->isChecked()) << "the account's own role";
        d.EditSifre->setText(QStringLiteral("yeni"));
        d.CheckBoxYonetici->setChecked(true);
        return d.btnEkle_DegistirClick();
    });

    wizard.BtnDegistirClick();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // Password and role change together; the account keeps its single row, now with admin 1 and a
    // digest of the new password.
    EXPECT_EQ(serverAccount(existing)->role, QStringLiteral("YONETICI"));
    EXPECT_TRUE(canLogIn(databasePath, existing, QStringLiteral("yeni")));
    EXPECT_FALSE(canLogIn(databasePath, existing, QStringLiteral("eski")));
    const std::vector<UserRow> rows = tableRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, existing);
    EXPECT_EQ(rows[0].admin, 1);
    EXPECT_TRUE(isPresentDigestOf(rows[0].digest, QStringLiteral("yeni"))) << rows[0].digest.toStdString();
    EXPECT_TRUE(state().RestartRequired);
    EXPECT_FALSE(dm().IBDBVOXA.connected());
}

TEST_F(UserWizardTest, ChangeShowsTheRoleOfTheChosenAccount)
{
    const QString boss = account(QStringLiteral("PATRON"));
    addUser(boss, QStringLiteral("p"), true);
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ScriptedUser user;
    for (const auto& [name, admin] : {std::pair{boss, true}, std::pair{existing, false}}) {
        // name and admin are copied into each closure because the pairs of the loop are gone by
        // the time the dialogs open; the two dialogs come in the order of the two presses below.
        user.expectDialog<TfrmAddUser>([name = name, admin = admin](TfrmAddUser& d) {
            EXPECT_EQ(d.EditKullanici->text(), name);
            EXPECT_EQ(d.CheckBoxYonetici->isChecked(), admin) << name.toStdString();
            return int(QDialog::Rejected); // closed with the close box: nothing changes
        });
    }
    ASSERT_TRUE(wizard.selectUser(boss));
    wizard.BtnDegistirClick();
    ASSERT_TRUE(wizard.selectUser(existing));
    wizard.BtnDegistirClick();
    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    // Both dialogs were closed as Rejected, so the old password still works.
    EXPECT_TRUE(canLogIn(databasePath, existing, QStringLiteral("eski")));
}

TEST_F(UserWizardTest, DeleteRemovesTheAccountAndTheRow)
{
    const QString other = account(QStringLiteral("KALAN"));
    addUser(other, QStringLiteral("k"), false);
    // Reopened after other was added, so the query includes other's row.
    users().reopen();
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ASSERT_TRUE(wizard.selectUser(existing));
    // Nothing is scripted, so the delete must ask no question.
    ScriptedUser user; // no question

    wizard.BtnSilClick();

    EXPECT_TRUE(user.done());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    EXPECT_FALSE(serverAccount(existing));
    // Only other's row is left, and the list is read again.
    EXPECT_EQ(tableRows(), (std::vector<UserRow>{{other, QStringLiteral("X"), 0}}));
    EXPECT_EQ(listed(wizard), (QStringList{QStringLiteral("SYSDBA"), other}));
    EXPECT_TRUE(state().RestartRequired);
}

TEST_F(UserWizardTest, TheButtonsNeedAChosenAccountAndLeaveSysdbaAlone)
{
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ScriptedUser user;
    const ScriptedUser::MessageCheck error{.caption = K::Caption, .icon = Ui::Icon::Error};
    user.expectMessage(K::SelectUserToChange, Answer::Ok, error);
    user.expectMessage(K::SelectUserToDelete, Answer::Ok, error);
    // The three errors come in this order: Degistir with nothing selected, Sil with nothing
    // selected, then Sil on SYSDBA. Degistir on SYSDBA shows nothing at all.
    user.expectMessage(K::CannotDeleteSysdba, Answer::Ok, error);

    wizard.BtnDegistirClick();
    wizard.BtnSilClick();
    // The two refusals for a missing selection do not flag a restart; by the end it is flagged
    // even though SYSDBA keeps its password.
    EXPECT_FALSE(state().RestartRequired);
    ASSERT_TRUE(wizard.selectUser(QStringLiteral("SYSDBA")));
    wizard.BtnDegistirClick(); // nothing shown for SYSDBA
    ASSERT_TRUE(wizard.selectUser(QStringLiteral("SYSDBA"))) << "the list was read again";
    wizard.BtnSilClick();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(canLogIn(databasePath, QStringLiteral("SYSDBA"), TestEnv::sysdbaPassword()));
    EXPECT_TRUE(state().RestartRequired);
}

// --- what the user dialog refuses -----------------------------------------------------------

struct Refusal
{
    const char* name;
    bool addMode;
    // Besides "<existing>", "<prefix>" is replaced by the test's prefix.
    QString typedName; // "<existing>" stands for the test's existing account
    QString password;
    QString message;
    // Whether btnEkle_DegistirClick returns TfrmAddUser::kStaysOpen, leaving the dialog open for
    // another try; false means it closes after the message.
    bool staysOpen;
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class UserDialogRefusal : public UserWizardTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(UserDialogRefusal, WritesNothing)
{
    const Refusal& c = GetParam();
    QString typed = c.typedName;
    typed.replace(QStringLiteral("<existing>"), existing).replace(QStringLiteral("<prefix>"), prefix);
    const QStringList accountsBefore = testAccounts();
    const std::vector<UserRow> rowsBefore = tableRows();

    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ScriptedUser user;
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        d.EditKullanici->setText(typed); // in change mode: typed over the chosen name
        d.EditSifre->setText(c.password);
        const int result = d.btnEkle_DegistirClick();
        EXPECT_EQ(result == TfrmAddUser::kStaysOpen, c.staysOpen);
        // Nothing on the server or in the table changes, not even while the dialog is still open.
        EXPECT_EQ(testAccounts(), accountsBefore);
        EXPECT_EQ(tableRows(), rowsBefore);
        // When the dialog stays open, the script closes it as Rejected; otherwise it passes on the
        // dialog's own result.
        return c.staysOpen ? int(QDialog::Rejected) : result; // the user gives up with the close box
    });
    // The refusal message has no icon.
    user.expectMessage(c.message, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::None});

    // In change mode existing is selected first, and the typed name then replaces it in the
    // dialog.
    if (c.addMode) {
        wizard.BtnEkleClick();
    } else {
        ASSERT_TRUE(wizard.selectUser(existing));
        wizard.BtnDegistirClick();
    }

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    EXPECT_EQ(testAccounts(), accountsBefore);
    EXPECT_EQ(tableRows(), rowsBefore);
    EXPECT_TRUE(canLogIn(databasePath, QStringLiteral("SYSDBA"), TestEnv::sysdbaPassword()));
    // Even a refused dialog leaves the main connection dropped and a restart flagged.
    EXPECT_FALSE(dm().IBDBVOXA.connected());
    EXPECT_TRUE(state().RestartRequired);
}

// AddNameLongerThanTheTable puts 21 letters after the prefix, so it is longer than the table's
// 20-character name column whatever the prefix is. Changes to an unknown name, SYSDBA or an
// existing name close the dialog; the other refusals keep it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDialogRefusal,
    ::testing::Values(
        Refusal{"AddExistingName", true, QStringLiteral("<existing>"), QStringLiteral("p"), K::UserAlreadyExists, false},
        Refusal{"AddSysdba", true, QStringLiteral("SYSDBA"), QStringLiteral("p"), K::UserAlreadyExists, false},
        Refusal{"AddEmptyPassword", true, QStringLiteral("<prefix>BOS"), QString(), K::EnterPassword, true},
        Refusal{"AddEmptyName", true, QString(), QStringLiteral("p"), K::EnterUserName, true},
        Refusal{"AddQuoteInName", true, QStringLiteral("<prefix>A\"B"), QStringLiteral("p"), K::UserNameRefused, true},
        Refusal{"AddNameLongerThanTheTable", true, QStringLiteral("<prefix>ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("p"),
                K::UserNameRefused, true},
        Refusal{"ChangeUnknownName", false, QStringLiteral("<prefix>YOK"), QStringLiteral("p"), K::UserDoesNotExist, false},
        Refusal{"ChangeEmptyPassword", false, QStringLiteral("<existing>"), QString(), K::EnterPassword, true},
        Refusal{"ChangeSysdba", false, QStringLiteral("SYSDBA"), QStringLiteral("p"), K::CannotChangeSysdba, false}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the name field ---------------------------------------------------------------------------

TEST(FoldUserName, UpperCaseAscii)
{
    // Turkish letters of either case become upper-case ASCII, and ASCII letters are upper-cased;
    // for example both ı and İ become I. Digits, spaces, '-', '_' and '.' stay as they are, and
    // other characters, including lower-case é, pass unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("şükrü çığ"), QStringLiteral("SUKRU CIG")},
        {QStringLiteral("ÇĞİÖŞÜ çğıöşü"), QStringLiteral("CGIOSU CGIOSU")},
        {QStringLiteral("abc-xyz_09"), QStringLiteral("ABC-XYZ_09")},
        {QStringLiteral("Ayşe.Öz"), QStringLiteral("AYSE.OZ")},
        {QStringLiteral("é€ßâ"), QStringLiteral("é€ßâ")}, // other characters pass unchanged
    };
    for (const auto& [typed, folded] : cases)
        EXPECT_EQ(TfrmAddUser::FoldUserName(typed), folded) << typed.toStdString();
}

TEST_F(UserWizardTest, ATurkishNameIsTypedAsUpperCaseAscii)
{
    const QString expected = prefix + QStringLiteral("SUKRU CIG");
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    ScriptedUser user;
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        // The lowered prefix only comes back as prefix if prefix is upper-case ASCII to begin
        // with.
        typeInto(d.EditKullanici, prefix.toLower() + QStringLiteral("şükrü çığ"));
        EXPECT_EQ(d.EditKullanici->text(), expected);
        // Only the name is folded; the password keeps its non-ASCII character and still logs in.
        d.EditSifre->setText(QStringLiteral("ş-1"));
        return d.btnEkle_DegistirClick();
    });

    wizard.BtnEkleClick();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    EXPECT_TRUE(serverAccount(expected));
    EXPECT_TRUE(canLogIn(databasePath, expected, QStringLiteral("ş-1")));
    EXPECT_TRUE(listed(wizard).contains(expected));
    EXPECT_EQ(tableRows().back().name, expected);
}

TEST_F(UserWizardTest, AServerErrorIsReportedAndTheDialogCloses)
{
    TfrmUserManagementWizard wizard(*shell, *shell, *shell, shell->accounts);
    wizard.RefreshUserList();
    state().SysdbaPassword = QStringLiteral("yanlis"); // the session logs in again with this
    wizard.IBSSVOXA.setLogin();
    // With the session's login refused, the dialog must close instead of staying open. The
    // server's error reaches reported, and no row is added beyond existing's.
    ScriptedUser user;
    user.expectDialog<TfrmAddUser>([&](TfrmAddUser& d) {
        const int result = fillAndPress(account(QStringLiteral("HATA")), QStringLiteral("p"), false)(d);
        EXPECT_NE(result, TfrmAddUser::kStaysOpen);
        return result;
    });

    wizard.BtnEkleClick();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_FALSE(reported.isEmpty()) << "the server's refusal goes to the error handler";
    EXPECT_FALSE(dm().IBDBVOXA.connected());
    EXPECT_TRUE(state().RestartRequired);
    EXPECT_EQ(tableRows().size(), 1u);
}
