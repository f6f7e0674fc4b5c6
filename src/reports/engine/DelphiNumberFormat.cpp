/*
 * Formats numbers the way Delphi's Format and FormatFloat do, with the decimal and thousands
 * separators passed in. fixed and formatFloat take rounded digits from fixedDigits, which rounds
 * moderate amounts through a scaled 64-bit integer and otherwise uses QString::number. They then
 * size the result exactly and write the sign, grouping and fraction in place. format applies one
 * %-directive to a QVariant, and formatFloat picks one of up to three ;-separated sections, parsed
 * once and cached per thread by parsedPattern. plain writes a value with no pattern, taking a
 * short path for values of at most two decimals.
 */
#include "reports/engine/DelphiNumberFormat.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

#include <cmath>

QString DelphiNumberFormat::group(const QString& digits, QChar thousands)
{
    // A null separator turns grouping off; three digits or fewer are returned unchanged.
    if (thousands.isNull() || digits.size() <= 3)
        return digits;
    QString out;
    // lead is the length of a short first group: "1234567" has lead 1 and becomes 1,234,567. With
    // lead 0, the i > 0 test skips a separator at the start.
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += thousands;
        out += digits.at(i);
    }
    return out;
}

namespace {
void fixedDigits(double magnitude, int decimals, QVarLengthArray<char16_t, 48>& out, qsizetype& integerDigits);
} // namespace

QString DelphiNumberFormat::fixed(double value, int decimals, Separators separators, bool grouped)
{
    // The digits with a point, rounded as the exact value; then the text
    // written in place: group footers print their sums on every group.
    QVarLengthArray<char16_t, 48> digits;
    qsizetype integerLength = 0;
    // A negative count of decimals counts as zero. Only the magnitude is formatted: 1234.5 at two
    // decimals gives "1234.50" with an integer length of 4.
    fixedDigits(std::fabs(value), qMax(0, decimals), digits, integerLength);
    const bool allZero = std::all_of(digits.cbegin(), digits.cend(), [](char16_t c) { return c == u'0' || c == u'.'; });
    // A negative value that rounds to all zeros, such as -0.004 at two decimals, prints without a
    // minus.
    const bool minus = value < 0 && !allZero;
    const qsizetype fractionLength = digits.size() > integerLength ? digits.size() - integerLength - 1 : 0;
    const bool separated = grouped && !separators.thousands.isNull() && integerLength > 3;
    // There is one separator per full group after the first: seven integer digits give (7-1)/3 =
    // 2.
    const qsizetype groups = separated ? (integerLength - 1) / 3 : 0;
    QString out(qsizetype(minus) + integerLength + groups + (fractionLength > 0 ? 1 + fractionLength : 0),
                Qt::Uninitialized);
    QChar* at = out.data();
    if (minus)
        *at++ = QLatin1Char('-');
    for (qsizetype i = 0; i < integerLength; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: in
        // 1234567, before the 2 and before the 5.
        if (separated && i > 0 && (integerLength - i) % 3 == 0)
            *at++ = separators.thousands;
        *at++ = QChar(digits[i]);
    }
    if (fractionLength > 0) {
        *at++ = separators.decimal;
        for (qsizetype i = integerLength + 1; i < digits.size(); ++i)
            *at++ = QChar(digits[i]);
    }
    Q_ASSERT(at == out.constData() + out.size());
    return out;
}

QString DelphiNumberFormat::plain(double value, QChar decimal)
{
    // Positive and negative zero both print as "0".
    if (value == 0)
        return QStringLiteral("0");
    // Amounts of at most two decimals, the usual case, without the general
    // conversion: their fifteen digits are the digits they were written with.
    const double cents = value * 100;
    // Below 1e15 the cents fit exactly in a 64-bit integer, and the division check confirms the
    // value has at most two decimals. For example, 12.5 gives 1250, which is written as "12", the
    // decimal separator and "5", with no trailing zero.
    if (std::fabs(cents) < 1e15) {
        const qint64 whole = std::llround(cents);
        if (double(whole) / 100 == value) {
            const qint64 magnitude = whole < 0 ? -whole : whole;
            QString text = QString::number(magnitude / 100);
            if (const int fraction = int(magnitude % 100)) {
                text += decimal;
                text += QLatin1Char(char('0' + fraction / 10));
                if (fraction % 10)
                    text += QLatin1Char(char('0' + fraction % 10));
            }
            return whole < 0 ? QLatin1Char('-') + text : text;
        }
    }
    // Other values get up to fifteen significant digits, and an exponent is upper-cased: 1e-20
    // prints as "1E-20".
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        text = text.toUpper();
    }
    // Only the point is replaced with the decimal separator; this path never groups digits.
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

std::optional<QString> DelphiNumberFormat::format(const QString& specifier, const QVariant& value, Separators separators)
{
    QString out;
    qsizetype i = 0;
    // A specifier takes exactly one value: a second directive, or none at all, gives nullopt.
    bool used = false;
    while (i < specifier.size()) {
        const QChar c = specifier.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        // %% writes one percent sign and takes no value.
        if (i + 1 < specifier.size() && specifier.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        ++i;
        // [index:][-][width][.precision]type
        qsizetype j = i;
        while (j < specifier.size() && specifier.at(j).isDigit())
            ++j;
        // An index is skipped only when a colon follows it; digits without a colon are read again
        // below as the width.
        if (j < specifier.size() && specifier.at(j) == QLatin1Char(':'))
            i = j + 1;
        bool left = false;
        if (i < specifier.size() && specifier.at(i) == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < specifier.size() && specifier.at(i).isDigit())
            width = width * 10 + specifier.at(i++).digitValue();
        int precision = -1;
        if (i < specifier.size() && specifier.at(i) == QLatin1Char('.')) {
            ++i;
            precision = 0;
            while (i < specifier.size() && specifier.at(i).isDigit())
                precision = precision * 10 + specifier.at(i++).digitValue();
        }
        // A directive with no type letter before the end, or a second directive, makes the whole
        // specifier fail.
        if (i >= specifier.size() || used)
            return std::nullopt;
        const QChar type = specifier.at(i++).toLower();
        used = true;

        bool numeric = false;
        // Every type except s needs a value that converts to a number.
        const double number = value.toDouble(&numeric);
        QString piece;
        if (type == QLatin1Char('s')) {
            piece = value.toString();
            if (precision >= 0)
                piece = piece.left(precision);
        } else if (!numeric) {
            return std::nullopt;
        } else if (type == QLatin1Char('d') || type == QLatin1Char('u')) {
            // d and u round the magnitude, pad it with zeros up to the precision and then add the
            // minus: -7 with %.3d gives "-007", while -0.4 gives "0".
            piece = QString::number(std::llround(std::fabs(number)));
            if (precision > piece.size())
                piece = QString(precision - piece.size(), QLatin1Char('0')) + piece;
            if (number < 0 && std::llround(number) != 0)
                piece.prepend(QLatin1Char('-'));
        } else if (type == QLatin1Char('f')) {
            // f, n and m default to two decimals; n and m also group the integer digits, and m
            // adds a fixed suffix.
            piece = fixed(number, precision < 0 ? 2 : precision, separators, false);
        } else if (type == QLatin1Char('n')) {
            piece = fixed(number, precision < 0 ? 2 : precision, separators, true);
        } else if (type == QLatin1Char('m')) {
            piece = fixed(number, precision < 0 ? 2 : precision, separators, true) + QStringLiteral(" TL");
        } else if (type == QLatin1Char('g')) {
            // g treats a precision of zero as fifteen significant digits.
            piece = QString::number(number, 'g', precision <= 0 ? 15 : precision).toUpper();
            piece.replace(QLatin1Char('.'), separators.decimal);
        } else if (type == QLatin1Char('e')) {
            // e reads the precision as significant digits with one before the point, hence the
            // minus one passed to QString::number.
            piece = QString::number(number, 'E', (precision <= 0 ? 15 : precision) - 1);
            piece.replace(QLatin1Char('.'), separators.decimal);
        } else if (type == QLatin1Char('x')) {
            // x writes the rounded value in upper-case hexadecimal.
            piece = QString::number(std::llround(number), 16).toUpper();
        } else {
            return std::nullopt;
        }
        // Width pads with spaces on the left, or on the right when a minus flag is given; a longer
        // piece is never cut.
        if (piece.size() < width) {
            const QString pad(width - piece.size(), QLatin1Char(' '));
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    if (!used)
        return std::nullopt;
    return out;
}

namespace {

// One section of a FormatFloat pattern taken apart.
struct Section
{
    QString prefix;
    QString suffix;
    int integerZeros = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasPoint = false;
};

Section parseSection(const QString& text)
{
    Section s;
    bool inDigits = false;
    bool afterDigits = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            (inDigits || afterDigits ? s.suffix : s.prefix) += literal;
            i = end < 0 ? text.size() : end + 1;
            continue;
        }
        // A comma is a placeholder only once digits have begun; before them it is literal prefix
        // text.
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')
                              || (c == QLatin1Char(',') && inDigits);
        // Once anything else follows the digits, later placeholders become suffix text, so "0.00
        // kg 0" formats a single number followed by " kg 0".
        if (placeholder && !afterDigits) {
            inDigits = true;
            if (c == QLatin1Char('.'))
                s.hasPoint = true;
            else if (c == QLatin1Char(','))
                s.thousands = s.thousands || !s.hasPoint;
            else if (s.hasPoint) {
                ++s.maxDecimals;
                // minDecimals is the position of the last 0 after the point: ".0#0#" gives a
                // minimum of 3 and a maximum of 4.
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0') || s.integerZeros > 0) {
                ++s.integerZeros;
            }
        } else {
            if (inDigits)
                afterDigits = true;
            (afterDigits ? s.suffix : s.prefix) += c;
        }
        ++i;
    }
    return s;
}

QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        // A semicolon inside quotes stays in the section, and the quotes are kept for parseSection
        // to read.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

} // namespace

namespace {

// A pattern's sections as parsed; a report formats many values with few patterns.
struct ParsedPattern
{
    int count = 0;
    Section sections[3];
    bool written[3] = {false, false, false};    // an empty section stands for the first
};

const ParsedPattern& parsedPattern(const QString& pattern)
{
    thread_local QHash<QString, ParsedPattern> known;
    // A report formats row after row with one pattern. The text kept keeps
    // its memory: while it lives, that memory holds no other pattern.
    thread_local QString lastPattern;
    thread_local const ParsedPattern* last = nullptr;
    // The same data pointer and length as the kept copy mean the same pattern, which skips the
    // hash lookup.
    if (last && pattern.constData() == lastPattern.constData() && pattern.size() == lastPattern.size())
        return *last;
    auto it = known.constFind(pattern);
    if (it == known.cend()) {
        // The cache is emptied once it holds more than 256 patterns; last is set again below to
        // the new entry.
        if (known.size() > 256)
            known.clear();
        const QStringList texts = splitSections(pattern);
        ParsedPattern parsed;
        // Sections beyond the third are ignored.
        parsed.count = static_cast<int>(qMin<qsizetype>(texts.size(), 3));
        for (int i = 0; i < parsed.count; ++i) {
            // An empty section is still parsed but is marked unwritten, so formatFloat falls back
            // to the first section.
            parsed.written[i] = !texts.at(i).isEmpty();
            parsed.sections[i] = parseSection(texts.at(i));
        }
        it = known.insert(pattern, parsed);
    }
    lastPattern = pattern;
    last = &*it;
    return *last;
}

// The digits of a magnitude rounded to `decimals` places, as
// QString::number(magnitude, 'f', decimals) writes them, into `out`; the
// integer part's length goes to `integerDigits`. Amounts take the short way:
// scaled to whole units of the last place they round as their exact value
// does unless they lie next to a half.
void fixedDigits(double magnitude, int decimals, QVarLengthArray<char16_t, 48>& out, qsizetype& integerDigits)
{
    static constexpr double Scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr qint64 Units[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Only up to six decimals can take the integer path; more go straight to QString::number.
    if (decimals <= 6) {
        const double scaled = magnitude * Scales[decimals];
        // Below 2^43 the product is off by less than a thousandth.
        if (scaled < 8.0e12 && std::fabs(scaled - std::floor(scaled) - 0.5) > 0.01) {
            const qint64 rounded = std::llround(scaled);
            // whole and part split the rounded integer: 1234.567 at two decimals rounds to 123457,
            // which gives 1234 and 57.
            qint64 whole = rounded / Units[decimals];
            qint64 part = rounded % Units[decimals];
            char16_t digits[24];
            int count = 0;
            do {
                digits[count++] = char16_t(u'0' + whole % 10);
                whole /= 10;
            } while (whole > 0);
            integerDigits = count;
            while (count > 0)
                out.append(digits[--count]);
            if (decimals > 0) {
                out.append(u'.');
                // The fraction is written from its last digit backwards so that leading zeros
                // survive: a part of 5 at two decimals gives "05".
                for (int i = decimals - 1; i >= 0; --i) {
                    digits[i] = char16_t(u'0' + part % 10);
                    part /= 10;
                }
                out.append(digits, decimals);
            }
            return;
        }
    }
    const QString text = QString::number(magnitude, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The magnitude is not negative here, so the text has no sign and the point's position is the
    // integer length.
    integerDigits = point < 0 ? text.size() : point;
    out.append(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

} // namespace

QString DelphiNumberFormat::formatFloat(const QString& pattern, double value, Separators separators)
{
    // A blank pattern falls back to plain.
    if (QStringView(pattern).trimmed().isEmpty())
        return plain(value, separators.decimal);
    const ParsedPattern& parsed = parsedPattern(pattern);
    int chosen = 0;
    bool sign = value < 0;
    // A written negative section prints without the automatic minus. The zero section applies only
    // to an exact zero, so -0.001 with "0;;zero" uses the first section.
    if (value < 0 && parsed.written[1]) {
        chosen = 1;
        sign = false;
    } else if (value == 0 && parsed.written[2]) {
        chosen = 2;
    }
    const Section& s = parsed.sections[chosen];

    // Written straight into one buffer: amounts are printed on every row.
    QVarLengthArray<char16_t, 48> text;
    qsizetype integerLength = 0;
    fixedDigits(std::fabs(value), s.maxDecimals, text, integerLength);
    const QStringView all(text.constData(), text.size());
    QStringView integer = all.left(integerLength);
    QStringView fraction = integerLength < all.size() ? all.mid(integerLength + 1) : QStringView();
    // Trailing zeros beyond minDecimals are dropped: with "0.0#", 1.5 gives 1.5, 1.25 gives 1.25
    // and 1 gives 1.0.
    while (fraction.size() > s.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With no integer 0 in the pattern, a zero integer part vanishes: "#.##" writes 0.5 as the
    // decimal separator followed by 5.
    if (integer == QLatin1String("0") && s.integerZeros == 0)
        integer = QStringView();
    // Missing integer digits are padded with zeros up to integerZeros: "000" writes 7 as 007.
    const qsizetype padding = qMax<qsizetype>(0, s.integerZeros - integer.size());
    const qsizetype digits = padding + integer.size();
    const bool grouped = s.thousands && !separators.thousands.isNull() && digits > 3;

    // A value that rounds to nothing but zeros has no sign.
    const auto allZero = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    // A value whose kept digits are all zero prints no minus, as -0.004 does with "0.00".
    const bool zero = allZero(integer) && allZero(fraction);
    // The text's length is known: its characters are written in place.
    const bool minus = sign && !zero;
    const qsizetype groups = grouped ? (digits - 1) / 3 : 0;
    QString out(qsizetype(minus) + s.prefix.size() + digits + groups + (fraction.isEmpty() ? 0 : 1 + fraction.size())
                    + s.suffix.size(),
                Qt::Uninitialized);
    QChar* at = out.data();
    if (minus)
        *at++ = QLatin1Char('-');
    at = std::copy(s.prefix.cbegin(), s.prefix.cend(), at);
    for (qsizetype i = 0; i < digits; ++i) {
        // The grouping rule is the same as in fixed, counted over the padded digits, so leading
        // zeros from the pattern are grouped as well.
        if (grouped && i > 0 && (digits - i) % 3 == 0)
            *at++ = separators.thousands;
        *at++ = i < padding ? QChar(QLatin1Char('0')) : integer[i - padding];
    }
    if (!fraction.isEmpty()) {
        *at++ = separators.decimal;
        at = std::copy(fraction.cbegin(), fraction.cend(), at);
    }
    at = std::copy(s.suffix.cbegin(), s.suffix.cend(), at);
    Q_ASSERT(at == out.constData() + out.size());
    return out;
}
