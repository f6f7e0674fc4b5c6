/*
 * Tests how UserManager::CheckAndCorrectUserDiscrepancies brings the server's accounts and the
 * user table into agreement. Each test builds accounts and rows on a fresh database, connects as
 * the start-up does, and scripts on a ScriptedUser every question and message it expects, with the
 * answer to give. It then calls reconcile() and checks accounts, roles, rows and logins. Server
 * accounts missing from the table are asked about before rows missing from the server. New
 * accounts get one-time passwords, shown together in one message that passwords() parses back by
 * name.
 */
#include "UsersFixture.h"

#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"

#include <QHash>

namespace {

class ReconciliationTest : public UsersTest
{
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
    }

    // A new UserManager is built on every call, with shell passed for all four of its first
    // parameters and shell->accounts last.
    void reconcile() { UserManager(*shell, *shell, *shell, *shell, shell->accounts).CheckAndCorrectUserDiscrepancies(); }

    // Fills the text's first two placeholders: the count of names, then every name followed by CR
    // LF. For two names X and Y this gives "2" and "X\r\nY\r\n", which is exactly what the
    // expected question must contain.
    static QString question(const QString& text, const QStringList& names)
    {
        QString list;
        for (const QString& n : names)
            list += n + QStringLiteral("\r\n");
        return text.arg(QString::number(names.size()), list);
    }

    // The one showing of the one-time passwords; afterwards passwords() has them by name.
    void expectOneTimePasswords(ScriptedUser& user)
    {
        // Whatever text the message shows is stored in shown; passwords() reads it from there.
        user.expectMessageWith(K::OneTimePasswordsMade, Answer::Ok, {.caption = K::Caption}, &shown);
    }
    QHash<QString, QString> passwords() const
    {
        QHash<QString, QString> byName;
        // Returns an empty map unless exactly one such message was shown, so a missing or repeated
        // showing makes every password lookup come back empty.
        if (shown.size() != 1)
            return byName;
        // Each line of the form "name: password" is split at its first ": ", so "X: abc" maps X to
        // "abc". A line without ": ", or one that starts with it, is skipped because colon must be
        // above 0.
        for (const QString& line : shown[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            if (colon > 0)
                byName.insert(line.left(colon), line.mid(colon + 2));
        }
        return byName;
    }

    // The row of `name`, which must exist.
    UserRow row(const QString& name)
    {
        // Linear search by name; when nothing matches, a failure is recorded and a default UserRow
        // is returned.
        for (const UserRow& r : tableRows())
            if (r.name == name)
                return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }

    QStringList shown;
    // The caption and Yes/No buttons that every reconciliation question in these tests must have.
    inline static const ScriptedUser::MessageCheck kQuestion{.caption = K::Caption, .buttons = Ui::Buttons::YesNo};
};

} // namespace

TEST_F(ReconciliationTest, TheQuestionsNameCountAndNamesAndNoFixedPassword)
{
    const QStringList names{QStringLiteral("AYSE"), QStringLiteral("ALI")};
    // Checks only the texts of both questions, with no reconciliation: the count 2 and each name
    // on its own CR LF line appear. No VARSAYILAN appears, and no '%' is left, so no placeholder
    // stays unfilled.
    for (const QString& text : {K::UsersMissingFromTable, K::UsersMissingFromServer}) {
        const QString q = question(text, names);
        EXPECT_TRUE(q.contains(QStringLiteral(" 2 adet kullanıcının eklenmesi gerekiyor:\r\nAYSE\r\nALI\r\n")))
            << q.toStdString();
        EXPECT_FALSE(q.contains(QStringLiteral("VARSAYILAN"))) << q.toStdString();
        EXPECT_FALSE(q.contains(u'%')) << q.toStdString();
    }
}

class AccountsMissingFromTheTable : public ReconciliationTest, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(AccountsMissingFromTheTable, AreCopiedOnYes)
{
    // kept is in both places; first and second exist only on the server, first with role YONETICI
    // and second with none. So the question lists just first and second, in that order.
    const QString first = account(QStringLiteral("BIR")), second = account(QStringLiteral("IKI"));
    const QString kept = account(QStringLiteral("VAR"));
    addUser(kept, QStringLiteral("v"), true);
    addServerAccount(first, QStringLiteral("x"), QStringLiteral("YONETICI"));
    addServerAccount(second, QStringLiteral("y"), QString());
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromTable, {first, second}), GetParam(), kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    const std::vector<UserRow> rows = tableRows();
    // Yes adds two rows and No adds none. The checks below expect tableRows to list kept first,
    // then first, then second.
    ASSERT_EQ(rows.size(), GetParam() == Answer::Yes ? 3u : 1u);
    EXPECT_EQ(rows[0], (UserRow{kept, QStringLiteral("X"), 1}));
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, i == 1 ? first : second);
        EXPECT_EQ(rows[i].admin, 0);
        // The account keeps its server password, which the program never
        // learns: the row's digest is well formed and matches no guess.
        EXPECT_TRUE(PasswordDigest::wellFormed(rows[i].digest)) << rows[i].digest.toStdString();
        // The guesses include both real server passwords, "1234" and the empty string; a copied
        // row must match none of them.
        for (const QString& guess : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1234"), QString()})
            EXPECT_FALSE(PasswordDigest::check(guess, rows[i].digest).matches) << guess.toStdString();
    }
    EXPECT_TRUE(canLogIn(databasePath, first, QStringLiteral("x"))) << "the password is left alone";
    // A copied account without a program role gets the one its new row records.
    EXPECT_EQ(serverAccount(first)->role, QStringLiteral("YONETICI")) << "a role it has stays";
    // Only a Yes gives the role-less account KULLANICI; on No it keeps no role.
    EXPECT_EQ(serverAccount(second)->role, GetParam() == Answer::Yes ? QStringLiteral("KULLANICI") : QString());
    EXPECT_TRUE(state().ServerUserNames.isEmpty() && state().TableUserNames.isEmpty()) << "the lists are released";
}

INSTANTIATE_TEST_SUITE_P(Answers, AccountsMissingFromTheTable, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& p) { return p.param == Answer::Yes ? "Yes" : "No"; });

// A row without a server account becomes an account with a random one-time
// password, shown once. The row's administrator flag alone grants nothing:
// YONETICI only in administrator mode and after the administrator's Yes for
// that row; the row then records the role given.
struct RowCase
{
    const char* name;
    int flag;                           // USR_ADMIN of the row
    bool adminMode;                     // administrator mode is on
    std::optional<Answer> grantAnswer;  // the per-row question, when it is asked
    // The server role expected on the new account; it also decides the row's admin flag, which
    // ends as 1 only for YONETICI.
    const char* role;
};

class RowsMissingFromTheServer : public ReconciliationTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(RowsMissingFromTheServer, BecomeAccountsWithOneTimePasswords)
{
    const RowCase& c = GetParam();
    // onServer keeps an account besides SYSDBA on the server; AServerWithOnlySysdbaAsksNothing
    // shows that without one no question is asked.
    const QString onServer = account(QStringLiteral("VAR"));
    const QString onlyRow = account(QStringLiteral("SATIR"));
    addUser(onServer, QStringLiteral("v"), false);
    addUserRow(onlyRow, c.flag);
    state().AdminSettings.IsAdmin = c.adminMode;
    connectAsStartUpDoes();
    ScriptedUser user;
    // The question about missing rows is always answered Yes here. The per-row grant question is
    // scripted only when grantAnswer holds, which is the case only for the two flagged rows in
    // administrator mode.
    user.expectMessage(question(K::UsersMissingFromServer, {onlyRow}), Answer::Yes, kQuestion);
    if (c.grantAnswer)
        user.expectMessage(K::GrantAdminRoleQuestion.arg(onlyRow), *c.grantAnswer, kQuestion);
    expectOneTimePasswords(user);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    const QString password = passwords().value(onlyRow);
    // A one-time password has 12 characters; if it does not, the failure prints every shown text,
    // joined with |.
    ASSERT_EQ(password.size(), 12) << shown.join(u'|').toStdString();
    EXPECT_EQ(passwords().size(), 1);
    ASSERT_TRUE(serverAccount(onlyRow));
    EXPECT_EQ(serverAccount(onlyRow)->role, QLatin1String(c.role));
    EXPECT_TRUE(canLogIn(databasePath, onlyRow, password));
    EXPECT_FALSE(canLogIn(databasePath, onlyRow, QStringLiteral("1234")));
    const UserRow r = row(onlyRow);
    EXPECT_TRUE(isPresentDigestOf(r.digest, password)) << r.digest.toStdString();
    // The admin flag follows the role that was given, not the starting flag: FlaggedRowDeclined
    // starts at 1 and ends at 0.
    EXPECT_EQ(r.admin, QLatin1String(c.role) == QLatin1String("YONETICI") ? 1 : 0);
    int mustChange = 0;
    // USR_PW_CHANGE is read with its own query; a new account must be made to change its password
    // at its first login.
    withTransaction([&](Transaction& tr) {
        Statement st(tr, QStringLiteral("SELECT USR_PW_CHANGE FROM TBL_USR WHERE USR_NM = :NM"));
        st.setParam(QStringLiteral("NM"), onlyRow);
        mustChange = st.scalar().toInt();
    });
    EXPECT_EQ(mustChange, 1) << "changed at the first login";
    EXPECT_EQ(tableRows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsMissingFromTheServer,
    ::testing::Values(RowCase{"OrdinaryRow", 0, true, std::nullopt, "KULLANICI"},
                      RowCase{"FlaggedRowBeforeAdministratorMode", 1, false, std::nullopt, "KULLANICI"},
                      RowCase{"FlaggedRowConfirmed", 1, true, Answer::Yes, "YONETICI"},
                      RowCase{"FlaggedRowDeclined", 1, true, Answer::No, "KULLANICI"}),
    [](const auto& p) { return std::string(p.param.name); });

// Answering No to the question about missing rows creates no account and shows no one-time
// passwords, so none are scripted.
TEST_F(ReconciliationTest, RowsMissingFromTheServerStayRowsOnNo)
{
    const QString onlyRow = account(QStringLiteral("SATIR"));
    addUser(account(QStringLiteral("VAR")), QStringLiteral("v"), false);
    addUserRow(onlyRow, 1);
    state().AdminSettings.IsAdmin = true;
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromServer, {onlyRow}), Answer::No, kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_FALSE(serverAccount(onlyRow).has_value());
    EXPECT_EQ(row(onlyRow), (UserRow{onlyRow, QStringLiteral("X"), 1})) << "the row is left as it was";
}

TEST_F(ReconciliationTest, BothDirectionsAskTableFirstThenServer)
{
    // The server-only account comes first, then both rows in a single question; administrator mode
    // stays off, so rowOnly's flag of 1 brings no grant question.
    const QString serverOnly = account(QStringLiteral("SUNUCU"));
    const QString rowOnly = account(QStringLiteral("TABLO")), otherRow = account(QStringLiteral("TABLO2"));
    addServerAccount(serverOnly, QStringLiteral("s"), QString());
    addUserRow(rowOnly, 1);
    addUserRow(otherRow, 0);
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromTable, {serverOnly}), Answer::Yes, kQuestion);
    user.expectMessage(question(K::UsersMissingFromServer, {rowOnly, otherRow}), Answer::Yes, kQuestion);
    expectOneTimePasswords(user);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(tableRows().size(), 3u);
    const QHash<QString, QString> made = passwords();
    // Both new accounts come back from the one message, each with a different password.
    ASSERT_EQ(made.size(), 2) << "both accounts in one message";
    EXPECT_NE(made.value(rowOnly), made.value(otherRow));
    for (const QString& n : {rowOnly, otherRow})
        EXPECT_TRUE(canLogIn(databasePath, n, made.value(n))) << n.toStdString();
    EXPECT_EQ(serverAccount(rowOnly)->role, QStringLiteral("KULLANICI")) << "no administrator before administrator mode";

    // Everything agrees now: the next start asks nothing.
    reconcile();
    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
}

TEST_F(ReconciliationTest, AServerWithOnlySysdbaAsksNothing)
{
    // On a fresh database only SYSDBA is on the server, so a row without an account raises no
    // question.
    addUserRow(account(QStringLiteral("TABLO")), 0); // not on the server, yet no question
    connectAsStartUpDoes();
    ScriptedUser user;

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(user.transcript(), QStringList());
}

// Names the other side cannot hold are named in one message and left out;
// the others are reconciled as usual, and nothing stops half done.
TEST_F(ReconciliationTest, NamesTheOtherSideCannotHoldAreSkippedWithAMessage)
{
    // prefix.size() is subtracted from the count of L's, so the full name has exactly length
    // characters: named(25) is 25 long.
    const auto named = [this](int length) { return account(QString(length - prefix.size(), QLatin1Char('L'))); };
    const QString long25 = named(25), long31 = named(31);
    const QString fits = account(QStringLiteral("KISA"));
    const QString quoted = account(QStringLiteral("A\"B")); // a row no server account can be named after
    for (const QString& n : {long25, long31, fits})
        addServerAccount(n, QStringLiteral("s"), QString());
    addUserRow(quoted, 0);
    connectAsStartUpDoes();
    // The width passed into K::UserNamesSkipped and checked against UserManager::UserNameWidth;
    // both long names exceed it.
    const int width = 20; // the user table's name column

    ScriptedUser user;
    // One warning lists the three skipped names with the count "3", each followed by CR LF, in the
    // order long25, long31, quoted, then the width. After it, only fits is asked about.
    user.expectMessage(K::UserNamesSkipped.arg(QStringLiteral("3"), long25 + QStringLiteral("\r\n") + long31
                                                   + QStringLiteral("\r\n") + quoted + QStringLiteral("\r\n"),
                                               QString::number(width)),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    user.expectMessage(question(K::UsersMissingFromTable, {fits}), Answer::Yes, kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(UserManager::UserNameWidth(*shell), width);
    const std::vector<UserRow> rows = tableRows();
    // The quoted row stays as it was and only fits is copied; neither long name gets a row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, quoted);
    EXPECT_EQ(rows[1].name, fits);
    EXPECT_EQ(rows[1].admin, 0);
    EXPECT_EQ(serverAccount(fits)->role, QStringLiteral("KULLANICI"));
}
