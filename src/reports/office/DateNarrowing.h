#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// Narrows a dataset to the rows whose date column lies between two days,
// both included (a timestamp counts by its day, so the whole end day is
// in), for as long as the object lives; the narrowing is removed when it
// ends, also when a report fails, and the dataset is back on its row.
class DateNarrowing
{
public:
    DateNarrowing(Dataset& dataset, const QString& dateColumn, QDate first, QDate last);
    ~DateNarrowing();
    DateNarrowing(const DateNarrowing&) = delete;
    DateNarrowing& operator=(const DateNarrowing&) = delete;

private:
    Dataset& dataset_;
    QString keyField_;
    QVariant keyValue_; // null: no row to go back to
};
