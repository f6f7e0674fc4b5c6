#include "reports/engine/ValueFormatter.h"

#include "reports/engine/DelphiDateTimeFormat.h"
#include "reports/engine/DelphiNumberFormat.h"
#include "reports/engine/VariantKind.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

bool isDateLike(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

// A value's date and time of day. A date or a time alone has no zone: it
// is neither moved by a clock change nor looked up in the zone tables.
struct Moment
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
    QString format(const QString& pattern) const { return DelphiDateTimeFormat::format(pattern, date, time); }
};

Moment momentOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate: return {v.toDate(), QTime(0, 0)};
    case QMetaType::QTime: return {QDate(1899, 12, 30), v.toTime()};
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return {dt.date(), dt.time()};
    }
    default: break;
    }
    const QString text = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    return {dt.date(), dt.time()};
}

DelphiNumberFormat::Separators separatorsOf(const DisplayFormat& f)
{
    return {f.decimalSeparator, f.thousandSeparator};
}

QString numeric(const QVariant& value, const QString& pattern, DelphiNumberFormat::Separators separators)
{
    bool ok = VariantKind::typeOf(value) == QMetaType::Double;
    const double number = ok ? VariantKind::as<double>(value) : value.toDouble(&ok);
    if (!ok)
        return ValueFormatter::plain(value);
    if (std::find(pattern.cbegin(), pattern.cend(), QLatin1Char('%')) != pattern.cend()) {
        if (const auto text = DelphiNumberFormat::format(pattern, value, separators))
            return *text;
        return ValueFormatter::plain(value);
    }
    return DelphiNumberFormat::formatFloat(pattern, number, separators);
}

// Small whole numbers (line numbers, counts, page numbers) are printed on
// nearly every row: their texts are made once and shared.
// A whole number's decimal digits, written directly: line numbers and keys
// are printed on every row.
QString digits(qlonglong n)
{
    char16_t text[24];
    qsizetype at = std::size(text);
    // The magnitude as unsigned: the most negative number has no positive twin.
    quint64 magnitude = n < 0 ? 0 - quint64(n) : quint64(n);
    do {
        text[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (n < 0)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), qsizetype(std::size(text)) - at);
}

QString number(qlonglong n)
{
    constexpr qlonglong Shared = 1000;
    if (n < 0 || n >= Shared)
        return digits(n);
    thread_local QString texts[Shared];
    QString& text = texts[n];
    if (text.isNull())
        text = QString::number(n);
    return text;
}

} // namespace

bool ValueFormatter::isNumber(const QVariant& value)
{
    switch (VariantKind::typeOf(value)) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool ValueFormatter::isZero(const QVariant& value)
{
    return isNumber(value) && value.toDouble() == 0.0;
}

bool ValueFormatter::printsWithoutLineBreaks(const QVariant& value)
{
    if (VariantKind::isNull(value))
        return true;
    switch (VariantKind::typeOf(value)) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

QString ValueFormatter::plain(const QVariant& value)
{
    if (VariantKind::isNull(value))
        return QString();
    switch (VariantKind::typeOf(value)) {
    case QMetaType::QString:
        return VariantKind::as<QString>(value);
    case QMetaType::Int:
        return number(VariantKind::as<int>(value));
    case QMetaType::LongLong:
        return number(VariantKind::as<qlonglong>(value));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return DelphiNumberFormat::plain(value.toDouble());
    case QMetaType::QDate:
        return DelphiDateTimeFormat::shortDate(value.toDate());
    case QMetaType::QTime:
        return DelphiDateTimeFormat::longTime(value.toTime());
    case QMetaType::QDateTime:
        return DelphiDateTimeFormat::format(QStringLiteral("c"), value.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString ValueFormatter::format(const QVariant& value, const DisplayFormat& format)
{
    if (VariantKind::isNull(value))
        return QString();
    switch (format.kind) {
    case DisplayFormat::Kind::Text:
        return plain(value);
    case DisplayFormat::Kind::Numeric:
        if (format.formatStr.isEmpty())
            return plain(value);
        return numeric(value, format.formatStr, separatorsOf(format));
    case DisplayFormat::Kind::DateTime: {
        const Moment moment = momentOf(value);
        if (!moment.isValid())
            return plain(value);
        return moment.format(format.formatStr);
    }
    case DisplayFormat::Kind::Boolean: {
        const QStringList words = format.formatStr.split(QLatin1Char(','));
        const bool truth = isNumber(value) ? value.toDouble() != 0 : value.toBool();
        if (words.size() == 2)
            return truth ? words.at(1) : words.at(0);
        return plain(value);
    }
    }
    return plain(value);
}

QString ValueFormatter::withFieldFormat(const QVariant& value, const QString& fieldFormat)
{
    if (fieldFormat.isEmpty() || VariantKind::isNull(value))
        return plain(value);
    if (isDateLike(value))
        return momentOf(value).format(fieldFormat);
    if (isNumber(value))
        return numeric(value, fieldFormat, DelphiNumberFormat::Separators());
    return plain(value);
}
