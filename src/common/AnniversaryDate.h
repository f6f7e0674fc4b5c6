#pragma once

#include <QDate>

// Where an anniversary shows: the month and day of its real date (a birth
// or founding date) in the given year. 29 February shows on 28 February in
// a year without that day, so the reminder never moves into March.
QDate anniversaryInYear(QDate realDate, int year);

// The first day from `first` on that the anniversary of `realDate` falls
// on, if that day is not after `last`; an invalid date otherwise (also for
// an invalid real date or range).
QDate anniversaryBetween(QDate realDate, QDate first, QDate last);
