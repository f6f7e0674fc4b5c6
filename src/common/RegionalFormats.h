#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// The regional formats the program shows and reads dates, times and numbers
// by. They are decided once at start-up (useProgramLocale) and held as Qt's
// default locale: everything that formats or parses asks QLocale(), never
// QLocale::system() or the C locale.
//
// A machine set to a real language keeps its own formats (tr_TR: 31.12.2026,
// 14:05, 1.234,56; en_US: 12/31/2026, 2:05 PM, 1,234.56). A machine set to
// C/POSIX, or to a locale the platform does not know (which it reports as C),
// gets the Turkish formats: an office expects 31.12.2026 and 1.234,56, never
// "31 Dec 2026" or 1234.56.
namespace RegionalFormats {

// The locale the program uses on a machine whose locale is `machine`.
QLocale programLocale(const QLocale& machine);
// Makes programLocale(QLocale::system()) the default locale; returns it.
QLocale useProgramLocale();

// The short date with two-digit day and month and a four-digit year in the
// locale's order and separator: "dd.MM.yyyy" (Turkish), "MM/dd/yyyy" (US).
QString dateFormat(const QLocale& locale = QLocale());
// The short time of day: "HH:mm" (Turkish), "h:mm AP" (US).
QString timeFormat(const QLocale& locale = QLocale());
// The time of day with seconds, without a time zone: "HH:mm:ss", "h:mm:ss AP".
QString longTimeFormat(const QLocale& locale = QLocale());

// The separators between day, month and year ('.' Turkish, '/' US) and between
// hours and minutes (':').
QChar dateSeparator(const QLocale& locale = QLocale());
QChar timeSeparator(const QLocale& locale = QLocale());

// Whether the locale writes the month before the day (US); day first otherwise.
// A locale that writes the year first is typed day first too: typed dates
// always end with their four-digit year.
bool monthFirst(const QLocale& locale = QLocale());

// A number as the locale groups and separates it, for messages that show the
// expected form: 1234.56 → "1.234,56" (Turkish), "1,234.56" (US).
QString numberSample(const QLocale& locale = QLocale());

} // namespace RegionalFormats
