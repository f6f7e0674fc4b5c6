#include "reports/engine/Report.h"

#include "reports/engine/PrepareProgress.h"
#include "reports/engine/ReportPrinter.h"
#include "reports/engine/ReportPreviewDialog.h"
#include "reports/engine/TemplateReader.h"

#include <QDialog>

Report::Report()
    : m_runDialog([](QDialog& dialog) { return dialog.exec(); })
{
}

bool Report::loadFromFile(const QString& path)
{
    m_error.clear();
    m_prepared = PreparedReport();
    const bool ok = TemplateReader::readFile(path, m_template, &m_error);
    if (!ok)
        qWarning("report: %s", qUtf8Printable(m_error));
    return ok;
}

void Report::clear()
{
    m_template = ReportTemplate();
    m_prepared = PreparedReport();
    m_error.clear();
    m_warnings.clear();
}

QStringList Report::missingDatasets() const
{
    QStringList missing;
    m_datasets.resolve(m_template, &missing);
    return missing;
}

std::optional<PreparedReport> Report::prepare(const ReportBuilder::Progress& progress)
{
    ReportBuilder builder(m_template, m_datasets.resolve(m_template));
    builder.setProgress(progress);
    auto prepared = builder.build();
    m_warnings = builder.warnings();
    if (prepared)
        m_prepared = *prepared;
    return prepared;
}

bool Report::prepareReport(QWidget* parent)
{
    PrepareProgress progress(parent);
    return prepare([&progress](int pages, int done, int total) { return progress.update(pages, done, total); })
        .has_value();
}

void Report::showPrepared(QWidget* parent)
{
    ReportPreviewDialog preview(m_prepared, parent, m_prompts);
    if (!m_template.isEmpty())
        preview.setReprepare(
            [this, &preview](const QPageLayout& layout) -> std::optional<PreparedReport> {
                applyPageLayout(layout);
                if (!prepareReport(&preview))
                    return std::nullopt;
                return m_prepared;
            },
            pageLayout());
    m_runDialog(preview);
}

void Report::showReport(QWidget* parent)
{
    if (!prepareReport(parent))
        return;
    showPrepared(parent);
}

bool Report::exportToPdf(const QString& path)
{
    if (m_prepared.isEmpty() && !prepare())
        return false;
    return ReportPrinter::exportPdf(m_prepared, path);
}

void Report::applyPageLayout(const QPageLayout& layout)
{
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    for (TemplatePage& page : m_template.pages) {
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
    if (m_template.pages.isEmpty())
        return QPageLayout();
    const TemplatePage& page = m_template.pages.first();
    const bool wide = page.paperWidth > page.paperHeight;
    const QPageSize size(QSizeF(qMin(page.paperWidth, page.paperHeight), qMax(page.paperWidth, page.paperHeight)),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin),
                       QPageLayout::Millimeter);
}
