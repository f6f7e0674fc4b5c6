#include "UsersFixture.h"

#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"

namespace {

class ReconciliationTest : public UsersTest
{
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        useFreshDatabase();
    }

    void reconcile() { UserManager(*shell, *shell, *shell, *shell, shell->accounts).CheckAndCorrectUserDiscrepancies(); }

    static QString question(const QString& text, const QStringList& names, const QString& password)
    {
        QString list;
        for (const QString& n : names)
            list += n + QStringLiteral("\r\n");
        return text.arg(QString::number(names.size()), list, password);
    }

    inline static const ScriptedUser::MessageCheck kQuestion{.caption = K::Caption, .buttons = Ui::Buttons::YesNo};
};

} // namespace

TEST_F(ReconciliationTest, TheQuestionTextNamesCountNamesAndPassword)
{
    EXPECT_EQ(question(K::UsersMissingFromTable, {QStringLiteral("AYSE"), QStringLiteral("ALI")}, QStringLiteral("1234")),
              QStringLiteral("Veritabanınıza aşağıdaki 2 adet kullanıcının eklenmesi gerekiyor:\r\nAYSE\r\nALI\r\n"
                             "Bu kullanıcıları veri tabanına eklemek ister misiniz?\r\n(Sonra yönetici olup hem veri "
                             "tabanından hem de firebird sunucusundan bunları silebilirsiniz!)\r\n\r\n"
                             "(VARSAYILAN ŞİFRE 1234'TÜR"));
    EXPECT_TRUE(question(K::UsersMissingFromServer, {QStringLiteral("AYSE")}, QStringLiteral("1234"))
                    .startsWith(QStringLiteral("Firebird sunucusuna aşağıdaki 1 adet kullanıcının eklenmesi gerekiyor:"
                                               "\r\nAYSE\r\nBu kullanıcıları")));
}

class AccountsMissingFromTheTable : public ReconciliationTest, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(AccountsMissingFromTheTable, AreCopiedOnYes)
{
    const QString first = account(QStringLiteral("BIR")), second = account(QStringLiteral("IKI"));
    const QString kept = account(QStringLiteral("VAR"));
    addUser(kept, QStringLiteral("v"), true);
    addServerAccount(first, QStringLiteral("x"), QStringLiteral("YONETICI"));
    addServerAccount(second, QStringLiteral("y"), QString());
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromTable, {first, second}, QStringLiteral("1234")), GetParam(), kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    std::vector<UserRow> expected{{kept, QStringLiteral("X"), 1}};
    if (GetParam() == Answer::Yes) {
        const QString digest = HashTextToHex(QStringLiteral("1234"));
        expected.push_back({first, digest, 0});
        expected.push_back({second, digest, 0});
    }
    EXPECT_EQ(tableRows(), expected);
    EXPECT_TRUE(canLogIn(databasePath, first, QStringLiteral("x"))) << "the password is left alone";
    // A copied account without a program role gets the one its new row records.
    EXPECT_EQ(serverAccount(first)->role, QStringLiteral("YONETICI")) << "a role it has stays";
    EXPECT_EQ(serverAccount(second)->role, GetParam() == Answer::Yes ? QStringLiteral("KULLANICI") : QString());
    EXPECT_TRUE(state().ServerUserNames.isEmpty() && state().TableUserNames.isEmpty()) << "the lists are released";
}

INSTANTIATE_TEST_SUITE_P(Answers, AccountsMissingFromTheTable, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& p) { return p.param == Answer::Yes ? "Yes" : "No"; });

class RowsMissingFromTheServer : public ReconciliationTest, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(RowsMissingFromTheServer, BecomeAccountsOnYes)
{
    const QString onServer = account(QStringLiteral("VAR"));
    const QString onlyRow = account(QStringLiteral("SATIR"));
    addUser(onServer, QStringLiteral("v"), false);
    addUserRow(onlyRow, 0);
    shell->settingsFile.write(Setting::DefaultUserPwd, QStringLiteral("4321"));
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromServer, {onlyRow}, QStringLiteral("4321")), GetParam(), kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    const auto account = serverAccount(onlyRow);
    EXPECT_EQ(account.has_value(), GetParam() == Answer::Yes);
    if (account) {
        EXPECT_EQ(account->role, QStringLiteral("KULLANICI")) << "the role its row records";
        EXPECT_TRUE(canLogIn(databasePath, onlyRow, QStringLiteral("4321")));
    }
    EXPECT_EQ(tableRows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, RowsMissingFromTheServer, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& p) { return p.param == Answer::Yes ? "Yes" : "No"; });

TEST_F(ReconciliationTest, BothDirectionsAskTableFirstThenServer)
{
    const QString serverOnly = account(QStringLiteral("SUNUCU")), rowOnly = account(QStringLiteral("TABLO"));
    addServerAccount(serverOnly, QStringLiteral("s"), QString());
    addUserRow(rowOnly, 1);
    connectAsStartUpDoes();
    ScriptedUser user;
    user.expectMessage(question(K::UsersMissingFromTable, {serverOnly}, QStringLiteral("1234")), Answer::Yes, kQuestion);
    user.expectMessage(question(K::UsersMissingFromServer, {rowOnly}, QStringLiteral("1234")), Answer::Yes, kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(tableRows().size(), 2u);
    EXPECT_TRUE(canLogIn(databasePath, rowOnly, QStringLiteral("1234")));
    EXPECT_EQ(serverAccount(rowOnly)->role, QStringLiteral("YONETICI")) << "an administrator's row";

    // Everything agrees now: the next start asks nothing.
    reconcile();
    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
}

TEST_F(ReconciliationTest, AServerWithOnlySysdbaAsksNothing)
{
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
    const auto named = [this](int length) { return account(QString(length - prefix.size(), QLatin1Char('L'))); };
    const QString long25 = named(25), long31 = named(31);
    const QString fits = account(QStringLiteral("KISA"));
    const QString quoted = account(QStringLiteral("A\"B")); // a row no server account can be named after
    for (const QString& n : {long25, long31, fits})
        addServerAccount(n, QStringLiteral("s"), QString());
    addUserRow(quoted, 0);
    connectAsStartUpDoes();
    const int width = 20; // the user table's name column

    ScriptedUser user;
    user.expectMessage(K::UserNamesSkipped.arg(QStringLiteral("3"), long25 + QStringLiteral("\r\n") + long31
                                                   + QStringLiteral("\r\n") + quoted + QStringLiteral("\r\n"),
                                               QString::number(width)),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    user.expectMessage(question(K::UsersMissingFromTable, {fits}, QStringLiteral("1234")), Answer::Yes, kQuestion);

    reconcile();

    EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
    EXPECT_EQ(UserManager::UserNameWidth(*shell), width);
    const std::vector<UserRow> rows = tableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, quoted);
    EXPECT_EQ(rows[1], (UserRow{fits, HashTextToHex(QStringLiteral("1234")), 0}));
    EXPECT_EQ(serverAccount(fits)->role, QStringLiteral("KULLANICI"));
}
