#include "DatasetFixture.h"

#include "db/fb/DatabaseError.h"

namespace {

// Types, widths and required flags are the server's: a dataset takes them
// from the column description of the statements it runs.
class ColumnDescription : public DatasetFixture
{
protected:
    static std::string described(const Field& f)
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(f.name())
            .arg(int(f.type()))
            .arg(f.width())
            .arg(f.required() ? QStringLiteral("required") : QStringLiteral("optional"))
            .toStdString();
    }
    static std::string expected(const char* name, FieldType type, int width, bool required)
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(QLatin1String(name))
            .arg(int(type))
            .arg(width)
            .arg(required ? QStringLiteral("required") : QStringLiteral("optional"))
            .toStdString();
    }
};

struct DeclaredColumn
{
    const char* name;
    FieldType type;
    int width;
    bool required;
};

// BIDS as the sample schema declares it.
const DeclaredColumn kBids[] = {
    {"BID_ID", FieldType::BigInt, 0, true},       {"BID_NAME", FieldType::VarChar, 20, true},
    {"BID_DATE", FieldType::Date, 0, true},       {"BID_TIME", FieldType::Time, 0, false},
    {"BID_PRICE", FieldType::Double, 0, true},    {"BID_DEPOSIT", FieldType::Double, 0, false},
    {"BID_WON", FieldType::SmallInt, 0, false},   {"BID_SEATS", FieldType::Integer, 0, true},
    {"BID_STAMP", FieldType::Timestamp, 0, false}, {"BID_CODE", FieldType::VarChar, 3, false},
    {"BID_NOTES", FieldType::VarChar, 200, false},
};

// Whatever the select gives, every column of the table ends up described as
// declared: the select's own columns of the table describe theirs, the table
// itself the ones it leaves out or only imitates.
TEST_F(ColumnDescription, TableFieldsAreDescribedAsTheTableDeclaresThem)
{
    const char* selects[] = {
        "",                                                             // the generated select
        "SELECT BID_ID, BID_NAME FROM BIDS",                            // a few columns
        "SELECT BID_ID, CAST(NULL AS VARCHAR(20)) AS BID_NAME FROM BIDS", // an expression under a column's name
        "SELECT b.BID_ID, d.BID_NAME FROM BIDS b JOIN DRAFTS d ON d.BID_ID = b.BID_ID", // another table's column
    };
    for (const char* select : selects) {
        SCOPED_TRACE(select);
        DatasetSpec spec = SampleTables::bids();
        spec.select = QString::fromLatin1(select);
        Dataset& bids = make(spec);
        for (const DeclaredColumn& c : kBids)
            EXPECT_EQ(described(*bids.fieldByName(QLatin1String(c.name))), expected(c.name, FieldType::Other, 0, false))
                << "nothing is known before the server is asked";
        bids.open();
        for (const DeclaredColumn& c : kBids)
            EXPECT_EQ(described(*bids.fieldByName(QLatin1String(c.name))), expected(c.name, c.type, c.width, c.required));
    }
}

struct MismatchCase
{
    const char* select;
    const char* message;
};

// A select whose column does not fit the table's column is refused, and the
// dataset stays closed.
TEST_F(ColumnDescription, SelectThatDoesNotFitTheTableIsRefused)
{
    const MismatchCase cases[] = {
        {"SELECT CAST(BID_ID AS INTEGER) AS BID_ID FROM BIDS",
         "Type mismatch for field 'Teklif No', expecting: LargeInt actual: Integer"},
        {"SELECT BID_ID, CAST(BID_NAME AS VARCHAR(30)) AS BID_NAME FROM BIDS",
         "Size mismatch for field 'Teklifin Adı', expecting: 20 actual: 30"},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.select);
        DatasetSpec spec = SampleTables::bids();
        spec.select = QString::fromLatin1(c.select);
        Dataset& bids = make(spec);
        try {
            bids.open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(bids.active());
        EXPECT_FALSE(bids.canFetchMore());

        // Once described, the table's own select opens the same dataset.
        bids.setSelectSql(QStringLiteral("SELECT * FROM BIDS"));
        bids.open();
        EXPECT_TRUE(bids.active());
    }
}

// A detail whose master had no rows never read any; a row inserted into it is
// still checked against its columns.
TEST_F(ColumnDescription, DetailThatNeverReadRowsIsDescribedWhenARowIsInserted)
{
    Dataset& people = make(SampleTables::people());
    Dataset& contacts = make(SampleTables::contacts(&sourceOf(people)));
    people.open();
    contacts.open();
    Field* name = contacts.fieldByName(QStringLiteral("CONTACT_NAME"));
    EXPECT_EQ(name->type(), FieldType::Other);

    contacts.insert();
    EXPECT_EQ(described(*name), expected("CONTACT_NAME", FieldType::VarChar, 20, true));
    contacts.setValue(QStringLiteral("CONTACT_PERSON"), 1);
    try {
        contacts.post();
        FAIL() << "posted without a name";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Temas Kişisi' must have a value"));
    }
}

// Columns a query adds to its table's are fields of their own: named and
// labelled as the query names them, never written, so never required.
TEST_F(ColumnDescription, ColumnsOnlyTheQueryGivesAreNeverRequired)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    exec(SampleTables::contact(10, 1, QStringLiteral("Ayşe")));
    DatasetSpec spec = SampleTables::contacts(nullptr);
    spec.select = QStringLiteral("SELECT c.*, p.NICK FROM CONTACTS c JOIN PEOPLE p ON p.PERSON_ID = c.CONTACT_PERSON");
    Dataset& contacts = make(spec);
    contacts.open();
    ASSERT_EQ(contacts.fieldCount(), 5);
    const Field* nick = contacts.field(4);
    EXPECT_EQ(described(*nick), expected("NICK", FieldType::VarChar, 20, false));
    EXPECT_EQ(nick->label(), QStringLiteral("NICK"));
    EXPECT_EQ(contacts.value(QStringLiteral("NICK")).toString(), QStringLiteral("Bir"));
    EXPECT_FALSE(contacts.insertSql().contains(QStringLiteral("NICK")));
    contacts.append();
    contacts.setValue(QStringLiteral("CONTACT_PERSON"), 1);
    contacts.setValue(QStringLiteral("CONTACT_NAME"), QStringLiteral("Barış"));
    contacts.post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM CONTACTS")).toInt(), 2);

    Dataset& query = make(DatasetSpec{.name = QStringLiteral("Nicks"),
                                      .select = QStringLiteral("SELECT PERSON_ID, NICK FROM PEOPLE")});
    query.open();
    ASSERT_EQ(query.fieldCount(), 2);
    EXPECT_EQ(described(*query.field(0)), expected("PERSON_ID", FieldType::BigInt, 0, false));
    EXPECT_EQ(described(*query.field(1)), expected("NICK", FieldType::VarChar, 20, false));
    EXPECT_TRUE(query.keyField().isEmpty());
    EXPECT_TRUE(query.insertSql().isEmpty());
}

// A query may name its columns beforehand, so that derived columns can refer
// to them; they are described from the result columns of those names.
TEST_F(ColumnDescription, QueryNamesItsColumnsBeforeItOpens)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    exec(SampleTables::contact(10, 1, QStringLiteral("Ayşe")));
    Dataset& people = make(SampleTables::people());
    Dataset& query = make(DatasetSpec{
        .name = QStringLiteral("ContactNames"),
        .columns = {{QStringLiteral("OWNER")}, {QStringLiteral("NAME"), QStringLiteral("Ad")}},
        .select = QStringLiteral("SELECT CONTACT_PERSON AS OWNER, CONTACT_NAME AS NAME FROM CONTACTS"),
        .lookups = {{.name = QStringLiteral("OWNER_LU"), .label = QStringLiteral("Kişi"),
                     .reference = QStringLiteral("OWNER"), .source = &people, .shown = QStringLiteral("NICK")}}});
    people.open();
    query.open();
    EXPECT_EQ(described(*query.fieldByName(QStringLiteral("OWNER"))), expected("OWNER", FieldType::BigInt, 0, false));
    EXPECT_EQ(described(*query.fieldByName(QStringLiteral("NAME"))), expected("NAME", FieldType::VarChar, 20, false));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAME"))->label(), QStringLiteral("Ad"));
    EXPECT_EQ(query.value(QStringLiteral("OWNER_LU")).toString(), QStringLiteral("Bir"));
    EXPECT_EQ(query.fieldCount(), 3) << "no column twice";
}

// A definition that names only its table: columns, types and key come from
// the server when the dataset first opens, and it reads and writes as usual.
TEST_F(ColumnDescription, DefinitionWithOnlyATableTakesTheRestFromTheServer)
{
    exec(SampleTables::currency(1, QStringLiteral("Euro"), QStringLiteral("€")));
    Dataset& bare = make(DatasetSpec{.name = QStringLiteral("Bare"), .table = QStringLiteral("CURRENCIES")});
    EXPECT_EQ(bare.fieldCount(), 0);
    EXPECT_TRUE(bare.keyField().isEmpty());
    bare.open();

    std::vector<std::string> fields;
    for (const Field* f : bare.fields())
        fields.push_back(described(*f) + '/' + f->label().toStdString());
    EXPECT_EQ(fields, (std::vector<std::string>{expected("CUR_ID", FieldType::BigInt, 0, true) + "/CUR_ID",
                                                expected("CUR_NAME", FieldType::VarChar, 20, true) + "/CUR_NAME",
                                                expected("CUR_SYMBOL", FieldType::VarChar, 3, true) + "/CUR_SYMBOL"}));
    EXPECT_EQ(bare.keyField(), QStringLiteral("CUR_ID"));
    EXPECT_TRUE(bare.fieldByName(QStringLiteral("CUR_ID"))->isKey());
    EXPECT_TRUE(bare.generator().isEmpty());

    bare.edit();
    bare.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("Avro"));
    bare.post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CUR_NAME FROM CURRENCIES WHERE CUR_ID = 1")).toString(),
              QStringLiteral("Avro"));
    bare.append(); // no generator: the new row brings its key
    bare.setValue(QStringLiteral("CUR_ID"), 7);
    bare.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("Sterlin"));
    bare.setValue(QStringLiteral("CUR_SYMBOL"), QStringLiteral("£"));
    bare.post();
    bare.reopen();
    EXPECT_EQ(bare.recordCount(), 2);
    EXPECT_EQ(bare.fieldCount(), 3) << "the columns are taken once";
}

} // namespace
