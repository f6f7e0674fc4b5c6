/*
 * Tests the expression layer that the report engine uses to fill its texts. It parses and
 * evaluates expressions against a data scope, adds up aggregates per band, splits memo text into
 * literals and bracketed expressions, filters detail rows by their master, and decides when two
 * values print alike. The Scope fixture feeds `eval`, which parses and then evaluates in one step.
 * `prepareOverD` builds a one-page template around the given bands and prepares it over a dataset
 * named D, so the printing tests can compare the printed texts with what `ValueFormatter` gives
 * for each value.
 */
#include "ReportTestData.h"

#include "reports/engine/AggregateSet.h"
#include "reports/engine/DataScope.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"
#include "reports/engine/MemoText.h"
#include "reports/engine/RecentValues.h"
#include "reports/engine/ValueFormatter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace ReportTestData;

namespace {

// A report on one page whose bands are given, over one dataset named D, prepared.
std::optional<PreparedReport> prepareOverD(const QByteArray& pageAttributes, const QByteArray& bands, MemoryDataset& data)
{
    // The directory and the file live only inside this function, but the report is loaded and
    // prepared before it returns, so nothing reads the path afterwards.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.fr3"));
    QFile file(path);
    // A file that cannot be written comes back as nullopt, the same result as a failed load or
    // prepare, so callers catch all three with one ASSERT_TRUE.
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    // `pageAttributes` is spliced into the page's opening tag, so a non-empty value must begin
    // with a space, as in " PaperHeight=\"2000\"". `bands` goes between the page tags unchanged.
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\"" + pageAttributes + ">"
               + bands + "</TfrxReportPage></TfrxReport>");
    file.close();
    Report report;
    if (!report.loadFromFile(path))
        return std::nullopt;
    // The dataset is added by pointer after loading. The caller owns it and must keep it alive at
    // least until `prepare` returns.
    report.datasets().add(QStringLiteral("D"), &data);
    return report.prepare();
}

// Members are initialised in declaration order: `orderRows`, then `aggregates`, then `scope`. The
// scope receives both the dataset pointer and the aggregate set, so moving `scope` above either of
// them would hand it an unbuilt object.
struct Scope
{
    // The orders dataset is registered twice, under lower-case names. The cases below write
    // "frxDBDatasetOrders" and "SQL Mestre", so they pass only if dataset lookup ignores case and
    // accepts a name containing a space.
    Scope()
        : orderRows(orders())
        , scope({{QStringLiteral("frxdbdatasetorders"), orderRows.get()},
                 {QStringLiteral("sql mestre"), orderRows.get()}},
                aggregates)
    {
        // A fixed clock and fixed counters make Date, Time, Now, Page#, TotalPages# and Line#
        // deterministic. For example, "Date + 30" is 5 March plus 30 days, which is 4 April.
        scope.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        scope.setPage(2);
        scope.setTotalPages(7);
        scope.setLine(4);
        // Row 1 is the second row. The expected field values in the tests (order 2, 2250.25, "Anka
        // Ltd.") belong to it.
        scope.setCurrentRow(orderRows.get(), 1);
    }

    // Returns nullopt both when parsing fails and when evaluation gives nothing, so the failure
    // tests do not tell the two apart.
    std::optional<QVariant> eval(const QString& text)
    {
        const ExprPtr e = ExpressionParser::parse(text);
        if (!e)
            return std::nullopt;
        return ExpressionEvaluator::evaluate(*e, scope);
    }

    std::unique_ptr<MemoryDataset> orderRows;
    AggregateSet aggregates;
    DataScope scope;
};

} // namespace

TEST(Expression, EvaluatesFieldsVariablesAndArithmetic)
{
    Scope s;
    struct Case { const char* text; QVariant expected; };
    const Case cases[] = {
        {"frxDBDatasetOrders.\"ORD_CLIENT\"", QStringLiteral("Anka Ltd.")},
        {"<frxDBDatasetOrders.\"ORD_TOTAL\">", 2250.25},
        {"frxDBDatasetOrders.\"Sipariş Tutarı\"", 2250.25},            // by its alias
        {"frxdbdatasetorders.\"ord_total\"", 2250.25},                 // names ignore case
        {"SQL Mestre.\"ORDER_ID\"", 2},                                // a dataset name with a space
        {"<frxDBDatasetOrders.\"ORD_TOTAL\"> * 2 - 0.5", 4500.0},
        {"(1 + 2) * 3", 9},
        {"-<frxDBDatasetOrders.\"ORDER_ID\">", -2},
        {"'Sipariş ' + <frxDBDatasetOrders.\"ORDER_ID\">", QStringLiteral("Sipariş 2")},
        {"'O''Brien'", QStringLiteral("O'Brien")},
        {"Page#", 2},
        {"<TotalPages#>", 7},
        {"Line#", 4},
        {"Date", QDate(2024, 3, 5)},
        {"Time", QTime(14, 30, 15)},
    };
    for (const Case& c : cases) {
        const auto v = s.eval(QString::fromUtf8(c.text));
        ASSERT_TRUE(v) << c.text;
        // If either side is a double, the values are compared as doubles within EXPECT_DOUBLE_EQ's
        // tolerance. For example, 2250.25 * 2 - 0.5 gives 4500.0. Otherwise the QVariant equality
        // operator decides.
        if (c.expected.metaType().id() == QMetaType::Double || v->metaType().id() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v->toDouble(), c.expected.toDouble()) << c.text;
        else
            EXPECT_EQ(*v, c.expected) << c.text;
    }
}

TEST(Expression, OperatorsAndFunctionsOfTheScript)
{
    // The current order: 2, "Anka Ltd.", 01.02.2024, 2250.25.
    Scope s;
    struct Case { const char* text; QVariant expected; };
    const Case cases[] = {
        {"<frxDBDatasetOrders.\"ORD_TOTAL\"> > 2000", true},
        {"<frxDBDatasetOrders.\"ORDER_ID\"> <> 2", false},
        {"(1 <= 1) and not (2 >= 3)", true},
        {"(1 = 2) or (2 = 2)", true},
        {"True xor True", false},
        {"1 + 2 = 3", true},                                  // comparisons bind loosest
        {"'Anka' < 'Beta'", true},
        {"<frxDBDatasetOrders.\"ORD_DATE\"> > Date", false},
        {"17 div 5", qlonglong(3)},
        {"17 mod 5", qlonglong(2)},
        {"6 AND 3", qlonglong(2)},                            // whole numbers: bitwise
        {"IIF(<frxDBDatasetOrders.\"ORD_TOTAL\"> > 1000, 'Büyük', 1 / 0)", QStringLiteral("Büyük")},   // only the branch taken
        {"IntToStr(<frxDBDatasetOrders.\"ORDER_ID\">) + '. sipariş'", QStringLiteral("2. sipariş")},
        {"FloatToStr(2.5)", QStringLiteral("2,5")},
        {"StrToInt(' 42 ') + 1", qlonglong(43)},
        {"Round(2.5)", qlonglong(2)},                         // halves to the even neighbour
        {"Round(3.5)", qlonglong(4)},
        {"Round(-2.7)", qlonglong(-3)},
        {"Trunc(-2.7)", qlonglong(-2)},
        {"Abs(-5)", qlonglong(5)},
        {"Abs(-2.5)", 2.5},
        {"FormatFloat('#,##0.00', <frxDBDatasetOrders.\"ORD_TOTAL\">)", QStringLiteral("2.250,25")},
        {"FormatDateTime('dd mmmm yyyy', <frxDBDatasetOrders.\"ORD_DATE\">)", QStringLiteral("01 Şubat 2024")},
        {"DateToStr(<frxDBDatasetOrders.\"ORD_DATE\">)", QStringLiteral("01.02.2024")},
        {"TimeToStr(Time)", QStringLiteral("14:30:15")},
        {"DateToStr(Now())", QStringLiteral("05.03.2024")},
        {"Copy('Tercüme', 2, 3)", QStringLiteral("erc")},
        {"Length('Şişli')", qlonglong(5)},
        {"UpperCase('istanbul ılık')", QStringLiteral("İSTANBUL ILIK")},
        {"LowerCase('İZMİR IŞIK')", QStringLiteral("izmir ışık")},
        {"Trim('  a b  ')", QStringLiteral("a b")},
        {"Pos('Ltd', <frxDBDatasetOrders.\"ORD_CLIENT\">)", qlonglong(6)},
        {"Pos('yok', 'abc')", qlonglong(0)},
        {"Date() = Date", true},
        {"Date + 30", QDate(2024, 4, 4)},                     // dates count in days
        {"1 + <frxDBDatasetOrders.\"ORD_DATE\">", QDate(2024, 2, 2)},
        {"<frxDBDatasetOrders.\"ORD_DATE\"> - 1", QDate(2024, 1, 31)},
        {"Date - <frxDBDatasetOrders.\"ORD_DATE\">", 33.0},
        {"FormatDateTime('dd.mm.yyyy hh:nn', Date + 1.5)", QStringLiteral("06.03.2024 12:00")},
    };
    for (const Case& c : cases) {
        const auto v = s.eval(QString::fromUtf8(c.text));
        ASSERT_TRUE(v) << c.text;
        // Only the expected type picks the double comparison here. Whole-number expectations such
        // as qlonglong(3) for "17 div 5" must therefore match through QVariant equality.
        if (c.expected.metaType().id() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v->toDouble(), c.expected.toDouble()) << c.text;
        else
            EXPECT_EQ(*v, c.expected) << c.text << " gave " << qPrintable(v->toString());
    }
}

TEST(Expression, WhatCannotBeEvaluatedGivesNothing)
{
    Scope s;
    // Every input must give nothing: unknown fields, datasets, functions and variables; wrong
    // argument types or counts; mixed-type comparisons and logic; division by zero; text used in
    // arithmetic; and broken syntax down to the empty string.
    for (const char* text : {"frxDBDatasetOrders.\"NO_SUCH_FIELD\"", "Unknown.\"ORDER_ID\"", "FirmaAdi('KISA')",
                             "IntToStr('x')", "Copy('abc', 1)", "IIF(1, 2, 3)", "'a' < 1", "1 and True", "5 mod 0",
                             "UnknownVariable", "1 / 0", "<frxDBDatasetOrders.\"ORD_CLIENT\"> * 2", "1 +", "(1",
                             "frxDBDatasetOrders.\"ORD_CLIENT", "a b c(", ""})
        EXPECT_FALSE(s.eval(QString::fromUtf8(text))) << text;
}

TEST(Expression, FieldBeyondTheRowsIsEmptyNotUnknown)
{
    Scope s;
    // A dataset with column A but no rows. Reading A must yield an invalid QVariant, meaning a
    // known field that is empty, not nullopt, which would mean the field is unknown.
    MemoryDataset empty({QStringLiteral("A")});
    // A second scope shares the fixture's aggregate set but sees only this dataset.
    DataScope scope({{QStringLiteral("empty"), &empty}}, s.aggregates);
    const ExprPtr e = ExpressionParser::parse(QStringLiteral("empty.\"A\""));
    const auto v = ExpressionEvaluator::evaluate(*e, scope);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->isValid());
}

TEST(Expression, AggregatesAddUpTheirBandAndStartAgainAfterTheirFooter)
{
    Scope s;
    // The memo holds seven bracketed calls with literal spaces between them. Only segments that
    // carry a parsed expression are collected, so `calls` indexes the calls in memo order.
    const MemoText memo = MemoText::parse(
        QStringLiteral("[SUM(<frxDBDatasetOrders.\"ORD_TOTAL\">,MasterData1)] [COUNT(MasterData1)] "
        "[AVG(<frxDBDatasetOrders.\"ORD_TOTAL\">,MasterData1)] [MIN(<frxDBDatasetOrders.\"ORD_DATE\">,MasterData1)] "
        "[MAX(<frxDBDatasetOrders.\"ORD_CLIENT\">,MasterData1)] [SUM(<frxDBDatasetOrders.\"ORD_TOTAL\">,MasterData1,2)] "
        "[SUM(<frxDBDatasetOrders.\"ORD_TOTAL\">)]"));
    QList<const ExprNode*> calls;
    for (const auto& seg : memo.segments())
        if (seg.expression) {
            calls << seg.expression.get();
            // Each call is registered to reset at GroupFooter1 and to count MasterData1 by
            // default. The last call names no band, and the "default band" check below expects it
            // to follow MasterData1.
            s.aggregates.add(*seg.expression, QStringLiteral("GroupFooter1"), QStringLiteral("MasterData1"));
        }
    ASSERT_EQ(calls.size(), 7);

    for (int row = 0; row < 3; ++row) {
        s.scope.setCurrentRow(s.orderRows.get(), row);
        // Accumulating for a band that no call names must add nothing. The totals below stay at
        // three rows, not six.
        s.aggregates.accumulate(QStringLiteral("MasterData1"), s.scope);
        s.aggregates.accumulate(QStringLiteral("OtherBand"), s.scope);
    }
    // 4750.74 is the sum of ORD_TOTAL over rows 0 to 2, one of which is 2250.25. AVG divides that
    // sum by the three rows counted.
    EXPECT_DOUBLE_EQ(s.aggregates.value(*calls[0])->toDouble(), 4750.74);
    EXPECT_EQ(s.aggregates.value(*calls[1])->toInt(), 3);
    EXPECT_NEAR(s.aggregates.value(*calls[2])->toDouble(), 4750.74 / 3, 1e-9);
    EXPECT_EQ(s.aggregates.value(*calls[3])->toDate(), QDate(2024, 1, 15));
    EXPECT_EQ(s.aggregates.value(*calls[4])->toString(), QStringLiteral("Beta A.Ş."));
    EXPECT_DOUBLE_EQ(s.aggregates.value(*calls[6])->toDouble(), 4750.74);   // default band

    // Resetting by the footer's name clears the plain aggregates: SUM and COUNT go back to 0 and
    // MIN over dates becomes invalid. The call with flag 2 keeps its 4750.74 as a running total.
    s.aggregates.reset(QStringLiteral("GroupFooter1"));
    EXPECT_DOUBLE_EQ(s.aggregates.value(*calls[0])->toDouble(), 0.0);
    EXPECT_EQ(s.aggregates.value(*calls[1])->toInt(), 0);
    EXPECT_FALSE(s.aggregates.value(*calls[3])->isValid());
    EXPECT_DOUBLE_EQ(s.aggregates.value(*calls[5])->toDouble(), 4750.74);   // flag 2: a running total
}

TEST(Expression, AggregateOfATextFieldCannotBeSummed)
{
    Scope s;
    const ExprPtr call = ExpressionParser::parse(QStringLiteral("SUM(<frxDBDatasetOrders.\"ORD_CLIENT\">,MasterData1)"));
    s.aggregates.add(*call, QStringLiteral("Footer1"), QStringLiteral("MasterData1"));
    s.aggregates.accumulate(QStringLiteral("MasterData1"), s.scope);
    // Summing a text field must leave no value at all, not 0.
    EXPECT_FALSE(s.aggregates.value(*call));
}

TEST(MemoText, SplitsLiteralsAndBracketedExpressions)
{
    // A nested bracket pair ([a[b]c]) stays inside one expression, a quoted ']' does not close
    // one, and an unclosed "[eksik" remains literal text. A segment's source keeps its brackets.
    const MemoText memo = MemoText::parse(QStringLiteral("Sayfa [Page#] / [TotalPages#] [a[b]c] ['x]y'] [eksik"));
    QStringList parts;
    for (const auto& s : memo.segments())
        parts << (s.isExpression ? QStringLiteral("{") + s.source + QStringLiteral("}") : s.literal);
    EXPECT_EQ(parts, (QStringList {QStringLiteral("Sayfa "), QStringLiteral("{[Page#]}"), QStringLiteral(" / "),
                                   QStringLiteral("{[TotalPages#]}"), QStringLiteral(" "), QStringLiteral("{[a[b]c]}"),
                                   QStringLiteral(" "), QStringLiteral("{['x]y']}"), QStringLiteral(" [eksik")}));
    // Variable lookup ignores case: "totalpages#" matches [TotalPages#].
    EXPECT_TRUE(memo.usesVariable(QStringLiteral("totalpages#")));
    EXPECT_FALSE(memo.usesVariable(QStringLiteral("Line#")));

    // With the second argument false, no expressions are split out and the whole text is a single
    // literal.
    const MemoText plain = MemoText::parse(QStringLiteral("[Page#]"), false);
    ASSERT_EQ(plain.segments().size(), 1);
    EXPECT_EQ(plain.segments().at(0).literal, QStringLiteral("[Page#]"));
}

TEST(MemoryDataset, DetailFollowsItsMasterRow)
{
    auto master = orders();
    auto detail = orderTranslators(*master);
    // The detail's row count follows the master's current row: two rows for row 0, none for row 1,
    // and one for row 2 whose Sayfa is 7.
    EXPECT_EQ(detail->rowCount(), 2);   // rows of the master's current (first) row
    master->setCurrentRow(1);
    EXPECT_EQ(detail->rowCount(), 0);
    master->setCurrentRow(2);
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->value(0, detail->findColumn(QStringLiteral("Sayfa"))), 7);
    EXPECT_EQ(detail->findColumn(QStringLiteral("no such")), -1);
}

TEST(MemoryDataset, KeyedLinkMatchesValuesAsTheyCompareAndTakesLaterRows)
{
    MemoryDataset master(QStringList {QStringLiteral("ID")});
    // The master keys mix an int, a double, a text that reads like 1, a null and a key that no
    // detail row carries.
    for (const QVariant& key : {QVariant(1), QVariant(2.5), QVariant(QStringLiteral("1")), QVariant(), QVariant(7)})
        master.addRow({key});
    MemoryDataset detail(QStringList {QStringLiteral("MASTER"), QStringLiteral("N")});
    detail.addRow({1.0, QStringLiteral("bir, ondalık yazılmış")});
    detail.addRow({qlonglong(1), QStringLiteral("bir, uzun tamsayı")});
    detail.addRow({2.5, QStringLiteral("iki buçuk")});
    detail.addRow({QStringLiteral("1"), QStringLiteral("metin bir")});
    detail.addRow({QVariant(), QStringLiteral("boş")});
    // The link is made before the last detail row is added. That row still shows under master row
    // 0, so rows are matched when read, not when linking.
    detail.linkToMaster(master, QStringLiteral("ID"), QStringLiteral("MASTER"));
    detail.addRow({1, QStringLiteral("sonradan eklenen")});   // the master stands on row 0 (key 1)

    auto names = [&] {
        QStringList out;
        for (int r = 0; r < detail.rowCount(); ++r)
            out << detail.value(r, 1).toString();
        return out;
    };
    struct Case { int masterRow; QStringList expected; };
    const Case cases[] = {
        {0, {QStringLiteral("bir, ondalık yazılmış"), QStringLiteral("bir, uzun tamsayı"), QStringLiteral("sonradan eklenen")}},
        {1, {QStringLiteral("iki buçuk")}},
        {2, {QStringLiteral("metin bir")}},   // a text never equals a number
        {3, {QStringLiteral("boş")}},
        {4, {}},
    };
    // Before any `setCurrentRow` call, the master stands on row 0. Its int key 1 matches the
    // detail's 1.0 and qlonglong(1), but not the text "1".
    EXPECT_EQ(names(), cases[0].expected);
    for (const Case& c : cases) {
        master.setCurrentRow(c.masterRow);
        EXPECT_EQ(names(), c.expected) << "master row " << c.masterRow;
    }
}

// Rows whose values repeat print the text of the row before; values that
// compare equal but print differently (a time in another zone, a text that
// reads like a number, true and 1) print their own.
TEST(MemoText, RowsPrintWhatTheirOwnValuesPrintWhenValuesRepeat)
{
    const QDateTime utc(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC);
    // Neighbouring values compare equal but print differently: 1 and 1.0, "1" and true, -0.0 and
    // 0.0, a null and an empty string, and one instant at two offsets. Any reuse of the previous
    // row's text would show up here.
    const QVariantList values {1, 1, 1.0, qlonglong(1), QStringLiteral("1"), true, 1, -0.0, 0.0, -0.0, QVariant(),
                               QString(), QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb"), QDate(2024, 1, 2),
                               utc, utc.toOffsetFromUtc(3 * 3600), utc, 1.5, 1.25, 1.5, 2, 3, 4, 2, 3, 4, 2.0};
    MemoryDataset data(QStringList {QStringLiteral("V")});
    for (const QVariant& v : values)
        data.addRow({v});
    const auto prepared = prepareOverD(
        " PaperHeight=\"2000\"",
        "<TfrxMasterData Name=\"Rows\" Top=\"0\" Height=\"20\" Width=\"700\" DataSet=\"D\" DataSetName=\"D\">"
        "<TfrxMemoView Name=\"Plain\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" Text=\"[D.&#34;V&#34;] x\"/>"
        "<TfrxMemoView Name=\"Amount\" Left=\"300\" Top=\"0\" Width=\"200\" Height=\"20\""
        " DisplayFormat.FormatStr=\"%2.2n\" DisplayFormat.Kind=\"fkNumeric\" Text=\"[D.&#34;V&#34;]\"/>"
        "<TfrxMemoView Name=\"When\" Left=\"500\" Top=\"0\" Width=\"200\" Height=\"20\""
        " DisplayFormat.FormatStr=\"dd.mm.yyyy hh:nn\" DisplayFormat.Kind=\"fkDateTime\" Text=\"[D.&#34;V&#34;]\"/>"
        "</TfrxMasterData>",
        data);
    ASSERT_TRUE(prepared);
    QStringList plain, amounts, moments;
    for (const PreparedPage& page : prepared->pages)
        for (const PageItem& item : page.items)
            (item.rect.left() < 299 ? plain : item.rect.left() < 499 ? amounts : moments) << item.text;
    ASSERT_EQ(plain.size(), values.size());
    DisplayFormat amount;
    amount.kind = DisplayFormat::Kind::Numeric;
    amount.formatStr = QStringLiteral("%2.2n");
    DisplayFormat moment;
    moment.kind = DisplayFormat::Kind::DateTime;
    moment.formatStr = QStringLiteral("dd.mm.yyyy hh:nn");
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Printed text turns Windows line ends into breaks, so the expected text gets the same
        // replacement. This matters for rows 12 and 13, which hold "a\r\nb".
        QString text = ValueFormatter::plain(values.at(i)) + QStringLiteral(" x");
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QString formatted = ValueFormatter::format(values.at(i), moment);
        formatted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        EXPECT_EQ(plain.at(i), text) << "row " << i;
        EXPECT_EQ(amounts.at(i), ValueFormatter::format(values.at(i), amount).replace(QLatin1String("\r\n"), QLatin1String("\n")))
            << "row " << i;
        EXPECT_EQ(moments.at(i), formatted) << "row " << i;
    }
    // Rows 15 and 16 hold the same instant, once in UTC and once at UTC+3. Their date-time texts
    // must differ even though the values compare equal.
    EXPECT_NE(moments.at(15), moments.at(16));   // one instant, two clocks
}

// Windows line ends print as line breaks wherever they come from: the
// template's text, a text value, a format's quoted text. Numbers and dates
// printed plainly are not searched for them, so each kind is checked here.
TEST(MemoText, LineEndsBecomeLineBreaksWhereverTheyComeFrom)
{
    struct Case { const char* text; const char* format; QVariant value; QString expected; };
    // XML entities &#13;&#10; load as CR LF. A lone CR, a text value, a byte array and quoted text
    // inside a date format must each print as '\n'. The number and date cases check that plainly
    // printed values come through unchanged.
    const Case cases[] = {
        {"a&#13;&#10;b [D.&#34;V&#34;]", "", 1, QStringLiteral("a\nb 1")},
        {"a&#13;b", "", 1, QStringLiteral("a\nb")},
        {"[D.&#34;V&#34;]", "", QStringLiteral("x\r\ny"), QStringLiteral("x\ny")},
        {"([D.&#34;V&#34;])", "", QStringLiteral("x\ry\r\n"), QStringLiteral("(x\ny\n)")},
        {"[D.&#34;V&#34;]", "", QByteArray("p\r\nq"), QStringLiteral("p\nq")},
        {"[D.&#34;V&#34;] [D.&#34;V&#34;]", "", 12345, QStringLiteral("12345 12345")},
        {"[D.&#34;V&#34;]", "", QDate(2024, 3, 1), QStringLiteral("01.03.2024")},
        {"[D.&#34;V&#34;]", "dd'&#13;&#10;'mm", QDate(2024, 3, 1), QStringLiteral("01\n03")},
    };
    for (const Case& c : cases) {
        MemoryDataset data(QStringList {QStringLiteral("V")});
        data.addRow({c.value});
        // The date-time format attributes are added only when the case has a non-empty format
        // string; `*c.format` tests its first character.
        const QByteArray format = *c.format ? QByteArray(" DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"") + c.format + "\""
                                            : QByteArray();
        const auto prepared = prepareOverD(
            {},
            "<TfrxMasterData Name=\"Rows\" Top=\"0\" Height=\"60\" Width=\"700\" DataSet=\"D\" DataSetName=\"D\">"
            "<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"60\"" + format + " Text=\""
                + QByteArray(c.text) + "\"/></TfrxMasterData>",
            data);
        ASSERT_TRUE(prepared) << c.text;
        ASSERT_EQ(prepared->pages.size(), 1);
        // One row and one memo must give exactly one item. Line breaks are expected inside its
        // text, not as separate items.
        ASSERT_EQ(prepared->pages.first().items.size(), 1) << c.text;
        EXPECT_EQ(prepared->pages.first().items.first().text, c.expected) << c.text;
    }
}

TEST(RecentValues, ValuesAreTheSameOnlyWhenTheyPrintAlike)
{
    const QDateTime utc(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC);
    struct Case { QVariant a; QVariant b; bool same; };
    const Case cases[] = {
        {1, 1, true},
        {1, 1.0, false},
        {1, qlonglong(1), false},
        {1, true, false},
        {QStringLiteral("1"), 1, false},
        {QStringLiteral("abc"), QStringLiteral("abc"), true},
        {0.0, -0.0, false},
        {1.5, 1.5, true},
        {QVariant(), QVariant(), true},
        {QVariant(), QString(), false},
        {QDate(2024, 1, 2), QDate(2024, 1, 2), true},
        {utc, utc, true},
        {utc, utc.toOffsetFromUtc(3 * 3600), false},
        {QByteArray("x"), QByteArray("x"), false},   // a kind not told apart as printed
    };
    for (const Case& c : cases) {
        // Sameness is checked in both orders, so `same` must be symmetric. Equal values of
        // different types (1 and 1.0, 1 and true) are never the same.
        EXPECT_EQ(RecentValues::same(c.a, c.b), c.same) << qPrintable(c.a.toString()) << " / " << qPrintable(c.b.toString());
        EXPECT_EQ(RecentValues::same(c.b, c.a), c.same) << qPrintable(c.a.toString()) << " / " << qPrintable(c.b.toString());
    }
    // A byte array is not comparable, so even two equal byte arrays are never the same. A null
    // QVariant is comparable, and two nulls count as the same.
    EXPECT_FALSE(RecentValues::comparable(QByteArray("x")));
    EXPECT_TRUE(RecentValues::comparable(QVariant()));
}
