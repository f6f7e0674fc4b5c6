/*
 * Places an anniversary in a year, on the month's last day if its day is missing, and scans the
 * years for the first showing inside a range.
 */
#include "common/AnniversaryDate.h"

QDate anniversaryInYear(QDate realDate, int year)
{
    if (!realDate.isValid())
        return {};
    const QDate shown(year, realDate.month(), realDate.day());
    if (shown.isValid())
        return shown;
    return QDate(year, realDate.month(), QDate(year, realDate.month(), 1).daysInMonth());
}

QDate anniversaryBetween(QDate realDate, QDate first, QDate last)
{
    if (!realDate.isValid() || !first.isValid() || !last.isValid() || last < first)
        return {};
    for (int year = first.year(); year <= last.year(); ++year) {
        const QDate day = anniversaryInYear(realDate, year);
        // A showing before `first` moves on to the next year: 5 March with a range of 10 March
        // 2023 to 1 February 2024 gives an invalid date.
        if (day >= first)
            return day <= last ? day : QDate();
    }
    return {};
}
