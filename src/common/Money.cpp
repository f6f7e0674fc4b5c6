/*
 * Implements fixed-point decimal arithmetic. Decimal reads text or doubles into a 64-bit count of
 * 10^-decimals, rounding halves to even, and writes such counts back as text. Money keeps its
 * amount as such a count at Money::Decimals places and builds its parsing, conversion and
 * operators on these. Text goes through split, which reduces it to sign, significant digits and a
 * power of ten, and then toScaled, which rounds to the wanted places in 128-bit arithmetic.
 * Overflow ends as an empty optional in Decimal and as std::overflow_error in Money.
 */
#include "common/Money.h"

#include "common/ConstantsUnt.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Exponents are read up to about this size; anything larger overflows or rounds
// to zero all the same.
constexpr int kExponentLimit = 100000;

// value = (negative ? -1 : 1) × digits × 10^exponent, digits without leading zeros.
struct DecimalText
{
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// Accepts an optional sign, digits with at most one point or comma, and an optional exponent.
// Anything else, such as no digits, an exponent without digits or trailing characters, gives
// nullopt. "-0,0120" gives negative, digits "120" and exponent -4, that is 120 × 10^-4 = 0.012.
std::optional<DecimalText> split(QStringView text)
{
    text = text.trimmed();
    DecimalText d;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        d.negative = text[i++] == u'-';

    bool anyDigit = false;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            // Leading zeros are dropped; after the separator they still shift the value.
            if (!(d.digits.empty() && c == u'0'))
                d.digits.push_back(char(c.unicode()));
            if (separatorSeen)
                --d.exponent;
        } else if ((c == u'.' || c == u',') && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            expNegative = text[i++] == u'-';
        long e = 0;
        bool expDigit = false;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            expDigit = true;
            // Digits stop being added once e reaches the limit, so a very long exponent cannot
            // overflow the long.
            if (e < kExponentLimit)
                e = e * 10 + (text[i].unicode() - u'0');
        }
        if (!expDigit)
            return std::nullopt;
        d.exponent += expNegative ? -e : e;
    }
    if (i != n)
        return std::nullopt;
    return d;
}

// The decimal rounded to `decimals` places, halves to even, as a count of 10^-decimals.
std::optional<std::int64_t> toScaled(const DecimalText& d, int decimals)
{
    // Only zeros were written, so the result is 0 whatever the sign or exponent; "-0" gives 0.
    if (d.digits.empty())
        return 0;
    const long shift = d.exponent + decimals; // value × 10^decimals = digits × 10^shift
    const long len = static_cast<long>(d.digits.size());

    unsigned __int128 whole = 0;
    auto append = [&whole](int digit) {
        whole = whole * 10 + digit;
        // The bound is 2^63, the largest magnitude a negative result may have. Checking after
        // every digit keeps the 128-bit value far from its own limit.
        return whole <= static_cast<unsigned __int128>(kMax) + 1;
    };

    if (shift >= 0) {
        // Twenty digits already reach past the 64-bit range, so longer numbers are refused before
        // any arithmetic.
        if (len + shift > 20)
            return std::nullopt;
        for (char c : d.digits)
            if (!append(c - '0'))
                return std::nullopt;
        for (long k = 0; k < shift; ++k)
            if (!append(0))
                return std::nullopt;
    } else {
        // keep can be negative when every digit lies below the last kept place. The result is then
        // 0, since the first dropped digit is an implicit zero below one half.
        const long keep = len + shift; // digits that form the whole part
        if (keep > 20)
            return std::nullopt;
        for (long k = 0; k < keep; ++k)
            if (!append(d.digits[k] - '0'))
                return std::nullopt;
        // Compare the dropped digits with one half.
        int cmp = -1; // below a half
        if (keep >= 0) {
            const char first = d.digits[keep];
            if (first > '5')
                cmp = 1;
            else if (first == '5') {
                cmp = 0;
                for (long k = keep + 1; k < len; ++k)
                    if (d.digits[k] != '0') {
                        cmp = 1;
                        break;
                    }
            }
        }
        // Ties go to the even neighbour. 0.00025 at four places has whole 2 and an exact half, so
        // it stays 2; 0.00035 becomes 4.
        if (cmp > 0 || (cmp == 0 && (whole & 1)))
            ++whole;
    }
    // A negative result may reach 2^63, which is the magnitude of the smallest int64.
    if (d.negative) {
        if (whole > static_cast<unsigned __int128>(kMax) + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(-static_cast<__int128>(whole));
    }
    if (whole > static_cast<unsigned __int128>(kMax))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

[[noreturn]] void throwOutOfRange() { throw std::overflow_error(K::AmountOutOfRange.toStdString()); }

// Turns an empty result into std::overflow_error for the Money functions.
std::int64_t checked(std::optional<std::int64_t> v)
{
    if (!v)
        throwOutOfRange();
    return *v;
}

} // namespace

std::optional<std::int64_t> Decimal::parse(QStringView text, int decimals)
{
    const auto d = split(text);
    if (!d)
        return std::nullopt;
    return toScaled(*d, decimals);
}

// Uses the shortest text that reads back as the same double, so rounding works on the decimal the
// user sees. 2.675 reads as "2.675" and rounds to 268 hundredths, not the 267 its binary value
// would give.
std::optional<std::int64_t> Decimal::fromDouble(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value); // shortest round-trip form
    if (res.ec != std::errc())
        return std::nullopt;
    return parse(QString::fromLatin1(buf, res.ptr - buf), decimals);
}

// Rounds the exact binary value of the double instead of its shortest text.
std::optional<std::int64_t> Decimal::fromDoubleExact(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 18)
        return std::nullopt;
    if (value == 0)
        return 0;
    // value = mantissa × 2^exponent with a 53-bit integer mantissa.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // frexp gives a fraction with magnitude in [0.5, 1), so scaling by 2^53 yields an exact
    // integer mantissa.
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    __int128 scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    const __int128 scaled = static_cast<__int128>(mantissa) * scale; // below 2^53 × 10^18 < 2^113
    if (exponent >= 0) {
        // A whole number; from 2^63 on it is out of range.
        const __int128 magnitude = scaled < 0 ? -scaled : scaled;
        // A nonzero result of the shift means magnitude × 2^exponent reaches 2^63. The exponent
        // check also keeps that shift count non-negative.
        if (exponent > 62 || (magnitude >> (63 - exponent)) != 0)
            return std::nullopt;
        return static_cast<std::int64_t>(scaled * (static_cast<__int128>(1) << exponent));
    }
    // Smaller than half of 10^-18 rounds to zero whatever the digits.
    if (-exponent > 120)
        return 0;
    // The division by 2^-exponent rounds halves to even like every other conversion.
    return roundedDivide(scaled, static_cast<__int128>(1) << -exponent);
}

// Below Money's own places and under 2^46, the value is first read as Money units through its
// shortest text, then rounded again to the wanted places. 1234.5 at 2 places gives 12345000 units
// divided by 100, which is 123450.
std::optional<std::int64_t> Decimal::fromMoney(double stored, int decimals)
{
    if (decimals < 0 || decimals > 18)
        return std::nullopt;
    // 2^46: from here on neighbouring doubles lie a sixty-fourth or more apart.
    constexpr double kTenThousandthsHeld = 70368744177664.0;
    // Non-finite values fail the comparison, land in fromDoubleExact and come back empty.
    if (decimals >= Money::Decimals || !(std::fabs(stored) < kTenThousandthsHeld))
        return decimals >= Money::Decimals ? fromDouble(stored, decimals) : fromDoubleExact(stored, decimals);
    const auto units = fromDouble(stored, Money::Decimals);
    if (!units)
        return std::nullopt;
    __int128 divisor = 1;
    for (int k = decimals; k < Money::Decimals; ++k)
        divisor *= 10;
    return roundedDivide(*units, divisor);
}

// Groups the whole digits in threes from the right. 123456789 at 2 places with ',' and '.' gives
// "1.234.567,89". Without leadingZero, a zero whole part is left out, so 5000 at 4 places gives
// ",5000".
QString Decimal::format(std::int64_t scaled, int decimals, QChar separator, bool leadingZero,
                        QStringView groupSeparator)
{
    const bool negative = scaled < 0;
    // Magnitude without overflow for the most negative value.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                            : static_cast<unsigned long long>(scaled);
    unsigned long long divisor = 1;
    for (int k = 0; k < decimals; ++k)
        divisor *= 10;
    const unsigned long long whole = magnitude / divisor;
    const unsigned long long fraction = magnitude % divisor;

    QString out;
    if (negative)
        out += u'-';
    if (whole != 0 || leadingZero || decimals == 0) {
        const QString digits = QString::number(whole);
        const qsizetype n = digits.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                out += groupSeparator;
            out += digits[i];
        }
    }
    if (decimals > 0) {
        out += separator;
        // The fraction is padded with zeros to the full width, so 5 at 2 places is written "05".
        out += QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    return out;
}

// Makes the divisor positive, takes the truncating quotient, then compares twice the remainder
// with the divisor and rounds ties to even. 7/2 gives 4, 5/2 gives 2 and -7/2 gives -4. A quotient
// outside int64 or a zero divisor gives nullopt.
std::optional<std::int64_t> Decimal::roundedDivide(__int128 num, __int128 den)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den; // same sign as num
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > den || (twice == den && (q & 1)))
        q += num < 0 ? -1 : 1;
    if (q > kMax || q < kMin)
        return std::nullopt;
    return static_cast<std::int64_t>(q);
}

Money Money::fromInt(std::int64_t whole)
{
    // Checked before multiplying, so the product with Scale cannot overflow.
    if (whole > kMax / Scale || whole < kMin / Scale)
        throwOutOfRange();
    return fromUnits(whole * Scale);
}

Money Money::fromDouble(double value)
{
    // NaN is refused as invalid input, while infinities come back empty from Decimal and become an
    // overflow.
    if (std::isnan(value))
        throw std::invalid_argument(K::InvalidAmount.arg(QStringLiteral("NaN")).toStdString());
    return fromUnits(checked(Decimal::fromDouble(value, Decimals)));
}

std::optional<Money> Money::tryParse(QStringView text)
{
    const auto v = Decimal::parse(text, Decimals);
    if (!v)
        return std::nullopt;
    return fromUnits(*v);
}

// Unlike tryParse, which returns nullopt in both cases, bad text throws std::invalid_argument and
// a too-large value throws std::overflow_error.
Money Money::parse(QStringView text)
{
    const auto d = split(text);
    if (!d)
        throw std::invalid_argument(K::InvalidAmount.arg(text.toString()).toStdString());
    return fromUnits(checked(toScaled(*d, Decimals)));
}

double Money::toDouble() const
{
    // The shortest decimal text of the value parses to the double nearest to it.
    return format().toDouble();
}

QString Money::format(int decimals, QChar separator, bool leadingZero) const
{
    if (decimals < 0 || decimals > Decimals)
        throw std::invalid_argument("Money::format: decimals must be 0..4");
    std::int64_t divisor = 1;
    for (int k = decimals; k < Decimals; ++k)
        divisor *= 10;
    // The divisor is at least 1, so the quotient never grows beyond units_ in magnitude and the
    // optional always holds a value.
    const auto scaled = Decimal::roundedDivide(units_, divisor);
    return Decimal::format(*scaled, decimals, separator, leadingZero);
}

Money Money::product(Money a, Money b)
{
    // The unit counts are multiplied exactly in 128 bits and divided by Scale once. At four
    // places, 1.5 × 2.25 is 15000 × 22500 / 10000 = 33750, which is 3.375.
    return fromUnits(checked(Decimal::roundedDivide(static_cast<__int128>(a.units_) * b.units_, Scale)));
}

Money Money::mulDiv(Money a, Money b, Money divisor)
{
    if (divisor.units_ == 0)
        throw std::domain_error(K::AmountDivisionByZero.toStdString());
    // The scales cancel: units(a) × units(b) / units(d) is a × b / d already in units. mulDiv(118,
    // 100, 118) gives 100.
    return fromUnits(checked(Decimal::roundedDivide(static_cast<__int128>(a.units_) * b.units_, divisor.units_)));
}

Money operator+(Money a, Money b)
{
    std::int64_t r;
    // The compiler builtin reports a wrapped sum instead of letting it pass as a value.
    if (__builtin_add_overflow(a.units_, b.units_, &r))
        throwOutOfRange();
    return Money::fromUnits(r);
}

Money operator-(Money a, Money b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a.units_, b.units_, &r))
        throwOutOfRange();
    return Money::fromUnits(r);
}

Money Money::operator-() const
{
    // The smallest int64 has no positive counterpart, so its negation is out of range.
    if (units_ == kMin)
        throwOutOfRange();
    return fromUnits(-units_);
}
