#include "reports/preview/ReportPreview.h"

#include "common/Ui.h"
#include "reports/engine/Report.h"
#include "reports/preview/PrepareProgress.h"
#include "reports/preview/ReportPreviewDialog.h"

bool ReportPreview::prepare(Report& report, QWidget* parent)
{
    PrepareProgress progress(parent);
    return prepare(report, progress);
}

bool ReportPreview::prepare(Report& report, PrepareProgress& progress)
{
    return report.prepare([&progress](int pages, int done, int total) { return progress.update(pages, done, total); })
        .has_value();
}

void ReportPreview::showPrepared(Report& report, QWidget* parent, const Prepare& prepareAgain)
{
    const Prepare again = prepareAgain ? prepareAgain : Prepare([](Report& r, QWidget* p) { return prepare(r, p); });
    ReportPreviewDialog preview(report.prepared(), parent);
    preview.setWarnings(report.warnings());
    if (!report.reportTemplate().isEmpty())
        preview.setReprepare(
            [&report, &preview, &again](const QPageLayout& layout) -> std::optional<PreparedReport> {
                report.applyPageLayout(layout);
                if (!again(report, &preview))
                    return std::nullopt;
                preview.setWarnings(report.warnings());
                return report.prepared();
            },
            report.pageLayout());
    Ui::exec(preview);
}

void ReportPreview::show(Report& report, QWidget* parent)
{
    if (!prepare(report, parent))
        return;
    showPrepared(report, parent);
}
