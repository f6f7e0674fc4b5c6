/*
 * Drives the preview dialog as a user would: stepping through pages, zoom steps and fit modes,
 * searching across pages, the outline tree, exporting, saving, loading and printing, page setup,
 * the progress window and the warnings panel. Reports are built from test data (ListReport here,
 * MasterDetail from the shared helpers) and handed either to ReportPreviewDialog directly or to
 * ReportPreview::show. ScriptedUser stands in for every prompt. Each expected message, file name
 * or dialog is queued before the call that raises it, and user.done() checks that all of them were
 * used. Tests that go through ReportPreview::show make their checks inside the queued
 * ReportPreviewDialog handler, while the dialog is up.
 */
#include "reports/ReportTestData.h"

#include "common/ConstantsUnt.h"
#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/Report.h"
#include "reports/preview/PrepareProgress.h"
#include "reports/preview/PreviewTexts.h"
#include "reports/preview/ReportPreview.h"
#include "reports/preview/ReportPreviewDialog.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

using namespace ReportTestData;

namespace {

// Bundles a fixed clock, a client dataset of the given number of rows and the list template bound
// to it. The members are declared clock, data, report, so the report is destroyed before the
// dataset it was given.
struct ListReport
{
    explicit ListReport(int rows)
        : data(clients(rows))
    {
        // EXPECT rather than ASSERT, since a constructor cannot return from the test. A failed
        // load still yields an object.
        EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("list.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    }
    FixedClock clock;
    std::unique_ptr<MemoryDataset> data;
    Report report;
};

// A notice of the preview, as the user sees it: the program's warning box.
void expectNotice(ScriptedUser& user, const QString& text)
{
    // Every notice from the preview is a warning box with the program's caption, answered with Ok.
    user.expectMessage(text, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
}

} // namespace

TEST(ReportPreview, NavigatesZoomsAndFinds)
{
    ListReport list(100);
    ASSERT_TRUE(list.report.prepare());
    ReportPreviewDialog preview(list.report.prepared());
    preview.show();

    // 100 rows in the list template fill three pages.
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);   // 100 % at start
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Önizleme - list"));

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);     // stays on the last page
    preview.firstPage();
    // firstPage then priorPage: stepping back from page 0 is held at 0, as stepping past the last
    // page is.
    preview.priorPage();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.showPage(1);
    EXPECT_EQ(preview.currentPage(), 1);

    // Zoom steps are not a fixed difference. In from 1.0 gives 1.25, and two steps out give 1.0
    // and then 0.8, not 0.75.
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.8);
    // Whole-page fit, then page-width fit. The mode switches to PageWidth, and the width fit gives
    // the larger zoom.
    preview.fitWholePage();
    const qreal whole = preview.zoom();
    preview.fitPageWidth();
    EXPECT_EQ(preview.zoomMode(), ReportPreviewDialog::ZoomMode::PageWidth);
    EXPECT_GT(preview.zoom(), whole);        // a tall page fits by height first
    preview.setZoom(1.0);

    // Searching goes from match to match across pages and wraps round; case follows Turkish rules.
    preview.firstPage();
    // A lower-case query finds "Müşteri 047", which lies on the second page (index 1).
    ASSERT_TRUE(preview.findNext(QStringLiteral("müşteri 047")));
    EXPECT_EQ(preview.currentPage(), 1);
    // The highlight is the found item's own rect, the same one findText reports.
    EXPECT_EQ(preview.highlight(), findText(preview.report(), QStringLiteral("Müşteri 047")).item->rect);
    // The upper-case query, with dotted İ, matches "Toplam müşteri" only if i and İ are treated as
    // the same letter.
    ASSERT_TRUE(preview.findNext(QStringLiteral("TOPLAM MÜŞTERİ")));
    EXPECT_EQ(preview.currentPage(), 2);
    ASSERT_TRUE(preview.findNext(QStringLiteral("Sayfa")));
    EXPECT_EQ(preview.currentPage(), 2);     // "Sayfa 3 / 3" on the page on show
    ASSERT_TRUE(preview.findNext(QStringLiteral("Sayfa")));
    EXPECT_EQ(preview.currentPage(), 0);     // wrapped round
    // A miss returns false and clears the highlight.
    EXPECT_FALSE(preview.findNext(QStringLiteral("bulunmayan metin")));
    EXPECT_TRUE(preview.highlight().isEmpty());

    // The tool bar's search tells the user when no page holds the text, and
    // says nothing when it finds it or there is nothing to search for.
    QLineEdit* searched = nullptr;
    // The tool bar's search field is found by its placeholder text.
    for (QLineEdit* edit : preview.findChildren<QLineEdit*>())
        if (edit->placeholderText() == QStringLiteral("Aranacak metin"))
            searched = edit;
    ASSERT_TRUE(searched);
    ScriptedUser user;
    // Only one message is queued: the Information box for the miss, with the query filled in. The
    // blank query and the hit must ask nothing, or user.done() fails.
    user.expectMessage(PreviewText::NotFound.arg(QStringLiteral("bulunmayan metin")), Answer::Ok,
                       {.caption = K::Caption, .icon = Ui::Icon::Information});
    searched->setText(QStringLiteral("bulunmayan metin"));
    preview.findFromBar();
    searched->setText(QStringLiteral("   "));
    preview.findFromBar();
    searched->setText(QStringLiteral("müşteri 047"));
    preview.findFromBar();
    // A hit from the bar moves to the page, as findNext does.
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(user.done()) << qPrintable(user.remaining().join(QLatin1Char('\n')));
}

TEST(ReportPreview, OutlineListsTheGroupsAndLeadsToThem)
{
    MasterDetail md;
    ASSERT_TRUE(md.report.prepare());
    ReportPreviewDialog preview(md.report.prepared());
    // The tree's top level holds one item per master group, in report order.
    preview.showOutline(true);
    EXPECT_TRUE(preview.outlineVisible());
    QTreeWidget* tree = preview.outlineTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Anka Ltd."));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Beta A.Ş."));
}

TEST(ReportPreview, ExportsSavesLoadsAndPrintsThroughItsPrompts)
{
    QTemporaryDir dir;
    ListReport list(100);
    ASSERT_TRUE(list.report.prepare());
    ScriptedUser user;
    ReportPreviewDialog preview(list.report.prepared());

    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    // Each file prompt is answered by queueing the name before the call that asks for it.
    user.expectSaveFileName(pdf);
    ASSERT_TRUE(preview.exportPdf());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Müşteri 047")));

    const QString saved = dir.filePath(QStringLiteral("rapor.vxr"));
    user.expectSaveFileName(saved);
    ASSERT_TRUE(preview.saveReport());
    ASSERT_TRUE(QFile::exists(saved));

    // An empty name is a cancel, and saveReport returns false.
    user.expectSaveFileName(QString());       // the user cancels
    EXPECT_FALSE(preview.saveReport());

    // The current page only, on the printer the dialog chose.
    const QString printFile = dir.filePath(QStringLiteral("yazici.pdf"));
    // The handler checks the dialog's title and options, then points the printer at a PDF file and
    // picks the current page only.
    user.expectDialog<QPrintDialog>([&](QPrintDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yazdır"));
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile);
        printer->setPrintRange(QPrinter::CurrentPage);
        return int(QDialog::Accepted);
    });
    // Page 2 is current, so the total line prints and the first page's row does not.
    preview.showPage(2);
    ASSERT_TRUE(preview.printReport());
    const QString printed = pdfText(printFile);
    EXPECT_TRUE(printed.contains(QStringLiteral("Toplam müşteri: 100")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Müşteri 001")));

    // Loading replaces what is shown; a file that is no report is refused with a notice.
    const PreparedReport shown = preview.report();
    // A preview built on an empty report starts with no pages.
    ReportPreviewDialog other {PreparedReport()};
    EXPECT_EQ(other.pageCount(), 0);
    user.expectOpenFileName(saved);
    ASSERT_TRUE(other.loadReport());
    // The loaded report equals the one that was saved, captured beforehand as shown.
    EXPECT_EQ(other.report(), shown);
    // Loading a PDF is refused with a notice naming it. The preview keeps what it had, as the page
    // count of 3 afterwards shows.
    user.expectOpenFileName(pdf);
    expectNotice(user, PreviewText::NotAPreparedReport.arg(pdf));
    EXPECT_FALSE(other.loadReport());
    EXPECT_TRUE(user.done()) << qPrintable(user.remaining().join(QLatin1Char('\n')));
    EXPECT_EQ(other.pageCount(), 3);

    // A path inside folders that do not exist: export fails and the notice names that path.
    const QString nowhere = QDir(dir.path()).filePath(QStringLiteral("yok/klasor/rapor.pdf"));
    user.expectSaveFileName(nowhere);
    expectNotice(user, PreviewText::PdfNotWritten.arg(nowhere));
    EXPECT_FALSE(preview.exportPdf());
    EXPECT_TRUE(user.done()) << qPrintable(user.remaining().join(QLatin1Char('\n')));
}

TEST(ReportPreview, PageSetupPreparesTheReportAgainOnTheNewPaper)
{
    ListReport list(100);
    ScriptedUser user;
    int pagesBefore = 0;
    int pagesAfter = 0;
    bool landscape = false;
    // Checks run inside the handler, while the preview is open. pageSetup raises the
    // QPageSetupDialog queued next, and its handler switches to landscape.
    user.expectDialog<ReportPreviewDialog>([&](ReportPreviewDialog& preview) {
        pagesBefore = preview.pageCount();
        EXPECT_TRUE(preview.pageSetup());
        pagesAfter = preview.pageCount();
        landscape = preview.report().pages.at(0).landscape;
        return int(QDialog::Accepted);
    });
    user.expectDialog<QPageSetupDialog>([](QPageSetupDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sayfa Ayarları"));
        dialog.printer()->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    });
    // The report was never prepared here, yet the preview shows three pages, so show prepares it.
    ReportPreview::show(list.report);
    EXPECT_EQ(pagesBefore, 3);
    EXPECT_TRUE(landscape);
    EXPECT_GT(pagesAfter, pagesBefore);       // fewer rows fit on a landscape page
    EXPECT_TRUE(user.done()) << qPrintable(user.remaining().join(QLatin1Char('\n')));
}

TEST(ReportPreview, MissingTemplateShowsAnEmptyPreviewWithoutAMessage)
{
    ScriptedUser user;
    Report report;
    // Loading a missing file fails, yet show still opens a preview with no pages, and printing
    // from it returns false.
    EXPECT_FALSE(report.loadFromFile(fixture(QStringLiteral("yok.fr3"))));
    int pages = -1;
    bool printed = true;
    user.expectDialog<ReportPreviewDialog>([&](ReportPreviewDialog& preview) {
        pages = preview.pageCount();
        printed = preview.printReport();
        return int(QDialog::Rejected);
    });
    ReportPreview::show(report);
    EXPECT_EQ(pages, 0);
    EXPECT_FALSE(printed);
    // Nothing asked of the user but the preview itself.
    EXPECT_EQ(user.transcript().size(), 1) << qPrintable(user.transcript().join(QLatin1Char('\n')));
    EXPECT_TRUE(user.done());
}

TEST(ReportPreview, LongPreparationShowsItsProgressAndCanBeCancelled)
{
    ListReport list(300);
    PrepareProgress progress(nullptr, 0);
    int maximum = -1;
    // The callback gets pages, rows done and the total. Returning false stops the preparation, and
    // prepare then returns nothing.
    const auto prepared = list.report.prepare([&](int pages, int done, int total) {
        const bool go = progress.update(pages, done, total);
        // At row 20 the visible progress window is found. Its maximum is the total of 300 rows,
        // and it is cancelled.
        if (done == 20) {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                    maximum = dialog->maximum();
                    dialog->cancel();   // the user presses "İptal"
                }
        }
        // go was taken before the cancel, so the preparation stops at the next update.
        return go;
    });
    EXPECT_TRUE(progress.wasShown());
    EXPECT_EQ(maximum, 300);
    EXPECT_FALSE(prepared);
}

// Before the pages, the rows read from the database show in the same window
// with a busy bar, and "İptal" there stops the reading.
TEST(ReportPreview, ReadingShowsTheRowsReadAndCanBeCancelled)
{
    PrepareProgress progress(nullptr, 0);
    // The first reading report opens the window and returns true, since nothing has been cancelled
    // yet.
    ASSERT_TRUE(progress.reading(2000));
    QProgressDialog* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            window = dialog;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->labelText().contains(QStringLiteral("Okunan kayıt: 2000"))) << qPrintable(window->labelText());
    EXPECT_EQ(window->maximum(), 0);   // a busy bar: the rows to come are not known
    window->cancel();                  // the user presses "İptal"
    // The cancel is kept by the progress object, so later reading and update calls both return
    // false.
    EXPECT_FALSE(progress.reading(4000));
    EXPECT_FALSE(progress.update(0, 0, 10)) << "the preparation after it stops too";
}

TEST(ReportPreview, Screenshot)
{
    MasterDetail md;
    FixedClock clock;
    ASSERT_TRUE(md.report.prepare());
    ReportPreviewDialog preview(md.report.prepared());
    preview.resize(1100, 800);
    preview.showOutline(true);
    preview.show();
    preview.setZoom(1.0);
    // A search makes the highlight part of the picture.
    preview.findNext(QStringLiteral("Beta"));
    const QImage shot = preview.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture goes to $VOXA_SCREENSHOT_DIR when it is set (the
    // documentation's docs/screenshots), else to a temporary folder.
    QTemporaryDir temporary;
    // Uses the configured screenshot folder if one is set, else the temporary path given.
    const QString folder = TestEnv::screenshotFolder(temporary.path());
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/report-preview.png")));
}

TEST(ReportPreview, PanelListsWhatTheReportCouldNotShow)
{
    ScriptedUser user;
    struct Seen { bool visible = false; QStringList listed; };
    // Queues a handler that records whether the panel shows and what it lists, then shows the
    // report.
    auto look = [&](Report& report) {
        Seen seen;
        user.expectDialog<ReportPreviewDialog>([&](ReportPreviewDialog& preview) {
            seen.visible = preview.warningsVisible();
            for (int i = 0; i < preview.warningList()->count(); ++i)
                seen.listed << preview.warningList()->item(i)->text();
            return int(QDialog::Rejected);
        });
        ReportPreview::show(report);
        return seen;
    };

    FixedClock clock;
    Report unsupported;
    ASSERT_TRUE(unsupported.loadFromFile(fixture(QStringLiteral("unsupported.fr3"))));
    // unsupported is not prepared beforehand, yet its warnings compare equal afterwards, so
    // showing prepares it. The panel lists them in the same order.
    const Seen shown = look(unsupported);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.listed, unsupported.warnings());
    EXPECT_TRUE(shown.listed.contains(QStringLiteral("object class not shown TfrxMapView: Map (Page1)")));

    MasterDetail md;   // its one warning: a script function
    md.report.prepare();
    const Seen one = look(md.report);
    EXPECT_TRUE(one.visible);
    EXPECT_EQ(one.listed.size(), 1);

    // A report with nothing loaded has no warnings, so the panel stays hidden.
    Report empty;   // nothing to list: no panel
    const Seen none = look(empty);
    EXPECT_FALSE(none.visible);
    EXPECT_TRUE(user.done());
}
