#include "reports/office/DateNarrowing.h"

#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"

#include <QDateTime>

DateNarrowing::DateNarrowing(Dataset& dataset, const QString& dateColumn, QDate first, QDate last)
    : dataset_(dataset)
{
    const int column = dataset.fieldByName(dateColumn)->index();
    dataset.setFilter([column, first, last](const RecordView& row) {
        const QVariant v = row.value(column);
        if (v.isNull())
            return false;
        const QDate day = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return day.isValid() && day >= first && day <= last;
    });
}

DateNarrowing::~DateNarrowing()
{
    try {
        dataset_.clearFilter();
    } catch (...) {
        // A dataset that can no longer show its rows keeps the error to itself
        // here; the report's own error is the one the user sees.
    }
}
