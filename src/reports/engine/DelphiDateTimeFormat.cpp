/*
 * Writes dates and times in the style of Delphi's FormatDateTime, with Turkish day and month
 * names. format walks the pattern once. It measures each run of one letter, case-insensitively,
 * and writes the matching part into Text, a stack buffer that becomes a QString only at the end.
 * Quoted text is copied as it stands, a / becomes a dot, and an m or mm right after an h run
 * prints minutes instead of the month. Per-thread values keep the last pattern's twelve-hour and
 * short-date answers, so a column printed with one pattern skips those scans.
 */
#include "reports/engine/DelphiDateTimeFormat.h"

#include <QLocale>
#include <QVarLengthArray>

namespace {

// Built on first use and shared by every call; only the day and month names come from it.
const QLocale& turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// The text being written, in a buffer on the stack, made a QString once at
// the end: dates are printed on every row.
class Text
{
public:
    Text& operator+=(char16_t c)
    {
        chars_.append(c);
        return *this;
    }
    Text& operator+=(QChar c) { return *this += c.unicode(); }
    Text& operator+=(QLatin1Char c) { return *this += char16_t(uchar(c.toLatin1())); }
    Text& operator+=(QStringView s)
    {
        chars_.append(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
        return *this;
    }
    Text& operator+=(const QString& s) { return *this += QStringView(s); }
    // A whole number, with leading zeros up to `width` digits.
    void appendPadded(int n, int width)
    {
        // Negative numbers and numbers of five or more digits do not fit the four-character buffer
        // below, so they take the general QString::arg path.
        if (n < 0 || n >= 10000) {
            *this += QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
            return;
        }
        char16_t digits[4];
        int count = 0;
        // The do/while writes one digit even for zero. Digits come out least significant first and
        // are appended in reverse: n 7 with width 2 gives "07".
        do {
            digits[count++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        for (int i = count; i < width; ++i)
            chars_.append(u'0');
        while (count > 0)
            chars_.append(digits[--count]);
    }
    QString toString() const { return QString(reinterpret_cast<const QChar*>(chars_.constData()), chars_.size()); }

private:
    QVarLengthArray<char16_t, 64> chars_;
};

// dd.mm.yyyy for a year from 1 to 9999, printed on every row: ten
// characters written in place.
QString dayMonthYear(int day, int month, int year)
{
    // Each position takes one digit, which holds for callers that keep the year within 1..9999 and
    // the day and month below 100.
    const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'.',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'.',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString two(int n)
{
    Text out;
    out.appendPadded(n, 2);
    return out.toString();
}

// The pattern's letters are ASCII: no other letter stands for a part.
char16_t lowerAscii(QChar c)
{
    const char16_t u = c.unicode();
    // Adding 32 moves A..Z onto a..z; every other character, non-ASCII letters included, stays as
    // it is.
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Length of the run of the same letter (case-insensitive) starting at i.
qsizetype run(const QString& p, qsizetype i)
{
    // The run counts the letter at i itself, so it is at least 1: "yyyy" at 0 gives 4.
    qsizetype n = 1;
    const char16_t letter = lowerAscii(p.at(i));
    while (i + n < p.size() && lowerAscii(p.at(i + n)) == letter)
        ++n;
    return n;
}

} // namespace

QString DelphiDateTimeFormat::shortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // A year outside 1..9999 does not fit the fixed ten-character writer, so appendPadded writes
    // it in full: year 12345 on the first of January gives "01.01.12345".
    if (year < 1 || year > 9999) {
        Text out;
        out.appendPadded(day, 2);
        out += u'.';
        out.appendPadded(month, 2);
        out += u'.';
        out.appendPadded(year, 4);
        return out.toString();
    }
    return dayMonthYear(day, month, year);
}

QString DelphiDateTimeFormat::longTime(const QTime& time)
{
    // An invalid time gives an empty text; each part is zero-padded to two digits.
    return time.isValid() ? QStringLiteral("%1:%2:%3").arg(two(time.hour()), two(time.minute()), two(time.second()))
                          : QString();
}

QString DelphiDateTimeFormat::shortTime(const QTime& time)
{
    return time.isValid() ? QStringLiteral("%1:%2").arg(two(time.hour()), two(time.minute())) : QString();
}

QString DelphiDateTimeFormat::format(const QString& pattern, const QDateTime& value)
{
    return format(pattern, value.date(), value.time());
}

QString DelphiDateTimeFormat::format(const QString& pattern, const QDate& date, const QTime& clock)
{
    // An empty pattern is taken as c: the short date, plus the long time when the time is not
    // midnight.
    if (pattern.isEmpty())
        return format(QStringLiteral("c"), date, clock);
    // An invalid time counts as midnight, so c then prints the date alone.
    const QTime time = clock.isValid() ? clock : QTime(0, 0);
    // The date's parts are worked out once, not once per letter.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // Only a pattern with an a in it can ask for the twelve-hour clock. A
    // column prints with one pattern: the last one's answer is kept (its text
    // too, so that its memory holds no other pattern meanwhile).
    thread_local QString lastPattern;
    thread_local bool lastTwelveHour = false;
    thread_local bool lastShortDate = false;
    // Compares the data pointer and the length, not the characters. The kept copy holds its memory
    // alive, so no other text can occupy it while it is kept.
    if (pattern.constData() != lastPattern.constData() || pattern.size() != lastPattern.size()) {
        lastPattern = pattern;
        // The pattern needs an a and one of the am/pm, a/p or ampm markers; otherwise h prints
        // hours from 0 to 23.
        lastTwelveHour = (pattern.contains(QLatin1Char('a')) || pattern.contains(QLatin1Char('A')))
                      && (pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                          || pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
                          || pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive));
        // The office's short date, as most date columns print: written the short way.
        lastShortDate = pattern.compare(QLatin1String("dd.mm.yyyy"), Qt::CaseInsensitive) == 0
                     || pattern.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0;
    }
    // (yyyy pads no year; from 1000 on it is the same.)
    if (lastShortDate && year >= 1000 && year <= 9999)
        return dayMonthYear(day, month, year);
    const bool twelveHour = lastTwelveHour;
    Text out;
    // An h run sets afterHour, and every d, m, y, n and s part clears it, so "hh:mm" prints
    // minutes while "dd.mm" prints the month; literals between them leave it as it is.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lower(lowerAscii(c));
        // A quote opens literal text that runs to the matching quote; with no closing quote, the
        // rest of the pattern is copied.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        // Each branch consumes only what its part can use and leaves the rest of a long run for
        // the next pass: "hhh" at 9 o'clock gives "099".
        const qsizetype n = run(pattern, i);
        if (lower == QLatin1Char('d')) {
            // d runs longer than six are split: eight d's are read as dddddd followed by dd.
            const qsizetype used = qMin<qsizetype>(n, 6);
            switch (used) {
            case 1: out.appendPadded(day, 1); break;
            case 2: out.appendPadded(day, 2); break;
            case 3: out += turkish().dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += turkish().dayName(date.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += shortDate(date); break;
            // dddddd recurses with a fixed pattern: the day, the long month name, the year and the
            // long day name.
            default: out += format(QStringLiteral("d mmmm yyyy dddd"), date, time); break;
            }
            i += used;
            afterHour = false;
        } else if (lower == QLatin1Char('m')) {
            const qsizetype used = qMin<qsizetype>(n, 4);
            // After an hour, m and mm mean minutes; mmm and mmmm still print month names.
            if (afterHour && used <= 2)
                out += used == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (used == 1)
                out.appendPadded(month, 1);
            else if (used == 2)
                out.appendPadded(month, 2);
            else
                out += turkish().monthName(month, used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += used;
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
            // y and yy give the last two digits padded ("2024" gives "24", year 5 gives "05");
            // longer runs print the full year unpadded, and the whole run is consumed.
            if (n <= 2)
                out.appendPadded(year % 100, 2);
            else
                out.appendPadded(year, 1);
            i += n;
            afterHour = false;
        } else if (lower == QLatin1Char('h')) {
            // On the twelve-hour clock both 0 and 12 print as 12: 13:05 gives 1 and 00:30 gives
            // 12.
            int hour = time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : two(hour);
            i += qMin<qsizetype>(n, 2);
            afterHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            i += qMin<qsizetype>(n, 2);
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            i += qMin<qsizetype>(n, 2);
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            // zzz pads milliseconds to three digits; z and zz print them unpadded.
            out += n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')) : QString::number(time.msec());
            i += qMin<qsizetype>(n, 3);
        } else if (lower == QLatin1Char('t')) {
            out += n == 1 ? shortTime(time) : longTime(time);
            i += qMin<qsizetype>(n, 2);
        } else if (lower == QLatin1Char('c')) {
            out += shortDate(date);
            // The time is dropped only when it is exactly midnight; 00:00:00.500 is not midnight,
            // so " 00:00:00" is still written.
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + longTime(time);
            i += 1;
        } else if (lower == QLatin1Char('a') && twelveHour) {
            const QString rest = pattern.mid(i).toLower();
            const bool pm = time.hour() >= 12;
            if (rest.startsWith(QLatin1String("am/pm"))) {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 5;
            } else if (rest.startsWith(QLatin1String("a/p"))) {
                out += pm ? QStringLiteral("P") : QStringLiteral("A");
                i += 3;
            } else if (rest.startsWith(QLatin1String("ampm"))) {
                out += pm ? QStringLiteral("ÖS") : QStringLiteral("ÖÖ");
                i += 4;
            } else {
                out += c;
                ++i;
            }
        } else if (c == QLatin1Char('/')) {
            // The date separator is always written as a dot.
            out += QLatin1Char('.');
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out.toString();
}
