/*
 * Prepares a report in one or two passes over the template. build() compiles each page's layers
 * and bands into a PageStructure and counts top-level rows for progress. runPass then walks each
 * page's root nodes through printNode and hands the bands to a fresh PageComposer. printNode
 * recurses into detail nodes, opens and closes group headers and footers as group condition values
 * change, and brackets bands with beginKeep/endKeep. Per-preparation state lives in Run, and a
 * cancel is a Cancelled exception thrown by tick and caught in build.
 */
#include "reports/engine/ReportBuilder.h"

#include "common/Clock.h"
#include "reports/engine/AggregateSet.h"
#include "reports/engine/BandRenderer.h"
#include "reports/engine/DataScope.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/PageComposer.h"
#include "reports/engine/PageStructure.h"
#include "reports/engine/SourceExpressions.h"
#include "reports/engine/ReportDataset.h"
#include "reports/engine/ValueFormatter.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// Whether a template's text says nothing: asked of every row's band.
bool blank(const QString& text)
{
    return text.isEmpty() || QStringView(text).trimmed().isEmpty();
}

} // namespace

namespace {

// Thrown by tick when the progress callback returns false; it unwinds out of any depth of
// printNode recursion up to build.
struct Cancelled {};

bool resetsAggregates(const TemplateBand& band)
{
    // Every band except a data band resets the aggregates named after it when printed, through the
    // bandPrinted callback set in runPass.
    return !band.isData();
}

} // namespace

// Everything one preparation works with.
struct ReportBuilder::Run
{
    // aggregates is declared before scope, and scope before renderer, so each is constructed
    // before the member whose constructor receives it.
    Run(QHash<QString, ReportDataset*> datasets, WarningLog& log)
        : scope(std::move(datasets), aggregates)
        , renderer(scope, log)
    {
    }

    AggregateSet aggregates;
    DataScope scope;
    BandRenderer renderer;
    std::vector<std::unique_ptr<PageStructure>> structures;
    SourceExpressions expressions;   // the bands' conditions, filters and outline texts
    PreparedReport out;
    std::unique_ptr<PageComposer> composer;
    int depth = 0;          // outline nesting
    int rowsDone = 0;
    int rowsTotal = 0;
    QList<int> pageTotals;  // from the first pass, by page index
    QList<qsizetype> lastPages;
};

ReportBuilder::ReportBuilder(const ReportTemplate& report, QHash<QString, ReportDataset*> datasets)
    : report_(report)
    , datasets_(std::move(datasets))
{
}

ReportBuilder::~ReportBuilder() = default;

std::optional<PreparedReport> ReportBuilder::build()
{
    log_.clear();
    for (const QString& warning : report_.warnings)
        log_.add(warning);
    Run run(datasets_, log_);
    run.scope.setNow(Clock::now());
    run.scope.setVariables(report_.variables, variables_);
    for (const TemplatePage& page : report_.pages) {
        run.structures.push_back(std::make_unique<PageStructure>(page));
        for (const TemplateBand& layer : page.layers)
            run.renderer.compile(layer, *run.structures.back(), run.aggregates);
        for (const TemplateBand& band : page.bands) {
            run.renderer.compile(band, *run.structures.back(), run.aggregates);
            // A named dataset the host did not register is only logged; printNode then prints that
            // band with no rows.
            if (band.isData() && !band.dataSet.isEmpty() && !run.scope.dataset(band.dataSet))
                log_.add(QStringLiteral("dataset not offered to the report %1: %2 (%3)").arg(band.dataSet, band.name, page.name));
        }
        for (const DataNode* root : run.structures.back()->roots()) {
            const ReportDataset* ds = run.scope.dataset(root->band->dataSet);
            // A root with no registered dataset counts its band's own rowCount toward the progress
            // total.
            run.rowsTotal += ds ? ds->rowCount() : root->band->rowCount;
        }
    }
    try {
        // A report that shows its page count or leaves bands off its last
        // page is laid out twice; the first time only measures the pages.
        const bool twoPasses = run.renderer.usesVariable(QStringLiteral("TotalPages#"))
                            || run.renderer.usesVariable(QStringLiteral("TotalPages")) || skipsLastPage();
        // In the measuring pass the pages are only sized. The second pass gets the first pass's
        // page totals and last pages and places the bands for real.
        run.renderer.setMeasuring(twoPasses);
        runPass(run, twoPasses);
        if (twoPasses) {
            run.pageTotals = run.composer->pageTotals();
            run.lastPages = run.composer->lastPages();
            run.renderer.setMeasuring(false);
            runPass(run, false);
        }
    } catch (const Cancelled&) {
        return std::nullopt;
    }
    // The title is the template file's name without directory or last suffix; for example,
    // sales.q1.frx gives sales.q1.
    run.out.title = QFileInfo(report_.fileName).completeBaseName();
    return std::move(run.out);
}

bool ReportBuilder::skipsLastPage() const
{
    for (const TemplatePage& page : report_.pages)
        for (const TemplateBand& band : page.bands)
            if (!band.printOnLastPage && band.kind != TemplateBand::Kind::PageFooter)
                return true;
    return false;
}

void ReportBuilder::tick(Run& run)
{
    if (progress_ && !progress_(static_cast<int>(run.out.pages.size()), run.rowsDone, run.rowsTotal))
        throw Cancelled {};
}

void ReportBuilder::runPass(Run& run, bool measuring)
{
    // Each pass starts from empty output, a rewound scope and cleared aggregate values, so the
    // second pass repeats the first with only the page information added.
    run.out = PreparedReport();
    run.scope.rewind();
    run.aggregates.clearValues();
    run.rowsDone = 0;
    // Each pass gets a fresh composer. pageTotals and lastPages are empty in the first pass and
    // hold the first pass's results in the second.
    run.composer = std::make_unique<PageComposer>(run.out, run.renderer, run.scope);
    run.composer->setMeasuring(measuring);
    run.composer->setPageTotals(run.pageTotals);
    run.composer->setLastPages(run.lastPages);
    run.composer->setPageStarted([this, &run] { tick(run); });
    run.composer->setBandPrinted([&run](const TemplateBand& band) {
        if (resetsAggregates(band))
            run.aggregates.reset(band.name);
    });
    for (qsizetype i = 0; i < report_.pages.size(); ++i) {
        const PageStructure& structure = *run.structures.at(i);
        run.depth = 0;
        run.composer->startTemplatePage(report_.pages.at(i), structure);
        for (const DataNode* root : structure.roots())
            printNode(run, *root);
        if (structure.summary())
            run.composer->place(*structure.summary());
        run.composer->finishTemplatePage();
    }
}

int ReportBuilder::lastPrintedRow(Run& run, const DataNode& node, ReportDataset* ds, int rows)
{
    const TemplateBand& band = *node.band;
    // Scans backwards, so the first row that passes is the last one that prints. This moves the
    // dataset's current row, which printNode sets again for each row it prints.
    for (int row = rows - 1; row >= 0; --row) {
        if (ds)
            run.scope.setCurrentRow(ds, row);
        if (passesFilter(run, band) && (node.details.isEmpty() || band.printIfDetailEmpty || !detailsEmpty(run, node)))
            return row;
    }
    return -1;
}

bool ReportBuilder::detailsEmpty(Run& run, const DataNode& node)
{
    for (const DataNode* detail : node.details) {
        const ReportDataset* ds = run.scope.dataset(detail->band->dataSet);
        // A detail with a registered dataset is not empty when it has rows. One with no dataset
        // name uses its band's rowCount, and one naming an unregistered dataset counts as empty.
        // Rows are counted before any filter.
        if (ds ? ds->rowCount() > 0 : (detail->band->dataSet.isEmpty() && detail->band->rowCount > 0))
            return false;
    }
    return true;
}

QVariant ReportBuilder::conditionValue(Run& run, const TemplateBand& group)
{
    if (blank(group.condition))
        return QVariant();
    const ExprPtr& expression = run.expressions.of(group.condition);
    const auto value = expression ? ExpressionEvaluator::evaluate(*expression, run.scope) : std::nullopt;
    // A condition that cannot be evaluated is logged and gives a null value, the same as a blank
    // condition.
    if (!value) {
        log_.add(QStringLiteral("group condition cannot be evaluated %1: %2 (%3)").arg(group.condition, group.name, group.pageName));
        return QVariant();
    }
    return *value;
}

bool ReportBuilder::passesFilter(Run& run, const TemplateBand& band)
{
    if (blank(band.filter))
        return true;
    const ExprPtr& expression = run.expressions.of(band.filter);
    const auto value = expression ? ExpressionEvaluator::evaluate(*expression, run.scope) : std::nullopt;
    // Only a Bool result decides. Any other result type is logged and lets the row through.
    if (!value || value->metaType().id() != QMetaType::Bool) {
        // A filter that says nothing leaves every row in.
        log_.add(QStringLiteral("filter cannot be evaluated %1: %2 (%3)").arg(band.filter, band.name, band.pageName));
        return true;
    }
    return value->toBool();
}

std::optional<QString> ReportBuilder::outlineText(Run& run, const TemplateBand& band, const QVariant& fallback)
{
    // A group header without outline text uses its condition value, formatted plainly, and other
    // bands get no outline entry. When the expression cannot be parsed or evaluated, the raw text
    // itself becomes the entry.
    if (blank(band.outlineText)) {
        if (band.kind == TemplateBand::Kind::GroupHeader)
            return ValueFormatter::plain(fallback);
        return std::nullopt;
    }
    const ExprPtr& expression = run.expressions.of(band.outlineText);
    const auto value = expression ? ExpressionEvaluator::evaluate(*expression, run.scope) : std::nullopt;
    return value ? ValueFormatter::plain(*value) : band.outlineText;
}

void ReportBuilder::openGroups(Run& run, const DataNode& node, qsizetype from, const QVariantList& values)
{
    for (qsizetype i = from; i < node.groupHeaders.size(); ++i) {
        const TemplateBand& header = *node.groupHeaders.at(i);
        if (header.resetPageNumbers)
            run.composer->restartPageNumbers();
        if (header.keepTogether)
            run.composer->beginKeep();
        run.composer->place(header, outlineText(run, header, values.value(i)), run.depth);
        ++run.depth;
        if (header.reprintOnNewPage)
            run.composer->repeatOnNewPages(header);
    }
}

void ReportBuilder::closeGroups(Run& run, const DataNode& node, qsizetype from)
{
    // Closes the innermost group first, the reverse of openGroups. Each header's repeat stops and
    // its keep ends after its footer, and depth returns to its value before the from-th header
    // opened.
    for (qsizetype i = node.groupHeaders.size() - 1; i >= from; --i) {
        run.composer->stopRepeating(*node.groupHeaders.at(i));
        if (const TemplateBand* footer = node.groupFooters.at(i))
            run.composer->place(*footer);
        if (node.groupHeaders.at(i)->keepTogether)
            run.composer->endKeep();
        --run.depth;
    }
}

void ReportBuilder::printNode(Run& run, const DataNode& node)
{
    const TemplateBand& band = *node.band;
    ReportDataset* ds = band.dataSet.isEmpty() ? nullptr : run.scope.dataset(band.dataSet);
    // With no dataset name the band prints rowCount times; a name that is not registered prints no
    // rows.
    const int rows = ds ? ds->rowCount() : (band.dataSet.isEmpty() ? band.rowCount : 0);
    // The outer line number is restored at the end, so a detail's own numbering does not carry
    // into its master's line.
    const int outerLine = run.scope.line();
    bool started = false;
    int line = 0;
    int lastRow = -1;
    QVariantList groupValues;
    QVariantList values;   // the row's, kept apart so that both lists keep their room
    // A footer kept with the last row needs to know that row before it prints.
    const int lastPrinted = band.keepFooter && node.footer ? lastPrintedRow(run, node, ds, rows) : -1;
    // Set while the header's keep is open. The first printed row ends that keep, which holds the
    // header together with that row.
    bool keepingHeader = false;

    for (int row = 0; row < rows; ++row) {
        if (ds)
            run.scope.setCurrentRow(ds, row);
        if (!passesFilter(run, band)) {
            // Only rows of top-level nodes count toward progress, including rows the filter skips,
            // to match rowsTotal from build.
            if (node.level == 0) {
                ++run.rowsDone;
                tick(run);
            }
            continue;
        }
        // Rows whose details are all empty are skipped, and they do not count toward progress,
        // unless the band prints when its details are empty.
        if (!node.details.isEmpty() && !band.printIfDetailEmpty && detailsEmpty(run, node))
            continue;

        values.clear();
        for (const TemplateBand* group : node.groupHeaders)
            values << conditionValue(run, *group);
        if (!started) {
            started = true;
            if (node.header) {
                keepingHeader = band.keepHeader;
                if (keepingHeader)
                    run.composer->beginKeep();
                run.composer->place(*node.header);
                if (node.header->reprintOnNewPage)
                    run.composer->repeatOnNewPages(*node.header);
            }
            openGroups(run, node, 0, values);
        } else {
            qsizetype changed = 0;
            // Finds the first group level whose value differs from the previous printed row. For
            // example, values (A,1) after (A,2) give changed 1, so only the inner group closes and
            // reopens.
            while (changed < values.size() && values.at(changed) == groupValues.at(changed))
                ++changed;
            if (changed < values.size()) {
                if (ds)
                    run.scope.setCurrentRow(ds, lastRow);   // group footers show the group's last row
                closeGroups(run, node, changed);
                if (ds)
                    run.scope.setCurrentRow(ds, row);
                // Rows that start new pages take their group headers along.
                if (band.startNewPage || node.groupHeaders.at(changed)->startNewPage)
                    run.composer->breakPage();
                // line restarts after any group change, so the next row is numbered 1 within its
                // new group.
                openGroups(run, node, changed, values);
                line = 0;
            } else if (band.startNewPage) {
                run.composer->breakPage();
            }
        }
        groupValues.swap(values);

        run.scope.setLine(++line);
        run.aggregates.accumulate(band.name, run.scope);
        // On the last printed row a keep opens that ends after the footer, holding the footer with
        // that row.
        if (row == lastPrinted)
            run.composer->beginKeep();
        if (band.keepTogether)
            run.composer->beginKeep();
        run.composer->place(band, outlineText(run, band, QVariant()), run.depth);
        if (keepingHeader) {
            keepingHeader = false;
            run.composer->endKeep();
        }
        lastRow = row;
        // Each detail node prints its own rows for this master row, inside this row's keepTogether
        // block.
        for (const DataNode* detail : node.details)
            printNode(run, *detail);
        if (band.keepTogether)
            run.composer->endKeep();
        run.scope.setLine(line);
        if (node.level == 0) {
            ++run.rowsDone;
            tick(run);
        }
    }
    if (started) {
        if (ds && lastRow >= 0)
            run.scope.setCurrentRow(ds, lastRow);
        closeGroups(run, node, 0);
        if (node.footer)
            run.composer->place(*node.footer);
        if (lastPrinted >= 0)
            run.composer->endKeep();
        if (node.header)
            run.composer->stopRepeating(*node.header);
    }
    run.scope.setLine(outerLine);
}
