/*
 * Checks the hand-written schema catalogue against the live database and the statement generator
 * against that catalogue. The first test reads every user column from the system tables, formats
 * each database column and each catalogue column as one line of the form TABLE.COLUMN TYPE [NOT
 * NULL], and compares the two sorted lists as text. It then checks each table's key column and
 * generator. Further tests look up labels, columns and tables by name, prepare every generated
 * statement on the server, and check how the ReadOnly, InsertOnly and key-by-name variants differ.
 */
#include "DatasetFixture.h"

#include "db/dataset/SchemaCatalog.h"
#include "db/dataset/StatementGenerator.h"

#include <QSet>

namespace {

using SchemaCatalogTest = DatasetFixture;

// Spells a catalogue column's type the same way the query below spells a database type, so that
// matching columns produce identical lines. VARCHAR carries its width, e.g. width 40 gives
// "VARCHAR(40)".
QString declared(const ColumnInfo& c)
{
    switch (c.type) {
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::BigInt: return QStringLiteral("BIGINT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.width);
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    // Other becomes "?", and no database type is ever formatted that way, so a catalogue column of
    // this type always shows up as a difference.
    case FieldType::Other: return QStringLiteral("?");
    }
    // Reached only if c.type holds a value outside the enumerators listed above.
    return {};
}

// The catalogue the program takes labels and required flags from must say
// exactly what the database declares: every table, column, type, width,
// NOT NULL flag and generator.
TEST_F(SchemaCatalogTest, MatchesTheDatabaseColumnForColumn)
{
    // TRIM removes the padding from the fixed-width names in the system tables so they can equal
    // the catalogue names. The NOT NULL flag prefers the column's own flag, falls back to its
    // field source's flag, and defaults to 0. System relations are filtered out.
    Statement st(*tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
        "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, rf.RDB$FIELD_POSITION"));
    // Runs on the fixture's transaction, so the tables created for this database are the ones
    // read.
    st.execute();
    QStringList inDatabase;
    while (st.next()) {
        QString type;
        // Maps the system table's type code to the spelling that declared() produces. Any code not
        // listed becomes "type N", which never equals a catalogue line and so fails the comparison
        // below.
        switch (st.value(2).toInt()) {
        case 7: type = QStringLiteral("SMALLINT"); break;
        case 8: type = QStringLiteral("INTEGER"); break;
        case 16: type = QStringLiteral("BIGINT"); break;
        case 27: type = QStringLiteral("DOUBLE"); break;
        case 37: type = QStringLiteral("VARCHAR(%1)").arg(st.value(3).toInt()); break;
        case 12: type = QStringLiteral("DATE"); break;
        case 13: type = QStringLiteral("TIME"); break;
        case 35: type = QStringLiteral("TIMESTAMP"); break;
        default: type = QStringLiteral("type %1").arg(st.value(2).toInt());
        }
        inDatabase << QStringLiteral("%1.%2 %3%4").arg(st.value(0).toString(), st.value(1).toString(), type,
                                                       st.value(4).toInt() ? QStringLiteral(" NOT NULL") : QString());
    }
    QStringList inCatalogue;
    for (const TableInfo& t : SchemaCatalog::tables())
        for (const ColumnInfo& c : t.columns)
            inCatalogue << QStringLiteral("%1.%2 %3%4").arg(t.name, c.name, declared(c),
                                                            c.required ? QStringLiteral(" NOT NULL") : QString());
    // Sorting both lists makes the comparison independent of the query's ORDER BY and of the
    // catalogue's table order.
    inDatabase.sort();
    inCatalogue.sort();
    EXPECT_EQ(SchemaCatalog::tables().size(), 25u);
    // Joining with newlines makes a failure print both complete listings, so each differing column
    // is visible as a line.
    EXPECT_EQ(inCatalogue.join(u'\n'), inDatabase.join(u'\n'));

    for (const TableInfo& t : SchemaCatalog::tables()) {
        SCOPED_TRACE(t.name.toStdString());
        // An ASSERT inside the loop returns from the whole test, so a table without its key column
        // ends the remaining checks instead of dereferencing null below.
        ASSERT_NE(t.column(t.keyColumn), nullptr);
        EXPECT_TRUE(t.column(t.keyColumn)->required);
        // Each table's generator must exist exactly once by name. A count of 0 means the catalogue
        // names a generator the database lacks.
        Statement gen(*tr, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"));
        gen.setParam(QStringLiteral("G"), t.generator);
        EXPECT_EQ(gen.scalar().toInt(), 1) << t.generator.toStdString();
    }
}

TEST_F(SchemaCatalogTest, LabelsAndLookupsByName)
{
    EXPECT_EQ(SchemaCatalog::label(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_SH_NM")),
              QStringLiteral("Müşterinin Kısa Adı"));
    EXPECT_EQ(SchemaCatalog::label(QStringLiteral("TBL_INV_ITEMS"), QStringLiteral("INV_ITEMS_DESCR")),
              QStringLiteral("Malın Cinsi (Tercümenin Açıklaması)"));
    EXPECT_EQ(SchemaCatalog::table(QStringLiteral("TBL_LOGS"))->generator, QStringLiteral("GEN_USER_LOGS_ID"));
    EXPECT_EQ(SchemaCatalog::column(QStringLiteral("TBL_TRA_NOT"), QStringLiteral("TRA_NOT_NOT_ID_FR"))->type,
              FieldType::Integer);
    ASSERT_NE(SchemaCatalog::findColumn(QStringLiteral("ORD_FILE_SHA1_HASH")), nullptr);
    EXPECT_EQ(SchemaCatalog::findColumn(QStringLiteral("ORD_FILE_SHA1_HASH"))->width, 40);
    // findColumn searches by column name alone and returns null when no table has such a column.
    EXPECT_EQ(SchemaCatalog::findColumn(QStringLiteral("TOTAL")), nullptr);
    // Table lookup is case-sensitive: the lower-case name finds nothing, while "TBL_CLIENTS" does.
    EXPECT_EQ(SchemaCatalog::table(QStringLiteral("tbl_clients")), nullptr);
}

// Every generated statement is accepted by the server, for every table and
// every kind of dataset.
TEST_F(SchemaCatalogTest, GeneratedStatementsPrepareOnEveryTable)
{
    for (const TableInfo& t : SchemaCatalog::tables()) {
        SCOPED_TRACE(t.name.toStdString());
        // Every table is asked for DatasetWrites::All so that all five statements exist. The loop
        // then only constructs a Statement from each one; execute() is never called, so no rows
        // change.
        const GeneratedStatements s = GeneratedStatements::forTable(t, DatasetWrites::All);
        for (const QString& sql : {s.select, s.insert, s.modify, s.remove, s.refresh})
            EXPECT_NO_THROW(Statement(*tr, sql)) << sql.toStdString();
    }
}

TEST(StatementGenerator, DeviationsOfReadOnlyInsertOnlyAndKeyByName)
{
    const TableInfo& cur = *SchemaCatalog::table(QStringLiteral("TBL_INV_CURRENCIES"));
    const auto byName = GeneratedStatements::forTable(cur, DatasetWrites::All, QStringLiteral("INV_CUR_NM"));
    // With a by-name key, modify and remove locate the row by the name's old value (the OLD_
    // parameter), while refresh uses the current value.
    EXPECT_TRUE(byName.modify.endsWith(QStringLiteral("WHERE \"INV_CUR_NM\" = :OLD_INV_CUR_NM")));
    EXPECT_TRUE(byName.remove.endsWith(QStringLiteral("WHERE \"INV_CUR_NM\" = :OLD_INV_CUR_NM")));
    EXPECT_TRUE(byName.refresh.endsWith(QStringLiteral("WHERE \"INV_CUR_NM\" = :INV_CUR_NM")));
    // The real key column then appears among the assigned columns, because it no longer identifies
    // the row.
    EXPECT_TRUE(byName.modify.contains(QStringLiteral("\"INV_CURRENCIES_ID\" = :INV_CURRENCIES_ID")));

    const TableInfo& logs = *SchemaCatalog::table(QStringLiteral("TBL_LOGS"));
    const auto ro = GeneratedStatements::forTable(logs, DatasetWrites::ReadOnly);
    EXPECT_FALSE(ro.select.isEmpty());
    EXPECT_FALSE(ro.refresh.isEmpty());
    // ReadOnly keeps only the reading statements; InsertOnly below keeps insert and refresh but
    // drops modify and remove.
    EXPECT_TRUE(ro.insert.isEmpty() && ro.modify.isEmpty() && ro.remove.isEmpty());

    const TableInfo& pairs = *SchemaCatalog::table(QStringLiteral("TBL_TRA_LAN_PAIRS"));
    const auto io = GeneratedStatements::forTable(pairs, DatasetWrites::InsertOnly);
    EXPECT_FALSE(io.insert.isEmpty());
    EXPECT_FALSE(io.refresh.isEmpty());
    EXPECT_TRUE(io.modify.isEmpty() && io.remove.isEmpty());
}

} // namespace
