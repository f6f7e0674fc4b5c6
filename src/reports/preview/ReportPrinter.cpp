#include "reports/preview/ReportPrinter.h"

#include "reports/engine/PagedOutput.h"
#include "reports/engine/PreparedReport.h"

#include <QPrinter>

bool ReportPrinter::print(const PreparedReport& report, QPrinter& printer, int from, int to)
{
    printer.setFullPage(true);
    if (!report.title.isEmpty())
        printer.setDocName(report.title);
    return PagedOutput::paint(report, printer, from, to);
}
