/*
 * Tests the statement generator on plain table, column and key names. It checks the ReadOnly,
 * InsertOnly and key-by-name variants and the quoting of identifiers. It then checks that the
 * statements built for the sample tables prepare on the test server.
 */
#include "DatasetFixture.h"

#include "db/dataset/StatementGenerator.h"

namespace {

// The CURRENCIES columns in their declared order, with the key first.
const QStringList kCurrencyColumns = {QStringLiteral("CUR_ID"), QStringLiteral("CUR_NAME"), QStringLiteral("CUR_SYMBOL")};

TEST(StatementGenerator, DeviationsOfReadOnlyInsertOnlyAndKeyByName)
{
    const auto byName = GeneratedStatements::forTable(QStringLiteral("CURRENCIES"), kCurrencyColumns,
                                                      QStringLiteral("CUR_ID"), DatasetWrites::All,
                                                      QStringLiteral("CUR_NAME"));
    EXPECT_TRUE(byName.modify.endsWith(QStringLiteral("WHERE \"CUR_NAME\" = :OLD_CUR_NAME")));
    EXPECT_TRUE(byName.remove.endsWith(QStringLiteral("WHERE \"CUR_NAME\" = :OLD_CUR_NAME")));
    EXPECT_TRUE(byName.refresh.endsWith(QStringLiteral("WHERE \"CUR_NAME\" = :CUR_NAME")));
    EXPECT_TRUE(byName.modify.contains(QStringLiteral("\"CUR_ID\" = :CUR_ID")));
    // Even when rows are located by name, the select lists them in key-column order.
    EXPECT_TRUE(byName.select.endsWith(QStringLiteral("ORDER BY \"CUR_ID\""))) << "listed in key order";

    const auto ro = GeneratedStatements::forTable(QStringLiteral("CURRENCIES"), kCurrencyColumns,
                                                  QStringLiteral("CUR_ID"), DatasetWrites::ReadOnly);
    EXPECT_FALSE(ro.select.isEmpty());
    EXPECT_FALSE(ro.refresh.isEmpty());
    EXPECT_TRUE(ro.insert.isEmpty() && ro.modify.isEmpty() && ro.remove.isEmpty());

    const auto io = GeneratedStatements::forTable(QStringLiteral("CURRENCIES"), kCurrencyColumns,
                                                  QStringLiteral("CUR_ID"), DatasetWrites::InsertOnly);
    EXPECT_FALSE(io.insert.isEmpty());
    EXPECT_FALSE(io.refresh.isEmpty());
    EXPECT_TRUE(io.modify.isEmpty() && io.remove.isEmpty());
}

TEST(StatementGenerator, NamesAreQuotedAsIdentifiers)
{
    EXPECT_EQ(quotedIdentifier(QStringLiteral("PEOPLE")), QStringLiteral("\"PEOPLE\""));
    // An embedded double quote is doubled inside the quotes: A"B becomes "A""B".
    EXPECT_EQ(quotedIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

using GeneratedStatementsOnTheServer = DatasetFixture;

// Every generated statement is accepted by the server, for every sample table.
TEST_F(GeneratedStatementsOnTheServer, PrepareForEveryTable)
{
    // contacts gets no master because only its table, columns, key and keyByName are read here.
    for (const DatasetSpec& spec : {SampleTables::people(), SampleTables::contacts(nullptr), SampleTables::jobs(),
                                    SampleTables::terms(), SampleTables::currencies(), SampleTables::bids()}) {
        SCOPED_TRACE(spec.table.toStdString());
        QStringList columns;
        for (const ColumnSpec& c : spec.columns)
            columns << c.name;
        // Every spec is asked for DatasetWrites::All whatever its own writes setting. currencies
        // passes CUR_NAME as keyByName, so its by-name statements are prepared too.
        const GeneratedStatements s =
            GeneratedStatements::forTable(spec.table, columns, spec.keyField, DatasetWrites::All, spec.keyByName);
        for (const QString& sql : {s.select, s.insert, s.modify, s.remove, s.refresh})
            EXPECT_NO_THROW(Statement(*tr, sql)) << sql.toStdString();
    }
}

} // namespace
