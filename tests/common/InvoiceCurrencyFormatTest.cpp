#include "common/InvoiceCurrencyFormat.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

TEST(InvoiceCurrencyFormat, ShowsTwoDecimalsWithoutLeadingZeroAndTheMajorSymbol)
{
    InvoiceCurrencyFormat f;
    f.useCurrency(QStringLiteral("TL"), QStringLiteral("KR"), kTurkish);
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234,50 TL"},
        {0.5, ",50 TL"},
        {0, ",00 TL"},
        {-0.5, "-,50 TL"},
        {1234567.891, "1234567,89 TL"},
        {0.125, ",12 TL"}, // halves to even
        {0.135, ",14 TL"},
        {254.2373, "254,24 TL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f.format(c.value), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(f.displayFormat(), QStringLiteral("#.00 TL"));
}

TEST(InvoiceCurrencyFormat, UsesTheRegionalDecimalSeparator)
{
    InvoiceCurrencyFormat f;
    f.useCurrency(QStringLiteral("USD"), QStringLiteral("CENT"), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.format(1234.5), QStringLiteral("1234.50 USD"));
}

TEST(InvoiceCurrencyFormat, WithoutCurrencyTakesTheRegionalSymbolAndKeepsTheLastMinorSymbol)
{
    InvoiceCurrencyFormat f;
    EXPECT_EQ(f.minorSymbol, QStringLiteral("KR"));
    f.useCurrency(QStringLiteral("EUR"), QStringLiteral("SENT"), kTurkish);
    f.useRegional(kTurkish);
    EXPECT_EQ(f.minorSymbol, QStringLiteral("SENT"));
    // The lira's sign has no form in the database's code page: its ISO code stands in.
    EXPECT_EQ(f.majorSymbol, QStringLiteral("TRY"));
    EXPECT_EQ(f.format(2.5), QStringLiteral("2,50 TRY"));
    f.useRegional(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.majorSymbol, QStringLiteral("$"));
    f.useRegional(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(f.majorSymbol, QStringLiteral("€"));
}

} // namespace
