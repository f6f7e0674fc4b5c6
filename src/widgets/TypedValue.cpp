/*
 * Reads the text a user typed into a field as a value of its column type, by the default QLocale,
 * and builds the refusal messages. read picks a FieldFormat parser by type. Field::convert checks
 * integer ranges and parses timestamps. Each failure becomes a DBEditError whose K message names
 * the field label and the typed text. dateForm and timeForm give the format names quoted in the
 * date and time messages.
 */
#include "widgets/TypedValue.h"

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "db/dataset/ConvertError.h"
#include "db/dataset/Field.h"
#include "db/dataset/FieldFormat.h"
#include "widgets/DBEditError.h"

#include <limits>

namespace {

// A copy with default number options, so the bounds and sample in messages show group separators
// even when the program's locale omits them.
QLocale grouping(const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

// Text that parses as an integer is refused for its range. The bounds follow the column type:
// 16-bit for SmallInt, 32-bit for Integer, 64-bit otherwise. Text that does not parse is refused
// as no whole number, with 1234 as the sample.
[[noreturn]] void refuseInteger(const Field& field, const QString& text, const QLocale& locale)
{
    if (FieldFormat::parseInteger(text, locale)) {
        const qint64 lo = field.type() == FieldType::SmallInt ? std::numeric_limits<qint16>::min()
                          : field.type() == FieldType::Integer ? std::numeric_limits<qint32>::min()
                                                                : std::numeric_limits<qint64>::min();
        const qint64 hi = field.type() == FieldType::SmallInt ? std::numeric_limits<qint16>::max()
                          : field.type() == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                                : std::numeric_limits<qint64>::max();
        throw DBEditError(K::TypedValueOutOfRange.arg(field.label(), text, grouping(locale).toString(lo),
                                                      grouping(locale).toString(hi)));
    }
    throw DBEditError(K::TypedValueNotAWholeNumber.arg(field.label(), text, grouping(locale).toString(1234)));
}

} // namespace

namespace TypedValue {

QVariant read(const Field& field, const QString& text)
{
    const QLocale locale;
    // Blank text is null for every typed column; VarChar and Other keep it as text.
    if (field.type() != FieldType::VarChar && field.type() != FieldType::Other && text.trimmed().isEmpty())
        return {};
    switch (field.type()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        const auto n = FieldFormat::parseInteger(text, locale);
        if (!n)
            refuseInteger(field, text, locale);
        try {
            // convert throws ConvertError for a value outside the column's range, reported as a
            // range error. refuseInteger never returns, so control never falls into the Double
            // case.
            return field.convert(qlonglong(*n));
        } catch (const ConvertError&) {
            refuseInteger(field, text, locale);
        }
    }
    case FieldType::Double:
        // No range check is made for a double beyond what the parser accepts.
        if (const auto d = FieldFormat::parseDouble(text, locale))
            return *d;
        throw DBEditError(
            K::TypedValueNotANumber.arg(field.label(), text, RegionalFormats::numberSample(locale)));
    case FieldType::Date:
        if (const auto d = FieldFormat::parseDate(text, locale))
            return *d;
        throw DBEditError(notADate(field.label(), text));
    case FieldType::Time:
        if (const auto t = FieldFormat::parseTime(text, locale))
            return *t;
        throw DBEditError(notATime(field.label(), text));
    case FieldType::Timestamp:
        try {
            // Timestamps are parsed by the field itself; a failure is reported with the date
            // message.
            return field.convert(text);
        } catch (const ConvertError&) {
            throw DBEditError(notADate(field.label(), text));
        }
    case FieldType::VarChar:
    case FieldType::Other:
        break;
    }
    // Only VarChar and Other reach here; their text is returned unchanged, blanks included.
    return text;
}

// Checks one character, not its position: a sign or separator is accepted anywhere, so "1-2"
// passes here character by character.
bool fitsNumber(QChar c, FieldType type, const QLocale& locale)
{
    if (c >= u'0' && c <= u'9')
        return true;
    const QString s(c);
    // ASCII signs are accepted besides the locale's own.
    if (s == locale.negativeSign() || s == locale.positiveSign() || c == u'-' || c == u'+')
        return true;
    const QString group = locale.groupSeparator();
    // A plain space counts as grouping when the locale's group separator is whitespace, such as a
    // non-breaking space.
    if (s == group || (c == u' ' && group.trimmed().isEmpty()))
        return true;
    return type == FieldType::Double && s == locale.decimalPoint();
}

QString dateForm(const QLocale& locale)
{
    // Only dd, MM and yyyy are replaced; any other token in the regional format stays as it is.
    QString form = RegionalFormats::dateFormat(locale);
    form.replace(QStringLiteral("dd"), K::DayLetters);
    form.replace(QStringLiteral("MM"), K::MonthLetters);
    form.replace(QStringLiteral("yyyy"), K::YearLetters);
    return form;
}

QString timeForm(const QLocale& locale)
{
    return K::HourLetters + RegionalFormats::timeSeparator(locale) + K::MinuteLetters;
}

QString incomplete(const QString& label, const QString& shown)
{
    return K::TypedValueIncomplete.arg(label, shown);
}

QString notADate(const QString& label, const QString& shown)
{
    // Both messages use the forms of the default locale, matching the locale read() parses with.
    return K::TypedValueNotADate.arg(label, shown, dateForm());
}

QString notATime(const QString& label, const QString& shown)
{
    return K::TypedValueNotATime.arg(label, shown, timeForm());
}

} // namespace TypedValue
