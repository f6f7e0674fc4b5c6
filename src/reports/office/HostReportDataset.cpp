#include "reports/office/HostReportDataset.h"

#include "db/AllDetailRows.h"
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
    if (all_)
        return dataset_.active() ? int(shown_.size()) : 0;
    return dataset_.active() ? dataset_.recordCount() : 0;
}

QVariant HostReportDataset::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    if (all_) {
        const int from = allColumns_[std::size_t(column)];
        return from < 0 ? QVariant() : allRows_->rowValue(shown_[std::size_t(row)], from);
    }
    return dataset_.rowValue(row, column);
}

void HostReportDataset::setCurrentRow(int row)
{
    if (movesHost_ && !all_ && dataset_.active() && row != dataset_.currentRow())
        dataset_.moveTo(row);
    for (const Detail& d : details_)
        d.dataset->showRowsOf(value(row, d.keyColumn));
}

void HostReportDataset::readFrom(AllDetailRows& all)
{
    all_ = &all;
    allRows_ = nullptr;
    shown_ = {};
}

void HostReportDataset::showRowsOf(const QVariant& masterKey)
{
    if (!all_)
        return;
    // A detail closed on screen shows no rows in the report either; its list is not read.
    if (!dataset_.active()) {
        shown_ = {};
        return;
    }
    if (!allRows_) {
        allRows_ = &all_->rows(dataset_);
        allColumns_.clear();
        for (int c = 0; c < dataset_.fieldCount(); ++c) {
            Field* f = allRows_->findField(dataset_.field(c)->name());
            allColumns_.push_back(f ? int(allRows_->fields().indexOf(f)) : -1);
        }
    }
    shown_ = all_->rowsOf(dataset_, masterKey);
}

void HostReportDataset::addDetail(HostReportDataset* detail, int keyColumn)
{
    details_.push_back({detail, keyColumn});
}
