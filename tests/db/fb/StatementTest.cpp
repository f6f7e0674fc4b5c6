#include "FbTestSupport.h"

#include "common/Cp1254.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <gtest/gtest.h>

namespace {

// A fresh database with one table of every column type the program uses.
class FbStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = FbTest::freshDatabase(QStringLiteral("statement"));
        db.attach(database, FbTest::sysdbaParams());
        Transaction ddl(db);
        ddl.start();
        ddl.executeImmediate(QStringLiteral(
            "CREATE TABLE T_TYPES (ID BIGINT NOT NULL PRIMARY KEY, I INTEGER, S SMALLINT, D DOUBLE PRECISION, "
            "V VARCHAR(40), C CHAR(6), DT DATE, TM TIME, TS TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, N NUMERIC(15,2))"));
        ddl.commit();
        tr.start();
    }

    qint64 countRows(const QString& where = QStringLiteral("1 = 1"))
    {
        Connection other;
        other.attach(database, FbTest::sysdbaParams());
        Transaction read(other);
        read.start();
        Statement st(read, QStringLiteral("SELECT COUNT(*) FROM T_TYPES WHERE ") + where);
        return st.scalar().toInt64();
    }

    QString database;
    Connection db;
    Transaction tr{db};
};

TEST_F(FbStatementTest, TurkishTextRoundTripsThroughAWin1254Column)
{
    const QString turkish = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    Statement insert(tr, QStringLiteral("INSERT INTO T_TYPES (ID, V) VALUES (:ID, :V)"));
    insert.setParam(QStringLiteral("ID"), 1);
    insert.setParam(QStringLiteral("V"), turkish);
    insert.execute();

    Statement select(tr, QStringLiteral("SELECT V, OCTET_LENGTH(V) FROM T_TYPES WHERE ID = 1"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toString(), turkish);
    EXPECT_EQ(select.value(1).toInt64(), 12); // one byte per letter: stored as WIN1254
    EXPECT_EQ(select.columns().at(0).charSet, 55); // WIN1254

    // The server compares in the same code page: a search by the Turkish text finds it.
    Statement find(tr, QStringLiteral("SELECT COUNT(*) FROM T_TYPES WHERE V = :V"));
    find.setParam(QStringLiteral("V"), turkish);
    EXPECT_EQ(find.scalar().toInt64(), 1);
}

TEST_F(FbStatementTest, TextWithoutACp1254FormIsRefusedAndNothingWritten)
{
    Statement insert(tr, QStringLiteral("INSERT INTO T_TYPES (ID, V) VALUES (:ID, :V)"));
    insert.setParam(QStringLiteral("ID"), 1);
    insert.setParam(QStringLiteral("V"), QStringLiteral("Tercüme 翻訳"));
    EXPECT_THROW(insert.execute(), Cp1254Error);
    tr.commit();
    EXPECT_EQ(countRows(), 0);
}

TEST_F(FbStatementTest, EveryColumnTypeComesBackTyped)
{
    const QDate date(2021, 2, 28);
    const QTime time(23, 59, 58, 120);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(7, 8, 9, 10));
    const QString memo = QStringLiteral("Uzun not: ") + QString(20000, QChar(0x015F)); // ş

    Statement insert(tr, QStringLiteral(
        "INSERT INTO T_TYPES (ID, I, S, D, V, C, DT, TM, TS, MEMO, N) "
        "VALUES (:ID, :I, :S, :D, :V, :C, :DT, :TM, :TS, :MEMO, :N)"));
    insert.setParam(QStringLiteral("ID"), qint64(9007199254740993));
    insert.setParam(QStringLiteral("I"), -2147483647);
    insert.setParam(QStringLiteral("S"), 1);
    insert.setParam(QStringLiteral("D"), 1234.5625);
    insert.setParam(QStringLiteral("V"), QStringLiteral("Ankara"));
    insert.setParam(QStringLiteral("C"), QStringLiteral("ab"));
    insert.setParam(QStringLiteral("DT"), date);
    insert.setParam(QStringLiteral("TM"), time);
    insert.setParam(QStringLiteral("TS"), stamp);
    insert.setParam(QStringLiteral("MEMO"), memo);
    insert.setParam(QStringLiteral("N"), 12.5);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Statement select(tr, QStringLiteral("SELECT ID, I, S, D, V, C, DT, TM, TS, MEMO, N FROM T_TYPES"));
    select.execute();
    const std::vector<Row> rows = select.fetchAll();
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    struct Case { int column; Value expected; Column::Type type; };
    const Case cases[] = {
        {0, Value(qint64(9007199254740993)), Column::Type::BigInt},
        {1, Value(-2147483647), Column::Type::Integer},
        {2, Value(1), Column::Type::SmallInt},
        {3, Value(1234.5625), Column::Type::Double},
        {4, Value(QStringLiteral("Ankara")), Column::Type::VarChar},
        {5, Value(QStringLiteral("ab    ")), Column::Type::Char},
        {6, Value(date), Column::Type::Date},
        {7, Value(time), Column::Type::Time},
        {8, Value(stamp), Column::Type::Timestamp},
        {9, Value(memo), Column::Type::TextBlob},
        {10, Value(12.5), Column::Type::Numeric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(select.columns().at(size_t(c.column)).name.toStdString());
        EXPECT_EQ(r.at(size_t(c.column)), c.expected) << r.at(size_t(c.column)).toString().toStdString();
        EXPECT_EQ(select.columns().at(size_t(c.column)).type, c.type);
    }
}

TEST_F(FbStatementTest, NullsGoInAndComeOutAsNull)
{
    Statement insert(tr, QStringLiteral(
        "INSERT INTO T_TYPES (ID, I, S, D, V, C, DT, TM, TS, MEMO, N) "
        "VALUES (:ID, :I, :S, :D, :V, :C, :DT, :TM, :TS, :MEMO, :N)"));
    insert.setParam(QStringLiteral("ID"), 1);
    insert.setParam(QStringLiteral("V"), QStringLiteral("dolu"));
    insert.execute();
    // The same statement again: values set before are cleared, unset ones stay NULL.
    insert.clearParams();
    insert.setParam(QStringLiteral("ID"), 2);
    insert.setNull(QStringLiteral("V"));
    insert.execute();

    Statement select(tr, QStringLiteral("SELECT * FROM T_TYPES WHERE ID = 2"));
    select.execute();
    ASSERT_TRUE(select.next());
    for (int i = 1; i < select.columnCount(); ++i) {
        EXPECT_TRUE(select.value(i).isNull()) << select.columns().at(size_t(i)).name.toStdString();
        EXPECT_TRUE(select.isNull(i));
    }
    EXPECT_FALSE(select.next());
}

TEST_F(FbStatementTest, ResultColumnsDescribeNameAliasRelationTypeAndWidth)
{
    Statement select(tr, QStringLiteral("SELECT t.V AS ADI, t.ID, t.C, 1 + 1 AS IKI FROM T_TYPES t"));
    const auto& cols = select.columns();
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].name, QStringLiteral("V"));
    EXPECT_EQ(cols[0].alias, QStringLiteral("ADI"));
    EXPECT_EQ(cols[0].relation, QStringLiteral("T_TYPES"));
    EXPECT_EQ(cols[0].type, Column::Type::VarChar);
    EXPECT_EQ(cols[0].length, 40);
    EXPECT_TRUE(cols[0].nullable);
    EXPECT_EQ(cols[1].type, Column::Type::BigInt);
    EXPECT_FALSE(cols[1].nullable);
    EXPECT_EQ(cols[2].length, 6);
    EXPECT_TRUE(cols[3].relation.isEmpty());
    EXPECT_EQ(select.columnIndex(QStringLiteral("adi")), 0);
    EXPECT_EQ(select.columnIndex(QStringLiteral("IKI")), 3);
    EXPECT_EQ(select.columnIndex(QStringLiteral("YOK")), -1);
}

TEST_F(FbStatementTest, NamedParametersAreTranslatedOutsideLiteralsAndComments)
{
    Statement st(tr, QStringLiteral(
        "SELECT ':NOT_A_PARAM' AS \"A:B\", CAST(:X AS INTEGER) + CAST(:x AS INTEGER), CAST(:\"Quoted Name\" AS VARCHAR(10)) "
        "FROM RDB$DATABASE /* :ALSO_NOT */ -- :NOR_THIS\n WHERE 1 = ?"));
    EXPECT_EQ(st.paramNames(), (QStringList{QStringLiteral("X"), QStringLiteral("Quoted Name")}));
    EXPECT_EQ(st.paramCount(), 4);
    st.setParam(QStringLiteral("x"), 20); // sets both occurrences
    st.setParam(QStringLiteral("Quoted Name"), QStringLiteral("tırnak"));
    st.setParam(3, 1);
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral(":NOT_A_PARAM"));
    EXPECT_EQ(st.value(1).toInt64(), 40);
    EXPECT_EQ(st.value(2).toString(), QStringLiteral("tırnak"));
}

TEST_F(FbStatementTest, AParameterNameTheStatementLacksIsAClearError)
{
    Statement st(tr, QStringLiteral("SELECT ID FROM T_TYPES WHERE ID = :ID"));
    EXPECT_FALSE(st.hasParam(QStringLiteral("CLIENT_ID")));
    try {
        st.setParam(QStringLiteral("CLIENT_ID"), 1);
        FAIL() << "no error";
    } catch (const DbClientError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBClientError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"CLIENT_ID\""))) << e.message().toStdString();
    }
}

TEST_F(FbStatementTest, ServerErrorsOfStatementsCarryTheServersText)
{
    try {
        Statement st(tr, QStringLiteral("SELECT NO_SUCH_COLUMN FROM T_TYPES"));
        FAIL() << "prepared";
    } catch (const DbServerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Column unknown"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_COLUMN")));
        EXPECT_EQ(e.sqlCode(), -206);
    }
    Statement insert(tr, QStringLiteral("INSERT INTO T_TYPES (ID, V) VALUES (1, :V)"));
    insert.setParam(QStringLiteral("V"), QString(41, QLatin1Char('x')));
    try {
        insert.execute();
        FAIL() << "a 41-character text went into VARCHAR(40)";
    } catch (const DbServerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("string right truncation"))) << e.message().toStdString();
    }
}

TEST_F(FbStatementTest, RowsFetchOneByOneInOrderAndTheCursorCanBeReopened)
{
    Statement insert(tr, QStringLiteral("INSERT INTO T_TYPES (ID, V) VALUES (:ID, :V)"));
    for (int i = 1; i <= 5; ++i) {
        insert.setParam(QStringLiteral("ID"), i);
        insert.setParam(QStringLiteral("V"), QStringLiteral("satır %1").arg(i));
        insert.execute();
    }
    Statement select(tr, QStringLiteral("SELECT ID, V FROM T_TYPES WHERE ID >= :FROM ORDER BY ID"));
    select.setParam(QStringLiteral("FROM"), 2);
    select.execute();
    QStringList seen;
    while (select.next())
        seen.append(select.value(QStringLiteral("V")).toString());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("satır 2"), QStringLiteral("satır 3"), QStringLiteral("satır 4"),
                                 QStringLiteral("satır 5")}));
    EXPECT_FALSE(select.cursorOpen());

    select.setParam(QStringLiteral("FROM"), 5);
    select.execute();
    EXPECT_EQ(select.fetchAll().size(), 1u);
}

} // namespace
