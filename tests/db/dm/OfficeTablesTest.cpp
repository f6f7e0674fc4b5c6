#include "DataModuleFixture.h"

#include "db/DatasetDefinitions.h"
#include "db/OfficeTables.h"
#include "db/dataset/StatementGenerator.h"
#include "db/dataset/TableDescription.h"
#include "db/fb/DatabaseError.h"
#include "db/fb/Statement.h"

#include <QHash>

namespace {

// A column as "TABLE.COLUMN TYPE[ NOT NULL]", for comparing the database with
// what the program takes from it.
QString declaration(const QString& table, const QString& column, FieldType type, int width, bool required)
{
    QString typeName;
    switch (type) {
    case FieldType::SmallInt: typeName = QStringLiteral("SMALLINT"); break;
    case FieldType::Integer: typeName = QStringLiteral("INTEGER"); break;
    case FieldType::BigInt: typeName = QStringLiteral("BIGINT"); break;
    case FieldType::Double: typeName = QStringLiteral("DOUBLE"); break;
    case FieldType::VarChar: typeName = QStringLiteral("VARCHAR(%1)").arg(width); break;
    case FieldType::Date: typeName = QStringLiteral("DATE"); break;
    case FieldType::Time: typeName = QStringLiteral("TIME"); break;
    case FieldType::Timestamp: typeName = QStringLiteral("TIMESTAMP"); break;
    case FieldType::Other: typeName = QStringLiteral("?"); break;
    }
    return QStringLiteral("%1.%2 %3%4").arg(table, column, typeName, required ? QStringLiteral(" NOT NULL") : QString());
}

class OfficeTables : public DataModuleTest
{
protected:
    // Every column of the database's own tables as it is declared, by "TABLE.COLUMN".
    QHash<QString, QString> declaredColumns()
    {
        Statement st(dm->IB_TRVOXA, QStringLiteral(
            "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
            "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"));
        st.execute();
        QHash<QString, QString> columns;
        while (st.next()) {
            FieldType type = FieldType::Other;
            switch (st.value(2).toInt()) {
            case 7: type = FieldType::SmallInt; break;
            case 8: type = FieldType::Integer; break;
            case 16: type = FieldType::BigInt; break;
            case 27: type = FieldType::Double; break;
            case 37: type = FieldType::VarChar; break;
            case 12: type = FieldType::Date; break;
            case 13: type = FieldType::Time; break;
            case 35: type = FieldType::Timestamp; break;
            }
            const QString table = st.value(0).toString();
            const QString column = st.value(1).toString();
            columns.insert(table + QLatin1Char('.') + column,
                           declaration(table, column, type, type == FieldType::VarChar ? st.value(3).toInt() : 0,
                                       st.value(4).toInt() != 0));
        }
        return columns;
    }
};

// The data module names every column of the database, and only those, each
// with a label.
TEST_F(OfficeTables, NameEveryColumnOfTheDatabaseWithALabel)
{
    QStringList inDatabase = declaredColumns().keys();
    QStringList named;
    for (const OfficeTable& t : officeTables())
        for (const ColumnSpec& c : t.columns) {
            named << t.name + QLatin1Char('.') + c.name;
            EXPECT_FALSE(c.label.isEmpty()) << named.last().toStdString();
        }
    inDatabase.sort();
    named.sort();
    EXPECT_EQ(officeTables().size(), 25u);
    EXPECT_EQ(named.join(u'\n'), inDatabase.join(u'\n'));
}

TEST_F(OfficeTables, KeysArePrimaryKeysFilledByGeneratorsOfTheDatabase)
{
    for (const OfficeTable& t : officeTables()) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(TableDescription::primaryKey(dm->IB_TRVOXA, t.name), t.key);
        Statement gen(dm->IB_TRVOXA, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"));
        gen.setParam(QStringLiteral("G"), t.generator);
        EXPECT_EQ(gen.scalar().toInt(), 1) << t.generator.toStdString();
    }
}

TEST_F(OfficeTables, TablesAndLabelsByName)
{
    auto label = [](const char* table, const char* column) {
        for (const ColumnSpec& c : officeTable(QLatin1String(table))->columns)
            if (c.name == QLatin1String(column))
                return c.label;
        return QString();
    };
    EXPECT_EQ(label("TBL_CLIENTS", "CLI_SH_NM"), QStringLiteral("Müşterinin Kısa Adı"));
    EXPECT_EQ(label("TBL_INV_ITEMS", "INV_ITEMS_DESCR"), QStringLiteral("Malın Cinsi (Tercümenin Açıklaması)"));
    EXPECT_EQ(officeTable(QStringLiteral("TBL_LOGS"))->generator, QStringLiteral("GEN_USER_LOGS_ID"));
    EXPECT_EQ(officeTable(QStringLiteral("tbl_clients")), nullptr);
    EXPECT_EQ(officeTable(QStringLiteral("TBL_NONE")), nullptr);
    DatasetDef unknown = datasetDefinitions().front();
    unknown.table = QStringLiteral("TBL_NONE");
    EXPECT_THROW(specOf(unknown), DatabaseError);
}

// Every generated statement is accepted by the server, for every table.
TEST_F(OfficeTables, GeneratedStatementsPrepareOnEveryTable)
{
    for (const OfficeTable& t : officeTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QStringList columns;
        for (const ColumnSpec& c : t.columns)
            columns << c.name;
        const GeneratedStatements s = GeneratedStatements::forTable(t.name, columns, t.key, DatasetWrites::All);
        for (const QString& sql : {s.select, s.insert, s.modify, s.remove, s.refresh})
            EXPECT_NO_THROW(Statement(dm->IB_TRVOXA, sql)) << sql.toStdString();
    }
}

// Whatever its select (a join, a subselect, a few columns), every dataset of
// the data module describes its table's columns exactly as the database
// declares them: types, widths and required flags all come from the server.
TEST_F(OfficeTables, EveryDatasetDescribesItsColumnsAsTheDatabaseDeclaresThem)
{
    const QHash<QString, QString> declared = declaredColumns();
    for (const DatasetDef& def : datasetDefinitions()) {
        SCOPED_TRACE(def.name.name());
        Dataset ds(specOf(def)); // no master: its parameters are NULL and it reads no rows
        ds.setTransaction(def.connection == DatasetConnection::Users ? &dm->IB_TRUSERS : &dm->IB_TRVOXA);
        ds.open();
        for (const ColumnSpec& c : officeTable(def.table)->columns) {
            const Field* f = ds.fieldByName(c.name);
            EXPECT_EQ(declaration(def.table, f->name(), f->type(), f->width(), f->required()),
                      declared.value(def.table + QLatin1Char('.') + c.name));
            EXPECT_EQ(f->label(), c.label);
        }
        ds.close();
    }
}

// The yes/no columns are declared once, as flags of their table; each is a
// small integer in the database, and the small integers that are not flags
// hold numbers (tax rates, operation codes). Every dataset over the table
// knows them as flags, read-only lists included.
TEST_F(OfficeTables, FlagsAreTheYesNoSmallIntegers)
{
    const QHash<QString, QString> declared = declaredColumns();
    QStringList smallNumbers;
    for (const OfficeTable& t : officeTables())
        for (const ColumnSpec& c : t.columns) {
            const QString type = declared.value(t.name + QLatin1Char('.') + c.name);
            const bool smallInteger = type.contains(QLatin1String(" SMALLINT"));
            if (c.flag)
                EXPECT_TRUE(smallInteger) << type.toStdString();
            else if (smallInteger)
                smallNumbers << c.name;
        }
    smallNumbers.sort();
    EXPECT_EQ(smallNumbers, (QStringList{QStringLiteral("INV_ITEMS_TAX_RATE"), QStringLiteral("INV_TAX_RATE"),
                                         QStringLiteral("LOG_OP_TYPE")}));

    for (const DatasetName name : {Datasets::IBDataSetContracts, Datasets::IBQueryAgreementsforClients,
                                   Datasets::IBDataSetInvoiceItemsSlave}) {
        SCOPED_TRACE(name.name());
        int flags = 0;
        for (int i = 0; i < ds(name).fieldCount(); ++i)
            flags += ds(name).field(i)->isFlag() ? 1 : 0;
        EXPECT_EQ(flags, 1);
    }
    EXPECT_TRUE(ds(Datasets::IBDataSetContracts).fieldByName(QStringLiteral("CONT_AWARDED"))->isFlag());
    EXPECT_FALSE(ds(Datasets::IBDataSetInvoiceItemsSlave).fieldByName(QStringLiteral("INV_ITEMS_TAX_RATE"))->isFlag());
}

} // namespace
