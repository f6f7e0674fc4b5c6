#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
struct PreparedPage;
struct PreparedReport;

// Puts a prepared report onto a paged device (a PDF file here, a printer in
// the preview), every page on paper of its own size, drawn by the report
// renderer.
class PagedOutput
{
public:
    // Draws pages from..to (zero-based, inclusive; to < 0: up to the last);
    // false when there is no such page or the device cannot be painted on.
    static bool paint(const PreparedReport& report, QPagedPaintDevice& device, int from = 0, int to = -1);
    static bool exportPdf(const PreparedReport& report, const QString& path);

    // The paper of a page, without margins (the items carry their own).
    static QPageLayout pageLayout(const PreparedPage& page);
};
