// What each role may do: ordinary users neither read nor write the user table
// (it holds the password digests) nor read the log, nobody but the log
// triggers writes the log, both roles take keys from the generators.

#include "ExpectedSchema.h"
#include "OfficeDatabase.h"

#include "db/OrdinaryRoleReads.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>

namespace {

struct GrantCase
{
    const char* name;
    const char* role; // "" = connected without a role
    const char* sql;
    bool allowed;
};

// Names the case in test listings (and so in CTest).
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class RoleGrants : public ::testing::TestWithParam<GrantCase>
{
public:
    // Made by the first test rather than in SetUpTestSuite, so that a failure
    // shows as a failed test instead of a skipped one.
    void SetUp() override
    {
        if (db_)
            return;
        auto db = std::make_unique<OfficeDatabase>(QStringLiteral("grants"));
        db->seedParents();
        db->run({QStringLiteral("INSERT INTO TBL_LOGS (LOG_ID, LOG_OP_TYPE) VALUES (-1, 1)")});
        for (const char* role : {"YONETICI", "KULLANICI", ""})
            users_[QLatin1String(role)] = db->createUser(QLatin1String(role));
        db_ = db.release();
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
        users_.clear();
    }

protected:
    static std::unique_ptr<Session> connectAs(const QString& role) { return db_->connect(users_.at(role), role); }

    static OfficeDatabase* db_;
    static std::map<QString, QString> users_;
};

OfficeDatabase* RoleGrants::db_ = nullptr;
std::map<QString, QString> RoleGrants::users_;

TEST_P(RoleGrants, StatementIsAllowedOnlyWhereTheRoleMayDoIt)
{
    const GrantCase& c = GetParam();
    auto s = connectAs(QLatin1String(c.role));
    try {
        s->exec(QString::fromUtf8(c.sql));
        EXPECT_TRUE(c.allowed) << "the role was let through";
    } catch (const DbServerError& e) {
        EXPECT_FALSE(c.allowed) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QLatin1String("no permission"))) << qPrintable(e.message());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schema, RoleGrants,
    ::testing::Values(
        GrantCase{"UserReadsUsers", "KULLANICI", "SELECT COUNT(*) FROM TBL_USR", false},
        GrantCase{"UserReadsDigests", "KULLANICI", "SELECT USR_PW FROM TBL_USR", false},
        GrantCase{"AdminReadsUsers", "YONETICI", "SELECT COUNT(*) FROM TBL_USR", true},
        GrantCase{"UserAddsUser", "KULLANICI",
                  "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (1, 'VELI', 'X', 1)", false},
        GrantCase{"UserMakesHimselfAdmin", "KULLANICI", "UPDATE TBL_USR SET USR_ADMIN = 1", false},
        GrantCase{"UserDeletesUsers", "KULLANICI", "DELETE FROM TBL_USR", false},
        GrantCase{"AdminAddsUser", "YONETICI",
                  "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (2, 'VELI', 'X', 0)", true},
        GrantCase{"AdminDeletesUser", "YONETICI", "DELETE FROM TBL_USR WHERE USER_ID = 900", true},

        GrantCase{"AdminReadsLog", "YONETICI", "SELECT COUNT(*) FROM TBL_LOGS", true},
        GrantCase{"UserReadsLog", "KULLANICI", "SELECT COUNT(*) FROM TBL_LOGS", false},
        GrantCase{"AdminWritesLog", "YONETICI", "INSERT INTO TBL_LOGS (LOG_ID, LOG_OP_TYPE) VALUES (1, 1)", false},
        GrantCase{"UserWritesLog", "KULLANICI", "INSERT INTO TBL_LOGS (LOG_ID, LOG_OP_TYPE) VALUES (1, 1)", false},
        GrantCase{"AdminChangesLog", "YONETICI", "UPDATE TBL_LOGS SET LOG_USR_NM = 'KIMSE'", false},
        GrantCase{"UserChangesLog", "KULLANICI", "UPDATE TBL_LOGS SET LOG_USR_NM = 'KIMSE'", false},
        GrantCase{"AdminClearsLog", "YONETICI", "DELETE FROM TBL_LOGS", false},
        GrantCase{"UserClearsLog", "KULLANICI", "DELETE FROM TBL_LOGS", false},

        GrantCase{"UserDeletesOfficeRows", "KULLANICI", "DELETE FROM TBL_ORD_EXTRAS WHERE ORD_EXTRA_ID = 900", true},
        GrantCase{"NoRoleReadsNothing", "", "SELECT COUNT(*) FROM TBL_CLIENTS", false},
        GrantCase{"NoRoleWritesNothing", "", "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (5, 'X')",
                  false}));

// Every key the role's writes need comes from a generator it may use.
TEST_F(RoleGrants, BothRolesTakeKeysFromTheGeneratorsOfTheirTables)
{
    for (const char* role : {"YONETICI", "KULLANICI"}) {
        auto s = connectAs(QLatin1String(role));
        for (const auto& t : ExpectedSchema::tables()) {
            const std::string_view table = t.table;
            if (table == "TBL_LOGS" || (table == "TBL_USR" && std::string_view(role) == "KULLANICI"))
                continue;
            qint64 a = 0, b = 0;
            EXPECT_NO_THROW({
                a = Generator::next(s->tr(), QLatin1String(t.generator));
                b = Generator::next(s->tr(), QLatin1String(t.generator));
            }) << role << " " << t.generator;
            EXPECT_EQ(b, a + 1) << role << " " << t.generator;
        }
    }
}

// A database made before the ordinary role lost its reads of the user table
// and the log: the start-up's withdrawal takes both away once, leaves the
// administrators' reads alone, and finds nothing to do the next time.
TEST(OrdinaryRoleReads, AnOlderDatabaseLosesTheReadsOnce)
{
    OfficeDatabase db(QStringLiteral("oldgrants"));
    db.run({QStringLiteral("GRANT SELECT ON TBL_USR TO ROLE KULLANICI"),
            QStringLiteral("GRANT SELECT ON TBL_LOGS TO ROLE KULLANICI")});
    const QString user = db.createUser(QStringLiteral("KULLANICI"));
    const QString admin = db.createUser(QStringLiteral("YONETICI"));
    EXPECT_NO_THROW(db.connect(user, QStringLiteral("KULLANICI"))->exec(QStringLiteral("SELECT USR_PW FROM TBL_USR")))
        << "the older grant is in place";

    auto s = db.sysdba();
    EXPECT_EQ(OrdinaryRoleReads::withdraw(s->connection()), 2);
    EXPECT_EQ(OrdinaryRoleReads::withdraw(s->connection()), 0);

    for (const char* sql : {"SELECT USR_PW FROM TBL_USR", "SELECT COUNT(*) FROM TBL_LOGS"}) {
        EXPECT_THROW(db.connect(user, QStringLiteral("KULLANICI"))->exec(QLatin1String(sql)), DbServerError) << sql;
        EXPECT_NO_THROW(db.connect(admin, QStringLiteral("YONETICI"))->exec(QLatin1String(sql))) << sql;
    }
}

} // namespace
