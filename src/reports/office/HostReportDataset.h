#pragma once

#include "reports/engine/ReportDataset.h"

#include <span>
#include <vector>

class AllDetailRows;
class Dataset;

// A dataset of the data module as a template reads it: its visible rows as
// they are now (current master row, current narrowing), its fields under
// their names with their labels as aliases. Moving the engine's current row
// moves the data-module dataset only when asked to (a dataset whose details
// the template reads): the details then follow as they do on screen.
//
// A detail may instead show its rows from every row of its list read at once
// (readFrom): its master then hands it each row's key (addDetail), and
// neither dataset of the data module moves.
class HostReportDataset : public ReportDataset
{
public:
    explicit HostReportDataset(Dataset& dataset);

    void setMovesHost(bool moves) { movesHost_ = moves; }
    bool movesHost() const { return movesHost_; }
    Dataset& dataset() const { return dataset_; }

    // The rows come from `all`, those of the master key last shown (none
    // before the first).
    void readFrom(AllDetailRows& all);
    bool readsAllRows() const { return all_ != nullptr; }
    void showRowsOf(const QVariant& masterKey);
    // When the engine stands on a row, `detail` shows the rows of its
    // `keyColumn` value.
    void addDetail(HostReportDataset* detail, int keyColumn);

    int columnCount() const override;
    QString columnName(int column) const override;
    QString columnAlias(int column) const override;
    QString displayFormat(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;
    void setCurrentRow(int row) override;

private:
    struct Detail
    {
        HostReportDataset* dataset;
        int keyColumn;
    };
    Dataset& dataset_;
    bool movesHost_ = false;
    std::vector<Detail> details_;
    AllDetailRows* all_ = nullptr;
    Dataset* allRows_ = nullptr;
    std::vector<int> allColumns_; // the all-rows field of each column
    std::span<const int> shown_;   // the rows of the master key last shown
};
