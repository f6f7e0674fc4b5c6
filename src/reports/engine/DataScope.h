#pragma once

#include "reports/engine/ExpressionContext.h"
#include "reports/engine/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <utility>
#include <vector>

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
    int currentRow(ReportDataset* dataset) const;
    // Puts every dataset the engine moved back on its first row.
    void rewind();

    void setNow(const QDateTime& now) { now_ = now; }
    void setPage(int page) { page_ = page; }
    int page() const { return page_; }
    void setTotalPages(int total) { totalPages_ = total; }
    void setLine(int line) { line_ = line; }
    int line() const { return line_; }

    // The template's variables (values are expressions) and the values the
    // host set, which win over the template's.
    void setVariables(const QList<ReportTemplate::Variable>& variables, const QHash<QString, QVariant>& hostValues);

    // The field's own display format, or an empty text (valid until the
    // scope resolves another name).
    const QString& fieldFormat(const ExprNode& node);

    std::optional<QVariant> field(const QString& dataset, const QString& field) override;
    std::optional<QVariant> fieldOf(const ExprNode& node) override;
    const QVariant* storedFieldOf(const ExprNode& node) override;
    std::optional<QVariant> variable(const QString& name) override;
    std::optional<QVariant> variableOf(const ExprNode& node) override;
    const QVariant* storedVariableOf(const ExprNode& node) override;
    std::optional<QVariant> aggregate(const ExprNode& call) override;

private:
    // What a Field node names: its dataset (null: none by that name), its
    // column (-1: none) and the column's display format.
    struct Resolved
    {
        ReportDataset* dataset = nullptr;
        int column = -1;
        QString format;
    };
    const Resolved& resolved(const ExprNode& node);
    // The system values a Variable node may name; Other: a variable of the
    // template or the host.
    enum class System { Date, Time, Now, Page, TotalPages, Line, Other };
    static System systemValue(const QString& normalizedName);
    std::optional<QVariant> systemVariable(System which) const;
    // The system value a Variable node names, found once per node.
    System systemOf(const ExprNode& node);
    std::optional<QVariant> valueAt(ReportDataset* dataset, int column) const;

    // The column of a field as an expression writes it, or -1.
    int column(ReportDataset* dataset, const QString& field) const;
    // A name as written, trimmed and in lower case; the names of a report are
    // few and asked for on every row.
    QString normalized(const QString& name) const;

    QHash<QString, ReportDataset*> datasets_;   // keys in lower case
    mutable QHash<QString, ReportDataset*> datasetsAsWritten_;
    // The first names asked for, kept with their memory (which therefore holds no other name).
    mutable std::vector<std::pair<QString, ReportDataset*>> byMemory_;
    mutable QHash<QPair<ReportDataset*, QString>, int> columns_;
    mutable QHash<QString, QString> normalized_;
    // What nodes name, at the places the nodes keep (ExprNode::resolvedAt).
    const quint64 serial_;
    std::vector<Resolved> fields_;
    std::vector<System> variables_;
    // The rows the engine stands on, by dataset: a report moves few datasets,
    // and asks for their rows on every field it prints.
    std::vector<std::pair<ReportDataset*, int>> rows_;
    AggregateSet& aggregates_;
    QDateTime now_;
    int page_ = 1;
    int totalPages_ = 0;
    int line_ = 0;
    // The line and page numbers as values, made when asked for after a change.
    QVariant lineValue_;
    int lineValueOf_ = -1;
    QVariant pageValue_;
    int pageValueOf_ = -1;
    QHash<QString, QVariant> hostValues_;        // keys in lower case
    QHash<QString, ExprPtr> templateValues_;     // keys in lower case; null: not an expression
    QSet<QString> emptyVariables_;               // template variables without a value
    int variableDepth_ = 0;                      // variables naming variables
};
