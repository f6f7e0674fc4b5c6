/*
 * Drives ReportPreviewDialog the way a user would: paging, zooming, searching, the outline, and
 * exporting, saving, loading and printing. ScriptedPrompts replaces every file, printer and
 * message dialog, returns the answers a test sets and records what was asked. ListReport pairs the
 * list fixture with an in-memory client dataset. Report::setDialogRunner receives the modal
 * preview, so a test can act on it before returning the dialog result. The progress test cancels
 * the visible QProgressDialog partway through preparation.
 */
#include "ReportTestData.h"

#include "reports/engine/PrepareProgress.h"
#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/PreviewPrompts.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPreviewDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace ReportTestData;

namespace {

// Answers the preview's dialogs the way a test tells it to, and notes what it was asked.
struct ScriptedPrompts : PreviewPrompts
{
    // Returned by the save dialog; an empty name stands for the user cancelling.
    QString saveName;
    QString openName;
    // When empty, the printer dialog reports a cancel; otherwise printing goes to this file.
    QString printFile;
    bool landscape = false;
    // Each notice the preview shows, in order; tests count it to see whether a failure was
    // reported.
    QStringList told;
    // Captions of file dialogs, plus "print" and "setup" for the printer and page-setup dialogs.
    QStringList asked;

    bool askPrinter(QPrinter& printer, QWidget*) override
    {
        asked << "print";
        if (printFile.isEmpty())
            return false;
        // Printing to a PDF file lets the test read back what was printed, and CurrentPage limits
        // it to the page on show.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setPrintRange(QPrinter::CurrentPage);
        return true;
    }
    bool askPageSetup(QPrinter& printer, QWidget*) override
    {
        asked << "setup";
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        return true;
    }
    QString askSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        return saveName;
    }
    QString askOpenFileName(QWidget*, const QString& caption, const QString&) override
    {
        asked << caption;
        return openName;
    }
    void tell(QWidget*, const QString& text) override { told << text; }
};

struct ListReport
{
    // Members are built in declaration order, so data exists before report receives its raw
    // pointer.
    explicit ListReport(int rows)
        : data(clients(rows))
    {
        EXPECT_TRUE(report.loadFromFile(fixture("list.fr3")));
        report.datasets().add("frxDBDatasetClients", data.get());
    }
    // Declared first, so it is constructed before the report and destroyed after it; report is
    // destroyed before the dataset it points to.
    FixedClock clock;
    std::unique_ptr<MemoryDataset> data;
    Report report;
};

QString pdfText(const QString& path)
{
    QProcess process;
    process.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    // Waits at most 30 seconds; if the tool fails or is missing, the text comes back empty.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportPreview, NavigatesZoomsAndFinds)
{
    ListReport list(100);
    ASSERT_TRUE(list.report.prepare());
    ReportPreviewDialog preview(list.report.prepared());
    preview.show();

    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);   // 100 % at start
    EXPECT_EQ(preview.windowTitle(), "Önizleme - list");

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);     // stays on the last page
    preview.firstPage();
    // priorPage on the first page stays at 0.
    preview.priorPage();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.showPage(1);
    EXPECT_EQ(preview.currentPage(), 1);

    // Each step scales by 1.25: 1.0 to 1.25, then back to 1.0, then 1.0 / 1.25 = 0.8.
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.8);
    preview.fitWholePage();
    const qreal whole = preview.zoom();
    preview.fitPageWidth();
    EXPECT_EQ(preview.zoomMode(), ReportPreviewDialog::ZoomMode::PageWidth);
    EXPECT_GT(preview.zoom(), whole);        // a tall page fits by height first
    preview.setZoom(1.0);

    // Searching goes from match to match across pages and wraps round; case follows Turkish rules.
    preview.firstPage();
    // A lower-case query finds "Müşteri 047" on the second page, and the highlight becomes that
    // item's rect.
    ASSERT_TRUE(preview.findNext("müşteri 047"));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.highlight(), findText(preview.report(), "Müşteri 047").item->rect);
    // The dotted capital İ must match a lower-case i for this query to find "Toplam müşteri".
    ASSERT_TRUE(preview.findNext("TOPLAM MÜŞTERİ"));
    EXPECT_EQ(preview.currentPage(), 2);
    ASSERT_TRUE(preview.findNext("Sayfa"));
    EXPECT_EQ(preview.currentPage(), 2);     // "Sayfa 3 / 3" on the page on show
    ASSERT_TRUE(preview.findNext("Sayfa"));
    EXPECT_EQ(preview.currentPage(), 0);     // wrapped round
    EXPECT_FALSE(preview.findNext("bulunmayan metin"));
    // A failed search clears the highlight.
    EXPECT_TRUE(preview.highlight().isEmpty());
}

TEST(ReportPreview, OutlineListsTheGroupsAndLeadsToThem)
{
    auto orderRows = orders();
    auto translators = orderTranslators(*orderRows);
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture("master_detail.fr3")));
    report.datasets().add("frxDBDatasetOrders", orderRows.get());
    report.datasets().add("frxDBDatasetOrdersTranslators", translators.get());
    ASSERT_TRUE(report.prepare());
    ReportPreviewDialog preview(report.prepared());
    preview.showOutline(true);
    EXPECT_TRUE(preview.outlineVisible());
    QTreeWidget* tree = preview.outlineTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Anka Ltd.");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Beta A.Ş.");
}

TEST(ReportPreview, ExportsSavesLoadsAndPrintsThroughItsPrompts)
{
    QTemporaryDir dir;
    ListReport list(100);
    ASSERT_TRUE(list.report.prepare());
    ScriptedPrompts prompts;
    ReportPreviewDialog preview(list.report.prepared(), nullptr, &prompts);

    prompts.saveName = dir.filePath("rapor.pdf");
    // exportPdf writes to the name the save prompt returns.
    ASSERT_TRUE(preview.exportPdf());
    EXPECT_TRUE(pdfText(prompts.saveName).contains("Müşteri 047"));

    prompts.saveName = dir.filePath("rapor.vxr");
    ASSERT_TRUE(preview.saveReport());
    ASSERT_TRUE(QFile::exists(prompts.saveName));

    prompts.saveName.clear();                 // the user cancels
    EXPECT_FALSE(preview.saveReport());

    // The current page only, on the printer the dialog chose.
    prompts.printFile = dir.filePath("yazici.pdf");
    // Page index 2 holds the total line, while the first client row is only on page 0.
    preview.showPage(2);
    ASSERT_TRUE(preview.printReport());
    const QString printed = pdfText(prompts.printFile);
    EXPECT_TRUE(printed.contains("Toplam müşteri: 100"));
    EXPECT_FALSE(printed.contains("Müşteri 001"));

    // Loading replaces what is shown; a file that is no report is refused with a notice.
    const PreparedReport saved = preview.report();
    // A preview built on an empty report shows no pages until something is loaded.
    ReportPreviewDialog other(PreparedReport(), nullptr, &prompts);
    EXPECT_EQ(other.pageCount(), 0);
    prompts.openName = dir.filePath("rapor.vxr");
    ASSERT_TRUE(other.loadReport());
    EXPECT_EQ(other.report(), saved);
    prompts.openName = dir.filePath("rapor.pdf");
    // A PDF is not a prepared report, so loading fails with one notice and keeps the three pages
    // already loaded.
    EXPECT_FALSE(other.loadReport());
    EXPECT_EQ(prompts.told.size(), 1);
    EXPECT_EQ(other.pageCount(), 3);

    // The folders in this path do not exist, so the export fails and a second notice is recorded.
    prompts.saveName = QDir(dir.path()).filePath("yok/klasor/rapor.pdf");
    EXPECT_FALSE(preview.exportPdf());
    EXPECT_EQ(prompts.told.size(), 2);
}

TEST(ReportPreview, PageSetupPreparesTheReportAgainOnTheNewPaper)
{
    ListReport list(100);
    ScriptedPrompts prompts;
    prompts.landscape = true;
    list.report.setPrompts(&prompts);
    int pagesBefore = 0;
    int pagesAfter = 0;
    bool landscape = false;
    // The runner gets the modal preview in place of running it, acts on it, and returns the dialog
    // result.
    list.report.setDialogRunner([&](QDialog& dialog) {
        auto& preview = dynamic_cast<ReportPreviewDialog&>(dialog);
        pagesBefore = preview.pageCount();
        // pageSetup takes landscape from the prompts and prepares the report again on the new
        // paper.
        EXPECT_TRUE(preview.pageSetup());
        pagesAfter = preview.pageCount();
        landscape = preview.report().pages.at(0).landscape;
        return int(QDialog::Accepted);
    });
    list.report.showReport();
    EXPECT_EQ(pagesBefore, 3);
    EXPECT_TRUE(landscape);
    EXPECT_GT(pagesAfter, pagesBefore);       // fewer rows fit on a landscape page
    EXPECT_TRUE(prompts.asked.contains("setup"));
}

TEST(ReportPreview, MissingTemplateShowsAnEmptyPreviewWithoutAMessage)
{
    ScriptedPrompts prompts;
    Report report;
    report.setPrompts(&prompts);
    EXPECT_FALSE(report.loadFromFile(fixture("yok.fr3")));
    int pages = -1;
    bool printed = true;
    report.setDialogRunner([&](QDialog& dialog) {
        auto& preview = dynamic_cast<ReportPreviewDialog&>(dialog);
        pages = preview.pageCount();
        // With no pages, printing returns false without opening the printer dialog, which leaves
        // asked empty.
        printed = preview.printReport();
        return int(QDialog::Rejected);
    });
    report.showReport();
    EXPECT_EQ(pages, 0);
    EXPECT_FALSE(printed);
    EXPECT_TRUE(prompts.told.isEmpty());
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST(ReportPreview, LongPreparationShowsItsProgressAndCanBeCancelled)
{
    ListReport list(300);
    PrepareProgress progress(nullptr, 0);
    int maximum = -1;
    // The callback gets pages made, rows done and total rows, and its result decides whether
    // preparation goes on.
    const auto prepared = list.report.prepare([&](int pages, int done, int total) {
        const bool go = progress.update(pages, done, total);
        // go was read before the cancel below, so this call still returns true and preparation
        // stops on a later update.
        if (done == 20) {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                    maximum = dialog->maximum();
                    dialog->cancel();   // the user presses "İptal"
                }
        }
        return go;
    });
    EXPECT_TRUE(progress.wasShown());
    // The progress dialog's maximum equals the 300 rows.
    EXPECT_EQ(maximum, 300);
    // A cancelled preparation yields no prepared report.
    EXPECT_FALSE(prepared);
}

TEST(ReportPreview, Screenshot)
{
    auto orderRows = orders();
    auto translators = orderTranslators(*orderRows);
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture("master_detail.fr3")));
    report.datasets().add("frxDBDatasetOrders", orderRows.get());
    report.datasets().add("frxDBDatasetOrdersTranslators", translators.get());
    ASSERT_TRUE(report.prepare());
    ReportPreviewDialog preview(report.prepared());
    preview.resize(1100, 800);
    preview.showOutline(true);
    preview.show();
    preview.setZoom(1.0);
    // Searching for "Beta" adds a highlight to the captured image.
    preview.findNext("Beta");
    const QImage shot = preview.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = TestEnv::sourceDir() + "/docs/screenshots";
    // The image is saved only where the docs folder exists, so the test passes without it.
    if (QDir(folder).exists()) {
        EXPECT_TRUE(shot.save(folder + "/report-preview.png"));
    }
}
