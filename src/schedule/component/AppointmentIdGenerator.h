#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QString>

// Makes the identifiers of new calendar appointments: the current date and time
// as a day number (days since 30 December 1899 plus the fraction of the day,
// as the office's older programs store dates) written in the workstation's
// number format, followed by five random capital letters from A to Y. The
// identifier is the only link between an appointment and its table row, so it
// never exceeds the 30 characters of the appointment-id columns.
//
// Two identifiers made by one generator within the same millisecond share
// their number part; the generator remembers the letters it has handed out
// for the current number part and never repeats them.
class AppointmentIdGenerator
{
public:
    static constexpr int MaxLength = 30;
    static constexpr int LetterCount = 5;

    // The identifier for "now" (Clock::now()) in the program's locale (QLocale()).
    QString next();

    // The same for a given moment and number format.
    QString next(const QDateTime& moment, const QLocale& locale);

    // Days since 1899-12-30 plus the fraction of the day.
    static double dayNumber(const QDateTime& moment);

    // The number part: up to 15 significant digits, no group separators.
    static QString numberText(const QDateTime& moment, const QLocale& locale);

private:
    QString lastPrefix_;
    QSet<QString> lettersUsed_;
};
