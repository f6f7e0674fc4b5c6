#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Display and edit forms of field values, in the machine's regional settings.
namespace FieldFormat {

// A number by a display pattern: a numeric part of '#', '0', ',' and '.'
// followed by an optional literal suffix. "#.00 TL" gives two decimals, the
// regional decimal separator, no grouping, no zero before the separator
// (0.5 -> ",50 TL"); "0.00" keeps the zero; "#,##0.00" groups thousands.
// Halves round to the even neighbour of the value's shortest decimal form.
QString formatPattern(double value, const QString& pattern, const QLocale& locale);

// A double as an edit control shows it: shortest form, regional separator, no grouping.
QString plainNumber(double value, const QLocale& locale);

// A date as an edit control with the mask "!99/99/0000" edits it: day, month,
// four-digit year with the regional date separator.
QString dateEditText(const QDate& date, const QLocale& locale);
QString timeEditText(const QTime& time);

// Parsers for typed text; nullopt when the text is no value of the kind.
// An empty text (or one of mask blanks and separators only) is not parsed
// here: callers turn it into NULL first (see isBlank).
std::optional<double> parseDouble(const QString& text, const QLocale& locale);
std::optional<qint64> parseInteger(const QString& text);
std::optional<QDate> parseDate(const QString& text, const QLocale& locale);
std::optional<QTime> parseTime(const QString& text, const QLocale& locale);

// True for a text with no digit or letter (an empty mask "__/__/____").
bool isBlank(const QString& text);

} // namespace FieldFormat
