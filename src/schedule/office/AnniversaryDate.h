#pragma once

#include <QDate>

// Where an anniversary shows: the month and day of its real date (a birth
// or founding date) in the given year. 29 February shows on 28 February in
// a year without that day, so the reminder never moves into March.
QDate anniversaryInYear(QDate realDate, int year);
