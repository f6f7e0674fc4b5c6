// A database made by an earlier creation script, brought to the present form
// by the start-up: afterwards it has the triggers, rights, columns and
// procedure a newly created database has, and keeps every row, log entry
// and generator value it had.

#include "ExpectedSchema.h"
#include "OfficeDatabase.h"
#include "OlderSchema.h"

#include "db/SchemaUpgrade.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// What the server knows of the database's triggers, rights, log columns and
// procedures, each entry as one line (bodies by their source, whitespace
// aside: a column dropped and added again compiles to other field numbers).
std::multiset<std::string> metadata(const OfficeDatabase& db)
{
    auto s = db.sysdba();
    std::multiset<std::string> lines;
    auto add = [&](const char* what, const QString& sql) {
        for (const Row& r : s->exec(sql)) {
            std::string line = what;
            for (const Value& v : r)
                line += ' ' + v.toString().simplified().toStdString();
            lines.insert(line);
        }
    };
    add("trigger", QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                  "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE "
                                  "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    add("right", QStringLiteral("SELECT TRIM(RDB$USER), RDB$USER_TYPE, TRIM(RDB$PRIVILEGE), TRIM(RDB$RELATION_NAME), "
                                "RDB$OBJECT_TYPE, RDB$GRANT_OPTION, COALESCE(TRIM(RDB$FIELD_NAME), '') "
                                "FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME NOT STARTING WITH 'RDB$'"));
    add("procedure", QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const char* table : {"TBL_LOGS", "TBL_USR"}) {
        std::string columns = std::string(table) + " columns";
        for (const Row& r : s->exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                   "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                                        .arg(QLatin1String(table))))
            columns += ' ' + r[0].toString().toStdString();
        lines.insert(columns);
    }
    return lines;
}

// The entries of `a` that `b` lacks, for a readable failure.
std::string missingFrom(const std::multiset<std::string>& a, const std::multiset<std::string>& b)
{
    std::string text;
    for (const std::string& line : a)
        if (!b.count(line))
            text += "\n  " + line;
    return text;
}

TEST(SchemaUpgrade, ACreatedDatabaseNeedsNothing)
{
    OfficeDatabase db(QStringLiteral("upgrade-new"));
    const auto before = metadata(db);
    EXPECT_EQ(SchemaUpgrade::apply(db.sysdba()->connection()), QStringList());
    EXPECT_EQ(metadata(db), before);
}

// Once upgraded, an older database is what the creation script makes today;
// the next start finds nothing left to do.
TEST(SchemaUpgrade, AnOlderDatabaseEndsAsTheScriptMakesIt)
{
    OfficeDatabase created(QStringLiteral("upgrade-created"));
    OfficeDatabase older(QStringLiteral("upgrade-older"));
    OlderSchema::makeFrom(older);
    ASSERT_NE(metadata(older), metadata(created)) << "the older form differs";

    const QStringList done = SchemaUpgrade::apply(older.sysdba()->connection());
    for (const char* change : {"TBL_LOGS.LOG_TABLE_OLD_ID_FR", "TRG_TBL_CLIENTS_KEY", "TRG_TBL_USR_LOG",
                               "USAGE ON GEN_USER_LOGS_ID FROM YONETICI", "USAGE ON GEN_TBL_ORDERS_ID FROM KULLANICI",
                               "TBL_USR FROM YONETICI", "SP_CURRENT_USR", "TBL_USR.USR_PW_CHANGE",
                               "SP_CURRENT_USR_PW", "SP_SET_CURRENT_USR_PW"})
        EXPECT_TRUE(done.contains(QLatin1String(change))) << change << " in " << qPrintable(done.join(u", "));

    const auto upgraded = metadata(older);
    const auto wanted = metadata(created);
    EXPECT_TRUE(upgraded == wanted) << "missing after the upgrade:" << missingFrom(wanted, upgraded)
                                    << "\nleft over:" << missingFrom(upgraded, wanted);
    EXPECT_EQ(SchemaUpgrade::apply(older.sysdba()->connection()), QStringList());
}

// Rows, log entries and generators come through untouched; the next row
// without a key continues where the generator stood.
TEST(SchemaUpgrade, AnOlderDatabaseLosesNothing)
{
    OfficeDatabase db(QStringLiteral("upgrade-data"));
    OlderSchema::makeFrom(db);
    db.seedParents();
    const QString clerk = db.createUser(QStringLiteral("KULLANICI"));
    {
        // The earlier program took keys from the generator itself.
        auto s = db.connect(clerk, QStringLiteral("KULLANICI"));
        for (const char* name : {"1000 vuruş", "1500 vuruş"})
            s->exec(QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) "
                                   "VALUES (GEN_ID(GEN_TBL_PG_STD_ID, 1), :N)"),
                    {{QStringLiteral("N"), QString::fromUtf8(name)}});
        s->exec(QStringLiteral("UPDATE TBL_PG_STD SET PG_STD_NOTES = 'eski' WHERE PG_STD_ID = 1"));
        s->commit();
    }

    auto snapshot = [&] {
        auto s = db.sysdba();
        std::map<std::string, std::string> facts;
        for (const ExpectedSchema::Table& t : ExpectedSchema::tables()) {
            facts[std::string("rows ") + t.table] =
                s->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.table))).toString().toStdString();
            facts[std::string("generator ") + t.generator] =
                s->scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(t.generator)))
                    .toString()
                    .toStdString();
        }
        for (const Row& r : s->exec(QStringLiteral("SELECT LOG_ID, OP_TIMESTAMP, LOG_TABLE, LOG_TABLE_ID_FR, "
                                                   "LOG_OP_TYPE, LOG_USR_NM, LOG_ROLE_NM FROM TBL_LOGS")))
            for (size_t i = 1; i < r.size(); ++i)
                facts["log " + r[0].toString().toStdString() + " " + std::to_string(i)] = r[i].toString().toStdString();
        return facts;
    };
    const auto before = snapshot();
    ASSERT_EQ(before.at("generator GEN_TBL_PG_STD_ID"), "2");
    ASSERT_GT(before.size(), 2 * ExpectedSchema::tables().size() + 40) << "the log holds the writes above";

    SchemaUpgrade::apply(db.sysdba()->connection());
    EXPECT_EQ(snapshot(), before);

    auto s = db.connect(clerk, QStringLiteral("KULLANICI"));
    EXPECT_EQ(s->scalar(QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_NAME) VALUES ('2000 vuruş') RETURNING PG_STD_ID"))
                  .toInt64(),
              3);
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_PG_STD WHERE PG_STD_NOTES = 'eski'")).toInt64(), 1);
}

} // namespace
