// The created office database against the table definitions the program
// binds to: columns, keys, generators, references, unique names, indexes.

#include "ExpectedSchema.h"
#include "OfficeDatabase.h"

#include "db/fb/DbServerError.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// "VARCHAR(20) WIN1254 NOT NULL", "BIGINT", ...
QString describe(const QString& type, int width, const QString& charset, bool required)
{
    // Width and character set are appended only for VARCHAR. A CHAR or BLOB column is therefore
    // compared on its type name and NOT NULL alone, and any width the catalogue reports for it is
    // ignored.
    QString s = type;
    if (type == QLatin1String("VARCHAR"))
        s += QStringLiteral("(%1) %2").arg(width).arg(charset);
    if (required)
        s += QStringLiteral(" NOT NULL");
    return s;
}

// Any nonzero scale, or a nonzero sub-type on codes 7, 8 or 16, reports NUMERIC/DECIMAL without
// precision, so two such columns that differ only in precision describe alike. An unlisted code
// comes out as "type N", which puts the raw code into the mismatch message.
QString typeName(int fieldType, int subType, int scale)
{
    if (scale != 0 || ((fieldType == 7 || fieldType == 8 || fieldType == 16) && subType != 0))
        return QStringLiteral("NUMERIC/DECIMAL");
    switch (fieldType) {
    case 7: return QStringLiteral("SMALLINT");
    case 8: return QStringLiteral("INTEGER");
    case 16: return QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR");
    case 37: return QStringLiteral("VARCHAR");
    case 261: return QStringLiteral("BLOB");
    default: return QStringLiteral("type %1").arg(fieldType);
    }
}

// Shares one catalogue database, named "schema", among the read-only tests. Tests that write rows
// make their own OfficeDatabase so they leave it untouched.
class SchemaStructure : public ::testing::Test
{
protected:
    // Made by the first test rather than in SetUpTestSuite, so that a failure
    // shows as a failed test instead of a skipped one.
    void SetUp() override
    {
        if (!db_)
            db_ = new OfficeDatabase(QStringLiteral("schema"));
    }
    // Deleting the OfficeDatabase drops the copy and its accounts. Resetting the pointer lets a
    // repeated run of the suite create a new one in SetUp.
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    // Null until the first SetUp and again after TearDownTestSuite; owned through these two static
    // points only.
    static OfficeDatabase* db_;
};

OfficeDatabase* SchemaStructure::db_ = nullptr;

// Every column of every table, with type, width, character set and NOT NULL.
TEST_F(SchemaStructure, ColumnsMatchTheirDefinitions)
{
    std::map<std::string, std::string> expected;
    for (const auto& c : ExpectedSchema::columns())
        expected[std::string(c.table) + '.' + c.column] =
            describe(QLatin1String(c.type), c.width, QStringLiteral("WIN1254"), c.required).toStdString();
    // A TABLE.COLUMN listed twice would overwrite its first map entry and leave the map smaller
    // than the list, so this check catches a duplicate before the comparison.
    ASSERT_EQ(expected.size(), ExpectedSchema::columns().size()) << "a column is listed twice";

    auto s = db_->sysdba();
    // Only user tables are read, where the system flag is 0 or null. NOT NULL may sit on the table
    // column or on its domain, and COALESCE takes the column's flag first. A missing character set
    // becomes an empty string, which describe drops unless the type is VARCHAR.
    const auto rows = s->exec(QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "       COALESCE(f.RDB$FIELD_SUB_TYPE, 0), COALESCE(f.RDB$FIELD_SCALE, 0), "
        "       COALESCE(f.RDB$CHARACTER_LENGTH, 0), TRIM(COALESCE(cs.RDB$CHARACTER_SET_NAME, '')), "
        "       COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"));
    std::map<std::string, std::string> actual;
    for (const Row& r : rows)
        actual[r[0].toString().toStdString() + '.' + r[1].toString().toStdString()] =
            describe(typeName(r[2].toInt(), r[3].toInt(), r[4].toInt()), r[5].toInt(), r[6].toString(), r[7].toInt() == 1)
                .toStdString();

    // The two loops compare in both directions: this one reports columns that are missing or
    // differ, and the next reports columns the database has but the list lacks.
    for (const auto& [column, definition] : expected) {
        const auto it = actual.find(column);
        if (it == actual.end())
            ADD_FAILURE() << column << " is missing";
        else
            EXPECT_EQ(it->second, definition) << column;
    }
    for (const auto& [column, definition] : actual)
        EXPECT_TRUE(expected.count(column)) << "unexpected column " << column << " " << definition;
}

TEST_F(SchemaStructure, EveryTableHasItsOwnColumnAsSinglePrimaryKey)
{
    auto s = db_->sysdba();
    std::map<std::string, std::string> keys;
    // Segments come in field-position order, so each table's key is built as a comma list. A
    // two-column key reads "A,B" and fails against the single column expected.
    for (const Row& r : s->exec(QStringLiteral(
             "SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(seg.RDB$FIELD_NAME) "
             "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS seg ON seg.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
             "WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY seg.RDB$FIELD_POSITION")))
    {
        // operator[] creates an empty entry the first time a table is seen, so the first segment
        // gets no leading comma.
        std::string& key = keys[r[0].toString().toStdString()];
        key += (key.empty() ? "" : ",") + r[1].toString().toStdString();
    }

    // For a table with no primary key, keys[t.table] yields an empty string, which compares
    // unequal to its key and fails with the table's name.
    for (const auto& t : ExpectedSchema::tables())
        EXPECT_EQ(keys[t.table], t.key) << t.table;
}

// Exactly the 25 generators; each hands out 1, 2, ... on a new database.
TEST_F(SchemaStructure, GeneratorsCountFromOneInStepsOfOne)
{
    auto s = db_->sysdba();
    std::set<std::string> actual;
    for (const Row& r : s->exec(QStringLiteral(
             "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        actual.insert(r[0].toString().toStdString());
    std::set<std::string> expected;
    for (const auto& t : ExpectedSchema::tables())
        expected.insert(t.generator);
    // Set equality fails on generators that are missing or extra alike. A generator shared by two
    // tables would appear only once in expected.
    EXPECT_EQ(actual, expected);

    // A separate new copy guarantees no statement has used its generators yet. Two GEN_ID(g, 1)
    // calls returning 1 and then 2 show that each starts at 0.
    OfficeDatabase fresh(QStringLiteral("generators"));
    auto f = fresh.sysdba();
    for (const auto& t : ExpectedSchema::tables()) {
        const QString next = QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(t.generator));
        EXPECT_EQ(f->scalar(next).toInt64(), 1) << t.generator;
        EXPECT_EQ(f->scalar(next).toInt64(), 2) << t.generator;
    }
}

// Every reference is a foreign key to its parent's key, with no delete or
// update rule, except the few that are deliberately only indexed.
TEST_F(SchemaStructure, ReferencesAreForeignKeysWithoutCascade)
{
    auto s = db_->sysdba();
    std::map<std::string, std::string> actual; // TABLE.COLUMN -> "PARENT.KEY UPDATE-RULE DELETE-RULE"
    // Each foreign key's child column is paired with the key column of the parent constraint it
    // references, giving "PARENT.KEY UPDATE-RULE DELETE-RULE" per TABLE.COLUMN.
    for (const Row& r : s->exec(QStringLiteral(
             "SELECT TRIM(fk.RDB$RELATION_NAME), TRIM(fs.RDB$FIELD_NAME), TRIM(pk.RDB$RELATION_NAME), "
             "       TRIM(ps.RDB$FIELD_NAME), TRIM(ref.RDB$UPDATE_RULE), TRIM(ref.RDB$DELETE_RULE) "
             "FROM RDB$RELATION_CONSTRAINTS fk "
             "JOIN RDB$INDEX_SEGMENTS fs ON fs.RDB$INDEX_NAME = fk.RDB$INDEX_NAME "
             "JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = fk.RDB$CONSTRAINT_NAME "
             "JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ "
             "JOIN RDB$INDEX_SEGMENTS ps ON ps.RDB$INDEX_NAME = pk.RDB$INDEX_NAME "
             "WHERE fk.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")))
        actual[r[0].toString().toStdString() + '.' + r[1].toString().toStdString()] =
            QStringLiteral("%1.%2 %3 %4").arg(r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString()).toStdString();

    std::map<std::string, std::string> keyOf;
    for (const auto& t : ExpectedSchema::tables())
        keyOf[t.table] = t.key;

    // References marked undeclared are left out of expected, so a foreign key on one of them shows
    // up as an extra entry in actual and fails the map equality. Both rules are expected to read
    // RESTRICT.
    std::map<std::string, std::string> expected;
    for (const auto& ref : ExpectedSchema::references())
        if (!ExpectedSchema::isUndeclaredReference(ref.column))
            expected[std::string(ref.table) + '.' + ref.column] =
                std::string(ref.parent) + '.' + keyOf[ref.parent] + " RESTRICT RESTRICT";
    EXPECT_EQ(actual, expected);
}

// Reference columns (declared or not), the file digest and the calendar's
// from/to dates each lead an active index.
TEST_F(SchemaStructure, SearchedColumnsAreIndexed)
{
    auto s = db_->sysdba();
    std::set<QString> leading;
    // Only the first segment (position 0) of an active index counts, so a column that appears only
    // second in an index does not satisfy the check.
    for (const Row& r : s->exec(QStringLiteral(
             "SELECT TRIM(i.RDB$RELATION_NAME), TRIM(seg.RDB$FIELD_NAME) "
             "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS seg ON seg.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
             "WHERE seg.RDB$FIELD_POSITION = 0 AND COALESCE(i.RDB$INDEX_INACTIVE, 0) = 0")))
        leading.insert(r[0].toString() + QLatin1Char('.') + r[1].toString());

    QStringList wanted{QStringLiteral("TBL_ORD_FILES.ORD_FILE_SHA1_HASH")};
    // Adds six names, three calendars times FROM/TO, for example
    // TBL_SCHEDULE_ORG.SCHDL_ORG_TO_DATE, next to the file digest.
    for (const char* cal : {"ORG", "APPT", "ANNV"})
        for (const char* end : {"FROM", "TO"})
            wanted << QStringLiteral("TBL_SCHEDULE_%1.SCHDL_%1_%2_DATE").arg(QLatin1String(cal), QLatin1String(end));
    // Every reference is wanted here, declared or not, unlike the foreign-key test, which skips
    // the undeclared ones.
    for (const auto& ref : ExpectedSchema::references())
        wanted << QStringLiteral("%1.%2").arg(QLatin1String(ref.table), QLatin1String(ref.column));

    for (const QString& column : wanted)
        EXPECT_TRUE(leading.count(column)) << qPrintable(column) << " has no index";
}

// A row that is still referenced cannot be deleted (nothing cascades); the
// program's update statements rewrite the key with its own value, which the
// references must let through.
TEST_F(SchemaStructure, ReferencesKeepChildrenFromLosingTheirParent)
{
    // Uses its own copy because the test updates and deletes rows.
    OfficeDatabase db(QStringLiteral("references"));
    db.seedParents();
    auto s = db.sysdba();

    // The seeded rows of key 900 in other tables point at client 900, so the delete is refused.
    EXPECT_THROW(s->exec(QStringLiteral("DELETE FROM TBL_CLIENTS WHERE CLIENT_ID = 900")), DbServerError);
    // A contact naming client 12345, which no row has, must be refused by the foreign key.
    EXPECT_THROW(s->exec(QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, "
                                        "CLI_CNT_PRSN_NM) VALUES (1, 12345, 'Kimsesiz')")),
                 DbServerError);

    // Binds ID and OLD_ID to the same 900, as the program's updates do. The statement must succeed
    // while children still point at the row, because the key value does not change.
    s->exec(QStringLiteral("UPDATE TBL_CLIENTS SET CLIENT_ID = :ID, CLI_NAME = 'Acme A.Ş.' WHERE CLIENT_ID = :OLD_ID"),
            {{QStringLiteral("ID"), qint64(900)}, {QStringLiteral("OLD_ID"), qint64(900)}});
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT CLI_NAME FROM TBL_CLIENTS WHERE CLIENT_ID = 900")).toString(),
              QStringLiteral("Acme A.Ş."));

    // Removing the contacts alone leaves the client's other children in place, so the following
    // delete must still fail.
    s->exec(QStringLiteral("DELETE FROM TBL_CLIENT_CONTACTS WHERE CLI_CNT_CLI_FR_ID = 900"));
    EXPECT_THROW(s->exec(QStringLiteral("DELETE FROM TBL_CLIENTS WHERE CLIENT_ID = 900")), DbServerError)
        << "orders, tenders and invoices still point at the client";
}

struct UniqueCase
{
    const char* name;
    const char* insert; // :ID the key, :NAME the text that must be unique
};

// Names the case in test listings (and so in CTest).
void PrintTo(const UniqueCase& c, std::ostream* os) { *os << c.name; }

class UniqueNames : public ::testing::TestWithParam<UniqueCase>
{};

// The currency name is the key of the program's updates and deletes, the
// appointment identifier the only link between a calendar entry and its row.
TEST_P(UniqueNames, SecondRowWithTheSameNameIsRefused)
{
    // A new copy per case keeps keys 1 to 3 free and supplies the key-900 parents (user,
    // translator, client) that the calendar inserts refer to.
    OfficeDatabase db(QStringLiteral("unique"));
    db.seedParents();
    auto s = db.sysdba();
    const QString sql = QString::fromUtf8(GetParam().insert);
    const QString name = QStringLiteral("45365,512VXRTA");

    s->exec(sql, {{QStringLiteral("ID"), qint64(1)}, {QStringLiteral("NAME"), name}});
    // Row 2's name differs from row 1's only by a trailing B and must be accepted. Row 3 repeats
    // row 1's name under a new key, so only a uniqueness rule can refuse it.
    s->exec(sql, {{QStringLiteral("ID"), qint64(2)}, {QStringLiteral("NAME"), QString(name + QLatin1Char('B'))}});
    try {
        s->exec(sql, {{QStringLiteral("ID"), qint64(3)}, {QStringLiteral("NAME"), name}});
        ADD_FAILURE() << "a second row with the same name was stored";
    } catch (const DbServerError& e) {
        // Any other server error, such as a missing parent, fails here because its message lacks
        // "UNIQUE".
        EXPECT_TRUE(e.message().contains(QLatin1String("UNIQUE"))) << qPrintable(e.message());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schema, UniqueNames,
    ::testing::Values(
        UniqueCase{"Currency",
                   "INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, INV_CUR_SMALL_SYMBOL) "
                   "VALUES (:ID, :NAME, 'EUR', 'ct')"},
        UniqueCase{"TranslatorAppointment",
                   "INSERT INTO TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, "
                   "SCHDL_ORG_APPT_ID, SCHDL_ORG_FROM_TIME, SCHDL_ORG_FROM_DATE, SCHDL_ORG_TO_TIME, "
                   "SCHDL_ORG_TO_DATE, SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_NOTE) "
                   "VALUES (:ID, 900, 900, :NAME, TIME '09:00', DATE '2024-03-01', TIME '09:15', "
                   "DATE '2024-03-01', 0, 'Teslim')"},
        UniqueCase{"StaffAppointment",
                   "INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, "
                   "SCHDL_APPT_FROM_TIME, SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, "
                   "SCHDL_APPT_NOTE) "
                   "VALUES (:ID, 900, :NAME, TIME '09:00', DATE '2024-03-01', TIME '09:15', DATE '2024-03-01', 'İhale')"},
        UniqueCase{"Anniversary",
                   "INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, SCHDL_ANNV_APPT_ID, "
                   "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                   "SCHDL_ANNV_NOTE) "
                   "VALUES (:ID, 900, :NAME, TIME '09:00', DATE '1970-05-05', TIME '09:15', DATE '1970-05-05', "
                   "'Kuruluş')"}));

// The notary link is 32-bit: the largest 32-bit key links, the next one cannot.
TEST_F(SchemaStructure, NotaryLinkHoldsOnly32BitKeys)
{
    OfficeDatabase db(QStringLiteral("notarylink"));
    db.seedParents();
    auto s = db.sysdba();
    // The notary key accepts both 2147483647 and 2147483648, one above it, so only the link
    // column's width can decide the outcome below.
    s->exec(QStringLiteral("INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                           "SELECT 2147483647, 'Birinci', 'A', '1', '2', '3' FROM RDB$DATABASE UNION ALL "
                           "SELECT 2147483648, 'İkinci', 'A', '1', '2', '3' FROM RDB$DATABASE"));

    s->exec(QStringLiteral("INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) "
                           "VALUES (1, 900, 2147483647)"));
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT n.NTRY_NM FROM TBL_TRA_NOT t JOIN TBL_NOTARIES n "
                                       "ON n.NOTARY_ID = t.TRA_NOT_NOT_ID_FR WHERE t.TRA_NOT_ID = 1"))
                  .toString(),
              QStringLiteral("Birinci"));
    // Notary 2147483648 exists, so the only reason left for refusing this link is that the column
    // cannot hold the value.
    EXPECT_THROW(s->exec(QStringLiteral("INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) "
                                        "VALUES (2, 900, 2147483648)")),
                 DbServerError);
}

// Widths count characters of the Turkish code page, not bytes.
TEST_F(SchemaStructure, TurkishTextFillsTheDeclaredWidth)
{
    // Uses its own copy because the test writes rows with fixed keys 1 and 2.
    OfficeDatabase db(QStringLiteral("width"));
    auto s = db.sysdba();
    const QString twenty = QStringLiteral("ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü");
    // Makes sure the literal holds exactly twenty characters, so the stored value fills the
    // declared width.
    ASSERT_EQ(twenty.size(), 20);
    const QString insert = QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (:ID, :NAME)");

    s->exec(insert, {{QStringLiteral("ID"), qint64(1)}, {QStringLiteral("NAME"), twenty}});
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT LNG_PR_NAME FROM TBL_LANGUAGE_PAIRS WHERE LANGUAGE_PAIR_ID = 1")).toString(),
              twenty);
    // One character past the width must be refused rather than silently cut. The earlier read-back
    // shows the twenty letters survive whole.
    EXPECT_ANY_THROW(s->exec(insert, {{QStringLiteral("ID"), qint64(2)}, {QStringLiteral("NAME"), QString(twenty + QLatin1Char('a'))}}));
}

} // namespace
