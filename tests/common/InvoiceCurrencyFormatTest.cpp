#include "common/InvoiceCurrencyFormat.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

TEST(InvoiceCurrencyFormat, ShowsTwoGroupedDecimalsAndTheMajorSymbol)
{
    InvoiceCurrencyFormat f;
    f.useCurrency(QStringLiteral("TL"), QStringLiteral("KR"), kTurkish);
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1.234,50 TL"},
        {0.5, "0,50 TL"},
        {0, "0,00 TL"},
        {-0.5, "-0,50 TL"},
        {-1234567.5, "-1.234.567,50 TL"},
        {1234567.891, "1.234.567,89 TL"},
        {0.125, "0,12 TL"}, // halves to even
        {0.135, "0,14 TL"},
        {254.2373, "254,24 TL"},
        // The kuruş come from the fixed-point value, the same on screen, on
        // paper and in the words: as doubles these lie just below a half
        // kuruş (25.075 is 25.07499999…), and halves go to the even neighbour.
        {25.075, "25,08 TL"}, {1.005, "1,00 TL"}, {2.675, "2,68 TL"}, {1.015, "1,02 TL"}, {0.285, "0,28 TL"},
        {8.325, "8,32 TL"}, {10.075, "10,08 TL"}, {-25.075, "-25,08 TL"}, {25.0749, "25,07 TL"},
        {25.0751, "25,08 TL"},
        // 1234.565 lies just above its half: the fixed-point value halves to even all the same.
        {1234.565, "1.234,56 TL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f.format(c.value), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(f.displayFormat(), QStringLiteral("#,##0.00 TL"));
}

TEST(InvoiceCurrencyFormat, UsesTheRegionalDecimalSeparator)
{
    InvoiceCurrencyFormat f;
    f.useCurrency(QStringLiteral("USD"), QStringLiteral("CENT"), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.format(1234.5), QStringLiteral("1,234.50 USD"));
}

TEST(InvoiceCurrencyFormat, WithoutCurrencyTakesBothSymbolsOfTheRegionalCurrency)
{
    InvoiceCurrencyFormat f;
    EXPECT_EQ(f.minorSymbol, QStringLiteral("KR"));
    f.useCurrency(QStringLiteral("EUR"), QStringLiteral("SENT"), kTurkish);
    f.useRegional(kTurkish);
    // Nothing of the last currency lingers; the lira's sign has no form in the
    // database's code page, and the lira is written "TL", never "TRY".
    EXPECT_EQ(f.minorSymbol, QStringLiteral("KR"));
    EXPECT_EQ(f.majorSymbol, QStringLiteral("TL"));
    EXPECT_EQ(f.format(2.5), QStringLiteral("2,50 TL"));
    f.useRegional(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.majorSymbol, QStringLiteral("$"));
    f.useRegional(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(f.majorSymbol, QStringLiteral("€"));
}

} // namespace
