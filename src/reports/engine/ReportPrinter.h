#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
struct PreparedPage;
struct PreparedReport;

// Puts a prepared report on paper or into a PDF file, every page on paper of
// its own size, drawn by the report renderer.
class ReportPrinter
{
public:
    // Prints pages from..to (zero-based, inclusive; to < 0: up to the last).
    static bool print(const PreparedReport& report, QPrinter& printer, int from = 0, int to = -1);
    static bool exportPdf(const PreparedReport& report, const QString& path);

    // The paper of a page, without margins (the items carry their own).
    static QPageLayout pageLayout(const PreparedPage& page);

private:
    static bool paint(const PreparedReport& report, QPagedPaintDevice& device, int from, int to);
};
