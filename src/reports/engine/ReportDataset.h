#pragma once

#include <QString>
#include <QVariant>

// The rows a report reads, as the host hands them to the engine under a name.
// Rows are read in their current order. A detail dataset shows the rows that
// belong to its master's current row: the engine moves the master with
// setCurrentRow() before it reads the detail, and the host brings the detail
// in line (as a data-module master/detail link does).
class ReportDataset
{
public:
    virtual ~ReportDataset() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The display label a template may use instead of the column name.
    virtual QString columnAlias(int column) const { Q_UNUSED(column) return QString(); }
    // The field's own Delphi display format ("#,##0.00", "dd.mm.yyyy"), if any.
    virtual QString displayFormat(int column) const { Q_UNUSED(column) return QString(); }

    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The value where the rows keep it, for rows held as values in memory: the
    // engine reads it without a copy. Null: ask value(). A value lent so stays
    // valid while the rows stay as they are; a row or column the dataset does
    // not have lends a null value.
    virtual const QVariant* storedValue(int row, int column) const
    {
        Q_UNUSED(row) Q_UNUSED(column) return nullptr;
    }

    // The engine stands on this row now.
    virtual void setCurrentRow(int row) { Q_UNUSED(row) }

    // The column named or labelled so (case-insensitive), or -1.
    int findColumn(const QString& nameOrAlias) const;
};
