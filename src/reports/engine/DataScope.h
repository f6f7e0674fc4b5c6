#pragma once

#include "reports/engine/ExpressionContext.h"

#include <QDateTime>
#include <QHash>

class AggregateSet;
class ReportDataset;

// What the expressions of a report see while it is prepared: the datasets
// with the rows the engine stands on, the page and line numbers, the moment
// the preparation started, and the aggregates.
class DataScope : public ExpressionContext
{
public:
    DataScope(QHash<QString, ReportDataset*> datasets, AggregateSet& aggregates);

    ReportDataset* dataset(const QString& name) const;
    void setCurrentRow(ReportDataset* dataset, int row);
    // Puts every dataset the engine moved back on its first row.
    void rewind();

    void setNow(const QDateTime& now) { m_now = now; }
    void setPage(int page) { m_page = page; }
    int page() const { return m_page; }
    void setTotalPages(int total) { m_totalPages = total; }
    void setLine(int line) { m_line = line; }
    int line() const { return m_line; }

    // The field's own display format, or an empty text.
    QString fieldFormat(const QString& dataset, const QString& field) const;

    std::optional<QVariant> field(const QString& dataset, const QString& field) override;
    std::optional<QVariant> variable(const QString& name) override;
    std::optional<QVariant> aggregate(const ExprNode& call) override;

private:
    QHash<QString, ReportDataset*> m_datasets;   // keys in lower case
    QHash<ReportDataset*, int> m_rows;
    AggregateSet& m_aggregates;
    QDateTime m_now;
    int m_page = 1;
    int m_totalPages = 0;
    int m_line = 0;
};
