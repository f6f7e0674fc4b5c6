/*
 * Converts values given for a dataset column into the stored form of the column's type, and turns
 * stored values back into display text and edit text. A Field holds its definition and passes
 * value reads and writes to its dataset's current-value methods with the field's own index.
 * convert() checks incoming values: blank text becomes null for non-text columns, integers are
 * range-checked per type, and text is parsed with the current locale, failures throwing
 * ConvertError with a message quoting the value. formatValue() gives display text that honours the
 * display format and the money flag, while editText() gives the plain form used for editing.
 */
#include "db/dataset/Field.h"

#include "db/dataset/ConvertError.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/FieldFormat.h"

#include "common/RegionalFormats.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

QString quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

bool isIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::BigInt;
}

bool isNumberVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Accepts text parsed as an integer in the current locale, doubles only when finite, whole and
// within about ±9.2e18, and other number kinds directly; then checks the column's range, so 40000
// for a SmallInt column throws, naming the range -32768 to 32767.
QVariant toInteger(const QVariant& v, FieldType type)
{
    qint64 n = 0;
    if (v.typeId() == QMetaType::QString) {
        const auto parsed = FieldFormat::parseInteger(v.toString(), QLocale());
        if (!parsed)
            throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid integer value"));
        n = *parsed;
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // The 9.2e18 bound stays below the qint64 limit of about 9.22e18, so the cast below cannot
        // overflow; 3.0 gives 3, while 2.5 throws.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18)
            throw ConvertError(quoted(QString::number(d, 'g', 17)) + QStringLiteral(" is not a valid integer value"));
        n = qint64(d);
    } else if (isNumberVariant(v)) {
        n = v.toLongLong();
    } else {
        throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid integer value"));
    }
    const qint64 lo = type == FieldType::SmallInt  ? std::numeric_limits<qint16>::min()
                      : type == FieldType::Integer ? std::numeric_limits<qint32>::min()
                                                   : std::numeric_limits<qint64>::min();
    const qint64 hi = type == FieldType::SmallInt  ? std::numeric_limits<qint16>::max()
                      : type == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                   : std::numeric_limits<qint64>::max();
    if (n < lo || n > hi)
        throw ConvertError(QStringLiteral("%1 is not a valid value: the allowed range is %2 to %3").arg(n).arg(lo).arg(hi));
    // Every integer type is stored as a qlonglong, whatever its column width.
    return QVariant(qlonglong(n));
}

} // namespace

Field::Field(Dataset* dataset, int index, FieldDef def)
    : dataset_(dataset), index_(index), def_(std::move(def))
{
}

bool Field::isNumeric() const
{
    return isIntegerType(def_.type) || def_.type == FieldType::Double;
}

bool Field::isKey() const
{
    // A look-up field is never the key, even when its name equals the dataset's key field.
    return !isLookup() && dataset_ && def_.name == dataset_->keyField();
}

QVariant Field::value() const { return dataset_->currentValue(index_); }

void Field::setValue(const QVariant& value) { dataset_->writeCurrentValue(this, value); }

QVariant Field::oldValue() const { return dataset_->currentOldValue(index_); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return FieldFormat::plainNumber(v.toDouble(), QLocale());
    return editText(v);
}

qint64 Field::asInt64() const
{
    const QVariant v = value();
    // A null value reads as 0 rather than throwing.
    if (v.isNull())
        return 0;
    // Stored integers come back as they are; only other kinds need converting.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    // Other kinds, such as text, go through convert() with the field's own type and can throw
    // ConvertError.
    return convert(v).toLongLong();
}

double Field::asDouble() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    // Text is parsed with the current locale and throws when it is not a number; a null value gave
    // 0.0 above.
    if (v.typeId() == QMetaType::QString) {
        const auto d = FieldFormat::parseDouble(v.toString(), QLocale());
        if (!d)
            throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid floating point value"));
        return *d;
    }
    return v.toDouble();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    // A timestamp's time of day is dropped.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A date alone becomes the start of that day.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QVariant Field::convert(const QVariant& v) const
{
    // Null and invalid values stay null for every column type.
    if (v.isNull() || !v.isValid())
        return {};
    const bool isString = v.typeId() == QMetaType::QString;
    // Blank text means no value for every type except text and Other, so spaces typed into a date
    // column store null instead of raising an error.
    if (isString && def_.type != FieldType::VarChar && def_.type != FieldType::Other
        && FieldFormat::isBlank(v.toString()))
        return {};

    switch (def_.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        // Integer columns are converted first, with their own range check.
        return toInteger(v, def_.type);
    case FieldType::Other:
        return v;
    default:
        break;
    }
    // The integer and Other cases below only cover every enumerator; those types have already
    // returned above.
    const QLocale locale = QLocale();
    switch (def_.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Other:
        break;
    case FieldType::Double:
        if (isString) {
            const auto d = FieldFormat::parseDouble(v.toString(), locale);
            if (!d)
                throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid floating point value"));
            return *d;
        }
        // A bool counts as a number here, so true becomes 1.0.
        if (!isNumberVariant(v))
            throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid floating point value"));
        return v.toDouble();
    case FieldType::VarChar:
        // A number put into a text column is written as plain locale text, and dates and times
        // take their edit text.
        if (v.typeId() == QMetaType::Double)
            return FieldFormat::plainNumber(v.toDouble(), locale);
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime || v.typeId() == QMetaType::QDateTime)
            return editText(v);
        // An empty text is no value: a required column left empty is caught as such.
        return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    case FieldType::Date:
        // An invalid date object is stored as null rather than kept.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? v : QVariant();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (isString)
            if (const auto d = FieldFormat::parseDate(v.toString(), locale))
                return *d;
        throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid date"));
    case FieldType::Time:
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().isValid() ? v : QVariant();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (isString)
            if (const auto t = FieldFormat::parseTime(v.toString(), locale))
                return *t;
        throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid time"));
    case FieldType::Timestamp:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().isValid() ? v : QVariant();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (isString) {
            // Text is tried first as ISO date and time, then in the regional date format, a space
            // and the regional time format, then as a date alone taken at the start of the day.
            const QDateTime dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
            if (dt.isValid())
                return dt;
            const QDateTime local = locale.toDateTime(
                v.toString().trimmed(), RegionalFormats::dateFormat(locale) + u' ' + RegionalFormats::timeFormat(locale));
            if (local.isValid())
                return local;
            if (const auto d = FieldFormat::parseDate(v.toString(), locale))
                return d->startOfDay();
        }
        throw ConvertError(quoted(v.toString()) + QStringLiteral(" is not a valid date and time"));
    }
    // Reached only for a type value outside the enumerators, since every case above returns or
    // throws.
    return v;
}

void Field::setDisplayFormat(const QString& format)
{
    // Setting the same format again is ignored, so the dataset is not told of a change.
    if (format == displayFormat_)
        return;
    displayFormat_ = format;
    dataset_->showsAnew(this);
}

QString Field::formatValue(const QVariant& v) const
{
    if (v.isNull())
        return {};
    const QLocale locale = QLocale();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // A display pattern wins and rounds as money when the money flag is set; without a pattern
        // money uses the regional money format, other numbers plain text.
        if (!displayFormat_.isEmpty())
            return FieldFormat::formatPattern(v.toDouble(), displayFormat_, locale,
                                              money_ ? FieldFormat::Rounding::Money : FieldFormat::Rounding::Shortest);
        if (money_)
            return FieldFormat::regionalMoney(v.toDouble(), locale);
        return FieldFormat::plainNumber(v.toDouble(), locale);
    case QMetaType::LongLong:
    case QMetaType::Int:
        // Integers follow the same rules as doubles when a pattern or the money flag is set, going
        // through their double value.
        if (!displayFormat_.isEmpty())
            return FieldFormat::formatPattern(v.toDouble(), displayFormat_, locale,
                                              money_ ? FieldFormat::Rounding::Money : FieldFormat::Rounding::Shortest);
        if (money_)
            return FieldFormat::regionalMoney(v.toDouble(), locale);
        // Without a pattern or money flag an integer shows its bare digits.
        return QString::number(v.toLongLong());
    case QMetaType::QDate:
        return locale.toString(v.toDate(), RegionalFormats::dateFormat(locale));
    case QMetaType::QTime:
        return locale.toString(v.toTime(), RegionalFormats::timeFormat(locale));
    case QMetaType::QDateTime:
        return locale.toString(v.toDateTime(),
                               RegionalFormats::dateFormat(locale) + u' ' + RegionalFormats::timeFormat(locale));
    default:
        return v.toString();
    }
}

// Gives the plain form used while editing: no display pattern or money format is applied, and a
// timestamp joins its date and time edit texts with a space.
QString Field::editText(const QVariant& v) const
{
    if (v.isNull())
        return {};
    const QLocale locale = QLocale();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldFormat::plainNumber(v.toDouble(), locale);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::QDate:
        return FieldFormat::dateEditText(v.toDate(), locale);
    case QMetaType::QTime:
        return FieldFormat::timeEditText(v.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return FieldFormat::dateEditText(dt.date(), locale) + QLatin1Char(' ') + FieldFormat::timeEditText(dt.time());
    }
    default:
        return v.toString();
    }
}
