#include "reports/engine/MemoryDataset.h"

MemoryDataset::MemoryDataset(const QStringList& columns)
    : m_columns(columns)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        m_aliases << QString();
        m_formats << QString();
    }
}

void MemoryDataset::setAlias(const QString& column, const QString& alias)
{
    const qsizetype index = m_columns.indexOf(column);
    if (index >= 0)
        m_aliases[index] = alias;
}

void MemoryDataset::setDisplayFormat(const QString& column, const QString& format)
{
    const qsizetype index = m_columns.indexOf(column);
    if (index >= 0)
        m_formats[index] = format;
}

void MemoryDataset::addRow(const QVariantList& values)
{
    m_rows.append(values);
    const int index = static_cast<int>(m_rows.size() - 1);
    if (!m_belongsTo || (m_masterRow >= 0 && m_belongsTo(m_masterRow, index)))
        m_visible.append(index);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, BelongsTo belongsTo)
{
    m_belongsTo = std::move(belongsTo);
    master.m_details.append(this);
    masterMoved(master.rowCount() > 0 ? master.currentRow() : -1);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, const QString& masterColumn, const QString& detailColumn)
{
    const int m = master.findColumn(masterColumn);
    const int d = findColumn(detailColumn);
    MemoryDataset* masterPtr = &master;
    linkToMaster(master, [this, masterPtr, m, d](int masterRow, int detailRow) {
        return m >= 0 && d >= 0 && masterPtr->value(masterRow, m) == m_rows.at(detailRow).value(d);
    });
}

QVariant MemoryDataset::value(int row, int column) const
{
    if (row < 0 || row >= m_visible.size())
        return QVariant();
    return m_rows.at(m_visible.at(row)).value(column);
}

void MemoryDataset::setCurrentRow(int row)
{
    m_current = row;
    for (MemoryDataset* detail : m_details)
        detail->masterMoved(row);
}

void MemoryDataset::masterMoved(int masterRow)
{
    m_visible.clear();
    m_current = 0;
    m_masterRow = masterRow;
    if (masterRow >= 0)
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_belongsTo(masterRow, i))
                m_visible.append(i);
    for (MemoryDataset* detail : m_details)
        detail->masterMoved(m_visible.isEmpty() ? -1 : 0);
}
