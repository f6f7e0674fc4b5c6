#pragma once

#include "reports/engine/ReportDataset.h"

class Dataset;

// A dataset of the data module as a template reads it: its visible rows as
// they are now (current master row, current narrowing), its fields under
// their names with their labels as aliases. Moving the engine's current row
// moves the data-module dataset only when asked to (a dataset whose details
// the template reads): the details then follow as they do on screen.
class HostReportDataset : public ReportDataset
{
public:
    explicit HostReportDataset(Dataset& dataset);

    void setMovesHost(bool moves) { movesHost_ = moves; }
    bool movesHost() const { return movesHost_; }
    Dataset& dataset() const { return dataset_; }

    int columnCount() const override;
    QString columnName(int column) const override;
    QString columnAlias(int column) const override;
    QString displayFormat(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;
    void setCurrentRow(int row) override;

private:
    Dataset& dataset_;
    bool movesHost_ = false;
};
