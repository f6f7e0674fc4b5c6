#include "db/dataset/FieldFormat.h"

#include "common/Money.h"
#include "common/RegionalFormats.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace FieldFormat {

QString formatPattern(double value, const QString& pattern, const QLocale& locale, Rounding rounding)
{
    qsizetype end = 0;
    while (end < pattern.size() && QStringLiteral("#0,.").contains(pattern[end]))
        ++end;
    const QString numeric = pattern.left(end);
    QString suffix = pattern.mid(end);
    suffix.remove(u'"');
    suffix.remove(u'\'');

    const qsizetype point = numeric.indexOf(u'.');
    const QString wholePart = point < 0 ? numeric : numeric.left(point);
    const int decimals = point < 0 ? 0 : int(numeric.size() - point - 1);
    const bool leadingZero = wholePart.contains(u'0');
    const bool grouping = wholePart.contains(u',');

    const auto scaled = rounding == Rounding::Money ? Decimal::fromMoney(value, decimals)
                                                    : Decimal::fromDouble(value, decimals);
    if (!scaled)
        return locale.toString(value) + suffix;
    const QString group = grouping ? locale.groupSeparator() : QString();
    return Decimal::format(*scaled, decimals, locale.decimalPoint().at(0), leadingZero, group) + suffix;
}

QString regionalMoney(double value, const QLocale& locale)
{
    // The kuruş first, then the regional pattern around a value that has no more digits.
    const auto hundredths = Decimal::fromMoney(value, 2);
    return locale.toCurrencyString(hundredths ? double(*hundredths) / 100.0 : value, locale.currencySymbol(), 2);
}

QString plainNumber(double value, const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString dateEditText(const QDate& date, const QLocale& locale)
{
    return date.toString(RegionalFormats::dateFormat(locale));
}

QString timeEditText(const QTime& time)
{
    return time.toString(time.second() == 0 && time.msec() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

bool isBlank(const QString& text)
{
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

std::optional<double> parseDouble(const QString& input, const QLocale& locale)
{
    QString text = input.trimmed();
    // A locale that groups with a (no-break) space takes a typed space for it.
    if (locale.groupSeparator().trimmed().isEmpty())
        text.replace(u' ', locale.groupSeparator());
    QLocale l = locale;
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    bool ok = false;
    const double v = l.toDouble(text, &ok);
    if (ok && std::isfinite(v))
        return v;
    return std::nullopt;
}

std::optional<qint64> parseInteger(const QString& input, const QLocale& locale)
{
    QString text = input.trimmed();
    if (locale.groupSeparator().trimmed().isEmpty())
        text.replace(u' ', locale.groupSeparator());
    QLocale l = locale;
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    bool ok = false;
    const qint64 v = l.toLongLong(text, &ok);
    if (ok)
        return v;
    return std::nullopt;
}

std::optional<QDate> parseDate(const QString& input, const QLocale& locale)
{
    const QString text = input.trimmed();
    // Day, month and four-digit year as the masked edits give them, in the
    // locale's order (the month first in the US); separators '.', '/' or '-'.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{4})$"));
    const auto m = numeric.match(text);
    if (m.hasMatch()) {
        const bool monthFirst = RegionalFormats::monthFirst(locale);
        const int day = m.captured(monthFirst ? 2 : 1).toInt();
        const int month = m.captured(monthFirst ? 1 : 2).toInt();
        const QDate d(m.captured(3).toInt(), month, day);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    for (const QDate d : {QDate::fromString(text, Qt::ISODate), locale.toDate(text, QLocale::ShortFormat),
                          locale.toDate(text, QLocale::LongFormat)})
        if (d.isValid())
            return d;
    return std::nullopt;
}

std::optional<QTime> parseTime(const QString& input, const QLocale& locale)
{
    const QString text = input.trimmed();
    static const QRegularExpression hm(QStringLiteral("^(\\d{1,2})\\s*[:.]\\s*(\\d{2})(?:\\s*[:.]\\s*(\\d{2}))?$"));
    const auto m = hm.match(text);
    if (m.hasMatch()) {
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
        return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
    }
    for (const QTime t : {locale.toTime(text, QLocale::ShortFormat), locale.toTime(text, QLocale::LongFormat)})
        if (t.isValid())
            return t;
    return std::nullopt;
}

} // namespace FieldFormat
