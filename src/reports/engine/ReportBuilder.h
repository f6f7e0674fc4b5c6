#pragma once

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/WarningLog.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class AggregateSet;
class BandRenderer;
class DataScope;
class PageComposer;
class ReportDataset;
struct DataNode;

// Prepares a report: walks the data bands over their datasets' rows with
// their headers, groups, details and footers, and lets the page composer lay
// the bands out. A template that shows the total page count is laid out
// twice, the second time with the count of the first.
class ReportBuilder
{
public:
    // Called when a page starts and after each row of a top-level data band;
    // returning false cancels the preparation.
    using Progress = std::function<bool(int pages, int rowsDone, int rowsTotal)>;

    ReportBuilder(const ReportTemplate& report, QHash<QString, ReportDataset*> datasets);
    ~ReportBuilder();

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    // Values the host gives the template's variables (or variables of its own).
    void setVariables(QHash<QString, QVariant> values) { variables_ = std::move(values); }
    // The prepared report, or nothing when the preparation was cancelled.
    std::optional<PreparedReport> build();
    const QStringList& warnings() const { return log_.all(); }

private:
    struct Run;
    void runPass(Run& run, bool measuring);
    void printNode(Run& run, const DataNode& node);
    void openGroups(Run& run, const DataNode& node, qsizetype from, const QVariantList& values);
    void closeGroups(Run& run, const DataNode& node, qsizetype from);
    QVariant conditionValue(Run& run, const TemplateBand& group);
    // Whether the band's filter lets the current row print (no filter: yes).
    bool passesFilter(Run& run, const TemplateBand& band);
    std::optional<QString> outlineText(Run& run, const TemplateBand& band, const QVariant& fallback);
    bool detailsEmpty(Run& run, const DataNode& node);
    // The last row of the node's band that prints (passes its filter, has details when it needs them), or -1.
    int lastPrintedRow(Run& run, const DataNode& node, ReportDataset* ds, int rows);
    void tick(Run& run);
    // Whether a band other than the page footer leaves out the last page, which only a second pass knows.
    bool skipsLastPage() const;

    const ReportTemplate& report_;
    QHash<QString, ReportDataset*> datasets_;
    Progress progress_;
    QHash<QString, QVariant> variables_;
    WarningLog log_;
};
