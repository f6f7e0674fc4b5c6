#include "db/fb/ParsedSql.h"

#include <gtest/gtest.h>

namespace {

TEST(FbParsedSql, NamedParametersBecomePositionalOnes)
{
    struct Case { QString sql; QString text; QStringList names; std::vector<int> positions; };
    const Case cases[] = {
        {QStringLiteral("SELECT * FROM T WHERE A = :A AND B = :b_2 AND C = :A"),
         QStringLiteral("SELECT * FROM T WHERE A = ? AND B = ? AND C = ?"),
         {QStringLiteral("A"), QStringLiteral("B_2")}, {0, 1, 0}},
        {QStringLiteral("UPDATE T SET X = :\"Ad \"\"1\"\"\" WHERE ID = ?"),
         QStringLiteral("UPDATE T SET X = ? WHERE ID = ?"), {QStringLiteral("Ad \"1\"")}, {0, -1}},
        {QStringLiteral("SELECT ':A', \":B\" FROM T -- :C\nWHERE /* :D */ E = :E"),
         QStringLiteral("SELECT ':A', \":B\" FROM T -- :C\nWHERE /* :D */ E = ?"), {QStringLiteral("E")}, {0}},
        {QStringLiteral("SELECT 'it''s :X' FROM T WHERE Y = :Y"),
         QStringLiteral("SELECT 'it''s :X' FROM T WHERE Y = ?"), {QStringLiteral("Y")}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const ParsedSql p = ParsedSql::parse(c.sql);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.names, c.names);
        EXPECT_EQ(p.nameOfSlot, c.positions);
        EXPECT_FALSE(p.passedThrough);
    }
}

TEST(FbParsedSql, PsqlBodiesKeepTheirVariables)
{
    const QString sqls[] = {
        QStringLiteral("CREATE TRIGGER X FOR T AFTER INSERT AS BEGIN :V = 1; END"),
        QStringLiteral("  execute block returns (n integer) as begin select 1 from rdb$database into :n; suspend; end"),
        QStringLiteral("/* header */ RECREATE PROCEDURE P AS DECLARE V INT; BEGIN V = :V; END"),
    };
    for (const QString& sql : sqls) {
        const ParsedSql p = ParsedSql::parse(sql);
        EXPECT_TRUE(p.passedThrough) << sql.toStdString();
        EXPECT_EQ(p.text, sql);
        EXPECT_TRUE(p.names.isEmpty());
    }
}

} // namespace
