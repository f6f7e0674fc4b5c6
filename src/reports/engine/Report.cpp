/*
 * Loads or clears the template, prepares it through a ReportBuilder over the registered datasets,
 * and exports the prepared pages to PDF. It also copies page layouts between the template and
 * QPageLayout. The prepared pages, error text and warnings are kept as members, so exportToPdf
 * reuses the last preparation.
 */
#include "reports/engine/Report.h"

#include "reports/engine/PagedOutput.h"
#include "reports/engine/TemplateReader.h"

bool Report::loadFromFile(const QString& path)
{
    error_.clear();
    // The previous preparation is dropped before reading, so a later exportToPdf prepares the
    // newly loaded template instead of exporting old pages.
    prepared_ = PreparedReport();
    const bool ok = TemplateReader::readFile(path, template_, &error_);
    if (!ok)
        qWarning("report: %s", qUtf8Printable(error_));
    return ok;
}

void Report::clear()
{
    template_ = ReportTemplate();
    prepared_ = PreparedReport();
    error_.clear();
    warnings_.clear();
}

QStringList Report::missingDatasets() const
{
    QStringList missing;
    datasets_.resolve(template_, &missing);
    return missing;
}

std::optional<PreparedReport> Report::prepare(const ReportBuilder::Progress& progress)
{
    // The pages of the last preparation go first: a report of many thousand
    // pages prepared again reuses their memory instead of needing twice as much.
    prepared_ = PreparedReport();
    ReportBuilder builder(template_, datasets_.resolve(template_));
    builder.setProgress(progress);
    builder.setVariables(variables_);
    auto prepared = builder.build();
    warnings_ = builder.warnings();
    if (prepared)
        prepared_ = *prepared;
    return prepared;
}

bool Report::exportToPdf(const QString& path)
{
    // Prepares on demand only when nothing is prepared yet; a cancelled preparation makes the
    // export return false.
    if (prepared_.isEmpty() && !prepare())
        return false;
    return PagedOutput::exportPdf(prepared_, path);
}

void Report::applyPageLayout(const QPageLayout& layout)
{
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    for (TemplatePage& page : template_.pages) {
        page.paperWidth = paper.width();
        page.paperHeight = paper.height();
        page.landscape = layout.orientation() == QPageLayout::Landscape;
        page.leftMargin = margins.left();
        page.topMargin = margins.top();
        page.rightMargin = margins.right();
        page.bottomMargin = margins.bottom();
    }
}

QPageLayout Report::pageLayout() const
{
    if (template_.pages.isEmpty())
        return QPageLayout();
    const TemplatePage& page = template_.pages.first();
    // The template's width and height decide the orientation, while the page size always takes the
    // shorter side as its width. For example, 297 by 210 mm becomes a 210 by 297 size in
    // landscape; FuzzyMatch lets that size match a standard paper.
    const bool wide = page.paperWidth > page.paperHeight;
    const QPageSize size(QSizeF(qMin(page.paperWidth, page.paperHeight), qMax(page.paperWidth, page.paperHeight)),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin),
                       QPageLayout::Millimeter);
}
