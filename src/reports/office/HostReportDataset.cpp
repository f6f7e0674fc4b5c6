#include "reports/office/HostReportDataset.h"

#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"

HostReportDataset::HostReportDataset(Dataset& dataset)
    : dataset_(dataset)
{
}

int HostReportDataset::columnCount() const
{
    return dataset_.active() ? dataset_.fieldCount() : 0;
}

QString HostReportDataset::columnName(int column) const
{
    const Field* f = column >= 0 && column < columnCount() ? dataset_.field(column) : nullptr;
    return f ? f->name() : QString();
}

QString HostReportDataset::columnAlias(int column) const
{
    const Field* f = column >= 0 && column < columnCount() ? dataset_.field(column) : nullptr;
    return f ? f->label() : QString();
}

QString HostReportDataset::displayFormat(int column) const
{
    // Money columns print as the grids show them: two decimals, grouped.
    const Field* f = column >= 0 && column < columnCount() ? dataset_.field(column) : nullptr;
    return f && f->isMoney() ? QStringLiteral("#,##0.00") : QString();
}

int HostReportDataset::rowCount() const
{
    return dataset_.active() ? dataset_.recordCount() : 0;
}

QVariant HostReportDataset::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return dataset_.rowValue(row, column);
}

void HostReportDataset::setCurrentRow(int row)
{
    if (movesHost_ && dataset_.active() && row != dataset_.currentRow())
        dataset_.moveTo(row);
}
