/*
 * Tests the report engine's number, date-time and value formatting against fixed expected texts in
 * the default style: a decimal comma, a dot between thousands and Turkish month and day names.
 * DelphiNumberFormat is checked three ways: format takes printf-like specifiers and can fail,
 * formatFloat takes digit patterns, and plain writes a bare number. Two tests compare its output
 * with Qt's own QString::number conversion over hand-picked values and thousands of values drawn
 * from XorShift. DelphiDateTimeFormat is checked on letter patterns. ValueFormatter is checked as
 * it picks a formatter by the DisplayFormat's kind.
 */
#include "reports/engine/DelphiDateTimeFormat.h"
#include "reports/engine/DelphiNumberFormat.h"
#include "reports/engine/ValueFormatter.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The thousand separator is whichever of comma and dot the decimal separator is not: a decimal ','
// gives '.', a decimal '.' gives ','. Any other decimal character also gets ','.
DisplayFormat numeric(const QString& format, QChar decimal = QLatin1Char(','))
{
    DisplayFormat f;
    f.kind = DisplayFormat::Kind::Numeric;
    f.formatStr = format;
    f.decimalSeparator = decimal;
    f.thousandSeparator = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return f;
}

// Numbers from a fixed seed, the same on every run.
struct XorShift
{
    // Must start nonzero: every shift-and-xor step can be undone, so a nonzero seed never reaches
    // zero, but a zero seed stays zero forever.
    quint64 seed;
    quint64 operator()()
    {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    }
};

} // namespace

TEST(DelphiNumberFormat, FormatSpecifiers)
{
    // The value is a QVariant so that integers, doubles and strings can share one table.
    struct Case { const char* specifier; QVariant value; const char* expected; };
    // 999.5 at no decimals rounds up to 1000 and then gains a separator. A '-' flag pads on the
    // right. A precision on %d pads with zeros. -0.001 rounds to zero and loses its minus sign.
    const Case cases[] = {
        {"%2.2n", 1234567.891, "1.234.567,89"},
        {"%2.2n", -1234.5, "-1.234,50"},
        {"%.0n", 999.5, "1.000"},
        {"%2.2f", 1234.567, "1234,57"},
        {"%d", 42, "42"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%.3d", 7, "007"},
        {"%m", 1500, "1.500,00 TL"},
        {"Toplam: %2.2n TL", 10, "Toplam: 10,00 TL"},
        {"%%%d", 5, "%5"},
        {"%s", QStringLiteral("metin"), "metin"},
        {"%2.2n", -0.001, "0,00"},
    };
    for (const Case& c : cases) {
        // An empty separator argument falls back to the comma and dot seen in the expected texts.
        const auto text = DelphiNumberFormat::format(QString::fromUtf8(c.specifier), c.value, {});
        // Stops this case before the result is dereferenced when formatting failed.
        ASSERT_TRUE(text) << c.specifier;
        EXPECT_EQ(*text, QString::fromUtf8(c.expected)) << c.specifier;
    }
    // A number format for a text that is no number, or a specifier the engine does not know.
    EXPECT_FALSE(DelphiNumberFormat::format(QStringLiteral("%2.2n"), QStringLiteral("abc"), {}));
    // A specifier the engine does not know, and a text with no specifier at all, both give no
    // result rather than the text itself.
    EXPECT_FALSE(DelphiNumberFormat::format(QStringLiteral("%q"), 1, {}));
    EXPECT_FALSE(DelphiNumberFormat::format(QStringLiteral("no specifier"), 1, {}));
}

TEST(DelphiNumberFormat, FormatFloatPatterns)
{
    struct Case { const char* pattern; double value; const char* expected; };
    // With '#' a zero integer part is dropped (",25"). Four '0's force four digits, and grouping
    // then splits them ("0.012"). The second section serves negatives without a sign, and the
    // third serves zero. An empty second section falls back to the first with a minus. An empty
    // pattern gives the plain form.
    const Case cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"0.###", 2.5, "2,5"},
        {"0.###", 2.0, "2"},
        {"#.##", 0.25, ",25"},
        {"000", 7, "007"},
        {"#,##0", 999999.6, "1.000.000"},
        {"#,##0.00 \"TL\"", 12.3, "12,30 TL"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);\"Sıfır\"", 0, "Sıfır"},
        {"", 1234.5, "1234,5"},
        {"#,##0000", 12, "0.012"},
        {"#,##0.00", -0.001, "0,00"},
        {"#,##0.00;;\"Sıfır\"", -5, "-5,00"},
        {"#,##0.00", 1e12 + 0.5, "1.000.000.000.000,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelphiNumberFormat::formatFloat(QString::fromUtf8(c.pattern), c.value, {}),
                  QString::fromUtf8(c.expected))
            << c.pattern;
    // The separators come from the memo.
    EXPECT_EQ(DelphiNumberFormat::formatFloat(QStringLiteral("#,##0.00"), 1234.5, {QLatin1Char('.'), QLatin1Char(',')}),
              QStringLiteral("1,234.50"));
    // A null thousand separator switches grouping off.
    EXPECT_EQ(DelphiNumberFormat::formatFloat(QStringLiteral("#,##0.00"), 1234.5, {QLatin1Char(','), QChar()}),
              QStringLiteral("1234,50"));
}

// FloatToStr: fifteen significant digits, a decimal comma, an upper-case
// exponent. Amounts take a shorter way; every value must read the same.
TEST(DelphiNumberFormat, PlainNumbersHaveFifteenDigitsWhateverWayTheyTake)
{
    // Fifteen significant digits with the exponent upper-cased: 1e20 comes out as "1e+20" and is
    // written "1E+20".
    const auto general = [](double v) {
        QString text = QString::number(v, 'g', 15).toUpper();
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    };
    // Includes 0.1 + 0.2, which prints as 0,3 at fifteen digits, and 2^52 + 1, whose sixteen
    // digits push the general form into exponent notation.
    QList<double> values {0.1, 0.29, -0.01, 0.5, 12.5, 1234.56, -98765.43, 0.1 + 0.2, 1e-5, 2.675, 1.005,
                          9999999999999.99, 99999999999999.9, 123456789012.345, 1e15, -1e15, 1e20, 3.0, -7.0,
                          1.0 / 3.0, 4503599627370497.0};
    // Amounts in cents, and numbers of every size, from a fixed seed.
    XorShift next {0x9e3779b97f4a7c15ULL};
    for (int i = 0; i < 2000; ++i) {
        // Whole cents between -10^12 and 10^12 - 1, so amounts up to ten billion either way.
        values << double(qint64(next() % 2000000000000ULL) - 1000000000000LL) / 100;
        // Ratios with divisors from 1 to 997 give long fractions, and the sign alternates with i.
        values << double(next() % 1000000) / double(1 + next() % 997) * (i % 2 ? 1 : -1);
    }
    for (double v : values)
        EXPECT_EQ(DelphiNumberFormat::plain(v), general(v)) << v;
}

// FormatFloat, and Format's fixed and number types, round a value as its
// exact binary value rounds, whatever way they take: amounts take a short one
// unless they lie next to a half.
TEST(DelphiNumberFormat, FixedPointTextsRoundAsTheExactValueWhateverWayTheyTake)
{
    // The digits as the general conversion writes them, grouped by threes.
    const auto reference = [](double v, int decimals, bool grouped) {
        // The sign is taken off here and added back at the end, so grouping only ever sees digits.
        const QString text = QString::number(std::fabs(v), 'f', decimals);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        QString integer = point < 0 ? text : text.left(point);
        // Inserts from the right every three digits: "1234567" gets a dot at 4, then at 1, giving
        // "1.234.567".
        if (grouped)
            for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
                integer.insert(at, QLatin1Char('.'));
        QString out = integer + (point < 0 ? QString() : QLatin1Char(',') + text.mid(point + 1));
        // A value that rounds to all zeros takes no minus sign: -1e-9 at any decimals gives "0" or
        // "0,000…".
        const bool zero = std::all_of(text.cbegin(), text.cend(),
                                      [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
        return v < 0 && !zero ? QLatin1Char('-') + out : out;
    };
    struct Pattern { const char* text; int decimals; bool grouped; };
    const Pattern patterns[] = {
        {"0", 0, false}, {"0.0", 1, false}, {"#,##0.00", 2, true}, {"0.000", 3, false}, {"#,##0.000000", 6, true},
    };
    // Values such as 2.675 and 1.005 lie just below their written half in binary, so their exact
    // value rounds down. 1e300 checks that very long integer parts still print in full.
    QList<double> values {0.5, 1.5, 2.5, -0.5, 0.125, 2.675, 1.005, 0.285, 1.0049999999999999, 0.0005, 0.05, 0.15,
                          79999999999.995, 8e10 + 0.005, 7999999.9999995, 1e15 + 0.5, 4503599627370497.0, -1e-9, 1e300};
    XorShift next {0x2545f4914f6cdd1dULL};
    for (int i = 0; i < 3000; ++i) {
        const double sign = i % 3 ? 1 : -1;
        // Amounts up to a billion, with cents.
        values << sign * double(next() % 100000000000ULL) / 100;                       // amounts in cents
        // A trailing .5 divided by 10^0 to 10^6 puts a half at each of the first seven decimal
        // places.
        values << sign * (double(next() % 1000000) + 0.5) / double(std::pow(10, next() % 7));   // halves at every place
        values << sign * double(next() % 10000000) / double(1 + next() % 9973);       // anything
    }
    for (const Pattern& p : patterns)
        for (double v : values) {
            const QString expected = reference(v, p.decimals, p.grouped);
            EXPECT_EQ(DelphiNumberFormat::formatFloat(QString::fromUtf8(p.text), v, {}), expected)
                << p.text << " " << qPrintable(QString::number(v, 'g', 17));
            // Turns each pattern into its specifier twin, such as "%.2n" for two grouped decimals
            // or "%.0f" for a whole ungrouped number.
            const QString specifier = QStringLiteral("%.%1%2").arg(p.decimals).arg(QLatin1Char(p.grouped ? 'n' : 'f'));
            // value_or turns a failed format into an empty string, so it shows as a mismatch
            // rather than a crash.
            EXPECT_EQ(DelphiNumberFormat::format(specifier, v, {}).value_or(QString()), expected)
                << qPrintable(specifier) << " " << qPrintable(QString::number(v, 'g', 17));
        }
}

TEST(DelphiDateTimeFormat, Patterns)
{
    // A Tuesday afternoon with milliseconds, so every field has a nonzero value.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    struct Case { const char* pattern; const char* expected; };
    // "mm" after an hour reads as minutes. '/' prints as the date separator '.'. "am/pm" switches
    // to a 12-hour clock. Quoted text is copied as is. "ddddd", "t" and "c" expand to the short
    // date, the short time and both.
    const Case cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"d/m/yy", "5.3.24"},
        {"dd mmmm yyyy dddd", "05 Mart 2024 Salı"},
        {"ddd, d mmm", "Sal, 5 Mar"},
        {"hh:mm", "14:07"},
        {"hh:nn:ss", "14:07:09"},
        {"h:n:s.zzz", "14:7:9.045"},
        {"hh:nn am/pm", "02:07 PM"},
        {"dd.mm.yyyy hh:nn", "05.03.2024 14:07"},
        {"'Tarih:' dd.mm.yyyy", "Tarih: 05.03.2024"},
        {"ddddd t", "05.03.2024 14:07"},
        {"c", "05.03.2024 14:07:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelphiDateTimeFormat::format(QString::fromUtf8(c.pattern), moment), QString::fromUtf8(c.expected))
            << c.pattern;
    // With a midnight time, "c" prints the date alone.
    EXPECT_EQ(DelphiDateTimeFormat::format(QStringLiteral("c"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("05.03.2024"));
}

// The office's short date is written the short way; whatever the date, it
// prints as the pattern spelled out letter by letter does.
TEST(DelphiDateTimeFormat, ShortDatePrintsAsItsLetters)
{
    // Covers years of fewer than four digits, five digits and a negative year, plus a leap day.
    const QDate dates[] = {QDate(2024, 3, 5), QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 9),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15), QDate(2024, 2, 29)};
    const QTime noon(12, 0);
    // Upper-case letters and a '/' separator must print the same as the spelled-out form with
    // literal dots.
    for (const QDate& date : dates)
        for (const char* pattern : {"dd.mm.yyyy", "DD.MM.YYYY", "dd/mm/yyyy"})
            EXPECT_EQ(DelphiDateTimeFormat::format(QString::fromLatin1(pattern), date, noon),
                      DelphiDateTimeFormat::format(QStringLiteral("dd'.'mm'.'yyyy"), date, noon))
                << pattern << " " << qPrintable(date.toString(Qt::ISODate));
    // The year is padded to four digits.
    EXPECT_EQ(DelphiDateTimeFormat::shortDate(QDate(999, 12, 31)), QStringLiteral("31.12.0999"));
    EXPECT_EQ(DelphiDateTimeFormat::shortDate(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // An invalid date gives an empty text.
    EXPECT_EQ(DelphiDateTimeFormat::shortDate(QDate()), QString());
}

TEST(ValueFormatter, DisplayFormatsAndPlainValues)
{
    // numeric's default comma means a dot between thousands.
    EXPECT_EQ(ValueFormatter::format(1234.5, numeric(QStringLiteral("%2.2n"))), QStringLiteral("1.234,50"));
    EXPECT_EQ(ValueFormatter::format(1234.5, numeric(QStringLiteral("#,##0.00"), QLatin1Char('.'))),
              QStringLiteral("1,234.50"));
    // Not a number: as it is.
    EXPECT_EQ(ValueFormatter::format(QStringLiteral("1234,5x"), numeric(QStringLiteral("%2.2n"))), QStringLiteral("1234,5x"));
    // A null value prints as nothing, whatever the format.
    EXPECT_EQ(ValueFormatter::format(QVariant(), numeric(QStringLiteral("%2.2n"))), QString());

    DisplayFormat date;
    date.kind = DisplayFormat::Kind::DateTime;
    date.formatStr = QStringLiteral("dd.mm.yyyy");
    EXPECT_EQ(ValueFormatter::format(QDate(2024, 12, 31), date), QStringLiteral("31.12.2024"));
    // The date-only pattern drops the time of a date-time.
    EXPECT_EQ(ValueFormatter::format(QDateTime(QDate(2024, 1, 2), QTime(23, 59)), date), QStringLiteral("02.01.2024"));
    // An ISO date string is parsed as a date before it is formatted.
    EXPECT_EQ(ValueFormatter::format(QStringLiteral("2024-06-07"), date), QStringLiteral("07.06.2024"));

    DisplayFormat yesNo;
    yesNo.kind = DisplayFormat::Kind::Boolean;
    // The first word serves false and the second serves true, so 0 gives "Hayır" and 1 gives
    // "Evet".
    yesNo.formatStr = QStringLiteral("Hayır,Evet");
    EXPECT_EQ(ValueFormatter::format(1, yesNo), QStringLiteral("Evet"));
    EXPECT_EQ(ValueFormatter::format(0, yesNo), QStringLiteral("Hayır"));

    EXPECT_EQ(ValueFormatter::plain(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(ValueFormatter::plain(1e20), QStringLiteral("1E+20"));
    EXPECT_EQ(ValueFormatter::plain(42), QStringLiteral("42"));
    // Whole numbers of every size read as the general conversion writes them.
    for (const qlonglong n : {0LL, 7LL, 999LL, 1000LL, -1LL, -999LL, -1000LL, 123456789LL, 2147483647LL, -2147483648LL,
                              std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::min()}) {
        EXPECT_EQ(ValueFormatter::plain(n), QString::number(n)) << n;
        // The int overload is only tried for values that fit in an int, such as the int limits
        // themselves.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            EXPECT_EQ(ValueFormatter::plain(int(n)), QString::number(n)) << n;
        }
    }
    EXPECT_EQ(ValueFormatter::plain(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(ValueFormatter::plain(QTime(9, 5, 0)), QStringLiteral("09:05:00"));
    EXPECT_EQ(ValueFormatter::plain(QVariant()), QString());

    // A field's own display format applies to numbers and dates only.
    EXPECT_EQ(ValueFormatter::withFieldFormat(2500.0, QStringLiteral("#,##0.00")), QStringLiteral("2.500,00"));
    EXPECT_EQ(ValueFormatter::withFieldFormat(QDate(2024, 3, 5), QStringLiteral("dd.mm.yyyy")), QStringLiteral("05.03.2024"));
    // Text is left as it is under a numeric field format.
    EXPECT_EQ(ValueFormatter::withFieldFormat(QStringLiteral("metin"), QStringLiteral("#,##0.00")), QStringLiteral("metin"));
}
