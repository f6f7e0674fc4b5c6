#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Display and edit forms of field values in a locale's regional settings
// (fields pass the program's locale, QLocale(); see RegionalFormats).
namespace FieldFormat {

// A number by a display pattern: a numeric part of '#', '0', ',' and '.'
// followed by an optional literal suffix. "#.00 TL" gives two decimals, the
// regional decimal separator, no grouping, no zero before the separator
// (0.5 -> ",50 TL"); "0.00" keeps the zero; "#,##0.00" groups thousands.
// Halves round to the even neighbour of the value's shortest decimal form; a
// money value is rounded from its fixed-point value as the invoice arithmetic
// holds it (Decimal::fromMoney), the same kuruş as the print-out and the words.
enum class Rounding { Shortest, Money };
QString formatPattern(double value, const QString& pattern, const QLocale& locale,
                      Rounding rounding = Rounding::Shortest);
// A money value without a display pattern: the regional currency format, its
// kuruş rounded as above (₺1.250,75 in Turkish).
QString regionalMoney(double value, const QLocale& locale);

// A double as an edit control shows it: shortest form, regional separator, no grouping.
QString plainNumber(double value, const QLocale& locale);

// A date as an edit control edits it: two-digit day and month and a
// four-digit year in the locale's order and separator (31.12.2026; 12/31/2026 in the US).
QString dateEditText(const QDate& date, const QLocale& locale);
QString timeEditText(const QTime& time);

// Parsers for typed text; nullopt when the text is no value of the kind.
// An empty text (or one of mask blanks and separators only) is not parsed
// here: callers turn it into NULL first (see isBlank).
// Numbers are read by the locale alone: its decimal separator, its group
// separator where groups of three digits stand ("1.234,56" and "1234,56" in
// Turkish; "12.5" is no Turkish number, "45,50" no US one). Dates are day,
// month, year in the locale's order (the month first in the US).
std::optional<double> parseDouble(const QString& text, const QLocale& locale);
std::optional<qint64> parseInteger(const QString& text, const QLocale& locale);
std::optional<QDate> parseDate(const QString& text, const QLocale& locale);
std::optional<QTime> parseTime(const QString& text, const QLocale& locale);

// True for a text with no digit or letter (an empty mask "__/__/____").
bool isBlank(const QString& text);

} // namespace FieldFormat
