#include "schedule/office/AnniversaryDate.h"

QDate anniversaryInYear(QDate realDate, int year)
{
    if (!realDate.isValid())
        return {};
    const QDate shown(year, realDate.month(), realDate.day());
    if (shown.isValid())
        return shown;
    return QDate(year, realDate.month(), QDate(year, realDate.month(), 1).daysInMonth());
}
