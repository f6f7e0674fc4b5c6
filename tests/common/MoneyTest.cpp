/*
 * Tests Money, a signed 64-bit count of ten-thousandths read through units(), whose range is
 * -922337203685477.5808 to 922337203685477.5807. Text and doubles enter rounded to the nearest
 * unit with halves to even, and tryParse answers std::nullopt where parse throws.
 * Decimal::fromDoubleExact rounds a double's exact binary value at a given number of decimals.
 * product and mulDiv round once at the end, and every overflow must throw instead of wrapping.
 */
#include "common/Money.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct ParseCase
{
    const char* text;
    // std::nullopt marks text that tryParse must refuse.
    std::optional<std::int64_t> units;
};

TEST(Money, ParsesTextToTheNearestTenThousandthHalvesToEven)
{
    // Both '.' and ',' act as the decimal separator, surrounding spaces and one sign are allowed,
    // and an exponent shifts the digits before rounding: 1.23456E2 is 123.456, so 1234560 units.
    // Extra digits decide the half, as 254.237288135 is 2542372.88 units, rounded to 2542373. An
    // exponent too small to matter gives 0 rather than an error.
    const ParseCase cases[] = {
        {"12.5", 125000},
        {"12,5", 125000},
        {"  7 ", 70000},
        {"-0,0005", -5},
        {"+3", 30000},
        {".5", 5000},
        {"5.", 50000},
        {"0.00005", 0},       // half of the smallest unit: to the even 0
        {"0.00015", 2},       // 1.5 units: to 2
        {"0.00025", 2},       // 2.5 units: to 2
        {"-0.00025", -2},
        {"-0.00035", -4},
        {"0.000049999", 0},
        {"0.00005000001", 1}, // above a half
        {"254.237288135", 2542373},
        {"1e3", 10000000},
        {"1.23456E2", 1234560},
        {"5e-5", 0},
        {"15e-5", 2},
        {"0000012.5000", 125000},
        {"922337203685477.5807", kMax},
        {"-922337203685477.5808", kMin},
        {"922337203685477.5808", std::nullopt},
        {"1e20", std::nullopt},
        {"1e-99999", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.3", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
        {"12 TL", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = Money::tryParse(QString::fromUtf8(c.text));
        // ASSERT stops a case whose presence is wrong before *c.units or m-> is used.
        ASSERT_EQ(m.has_value(), c.units.has_value());
        if (m) {
            EXPECT_EQ(m->units(), *c.units);
        }
    }
}

TEST(Money, ParseReportsMalformedAndOutOfRangeText)
{
    // parse splits tryParse's one refusal into std::invalid_argument for bad text and
    // std::overflow_error for text out of range.
    EXPECT_THROW(Money::parse(u"on iki"), std::invalid_argument);
    EXPECT_THROW(Money::parse(u"1e16"), std::overflow_error);
    EXPECT_EQ(Money::parse(u"-1,5").units(), -15000);
}

TEST(Money, TakesADoubleAtItsShortestDecimalForm)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004, whose shortest form rounds to 0.3000.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Money::fromDouble(254.2373).units(), 2542373);
    // The shortest form of 0.00025 is read as exactly 2.5 units, which goes to the even 2.
    EXPECT_EQ(Money::fromDouble(0.00025).units(), 2); // the typed half goes to even
    EXPECT_EQ(Money::fromDouble(-0.00035).units(), -4);
    EXPECT_EQ(Money::fromDouble(1e-300).units(), 0);
    EXPECT_EQ(Money::fromDouble(-0.0).units(), 0);
    EXPECT_EQ(Money::fromDouble(123456789012.3456).units(), 1234567890123456);
    // 1e16 and infinity are out of range; NaN throws std::invalid_argument instead.
    EXPECT_THROW(Money::fromDouble(1e16), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(Money, ExactFormRoundsTheDoublesOwnBinaryValue)
{
    struct Case
    {
        double value;
        int decimals;
        std::int64_t scaled;
    };
    // Each case gives the value times 10^decimals as an integer, rounded from the double's exact
    // binary value rather than its shortest text. Read as text, 1.015 would be 101.5 hundredths
    // and go to 102; its binary value lies below that, so the result is 101.
    const Case cases[] = {
        // Above 2^46 the shortest form "70368744177664.1" is a whole hundredth off.
        {70368744177664.09, 2, 7036874417766409},
        {70368744177664.91, 2, 7036874417766491},
        // 1.015 is stored as 1.01499999..., 0.135 as 0.13500000...1.
        {1.015, 2, 101},
        {0.135, 2, 14},
        // Exact binary halves go to the even neighbour.
        {0.125, 2, 12},
        {0.375, 2, 38},
        {-0.125, 2, -12},
        {-2.5, 0, -2},
        {1e-300, 18, 0},
        {4e18, 0, 4000000000000000000},
        {-0.0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Decimal::fromDoubleExact(c.value, c.decimals), c.scaled);
    }
    // 1e17 at two decimals is 1e19, above the int64 maximum of about 9.22e18, so there is no
    // value; -1e19 at zero decimals is below the minimum.
    EXPECT_EQ(Decimal::fromDoubleExact(1e17, 2), std::nullopt);
    EXPECT_EQ(Decimal::fromDoubleExact(-1e19, 0), std::nullopt);
    EXPECT_EQ(Decimal::fromDoubleExact(std::numeric_limits<double>::infinity(), 2), std::nullopt);
    EXPECT_EQ(Decimal::fromDoubleExact(std::numeric_limits<double>::quiet_NaN(), 2), std::nullopt);
}

TEST(Money, WritesBackTheNearestDouble)
{
    // Each units value comes back as the double nearest its decimal value.
    EXPECT_EQ(Money::fromUnits(2542373).toDouble(), 254.2373);
    EXPECT_EQ(Money::fromUnits(-5).toDouble(), -0.0005);
    EXPECT_EQ(Money::fromUnits(kMax).toDouble(), 922337203685477.5807);
}

TEST(Money, FormatsWithFewerDecimalsRoundingHalvesToEven)
{
    struct Case
    {
        std::int64_t units;
        int decimals;
        QChar separator;
        bool leadingZero;
        const char* text;
    };
    // format rounds from four decimals to the asked number: 150 units is 1.5 hundredths and 250 is
    // 2.5, and both give 0.02. leadingZero false drops the 0 before the separator, as in ,50.
    // kMin, whose magnitude has no positive int64, must still print in full.
    const Case cases[] = {
        {2542373, 4, u'.', true, "254.2373"},
        {-5, 4, u'.', true, "-0.0005"},
        {0, 4, u'.', true, "0.0000"},
        {5000, 2, u',', false, ",50"},
        {12345000, 2, u',', false, "1234,50"},
        {150, 2, u'.', true, "0.02"},   // 1.5 hundredths
        {250, 2, u'.', true, "0.02"},   // 2.5 hundredths
        {-250, 2, u'.', true, "-0.02"},
        {-350, 2, u'.', true, "-0.04"},
        {25000, 0, u'.', true, "2"},    // 2.5 → 2
        {35000, 0, u'.', true, "4"},
        {kMin, 4, u'.', true, "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::fromUnits(c.units).format(c.decimals, c.separator, c.leadingZero), QString::fromUtf8(c.text));
    }
}

TEST(Money, ProductsAndQuotientsAreRoundedOnceHalvesToEven)
{
    const auto m = [](const char* t) { return Money::parse(QString::fromUtf8(t)); };
    // product rounds the exact product once: 0.0005 × 0.5 = 0.00025, which is 2.5 units and goes
    // to 2.
    EXPECT_EQ(Money::product(m("0.0005"), m("0.5")), m("0.0002")); // 2.5 units
    EXPECT_EQ(Money::product(m("0.0003"), m("0.5")), m("0.0002")); // 1.5 units
    EXPECT_EQ(Money::product(m("0.0007"), m("0.5")), m("0.0004")); // 3.5 units
    EXPECT_EQ(Money::product(m("-0.0005"), m("0.5")), m("-0.0002"));
    // mulDiv computes a × b / c with one rounding: 300 × 100 / 118 = 254.23728..., so 254.2373.
    EXPECT_EQ(Money::mulDiv(m("300"), m("100"), m("118")), m("254.2373"));
    EXPECT_EQ(Money::mulDiv(m("0.0001"), m("1"), m("2")), m("0")); // 0.5 units
    EXPECT_EQ(Money::mulDiv(m("0.0003"), m("1"), m("2")), m("0.0002"));
    EXPECT_EQ(Money::mulDiv(m("0.0003"), m("1"), m("-2")), m("-0.0002"));
}

TEST(Money, OverflowIsAnErrorNeverAWrap)
{
    const Money max = Money::fromUnits(kMax);
    EXPECT_THROW(max + Money::fromUnits(1), std::overflow_error);
    EXPECT_THROW(Money::fromUnits(kMin) - Money::fromUnits(1), std::overflow_error);
    // Negating kMin has no representable result.
    EXPECT_THROW(-Money::fromUnits(kMin), std::overflow_error);
    EXPECT_THROW(Money::product(max, Money::fromInt(2)), std::overflow_error);
    EXPECT_THROW(Money::fromInt(1'000'000'000'000'000), std::overflow_error);
    EXPECT_THROW(Money::mulDiv(max, max, Money::fromUnits(1)), std::overflow_error);
    // A zero divisor must give std::domain_error even though max × max alone would overflow.
    EXPECT_THROW(Money::mulDiv(max, max, Money()), std::domain_error);
    // A product whose intermediate exceeds 64 bits but whose result fits is exact.
    EXPECT_EQ(Money::mulDiv(max, Money::fromInt(3), Money::fromInt(3)), max);
}

} // namespace
