#pragma once

#include "reports/engine/ReportDataset.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

// A dataset held in memory: columns with aliases and formats, rows in the
// order they were added. A detail is linked to a master and then shows only
// the rows that belong to the master's current row.
class MemoryDataset : public ReportDataset
{
public:
    using BelongsTo = std::function<bool(int masterRow, int detailRow)>;

    explicit MemoryDataset(const QStringList& columns = {});

    void setAlias(const QString& column, const QString& alias);
    void setDisplayFormat(const QString& column, const QString& format);
    void addRow(const QVariantList& values);

    // Shows only the rows for which belongsTo(master's current row, row) holds.
    void linkToMaster(MemoryDataset& master, BelongsTo belongsTo);
    // The usual link: the detail column equals the master column.
    void linkToMaster(MemoryDataset& master, const QString& masterColumn, const QString& detailColumn);

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.value(column); }
    QString columnAlias(int column) const override { return m_aliases.value(column); }
    QString displayFormat(int column) const override { return m_formats.value(column); }
    int rowCount() const override { return static_cast<int>(m_visible.size()); }
    QVariant value(int row, int column) const override;
    void setCurrentRow(int row) override;

    int currentRow() const { return m_current; }
    const QVariantList& storedRow(int index) const { return m_rows.at(index); }

private:
    void masterMoved(int masterRow);

    QStringList m_columns;
    QStringList m_aliases;
    QStringList m_formats;
    QList<QVariantList> m_rows;
    QList<int> m_visible;           // indexes into m_rows
    QList<MemoryDataset*> m_details;
    BelongsTo m_belongsTo;
    int m_current = 0;
    int m_masterRow = -1;
};
