/*
 * Prints prepared pages onto a paged device, giving each page its own paper size and scaling the
 * 96-per-inch item coordinates to the device's resolution.
 */
#include "reports/engine/PagedOutput.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QPainter>
#include <QPdfWriter>

QPageLayout PagedOutput::pageLayout(const PreparedPage& page)
{
    const QSizeF mm = page.paperMm;
    const bool wide = mm.width() > mm.height();
    // The size is given short side first, with the orientation taken from the wider side: 297 x
    // 210 mm becomes 210 x 297 in landscape. FuzzyMatch lets a near-standard size count as that
    // standard.
    const QPageSize size(QSizeF(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height())),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool PagedOutput::paint(const PreparedReport& report, QPagedPaintDevice& device, int from, int to)
{
    if (report.pages.isEmpty())
        return false;
    // With 5 pages, from 3 and to 10 print pages 3 and 4; to -1 prints up to page 4.
    const int last = to < 0 ? static_cast<int>(report.pages.size()) - 1 : qMin(to, static_cast<int>(report.pages.size()) - 1);
    const int first = qMax(0, from);
    if (first > last)
        return false;

    // The first page's paper is set before the painter begins, and each later page's paper is set
    // before its newPage.
    device.setPageLayout(pageLayout(report.pages.at(first)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.setPageLayout(pageLayout(report.pages.at(i)));
            device.newPage();
        }
        painter.save();
        // At the PDF writer's 300 dpi this is 3.125.
        const qreal scale = device.logicalDpiX() / 96.0;
        painter.scale(scale, scale);
        ReportRenderer::paintPage(painter, report.pages.at(i));
        painter.restore();
    }
    return painter.end();
}

bool PagedOutput::exportPdf(const PreparedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("VOXA"));
    if (!report.title.isEmpty())
        writer.setTitle(report.title);
    return paint(report, writer, 0, -1);
}
