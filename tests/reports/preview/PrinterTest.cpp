/*
 * Prints a prepared 100-row list through ReportPrinter to a PDF-file printer and reads the text
 * back to check which pages came out.
 */
#include "reports/ReportTestData.h"

#include "reports/preview/ReportPrinter.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

using namespace ReportTestData;

TEST(ReportOutput, PrinterGetsTheChosenPages)
{
    QTemporaryDir dir;
    const PreparedReport r = prepareList(100);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("yazici.pdf")));
    // Page 1 is missing and page 3 printed, so the range counts from zero and includes both ends.
    ASSERT_TRUE(ReportPrinter::print(r, printer, 1, 2));
    const QString text = pdfText(dir.filePath(QStringLiteral("yazici.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("Müşteri 001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Müşteri 047")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa 3 / 3")));
}
