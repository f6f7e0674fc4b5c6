#include "reports/office/DateNarrowing.h"

#include "common/AnniversaryDate.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"

#include <QDateTime>

DateNarrowing::DateNarrowing(Dataset& dataset, const QString& dateColumn, QDate first, QDate last, Match match)
    : dataset_(dataset)
{
    // Narrowing and widening again stand on the first row: the user's row is
    // found again by its key afterwards.
    if (const Field* key = dataset.findField(dataset.keyField()); key && dataset.active()) {
        keyField_ = key->name();
        keyValue_ = key->value();
    }
    const int column = dataset.fieldByName(dateColumn)->index();
    dataset.setFilter([column, first, last, match](const RecordView& row) {
        const QVariant v = row.value(column);
        if (v.isNull())
            return false;
        const QDate day = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (match == Match::Anniversary)
            return anniversaryBetween(day, first, last).isValid();
        return day.isValid() && day >= first && day <= last;
    });
}

DateNarrowing::~DateNarrowing()
{
    try {
        dataset_.clearFilter();
        if (!keyValue_.isNull())
            dataset_.locate(keyField_, keyValue_);
    } catch (...) {
        // A dataset that can no longer show its rows keeps the error to itself
        // here; the report's own error is the one the user sees.
    }
}
