#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// Narrows a dataset to the rows whose date column lies between two days,
// both included (a timestamp counts by its day, so the whole end day is
// in), for as long as the object lives; the narrowing is removed when it
// ends, also when a report fails, and the dataset is back on its row.
// With Match::Anniversary the column holds real dates (births, foundings): a
// row counts when its anniversary falls between the two days.
class DateNarrowing
{
public:
    enum class Match { Day, Anniversary };
    DateNarrowing(Dataset& dataset, const QString& dateColumn, QDate first, QDate last, Match match = Match::Day);
    ~DateNarrowing();
    DateNarrowing(const DateNarrowing&) = delete;
    DateNarrowing& operator=(const DateNarrowing&) = delete;

private:
    Dataset& dataset_;
    QString keyField_;
    QVariant keyValue_; // null: no row to go back to
};
