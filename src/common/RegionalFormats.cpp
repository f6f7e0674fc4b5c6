/*
 * Derives the program's date, time and number formats from a locale. dateShape reads the order of
 * d, M and y and the first separator from the locale's short date, and dateFormat rebuilds from
 * that a fixed pattern with a two-digit day and month and a four-digit year. The time formats are
 * the locale's own with any time zone removed. programLocale swaps a C or unknown machine locale
 * for Turkish, and useProgramLocale makes that Qt's default.
 */
#include "common/RegionalFormats.h"

namespace {

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

struct DateShape
{
    Order order = Order::DayMonthYear;
    QChar separator = u'.';
};

// Order and separator of the locale's short date. A short date that spells the
// month out or has no separator of its own ("d MMM yyyy" of the C locale)
// keeps the day-first shape with a dot.
DateShape dateShape(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    DateShape shape;
    // For example, Turkish "dd.MM.yyyy" gives d=0, m=3, y=6, so day first; US "M/d/yy" gives m=0,
    // which is before d=2, so month first.
    if (d < 0 || m < 0 || y < 0 || format.contains(QStringLiteral("MMM")))
        return shape;
    if (y < m && y < d)
        shape.order = Order::YearMonthDay;
    else if (m < d)
        shape.order = Order::MonthDayYear;
    for (QChar c : format) {
        // The first character that is no letter, space or quote is the separator: '.' for
        // "dd.MM.yyyy", '/' for "M/d/yy".
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            shape.separator = c;
            break;
        }
    }
    return shape;
}

// A time format without its time zone ("t") and the spaces that leaves.
QString withoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        // Quotes are kept in the output and only an unquoted 't' is dropped, so quoted literal
        // text survives. "HH:mm:ss t" becomes "HH:mm:ss" after trimming.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

namespace RegionalFormats {

QLocale programLocale(const QLocale& machine)
{
    if (machine.language() == QLocale::C || machine.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Turkish, QLocale::Turkey);
    return machine;
}

QLocale useProgramLocale()
{
    const QLocale chosen = programLocale(QLocale::system());
    QLocale::setDefault(chosen);
    return chosen;
}

QString dateFormat(const QLocale& locale)
{
    const DateShape shape = dateShape(locale);
    const QString s(shape.separator);
    switch (shape.order) {
    case Order::MonthDayYear: return QStringLiteral("MM") + s + QStringLiteral("dd") + s + QStringLiteral("yyyy");
    case Order::YearMonthDay: return QStringLiteral("yyyy") + s + QStringLiteral("MM") + s + QStringLiteral("dd");
    case Order::DayMonthYear: break;
    }
    return QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
}

QString timeFormat(const QLocale& locale)
{
    return withoutZone(locale.timeFormat(QLocale::ShortFormat));
}

QString longTimeFormat(const QLocale& locale)
{
    return withoutZone(locale.timeFormat(QLocale::LongFormat));
}

QChar dateSeparator(const QLocale& locale)
{
    return dateShape(locale).separator;
}

QChar timeSeparator(const QLocale& locale)
{
    for (QChar c : locale.timeFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    return u':';
}

bool monthFirst(const QLocale& locale)
{
    return dateShape(locale).order == Order::MonthDayYear;
}

QString numberSample(const QLocale& locale)
{
    QLocale grouped = locale;
    // Resets the number options so the group separator appears even if the given locale was set to
    // omit it.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toString(1234.56, 'f', 2);
}

} // namespace RegionalFormats
