/*
 * Tests how AdminMode creates the administrator password at first start (SetAdminPwdFirstTime),
 * checks it in BecomeAdmin against a stored digest in the present salted form or the older
 * unsalted SHA-1 form, toggles the mode, guards actions with RequireAdmin, and offers a settings
 * backup to an administrator user. Each test queues the dialogs and message boxes it expects on a
 * ScriptedUser, in the order they must appear. user.done() then confirms that every queued step
 * was used. Afterwards the test reads the shared fixture (state(), the settings file through
 * stored(), shell->calls) to confirm what was written, which flags changed and which shell hooks
 * ran.
 */
#include "UsersFixture.h"

#include "access/users/TfrmAdminPwdforApp.h"
#include "common/ConstantsUnt.h"
#include "common/ExitCodes.h"
#include "common/PasswordDigest.h"
#include "common/ReusedCodes.h"

#include <QDir>
#include <QLineEdit>

namespace {

// Settings key that holds the administrator digest; tests read it back with stored(kKey).
const QString kKey = QLatin1String(Setting::AdminPwdforApp.name);

enum class Press { Tamam, Iptal };

// The user types `text` into the password dialog and presses a button.
std::function<int(TfrmAdminPwdforApp&)> typeAndPress(const QString& text, Press press)
{
    // Captures by value because the lambda runs later, when the dialog is shown. The button
    // handler's return value becomes the dialog's result.
    return [text, press](TfrmAdminPwdforApp& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Yazılımın Yönetici Şifresi"));
        EXPECT_TRUE(d.EdtAdminPwdforApp->text().isEmpty()) << "the field starts empty";
        d.EdtAdminPwdforApp->setText(text);
        // The confirmation field is visible exactly in create mode. There both fields get the same
        // text, so the confirmation check passes.
        EXPECT_EQ(d.EdtAdminPwdforAppConfirm->isHidden(), !d.createMode()) << "the confirmation is for creating";
        if (d.createMode())
            d.EdtAdminPwdforAppConfirm->setText(text);
        return press == Press::Tamam ? d.BtnTamamClick() : d.BtnIptalClick();
    };
}

// Caption and information icon expected on the "created" and "not given" notices.
const ScriptedUser::MessageCheck kInfo{.caption = K::Caption, .icon = Ui::Icon::Information};

// How the settings file keeps the administrator password: the present salted
// form, or the unsalted SHA-1 of earlier versions.
enum class Form { Present, Sha1 };

class AdminModeTest : public UsersTest
{
protected:
    // An installation whose administrator password is `password`; returns the stored digest.
    QString defineAdminPassword(const QString& password, Form form = Form::Present)
    {
        // The present form comes from PasswordDigest::make. The older form is HashTextToHex of the
        // plain password, with no salt.
        const QString digest = form == Form::Present ? PasswordDigest::make(password) : HashTextToHex(password);
        shell->settingsFile.write(kKey, digest);
        // Keeps the in-memory copy equal to the file, so a check sees the same digest whichever
        // one it reads.
        state().StoredAdminPwd = digest;
        return digest;
    }
    // Whether the settings file holds a present-form digest of `password`.
    bool storedIsPresentFormOf(const QString& password)
    {
        // An older SHA-1 digest that matches still yields false here, because check() marks it
        // outdated.
        const PasswordDigest::Result r = PasswordDigest::check(password, stored(kKey));
        return r.matches && !r.outdated;
    }
};

} // namespace

// --- create mode --------------------------------------------------------------------

struct CreateCase
{
    // Used for the printed test name, through PrintTo and the suite's name generator.
    const char* name;
    QString typed;
    Press press;
    // Whether a digest ends up stored and the "created" notice is shown.
    bool created;
    // Code carried by the expected ProcessExit, or nullopt when the call returns normally.
    std::optional<int> exitCode;
    friend void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }
};

class AdminPasswordCreation : public AdminModeTest, public ::testing::WithParamInterface<CreateCase>
{
};

TEST_P(AdminPasswordCreation, FirstStart)
{
    const CreateCase& c = GetParam();
    // Puts AdminMode into create mode, so the dialog shows its confirmation field.
    state().AdminPwdCreateMode = true;
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(c.typed, c.press));
    // The "created" notice is queued only for cases that store a password.
    if (c.created)
        user.expectMessage(K::AppPasswordCreated, Answer::Ok, kInfo);

    std::optional<int> exitCode;
    // Ending the program is signalled by throwing ProcessExit. Catching it records the code
    // instead of aborting the test.
    try {
        AdminMode(*shell, *shell, *shell).SetAdminPwdFirstTime();
    } catch (const ProcessExit& e) {
        exitCode = e.code;
    }

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(state().AdminPwdJustCreated, c.created);
    // Iptal sets RestartRequired whether or not it also stored a password.
    EXPECT_EQ(state().RestartRequired, c.press == Press::Iptal);
    EXPECT_FALSE(state().AdminSettings.IsAdmin) << "creating the password does not switch the mode on";
    if (c.created) {
        EXPECT_TRUE(storedIsPresentFormOf(c.typed)) << stored(kKey).toStdString();
        EXPECT_EQ(state().StoredAdminPwd, stored(kKey));
    } else {
        // stored() is expected to give this marker for a missing key, as distinct from the
        // present-but-empty value checked in the backup test.
        EXPECT_EQ(stored(kKey), QStringLiteral("<absent>"));
    }
}

// Iptal with text still stores the password. Only Iptal on an empty field ends the program, with
// AdminPasswordCancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdminPasswordCreation,
    ::testing::Values(CreateCase{"TamamWithText", QStringLiteral("gizli-1"), Press::Tamam, true, std::nullopt},
                      CreateCase{"IptalWithTextStillCreates", QStringLiteral("gizli-1"), Press::Iptal, true, std::nullopt},
                      CreateCase{"IptalEmptyEnds1012", QString(), Press::Iptal, false, ExitCode::AdminPasswordCancelled},
                      CreateCase{"TurkishText", QStringLiteral("Şifre-çığ"), Press::Tamam, true, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// "Tamam" with an empty entry, or with a confirmation that differs, says so
// and keeps the dialog open; nothing is stored until both entries agree.
TEST_F(AdminModeTest, CreatingRefusesAnEmptyOrUnconfirmedPassword)
{
    state().AdminPwdCreateMode = true;
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>([this](TfrmAdminPwdforApp& d) {
        // First press with both fields empty: the AppPasswordEmpty notice appears and the dialog
        // stays open.
        EXPECT_EQ(d.BtnTamamClick(), TfrmAdminPwdforApp::kStaysOpen);
        EXPECT_EQ(stored(kKey), QStringLiteral("<absent>"));

        d.EdtAdminPwdforApp->setText(QStringLiteral("gizli-1"));
        // Differs from the first entry by one character, so the AppPasswordsDiffer notice appears.
        d.EdtAdminPwdforAppConfirm->setText(QStringLiteral("gizli-l"));
        EXPECT_EQ(d.BtnTamamClick(), TfrmAdminPwdforApp::kStaysOpen);
        EXPECT_TRUE(d.EdtAdminPwdforAppConfirm->text().isEmpty()) << "the confirmation is typed again";
        EXPECT_EQ(stored(kKey), QStringLiteral("<absent>"));

        d.EdtAdminPwdforAppConfirm->setText(QStringLiteral("gizli-1"));
        return d.BtnTamamClick();
    });
    // Queued in the order the three presses raise them; the third press stores the password.
    user.expectMessage(K::AppPasswordEmpty, Answer::Ok, {.caption = K::Caption});
    user.expectMessage(K::AppPasswordsDiffer, Answer::Ok, {.caption = K::Caption});
    user.expectMessage(K::AppPasswordCreated, Answer::Ok, kInfo);

    AdminMode(*shell, *shell, *shell).SetAdminPwdFirstTime();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(storedIsPresentFormOf(QStringLiteral("gizli-1")));
}

// Once the password exists in this run, a later prompt checks against it: a
// mistyped entry is refused and never replaces it; the right one switches
// administrator mode on; an empty one is asked for again.
TEST_F(AdminModeTest, ALaterPromptInTheFirstRunChecksThePasswordJustCreated)
{
    state().AdminPwdCreateMode = true;
    ScriptedUser user;
    // The first call creates "ilk". Later calls in the same run find it and switch to check mode,
    // where typeAndPress expects the confirmation field to be hidden.
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("ilk"), Press::Tamam));
    user.expectMessage(K::AppPasswordCreated, Answer::Ok, kInfo);
    AdminMode(*shell, *shell, *shell).SetAdminPwdFirstTime();

    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("ikinci"), Press::Tamam));
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, kInfo);
    AdminMode(*shell, *shell, *shell).BecomeAdmin();
    EXPECT_FALSE(state().AdminSettings.IsAdmin);
    // Saved to show that the later prompts never rewrite the digest.
    const QString created = stored(kKey);
    EXPECT_TRUE(storedIsPresentFormOf(QStringLiteral("ilk")));

    user.expectDialog<TfrmAdminPwdforApp>([](TfrmAdminPwdforApp& d) {
        // An empty entry raises EnterPassword and keeps the dialog open for the right one.
        EXPECT_EQ(d.BtnTamamClick(), TfrmAdminPwdforApp::kStaysOpen);
        d.EdtAdminPwdforApp->setText(QStringLiteral("ilk"));
        return d.BtnTamamClick();
    });
    user.expectMessage(K::EnterPassword, Answer::Ok, {.caption = K::Caption});
    AdminMode(*shell, *shell, *shell).BecomeAdmin();
    EXPECT_TRUE(state().AdminSettings.IsAdmin);
    // AdminPwd holds the stored digest, not the typed text.
    EXPECT_EQ(state().AdminSettings.AdminPwd, created);
    EXPECT_EQ(stored(kKey), created);
    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
}

// --- check mode -------------------------------------------------------------------

struct CheckCase
{
    const char* name;
    QString typed;
    Press press;
    // Whether administrator mode must be on afterwards.
    bool on;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter pairs every CheckCase with both digest forms, giving ten cases.
class AdminPasswordCheck : public AdminModeTest, public ::testing::WithParamInterface<std::tuple<CheckCase, Form>>
{
};

// Either form is checked alike; a digest of an earlier version is replaced by
// the present form at the first match and left alone otherwise.
TEST_P(AdminPasswordCheck, BecomeAdmin)
{
    const auto& [c, form] = GetParam();
    const QString right = QStringLiteral("doğru-Şifre");
    // Returns the digest as written, used below to show that a check changes nothing.
    const QString before = defineAdminPassword(right, form);
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(c.typed, c.press));
    // Every case that leaves the mode off shows exactly one AppPasswordNotGiven notice.
    if (!c.on)
        user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, kInfo);

    AdminMode(*shell, *shell, *shell).BecomeAdmin();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_EQ(state().AdminSettings.IsAdmin, c.on);
    EXPECT_EQ(state().AdminSettings.AdminPwd, c.on ? stored(kKey) : QString());
    // The verified entry is cleared once the decision is made, whatever the outcome.
    EXPECT_TRUE(state().VerifiedAdminPwd.isEmpty()) << "kept only for the decision";
    EXPECT_EQ(state().RestartRequired, c.press == Press::Iptal);
    // Exactly one shell call, whether the mode ends up on or off.
    EXPECT_EQ(shell->calls, QStringList{QStringLiteral("AdministratorModeChanged")});
    // Only a matching SHA-1 digest is rewritten, into the present form, in both the file and
    // state.
    if (c.on && form == Form::Sha1) {
        EXPECT_TRUE(storedIsPresentFormOf(right)) << stored(kKey).toStdString();
        EXPECT_EQ(state().StoredAdminPwd, stored(kKey));
    } else {
        EXPECT_EQ(stored(kKey), before) << "checking writes nothing";
    }
}

// OtherCase shows that the comparison is case-sensitive. IptalWithRightPassword shows that Iptal
// still checks what was typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdminPasswordCheck,
    ::testing::Combine(
        ::testing::Values(CheckCase{"Right", QStringLiteral("doğru-Şifre"), Press::Tamam, true},
                          CheckCase{"Wrong", QStringLiteral("yanlış"), Press::Tamam, false},
                          CheckCase{"OtherCase", QStringLiteral("DOĞRU-ŞİFRE"), Press::Tamam, false},
                          CheckCase{"IptalWithRightPassword", QStringLiteral("doğru-Şifre"), Press::Iptal, true},
                          CheckCase{"IptalEmpty", QString(), Press::Iptal, false}),
        ::testing::Values(Form::Present, Form::Sha1)),
    [](const auto& p) {
        // For example, "Wrong" with the SHA-1 form is named "Wrong_Sha1"; the present form adds no
        // suffix.
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) == Form::Sha1 ? "_Sha1" : "");
    });

TEST_F(AdminModeTest, WithoutAStoredPasswordNothingSwitchesTheModeOn)
{
    // No administrator password defined and none being created: no entry
    // matches, the empty one least of all.
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QString(), Press::Iptal));
    user.expectMessage(K::AppPasswordNotGiven, Answer::Ok, kInfo);
    AdminMode(*shell, *shell, *shell).BecomeAdmin();
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(state().AdminSettings.IsAdmin);
    EXPECT_TRUE(state().AdminSettings.AdminPwd.isEmpty());
}

TEST_F(AdminModeTest, TheActionLeavesAdministratorMode)
{
    // Starts with administrator mode already on, holding the stored digest.
    state().AdminSettings = {defineAdminPassword(QStringLiteral("gizli")), true};
    ScriptedUser user;
    user.expectMessage(K::NoLongerAdmin, Answer::Ok, {.caption = K::CaptionInfo, .icon = Ui::Icon::Information});

    // With the mode on, the action only leaves it: no password dialog, just the NoLongerAdmin
    // notice.
    AdminMode(*shell, *shell, *shell).AC_Become_AdminExecute();

    EXPECT_TRUE(user.done());
    EXPECT_FALSE(state().AdminSettings.IsAdmin);
    EXPECT_TRUE(state().AdminSettings.AdminPwd.isEmpty());
    EXPECT_EQ(shell->calls, QStringList{QStringLiteral("AdministratorModeChanged")});
}

TEST_F(AdminModeTest, TheActionEntersAdministratorModeWithThePassword)
{
    defineAdminPassword(QStringLiteral("gizli"));
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("gizli"), Press::Tamam));

    AdminMode(*shell, *shell, *shell).AC_Become_AdminExecute();

    EXPECT_TRUE(user.done());
    EXPECT_TRUE(state().AdminSettings.IsAdmin);
    // With the mode off, the action goes through the shell's BecomeAdmin hook before reporting the
    // change.
    EXPECT_EQ(shell->calls, (QStringList{QStringLiteral("BecomeAdmin"), QStringLiteral("AdministratorModeChanged")}));
}

TEST_F(AdminModeTest, TheGuardAsksForThePasswordOnlyWhenNeeded)
{
    ScriptedUser user;
    user.expectMessage(K::MustBeAdmin, Answer::Ok, {.caption = K::Caption});
    // The hook turns the mode on, so the first guard succeeds after one MustBeAdmin notice.
    shell->on[QStringLiteral("BecomeAdmin")] = [this] { state().AdminSettings.IsAdmin = true; };
    EXPECT_TRUE(AdminMode::RequireAdmin(*shell, *shell));
    // The second guard finds the mode on and neither asks nor calls the hook, so calls holds a
    // single entry.
    EXPECT_TRUE(AdminMode::RequireAdmin(*shell, *shell)) << "no second question once on";
    EXPECT_EQ(shell->calls, QStringList{QStringLiteral("BecomeAdmin")});

    state().AdminSettings.IsAdmin = false;
    // Now the hook does nothing, so the mode stays off and the guard returns false after its
    // notice.
    shell->on[QStringLiteral("BecomeAdmin")] = [] {};
    user.expectMessage(K::MustBeAdmin, Answer::Ok);
    EXPECT_FALSE(AdminMode::RequireAdmin(*shell, *shell));
    EXPECT_TRUE(user.done());
}

// --- the backup step of an administrator user --------------------------------------

class AdminBackupStep : public AdminModeTest, public ::testing::WithParamInterface<Answer>
{
protected:
    // Arranges everything the backup question needs: a stored digest, an owner name, a current
    // user whose admin flag is 1, and the given server password.
    void SetUp() override
    {
        AdminModeTest::SetUp();
        digest = defineAdminPassword(QStringLiteral("gizli"));
        shell->settingsFile.write(Setting::OwnerName, QStringLiteral("Çeviri Bürosu"));
        state().CurrentUser = {QStringLiteral("AYSE"), 1};
        state().SysdbaPassword = QStringLiteral("pondlever"); // the server's factory password
    }
    // Where the copy of the settings is written.
    QString backupFile() const { return appFolder + QStringLiteral("VOXA2021.iniOLD.txt"); }
    QString digest;

    // For cases without the question: entering the mode keeps the digest and creates no backup
    // file.
    void expectNoBackupQuestion()
    {
        ScriptedUser user;
        user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("gizli"), Press::Tamam));
        AdminMode(*shell, *shell, *shell).BecomeAdmin();
        EXPECT_TRUE(user.done());
        EXPECT_TRUE(state().AdminSettings.IsAdmin);
        EXPECT_EQ(stored(kKey), digest);
        EXPECT_FALSE(QFile::exists(backupFile()));
    }
};

TEST_P(AdminBackupStep, OffersTheBackupAndClearsThePassword)
{
    const QString before = digest;
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("gizli"), Press::Tamam));
    // The parameter answers the Yes/No backup question.
    user.expectMessage(K::BackupSettingsQuestion, GetParam(), {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});

    AdminMode(*shell, *shell, *shell).BecomeAdmin();

    EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
    EXPECT_TRUE(state().AdminSettings.IsAdmin);
    EXPECT_EQ(stored(kKey), QString()) << "present and empty: the next start creates a new password";
    if (GetParam() == Answer::Yes) {
        // With Yes, the backup holds the old digest and the owner name read from the settings.
        EXPECT_EQ(stored(kKey, backupFile()), before);
        EXPECT_EQ(stored(QLatin1String(Setting::OwnerName.name), backupFile()), QStringLiteral("Çeviri Bürosu"));
    } else {
        EXPECT_FALSE(QFile::exists(backupFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AdminBackupStep, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& p) { return p.param == Answer::Yes ? "Yes" : "No"; });

TEST_F(AdminBackupStep, AFailedCopyLeavesThePasswordAlone)
{
    // A directory at the backup path makes writing the copy fail.
    ASSERT_TRUE(QDir().mkpath(backupFile())); // a folder where the copy should go
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("gizli"), Press::Tamam));
    user.expectMessage(K::BackupSettingsQuestion, Answer::Yes);

    // The failure surfaces from BecomeAdmin as std::runtime_error, before the password is cleared.
    EXPECT_THROW(AdminMode(*shell, *shell, *shell).BecomeAdmin(), std::runtime_error);

    EXPECT_TRUE(user.done());
    EXPECT_EQ(stored(kKey), digest);
    EXPECT_TRUE(state().VerifiedAdminPwd.isEmpty());
}

TEST_F(AdminBackupStep, NotOfferedWithAServerPasswordOfItsOwn)
{
    // A server password other than the one set in SetUp suppresses the question.
    state().SysdbaPassword = QStringLiteral("kendi-şifresi");
    expectNoBackupQuestion();
}

TEST_F(AdminBackupStep, NotOfferedToAnOrdinaryUser)
{
    // The current user loses the admin flag, so no question is asked.
    state().CurrentUser.IsAdmin = 0;
    expectNoBackupQuestion();
}

TEST_F(AdminModeTest, AnAdministratorUserWithTheUserConnectionGetsAFreshActivityLog)
{
    useFreshDatabase();
    // The user connection is set up the way startup does it, so the log dataset can open.
    connectAsStartUpDoes();
    const QString digest = defineAdminPassword(QStringLiteral("gizli"));
    state().CurrentUser = {QStringLiteral("AYSE"), 1};
    Dataset& log = dm().dataset(Datasets::IBDataSetUSERLOGS);
    // The activity log starts closed; entering the mode must open it.
    ASSERT_FALSE(log.active());
    ScriptedUser user;
    user.expectDialog<TfrmAdminPwdforApp>(typeAndPress(QStringLiteral("gizli"), Press::Tamam));

    AdminMode(*shell, *shell, *shell).BecomeAdmin();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_TRUE(log.active());
    EXPECT_EQ(stored(kKey), digest);
}
