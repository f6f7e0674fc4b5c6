#include "reports/engine/MemoryDataset.h"

MemoryDataset::MemoryDataset(const QStringList& columns)
    : columns_(columns)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        aliases_ << QString();
        formats_ << QString();
    }
}

void MemoryDataset::setAlias(const QString& column, const QString& alias)
{
    const qsizetype index = columns_.indexOf(column);
    if (index >= 0)
        aliases_[index] = alias;
}

void MemoryDataset::setDisplayFormat(const QString& column, const QString& format)
{
    const qsizetype index = columns_.indexOf(column);
    if (index >= 0)
        formats_[index] = format;
}

void MemoryDataset::addRow(const QVariantList& values)
{
    rows_.append(values);
    const int index = static_cast<int>(rows_.size() - 1);
    if (!belongsTo_ || (masterRow_ >= 0 && belongsTo_(masterRow_, index)))
        visible_.append(index);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, BelongsTo belongsTo)
{
    belongsTo_ = std::move(belongsTo);
    master.details_.append(this);
    masterMoved(master.rowCount() > 0 ? master.currentRow() : -1);
}

void MemoryDataset::linkToMaster(MemoryDataset& master, const QString& masterColumn, const QString& detailColumn)
{
    const int m = master.findColumn(masterColumn);
    const int d = findColumn(detailColumn);
    MemoryDataset* masterPtr = &master;
    linkToMaster(master, [this, masterPtr, m, d](int masterRow, int detailRow) {
        return m >= 0 && d >= 0 && masterPtr->value(masterRow, m) == rows_.at(detailRow).value(d);
    });
}

QVariant MemoryDataset::value(int row, int column) const
{
    if (row < 0 || row >= visible_.size())
        return QVariant();
    return rows_.at(visible_.at(row)).value(column);
}

void MemoryDataset::setCurrentRow(int row)
{
    current_ = row;
    for (MemoryDataset* detail : details_)
        detail->masterMoved(row);
}

void MemoryDataset::masterMoved(int masterRow)
{
    visible_.clear();
    current_ = 0;
    masterRow_ = masterRow;
    if (masterRow >= 0)
        for (int i = 0; i < rows_.size(); ++i)
            if (belongsTo_(masterRow, i))
                visible_.append(i);
    for (MemoryDataset* detail : details_)
        detail->masterMoved(visible_.isEmpty() ? -1 : 0);
}
