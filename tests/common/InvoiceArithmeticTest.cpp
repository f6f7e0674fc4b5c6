/*
 * Drives CalculateInvoiceItemAmounts through a table of quantity, unit price, tax rate in percent
 * and whether the price includes tax. Each case compares gross, tax and grand total as fixed-point
 * Money text with four decimals. The rows fix rounding to the nearest ten-thousandth with halves
 * to even. Out-of-range amounts and a tax-included rate of -100 must throw.
 */
#include "common/InvoiceArithmetic.h"

#include <gtest/gtest.h>

namespace {

// Money::parse throws on malformed text, so a typo in the table ends the test with an exception
// rather than a wrong amount.
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)); }

struct ItemCase
{
    const char* what;
    const char* quantity;
    const char* unitPrice;
    const char* rate;
    bool taxIncluded;
    const char* gross;
    const char* tax;
    const char* grandTotal;
};

TEST(InvoiceArithmetic, ComputesGrossTaxAndGrandTotalOfAnItem)
{
    // With tax included, gross is the price divided by 1 + rate/100, as in 300 / 1.18 = 254.2373,
    // and tax is taken from the rounded gross. The grand total can therefore drift from the price:
    // 0.0003 at 100% gives a gross of 1.5 units rounded to 2, tax of 2 units and a total of
    // 0.0004.
    const ItemCase cases[] = {
        {"tax added", "3", "100", "18", false, "300", "54", "354"},
        {"tax included", "3", "100", "18", true, "254.2373", "45.7627", "300"},
        {"rate 0, tax added", "3", "100", "0", false, "300", "0", "300"},
        {"rate 0, tax included", "3", "100", "0", true, "300", "0", "300"},
        {"product 2.5 units goes to 2", "0.5", "0.0005", "0", false, "0.0002", "0", "0.0002"},
        {"product 1.5 units goes to 2", "0.5", "0.0003", "0", false, "0.0002", "0", "0.0002"},
        {"tax 0.36 units rounds to 0", "0.5", "0.0005", "18", false, "0.0002", "0", "0.0002"},
        {"tax 1.5 units goes to 2", "1", "0.0003", "50", false, "0.0003", "0.0002", "0.0005"},
        {"tax 0.5 units goes to 0", "1", "0.0001", "50", false, "0.0001", "0", "0.0001"},
        {"included gross 1.5 units goes to 2", "1", "0.0003", "100", true, "0.0002", "0.0002", "0.0004"},
        {"included gross 0.5 units goes to 0", "1", "0.0001", "100", true, "0", "0", "0"},
        {"fractional pages", "12.5", "7.5", "8", false, "93.75", "7.5", "101.25"},
        {"negative unit price", "2", "-10.5", "18", false, "-21", "-3.78", "-24.78"},
        {"negative halves go to even", "0.5", "-0.0005", "0", false, "-0.0002", "0", "-0.0002"},
        {"negative, tax included", "1", "-118", "18", true, "-100", "-18", "-118"},
        // Beyond the 15-16 digits a double holds, the fixed point stays exact.
        {"large", "1000", "999999999.9999", "18", false, "999999999999.9", "179999999999.982", "1179999999999.882"},
        {"large, tax included", "1000", "999999999.9999", "18", true, "847457627118.5593", "152542372881.3407",
         "999999999999.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rate is given in percent, so 18 means 18%.
        const auto a = CalculateInvoiceItemAmounts(m(c.quantity), m(c.unitPrice), m(c.rate), c.taxIncluded);
        // Compared as text so a failure prints the amounts readably.
        EXPECT_EQ(a.gross.toString(), m(c.gross).toString());
        EXPECT_EQ(a.tax.toString(), m(c.tax).toString());
        EXPECT_EQ(a.grandTotal.toString(), m(c.grandTotal).toString());
    }
}

// The second case is 900000000000000, which fits under the maximum of 922337203685477.5807; adding
// 18% tax to it goes past that maximum.
TEST(InvoiceArithmetic, AmountsBeyondTheFixedPointRangeAreErrors)
{
    // 10^6 × 10^10 = 10^16 does not fit in 64 bits of ten-thousandths.
    EXPECT_THROW(CalculateInvoiceItemAmounts(m("1000000"), m("10000000000"), m("18"), false), std::overflow_error);
    // The product fits, the tax added to it does not.
    EXPECT_THROW(CalculateInvoiceItemAmounts(m("1"), m("900000000000000"), m("18"), false), std::overflow_error);
}

// With tax included the price is divided by 1 + rate/100, which is zero for -100, so the call must
// throw std::domain_error.
TEST(InvoiceArithmetic, ATaxIncludedRateOfMinusHundredIsRefused)
{
    EXPECT_THROW(CalculateInvoiceItemAmounts(m("1"), m("10"), m("-100"), true), std::domain_error);
}

} // namespace
