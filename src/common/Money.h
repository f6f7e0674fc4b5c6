#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

// Exact decimal rounding of numbers given as text or as doubles. A double is
// taken at its shortest decimal form, the digits a person typed and sees
// (0.00025 is the text "0.00025", not the binary value just above it), so a
// decimal half is a half.
namespace Decimal {

// The number rounded to `decimals` places, halves to the even neighbour, as a
// count of 10^-decimals. Accepts [+|-]digits[(.|,)digits][(e|E)[+|-]digits]
// with surrounding spaces. nullopt for malformed text and for results outside
// the signed 64-bit range.
std::optional<std::int64_t> parse(QStringView text, int decimals);

// As parse(), for a double; nullopt for NaN, infinities and out-of-range values.
std::optional<std::int64_t> fromDouble(double value, int decimals);

// The double's exact binary value (every digit of its full decimal expansion)
// rounded to `decimals` (0..18) places, halves to even. Unlike fromDouble it
// does not first shorten the value to the fewest digits that read back as the
// same double: above 2^46 a double is 1/64 apart from the next, and that
// shortest form can end a whole hundredth away (70368744177664.09375 reads
// back from "70368744177664.1"). nullopt as for fromDouble.
std::optional<std::int64_t> fromDoubleExact(double value, int decimals);

// A stored money value as every screen, print-out, amount in words and export
// shows it: first the fixed-point value the invoice arithmetic reads and
// writes (the nearest ten-thousandth of the value's shortest decimal form),
// then that rounded to `decimals` places, halves to even. So an item total of
// 25.0750, stored as the double just below it, is 25,08 wherever it appears.
// From 2^46 on a double cannot hold ten-thousandths any more, and its exact
// value is rounded instead. nullopt for NaN, infinities and out-of-range values.
std::optional<std::int64_t> fromMoney(double stored, int decimals);

// Writes a count of 10^-decimals in fixed notation: an optional minus, the whole
// part (left out when it is zero and leadingZero is false, as "#.00" does) with
// `groupSeparator` between groups of three digits when one is given, then, when
// decimals > 0, the separator and exactly `decimals` digits.
QString format(std::int64_t scaled, int decimals, QChar separator, bool leadingZero = true,
               QStringView groupSeparator = {});

// num / den rounded to the nearest integer, halves to even; nullopt when den is
// zero or the result leaves the signed 64-bit range.
std::optional<std::int64_t> roundedDivide(__int128 num, __int128 den);

} // namespace Decimal

// Fixed-point money: a signed 64-bit count of ten-thousandths (1.5 is 15000).
// Every product and quotient is computed exactly and rounded once, to the
// nearest ten-thousandth, halves to the even neighbour. Results that leave the
// 64-bit range throw std::overflow_error instead of wrapping.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;
    static constexpr int Decimals = 4;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t tenThousandths)
    {
        Money m;
        m.units_ = tenThousandths;
        return m;
    }
    // Throws std::overflow_error beyond about ±922 trillion.
    static Money fromInt(std::int64_t whole);
    // The nearest ten-thousandth of the value's shortest decimal form, halves to
    // even (how a column value enters a calculation). Throws
    // std::invalid_argument for NaN and std::overflow_error for out-of-range values.
    static Money fromDouble(double value);
    // "12.5", "-0,0005", "1e3"; more than four decimals are rounded, halves to even.
    static std::optional<Money> tryParse(QStringView text);
    // As tryParse; throws std::invalid_argument for malformed text and
    // std::overflow_error for a value out of range.
    static Money parse(QStringView text);

    constexpr std::int64_t units() const { return units_; }
    // The nearest double (how a result is written back to a float column).
    double toDouble() const;

    // Fixed notation with `decimals` (0..4) places, rounded halves to even.
    QString format(int decimals = Decimals, QChar separator = u'.', bool leadingZero = true) const;
    // "-12.3400": four decimals, point separator.
    QString toString() const { return format(); }

    // a × b, rounded once.
    static Money product(Money a, Money b);
    // a × b ÷ divisor, computed exactly and rounded once; throws
    // std::domain_error when the divisor is zero.
    static Money mulDiv(Money a, Money b, Money divisor);

    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    Money operator-() const;

    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    std::int64_t units_ = 0;
};
