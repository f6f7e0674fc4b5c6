#include "FbTestSupport.h"

#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <gtest/gtest.h>

namespace {

class FbSecurityServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = FbTest::freshDatabase(QStringLiteral("security"));
        sysdba.attach(database, FbTest::sysdbaParams());
    }

    // The user and role the server sees for these login data, or the refusal.
    QString loginAs(const QString& user, const QString& password, const QString& role = {})
    {
        try {
            Connection db;
            db.attach(database, FbTest::userParams(user, password, role));
            Transaction tr(db);
            tr.start();
            Statement st(tr, QStringLiteral("SELECT TRIM(CURRENT_USER) || '/' || TRIM(CURRENT_ROLE) FROM RDB$DATABASE"));
            return st.scalar().toString();
        } catch (const DbServerError& e) {
            return QStringLiteral("refused: ") + e.message();
        }
    }

    QString database;
    Connection sysdba;
    SecurityService security{sysdba};
};

TEST_F(FbSecurityServiceTest, AddModifyDeleteDecideWhoCanAttach)
{
    const QString name = FbTest::uniqueUserName("LIFE");
    FbTest::AccountGuard guard(security, name);
    EXPECT_FALSE(security.lookupUser(name).has_value());

    security.addUser(name, QStringLiteral("ilk-şifre"), QStringLiteral("YONETICI"));
    EXPECT_TRUE(security.listUsers().contains(name));
    EXPECT_TRUE(security.listUsers().contains(QStringLiteral("SYSDBA")));
    auto account = security.lookupUser(name);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->name, name);
    EXPECT_EQ(account->role, QStringLiteral("YONETICI"));
    EXPECT_EQ(loginAs(name, QStringLiteral("ilk-şifre"), QStringLiteral("YONETICI")), name + QStringLiteral("/YONETICI"));

    security.modifyUser(name, QStringLiteral("ikinci"), QStringLiteral("KULLANICI"));
    EXPECT_EQ(security.lookupUser(name)->role, QStringLiteral("KULLANICI"));
    EXPECT_TRUE(loginAs(name, QStringLiteral("ilk-şifre")).startsWith(QStringLiteral("refused: Your user name and password")));
    EXPECT_EQ(loginAs(name, QStringLiteral("ikinci"), QStringLiteral("KULLANICI")), name + QStringLiteral("/KULLANICI"));
    // The administrator role was taken back: asking for it gives no role at all.
    EXPECT_EQ(loginAs(name, QStringLiteral("ikinci"), QStringLiteral("YONETICI")), name + QStringLiteral("/NONE"));

    security.modifyUser(name, QString(), QString()); // password kept, role removed
    EXPECT_EQ(loginAs(name, QStringLiteral("ikinci"), QStringLiteral("KULLANICI")), name + QStringLiteral("/NONE"));

    security.deleteUser(name);
    EXPECT_FALSE(security.lookupUser(name).has_value());
    EXPECT_FALSE(security.listUsers().contains(name));
    EXPECT_TRUE(loginAs(name, QStringLiteral("ikinci")).startsWith(QStringLiteral("refused: Your user name and password")));
}

TEST_F(FbSecurityServiceTest, AReAddedAccountDoesNotInheritTheOldRole)
{
    const QString name = FbTest::uniqueUserName("AGAIN");
    FbTest::AccountGuard guard(security, name);
    security.addUser(name, QStringLiteral("bir"), QStringLiteral("YONETICI"));
    security.deleteUser(name);
    security.addUser(name, QStringLiteral("iki"), QString());
    EXPECT_EQ(security.lookupUser(name)->role, QString());
    EXPECT_EQ(loginAs(name, QStringLiteral("iki"), QStringLiteral("YONETICI")), name + QStringLiteral("/NONE"));
}

TEST_F(FbSecurityServiceTest, LowerCaseNamesAreStoredTheWayTheServerFoldsLogins)
{
    const QString name = FbTest::uniqueUserName("lower").toLower();
    FbTest::AccountGuard guard(security, name.toUpper());
    security.addUser(name, QStringLiteral("gizli"), QStringLiteral("KULLANICI"));
    EXPECT_TRUE(security.lookupUser(name.toUpper()).has_value());
    EXPECT_EQ(loginAs(name, QStringLiteral("gizli"), QStringLiteral("KULLANICI")),
              name.toUpper() + QStringLiteral("/KULLANICI"));
}

TEST_F(FbSecurityServiceTest, OutsideInputCannotChangeTheStatements)
{
    // Quotes in a password are part of the password.
    const QString name = FbTest::uniqueUserName("QUOTE");
    FbTest::AccountGuard guard(security, name);
    const QString password = QStringLiteral("a'b\"; DROP USER SYSDBA; --");
    security.addUser(name, password, QStringLiteral("KULLANICI"));
    EXPECT_EQ(loginAs(name, password, QStringLiteral("KULLANICI")), name + QStringLiteral("/KULLANICI"));
    EXPECT_TRUE(security.lookupUser(QStringLiteral("SYSDBA")).has_value());

    // A single quote in a name stays inside the quoted identifier.
    const QString odd = FbTest::uniqueUserName("O'NEIL");
    FbTest::AccountGuard oddGuard(security, odd);
    security.addUser(odd, QStringLiteral("x1"), QString());
    EXPECT_TRUE(security.lookupUser(odd).has_value());
    EXPECT_FALSE(security.lookupUser(QStringLiteral("X' OR '1'='1")).has_value());

    struct Case { QString name; };
    const Case refused[] = {
        {QString()},
        {QStringLiteral("X\" PASSWORD 'p'; --")},
        {QStringLiteral("SATIR\nSONU")},
        {QString(32, QLatin1Char('A'))},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_THROW(security.addUser(c.name, QStringLiteral("p"), QString()), DbClientError);
        EXPECT_THROW(security.lookupUser(c.name), DbClientError);
    }
    EXPECT_THROW(security.addUser(FbTest::uniqueUserName("NOPW"), QString(), QString()), DbClientError);
    EXPECT_THROW(security.addUser(FbTest::uniqueUserName("ROLE"), QStringLiteral("p"), QStringLiteral("RDB$ADMIN")),
                 DbClientError);
}

TEST_F(FbSecurityServiceTest, SysdbaPasswordChangeRunsOnTheServer)
{
    // Set to the same password: the statement runs without disturbing other tests.
    security.changeSysdbaPassword(TestEnv::sysdbaPassword());
    EXPECT_EQ(loginAs(QStringLiteral("SYSDBA"), TestEnv::sysdbaPassword()), QStringLiteral("SYSDBA/NONE"));
    EXPECT_THROW(security.changeSysdbaPassword(QString()), DbClientError);
}

} // namespace
