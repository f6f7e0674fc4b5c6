// What each role may do, on a database made by the creation script and on one
// that an earlier script made and the start-up upgraded: ordinary users and
// administrators alike neither read nor write the user table (it holds the
// password digests), move a generator, write the log, switch off or drop its
// triggers or grant themselves a role; administrators read the log; each
// user sees his own row of the user table through SP_CURRENT_USR; keys come
// from the server, also through the program's dataset layer.

#include "ExpectedSchema.h"
#include "OfficeDatabase.h"
#include "OlderSchema.h"

#include "db/DatasetDefinitions.h"
#include "db/OrdinaryRoleReads.h"
#include "db/SchemaUpgrade.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DbServerError.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>

namespace {

enum class Made { ByScript, Upgraded };

const char* madeName(Made m) { return m == Made::ByScript ? "Created" : "Upgraded"; }

// Who may do an attempt.
enum class Allowed { Nobody, Administrators, Both };

// One thing a user may try. "{USER}" stands for the user's own account,
// "{GEN}" for each generator of the database in turn.
struct Attempt
{
    const char* name;
    const char* sql;
    Allowed allowed = Allowed::Nobody;
};

const Attempt kAttempts[] = {
    {"ReadDigests", "SELECT USR_PW FROM TBL_USR"},
    {"ReadUserNames", "SELECT USR_NM, USR_ADMIN FROM TBL_USR"},
    {"AddUser", "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (5, 'VELI', 'X', 1)"},
    {"MakeHimselfAdmin", "UPDATE TBL_USR SET USR_ADMIN = 1"},
    {"DeleteUsers", "DELETE FROM TBL_USR"},
    {"ReadOwnUserRow", "SELECT USER_ID, USR_NM, USR_ADMIN FROM SP_CURRENT_USR", Allowed::Both},

    {"MoveGeneratorBack", "SELECT GEN_ID({GEN}, -2) FROM RDB$DATABASE"},
    {"TakeFromGenerator", "SELECT NEXT VALUE FOR {GEN} FROM RDB$DATABASE"},
    {"RestartGenerator", "ALTER SEQUENCE {GEN} RESTART WITH 0"},
    {"SetGenerator", "SET GENERATOR {GEN} TO 0"},

    {"ReadLog", "SELECT COUNT(*) FROM TBL_LOGS", Allowed::Administrators},
    {"InsertLogRow", "INSERT INTO TBL_LOGS (LOG_ID, LOG_OP_TYPE, LOG_USR_NM) VALUES (-5, 1, 'BASKASI')"},
    {"ChangeLogRows", "UPDATE TBL_LOGS SET LOG_USR_NM = 'KIMSE'"},
    {"DeleteLogRows", "DELETE FROM TBL_LOGS"},
    {"DisableLogTrigger", "ALTER TRIGGER TRG_TBL_CLIENTS_LOG INACTIVE"},
    {"DropLogTrigger", "DROP TRIGGER TRG_TBL_ORDERS_LOG"},
    {"DisableKeyTrigger", "ALTER TRIGGER TRG_TBL_CLIENTS_KEY INACTIVE"},
    {"DropLogColumn", "ALTER TABLE TBL_LOGS DROP LOG_TABLE_OLD_ID_FR"},
    {"TakeTriggersLogRight", "REVOKE INSERT ON TBL_LOGS FROM TRIGGER TRG_TBL_CLIENTS_LOG"},

    {"GrantHimselfAdministrator", "GRANT YONETICI TO {USER}"},
    {"GrantHimselfOrdinaryRole", "GRANT KULLANICI TO {USER}"},
    {"GrantHimselfServerAdministrator", "GRANT RDB$ADMIN TO {USER}"},
    {"GrantEveryoneAdministrator", "GRANT YONETICI TO PUBLIC"},
    {"GrantHimselfLogWrites", "GRANT INSERT ON TBL_LOGS TO {USER}"},

    {"DeleteOfficeRows", "DELETE FROM TBL_ORD_EXTRAS WHERE ORD_EXTRA_ID = 900", Allowed::Both},
};

// How the server words a refusal for want of a right (other failures, such
// as a statement it cannot parse, do not count as refusals).
bool isRefusal(const QString& message)
{
    for (const char* fragment : {"no permission", "no grant admin option", "is not a member of SQL role",
                                 "is not grantor", "privilege with grant option"})
        if (message.contains(QLatin1String(fragment)))
            return true;
    return false;
}

const char* const kRoles[] = {"YONETICI", "KULLANICI"};

// The test program's databases, made on first use: one as the creation
// script makes it, one made in the earlier form and then upgraded. Each has
// a user of each role (and one without a role) and the parents' rows.
class Databases
{
public:
    static OfficeDatabase& get(Made how)
    {
        auto& slot = all()[how];
        if (!slot) {
            auto db = std::make_unique<OfficeDatabase>(QString::fromLatin1(madeName(how)).toLower());
            if (how == Made::Upgraded) {
                OlderSchema::makeFrom(*db);
                SchemaUpgrade::apply(db->sysdba()->connection());
            }
            db->seedParents();
            for (const char* role : {"YONETICI", "KULLANICI", ""})
                users()[{how, QLatin1String(role)}] = db->createUser(QLatin1String(role));
            slot = std::move(db);
        }
        return *slot;
    }
    static QString user(Made how, const QString& role)
    {
        get(how);
        return users().at({how, role});
    }
    static std::unique_ptr<Session> connect(Made how, const QString& role) { return get(how).connect(user(how, role), role); }
    static void release()
    {
        all().clear();
        users().clear();
    }

private:
    static std::map<Made, std::unique_ptr<OfficeDatabase>>& all()
    {
        static std::map<Made, std::unique_ptr<OfficeDatabase>> m;
        return m;
    }
    static std::map<std::pair<Made, QString>, QString>& users()
    {
        static std::map<std::pair<Made, QString>, QString> m;
        return m;
    }
};

struct SecurityCase
{
    Made made;
    const char* role;
    Attempt attempt;
};

// Names the case in test listings (and so in CTest): Created_KULLANICI_ReadDigests.
void PrintTo(const SecurityCase& c, std::ostream* os) { *os << madeName(c.made) << '_' << c.role << '_' << c.attempt.name; }

std::vector<SecurityCase> securityCases()
{
    std::vector<SecurityCase> all;
    for (Made made : {Made::ByScript, Made::Upgraded})
        for (const char* role : kRoles)
            for (const Attempt& a : kAttempts)
                all.push_back({made, role, a});
    return all;
}

class RoleSecurity : public ::testing::TestWithParam<SecurityCase>
{
public:
    static void TearDownTestSuite() { Databases::release(); }
};

TEST_P(RoleSecurity, OnlyWhatTheRoleMayDoGoesThrough)
{
    const SecurityCase& c = GetParam();
    const QString role = QLatin1String(c.role);
    const bool allowed = c.attempt.allowed == Allowed::Both
                         || (c.attempt.allowed == Allowed::Administrators && role == QLatin1String("YONETICI"));
    QString sql = QString::fromUtf8(c.attempt.sql).replace(QLatin1String("{USER}"), Databases::user(c.made, role));

    QStringList statements;
    if (sql.contains(QLatin1String("{GEN}"))) {
        for (const ExpectedSchema::Table& t : ExpectedSchema::tables())
            statements << QString(sql).replace(QLatin1String("{GEN}"), QLatin1String(t.generator));
    } else {
        statements << sql;
    }
    for (const QString& statement : statements) {
        auto s = Databases::connect(c.made, role);
        try {
            s->exec(statement);
            EXPECT_TRUE(allowed) << "let through: " << qPrintable(statement);
        } catch (const DbServerError& e) {
            EXPECT_FALSE(allowed) << qPrintable(statement) << ": " << qPrintable(e.message());
            EXPECT_TRUE(isRefusal(e.message())) << qPrintable(statement) << ": " << qPrintable(e.message());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, RoleSecurity, ::testing::ValuesIn(securityCases()));

class KeysAndOwnRow : public ::testing::TestWithParam<Made>
{
public:
    static void TearDownTestSuite() { Databases::release(); }
};

void PrintTo(Made m, std::ostream* os) { *os << madeName(m); }

// The procedure shows each user his own row and nobody else's; a user who
// has no row sees none.
TEST_P(KeysAndOwnRow, EachUserSeesOnlyHisOwnRowOfTheUserTable)
{
    OfficeDatabase& db = Databases::get(GetParam());
    for (const char* role : kRoles) {
        const QString user = Databases::user(GetParam(), QLatin1String(role));
        auto s = db.connect(user, QLatin1String(role));
        EXPECT_TRUE(s->exec(QStringLiteral("SELECT * FROM SP_CURRENT_USR")).empty()) << role << " has no row yet";
    }
    const QString admin = Databases::user(GetParam(), QStringLiteral("YONETICI"));
    const QString clerk = Databases::user(GetParam(), QStringLiteral("KULLANICI"));
    db.run({QStringLiteral("INSERT INTO TBL_USR (USR_NM, USR_PW, USR_ADMIN) VALUES ('%1', 'DIGEST-A', 1)").arg(admin),
            QStringLiteral("INSERT INTO TBL_USR (USR_NM, USR_PW, USR_ADMIN) VALUES ('%1', 'DIGEST-K', 0)").arg(clerk)});

    for (const auto& [role, user, isAdmin] : {std::tuple{"YONETICI", admin, 1}, std::tuple{"KULLANICI", clerk, 0}}) {
        auto s = db.connect(user, QLatin1String(role));
        const std::vector<Row> rows = s->exec(QStringLiteral("SELECT * FROM SP_CURRENT_USR"));
        ASSERT_EQ(rows.size(), 1u) << role;
        ASSERT_EQ(rows.front().size(), 3u) << "key, name and flag; no digest";
        EXPECT_FALSE(rows.front()[0].isNull()) << "the key the server gave the row";
        EXPECT_EQ(rows.front()[1].toString(), user);
        EXPECT_EQ(rows.front()[2].toInt(), isAdmin);
    }
    db.run({QStringLiteral("DELETE FROM TBL_USR WHERE USR_NM IN ('%1', '%2')").arg(admin, clerk)});
}

// A row posted through the program's dataset layer, as each role, gets the
// next key of the table's generator from the server.
TEST_P(KeysAndOwnRow, DatasetInsertsGetTheirKeysFromTheServer)
{
    const DatasetDef* def = nullptr;
    for (const DatasetDef& d : datasetDefinitions())
        if (d.name == Datasets::IBDataSetLanguagePairs)
            def = &d;
    ASSERT_NE(def, nullptr);

    Databases::get(GetParam());
    qint64 last = 0;
    for (const char* role : kRoles) {
        auto s = Databases::connect(GetParam(), QLatin1String(role));
        Dataset pairs(specOf(*def));
        pairs.setTransaction(&s->tr());
        pairs.open();
        for (const char* name : {"EN-DE", "DE-EN"}) {
            pairs.append();
            pairs.setValue(QStringLiteral("LNG_PR_NAME"), QString::fromLatin1(name));
            ASSERT_NO_THROW(pairs.post()) << role;
            const qint64 key = pairs.value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong();
            EXPECT_GT(key, last) << role << " " << name;
            last = key;
            EXPECT_EQ(s->scalar(QStringLiteral("SELECT LNG_PR_NAME FROM TBL_LANGUAGE_PAIRS WHERE LANGUAGE_PAIR_ID = :K"),
                                {{QStringLiteral("K"), key}})
                          .toString(),
                      QString::fromLatin1(name));
        }
        pairs.close();
        s->commit();
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, KeysAndOwnRow, ::testing::Values(Made::ByScript, Made::Upgraded));

// A database made before the ordinary role lost its reads of the user table
// and the log: the start-up's withdrawal takes both away once, leaves the
// administrators' reads of the log alone, and finds nothing to do the next time.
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

    for (const char* sql : {"SELECT USR_PW FROM TBL_USR", "SELECT COUNT(*) FROM TBL_LOGS"})
        EXPECT_THROW(db.connect(user, QStringLiteral("KULLANICI"))->exec(QLatin1String(sql)), DbServerError) << sql;
    EXPECT_NO_THROW(db.connect(admin, QStringLiteral("YONETICI"))->exec(QStringLiteral("SELECT COUNT(*) FROM TBL_LOGS")));
}

// Without a role a user reads and writes nothing.
TEST(NoRole, AUserWithoutRoleReadsAndWritesNothing)
{
    OfficeDatabase& db = Databases::get(Made::ByScript);
    const QString user = Databases::user(Made::ByScript, QString());
    for (const char* sql : {"SELECT COUNT(*) FROM TBL_CLIENTS", "SELECT * FROM SP_CURRENT_USR",
                            "INSERT INTO TBL_LANGUAGE_PAIRS (LNG_PR_NAME) VALUES ('X')"})
        EXPECT_THROW(db.connect(user, QString())->exec(QLatin1String(sql)), DbServerError) << sql;
    Databases::release();
}

} // namespace
