/*
 * Checks how values pass through the field layer. FieldFormat's static helpers format a number by
 * a pattern and read numbers, dates and times by the locale they are given, and a dataset's fields
 * convert what they are given to their column's type or throw ConvertError. The first three tests
 * call FieldFormat directly with fixed locales. The last one opens a real dataset through the
 * fixture, so column types, required flags and widths come from the server, while labels, masks
 * and hidden columns come from the dataset's definition.
 */
#include "DatasetFixture.h"

#include "db/dataset/ConvertError.h"
#include "db/dataset/FieldFormat.h"

#include <QLocale>

#include <optional>

#include <gtest/gtest.h>

namespace {

// The three locales differ where the tests need them to: Turkish uses a comma for decimals and a
// dot for groups, US English the reverse, and Swedish a comma for decimals and a no-break space
// for groups.
const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kSwedish(QLocale::Swedish, QLocale::Sweden);

// One formatting case: the value, the pattern, and the text it must show. Texts are UTF-8, so a
// pattern can carry a quoted "€".
struct PatternCase
{
    double value;
    const char* pattern;
    const char* shown;
};

TEST(FieldFormat, NumberPatternsInTurkishRegionalSettings)
{
    // In a pattern the dot and comma stand for the locale's decimal and group separators, so
    // "#,##0.00" gives "1.234.567,89" in Turkish. A "0" before the separator forces a digit where
    // "#" does not: 0.5 shows ",50" under "#.00" but "0,50" under "0.00".
    const PatternCase cases[] = {
        {1234.5, "#.00 TL", "1234,50 TL"},
        {0.5, "#.00 TL", ",50 TL"},       // no zero before the separator
        {0.5, "0.00", "0,50"},
        {-0.5, "#.00", "-,50"},
        {0, "#.00", ",00"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {999.995, "#.00", "1000,00"},     // carries into the whole part
        {0.125, "#.00", ",12"},           // halves go to the even neighbour
        {0.135, "#.00", ",14"},
        {12, "#.00 \"€\"", "12,00 €"},
    };
    for (const PatternCase& c : cases) {
        // All cases share one assertion, so the trace names the pattern that failed.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FieldFormat::formatPattern(c.value, QString::fromUtf8(c.pattern), kTurkish), QString::fromUtf8(c.shown));
    }
}

TEST(FieldFormat, TypedDatesTimesAndNumbers)
{
    EXPECT_EQ(FieldFormat::parseDate(QStringLiteral("31.12.2024"), kTurkish), QDate(2024, 12, 31));
    EXPECT_EQ(FieldFormat::parseDate(QStringLiteral("1/2/2024"), kTurkish), QDate(2024, 2, 1)); // day first
    EXPECT_EQ(FieldFormat::parseDate(QStringLiteral("2024-02-01"), kTurkish), QDate(2024, 2, 1));
    // An impossible calendar date is refused rather than rolled over into March.
    EXPECT_FALSE(FieldFormat::parseDate(QStringLiteral("31.02.2024"), kTurkish));
    EXPECT_FALSE(FieldFormat::parseDate(QStringLiteral("dün"), kTurkish));
    EXPECT_EQ(FieldFormat::parseTime(QStringLiteral("9:05"), kTurkish), QTime(9, 5));
    EXPECT_EQ(FieldFormat::parseTime(QStringLiteral("23:59:58"), kTurkish), QTime(23, 59, 58));
    // Hours run 0 to 23, so "24:00" is refused rather than read as midnight.
    EXPECT_FALSE(FieldFormat::parseTime(QStringLiteral("24:00"), kTurkish));
    EXPECT_EQ(FieldFormat::parseDate(QStringLiteral("1/2/2024"), kUs), QDate(2024, 1, 2)); // month first
    EXPECT_EQ(FieldFormat::dateEditText(QDate(2024, 2, 1), kTurkish), QStringLiteral("01.02.2024"));
    // Text made only of mask placeholders, separators and spaces counts as blank. A single typed
    // digit makes it not blank.
    EXPECT_TRUE(FieldFormat::isBlank(QStringLiteral("__/__/____")));
    EXPECT_TRUE(FieldFormat::isBlank(QStringLiteral("  .  .    ")));
    EXPECT_FALSE(FieldFormat::isBlank(QStringLiteral("1_/__/____")));
}

// Numbers are read by the locale alone: its decimal separator, and its group
// separator only where groups of three digits stand. A text that another
// locale would read differently is refused, never guessed.
TEST(FieldFormat, NumbersByTheLocale)
{
    // An empty optional marks a text that parseDouble must refuse. Each case holds a reference to
    // one of the locale constants above.
    const struct
    {
        const QLocale& locale;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {kTurkish, "12,5", 12.5},
        {kTurkish, "1.234,56", 1234.56},
        {kTurkish, " -0,5 ", -0.5},
        {kTurkish, "1.234", 1234.0},
        {kTurkish, "12.5", std::nullopt},   // the dot groups thousands in Turkish
        {kTurkish, "1,234.56", std::nullopt},
        {kTurkish, "12a", std::nullopt},
        {kTurkish, "-", std::nullopt},
        {kUs, "1,234.56", 1234.56},
        {kUs, "12.5", 12.5},
        {kUs, "45,50", std::nullopt},
        {kUs, "1.234,56", std::nullopt},
        {kSwedish, "1 234,5", 1234.5},     // a typed space for the no-break space it groups with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.text);
        EXPECT_EQ(FieldFormat::parseDouble(QString::fromUtf8(c.text), c.locale), c.value);
    }
    // parseInteger accepts group separators and surrounding spaces but refuses a decimal part:
    // "1,5" in Turkish is one and a half.
    EXPECT_EQ(FieldFormat::parseInteger(QStringLiteral("1.234"), kTurkish), 1234);
    EXPECT_EQ(FieldFormat::parseInteger(QStringLiteral(" 7 "), kTurkish), 7);
    EXPECT_FALSE(FieldFormat::parseInteger(QStringLiteral("1,5"), kTurkish));
    // plainNumber writes the locale's decimal separator and no group separators.
    EXPECT_EQ(FieldFormat::plainNumber(1234.56, kTurkish), QStringLiteral("1234,56"));
    // dateEditText pads day and month to two digits in the locale's own order, month first for US
    // English.
    EXPECT_EQ(FieldFormat::dateEditText(QDate(2024, 2, 1), kUs), QStringLiteral("02/01/2024"));
}

using FieldConversion = DatasetFixture;

// Fields convert what controls and code give them to the column's type.
TEST_F(FieldConversion, ConvertsToTheColumnTypeOrRefuses)
{
    // The spec is changed before make(), so the hidden column and the date mask become part of the
    // dataset's definition.
    DatasetSpec spec = SampleTables::bids();
    spec.hidden = {QStringLiteral("BID_NOTES")};
    spec.masks = {{QStringLiteral("BID_DATE"), QStringLiteral("!99/99/0000;1;_")}};
    Dataset& bids = make(spec);
    bids.open(); // the server describes the columns
    const Field* won = bids.fieldByName(QStringLiteral("BID_WON"));
    const Field* price = bids.fieldByName(QStringLiteral("BID_PRICE"));
    const Field* date = bids.fieldByName(QStringLiteral("BID_DATE"));
    const Field* time = bids.fieldByName(QStringLiteral("BID_TIME"));
    const Field* name = bids.fieldByName(QStringLiteral("BID_NAME"));

    // BID_WON is a SMALLINT column. Text with spaces, a bool and a whole double all become
    // integers. 40000 lies beyond the 16-bit maximum of 32767, and 1.5 has a fraction, so both
    // throw.
    EXPECT_EQ(won->convert(QStringLiteral(" 1 ")).toLongLong(), 1);
    EXPECT_EQ(won->convert(true).toLongLong(), 1);
    EXPECT_EQ(won->convert(2.0).toLongLong(), 2);
    EXPECT_THROW(won->convert(40000), ConvertError); // SMALLINT
    EXPECT_THROW(won->convert(1.5), ConvertError);
    // Checks the exception's class name and exact message, not only its type. FAIL() is reached
    // only if convert returns.
    try {
        won->convert(QStringLiteral("12a"));
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EConvertError"));
        EXPECT_EQ(e.message(), QStringLiteral("'12a' is not a valid integer value"));
    }
    EXPECT_DOUBLE_EQ(price->convert(7).toDouble(), 7.0);
    EXPECT_THROW(price->convert(QStringLiteral("yedi")), ConvertError);
    // The typed date is read day first here ("05.06.2024" is 5 June), and a date-time gives only
    // its date part.
    EXPECT_EQ(date->convert(QStringLiteral("05.06.2024")).toDate(), QDate(2024, 6, 5));
    EXPECT_EQ(date->convert(QDateTime(QDate(2024, 6, 5), QTime(10, 0))).toDate(), QDate(2024, 6, 5));
    EXPECT_TRUE(date->convert(QStringLiteral("__/__/____")).isNull()); // an empty mask is no date
    EXPECT_THROW(date->convert(QStringLiteral("32.01.2024")), ConvertError);
    EXPECT_EQ(time->convert(QStringLiteral("9:30")).toTime(), QTime(9, 30));
    // Text is kept as given, spaces included, and a null variant stays null instead of throwing.
    EXPECT_EQ(name->convert(QStringLiteral("  aralıklı  ")).toString(), QStringLiteral("  aralıklı  "));
    EXPECT_TRUE(name->convert(QVariant()).isNull());

    // Labels, key and generator come from the definition, the display rules
    // from the dataset's definition, required flags and widths from the server.
    EXPECT_EQ(date->label(), QStringLiteral("Teklif Tarihi"));
    EXPECT_TRUE(date->required());
    EXPECT_EQ(date->editMask(), QStringLiteral("!99/99/0000;1;_"));
    EXPECT_FALSE(bids.fieldByName(QStringLiteral("BID_NOTES"))->visible());
    EXPECT_EQ(name->width(), 20);
    EXPECT_TRUE(bids.fieldByName(QStringLiteral("BID_ID"))->isKey());
    EXPECT_EQ(bids.generator(), QStringLiteral("GEN_BIDS_ID"));
    // findField answers null for an unknown name. fieldByName is used only for names that exist.
    EXPECT_EQ(bids.findField(QStringLiteral("NOPE")), nullptr);
}

} // namespace
