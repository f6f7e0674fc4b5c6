/*
 * Exports prepared reports to PDF and checks the result through the text and page info that the
 * ReportTestData PDF helpers extract. It also round-trips prepared reports through
 * PreparedReportFile and checks that PageItem copies keep their HTML, picture and line parts
 * apart. Finally it renders a page onto a QImage and probes single pixels. Each test builds its
 * own data and writes only inside a QTemporaryDir.
 */
#include "ReportTestData.h"

#include "reports/engine/PagedOutput.h"
#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportRenderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace ReportTestData;

TEST(ReportOutput, PdfExportHoldsEveryPageWithItsTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("musteriler.pdf"));
    const PreparedReport r = prepareList(100);
    // A 100-row list fills exactly three pages, and the page-specific checks below rely on that.
    ASSERT_EQ(r.pages.size(), 3);
    ASSERT_TRUE(PagedOutput::exportPdf(r, path));

    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    // The extracted text separates pages with form feeds, and SkipEmptyParts drops the empty piece
    // after the last one.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // At least three pieces must exist before indices 0 to 2 are read.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Müşteriler Raporu")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Müşteri 001")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("İstanbul")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Sayfa 1 / 3")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Müşteri 047")));
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("Toplam müşteri: 100")));
    // The report title prints only once, at the top of the first page, so it is not a page header.
    EXPECT_FALSE(pages.at(1).contains(QStringLiteral("Müşteriler Raporu")));
    const QString info = pdfInfo(path);
    // The trailing newline in the pattern keeps a count such as 30 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\n")))) << qPrintable(info);
    // A4 upright.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts")))) << qPrintable(info);
}

TEST(ReportOutput, PdfKeepsLandscapePaper)
{
    QTemporaryDir dir;
    // These column names are the fields the decimal_comma fixture reads from the
    // frxDBDatasetInvoices dataset.
    auto invoices = std::make_unique<MemoryDataset>(QStringList {QStringLiteral("INV_TOTAL"), QStringLiteral("INV_DATE")});
    invoices->addRow({1234567.891, QDate(2024, 3, 5)});
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("decimal_comma.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetInvoices"), invoices.get());
    const QString path = dir.filePath(QStringLiteral("fatura.pdf"));
    ASSERT_TRUE(report.exportToPdf(path));
    // 1234567.891 is shown with dots between thousands and a comma before two decimals, so .891
    // becomes ,89.
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("1.234.567,89")));
    // Width and height are swapped against the upright 595 x 842 case.
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))));   // A4 lying
}

TEST(ReportOutput, EmptyReportExportsNothing)
{
    QTemporaryDir dir;
    // A default PreparedReport has no pages, and exporting it yields false.
    EXPECT_FALSE(PagedOutput::exportPdf(PreparedReport(), dir.filePath(QStringLiteral("bos.pdf"))));
}

TEST(ReportOutput, SavedReportLoadsBackUnchanged)
{
    QTemporaryDir dir;
    MasterDetail md;
    const auto prepared = md.report.prepare();
    ASSERT_TRUE(prepared);

    const QString path = dir.filePath(QStringLiteral("siparisler.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*prepared, path));
    const auto loaded = PreparedReportFile::load(path);
    ASSERT_TRUE(loaded);
    // The whole loaded report must compare equal; the master-detail data gives two outline
    // entries.
    EXPECT_EQ(*loaded, *prepared);
    EXPECT_EQ(loaded->outline.size(), 2);

    // Not a prepared report, a cut-off one, a missing one.
    QFile bad(dir.filePath(QStringLiteral("bad.vxr")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a report");
    bad.close();
    EXPECT_FALSE(PreparedReportFile::load(bad.fileName()));
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath(QStringLiteral("cut.vxr")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Only the first half of a valid file is written, so the reader meets a truncated stream.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    EXPECT_FALSE(PreparedReportFile::load(cut.fileName()));
    EXPECT_FALSE(PreparedReportFile::load(dir.filePath(QStringLiteral("none.vxr"))));
}

// Pictures, rich texts and lines keep their parts apart from the item: a copy
// changed leaves the original as it was, a move takes a line along, and a
// saved report gives every part back.
TEST(ReportOutput, ItemsKeepTheirPicturesRichTextsAndLinesThroughCopiesMovesAndFiles)
{
    PageItem rich;
    rich.rect = QRectF(10, 20, 100, 18);
    rich.text = QStringLiteral("Kalın");
    rich.setHtml(QStringLiteral("<b>Kalın</b>"));
    PageItem picture;
    picture.kind = PageItem::Kind::Picture;
    picture.rect = QRectF(0, 0, 40, 30);
    // The bytes are stored and compared as they are; nine is their length, so nothing is cut at a
    // zero byte.
    picture.setImage(QByteArray("\x89PNG fake", 9));
    picture.setKeepAspectRatio(false);
    picture.setCenterPicture(true);
    PageItem rising;
    rising.kind = PageItem::Kind::Line;
    rising.rect = QRectF(5, 5, 50, 20);
    // The rect spans x 5 to 55 and y 5 to 25, so (5,25) is its bottom-left and (55,5) its
    // top-right.
    rising.setLine(QLineF(5, 25, 55, 5));   // from the bottom-left corner up
    PageItem diagonal;
    diagonal.kind = PageItem::Kind::Line;
    // No line is set here, so line() is derived from the rect: (1,2) to (1+30, 2+0) gives (31,2).
    diagonal.rect = QRectF(1, 2, 30, 0);

    PageItem copy = rich;
    // Clearing the copy's HTML must leave the source untouched, which shows the parts are not
    // shared for writing.
    copy.setHtml(QString());
    EXPECT_EQ(rich.html(), QStringLiteral("<b>Kalın</b>"));
    EXPECT_TRUE(copy.html().isEmpty());
    PageItem other = picture;
    other.setStretchPicture(false);
    EXPECT_TRUE(picture.stretchPicture());
    EXPECT_FALSE(other.stretchPicture());
    EXPECT_EQ(other.image(), picture.image());

    PageItem moved = rising;
    // Moving by (10,100) shifts both ends: (5,25) to (15,125) and (55,5) to (65,105).
    moved.translate(10, 100);
    EXPECT_EQ(moved.line(), QLineF(15, 125, 65, 105));
    EXPECT_EQ(rising.line(), QLineF(5, 25, 55, 5));
    EXPECT_EQ(diagonal.line(), QLineF(1, 2, 31, 2));
    EXPECT_EQ(PageItem().html(), QString());
    // A default item keeps the aspect ratio, which is why the picture above clears it.
    EXPECT_TRUE(PageItem().keepAspectRatio());

    PreparedReport report;
    PreparedPage page;
    // Index 3 is the copy with stretching off and index 5 the moved line; both are checked after
    // loading.
    page.items = {rich, copy, picture, other, rising, moved, diagonal};
    report.pages.append(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parts.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(report, path));
    const auto loaded = PreparedReportFile::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, report);
    EXPECT_EQ(loaded->pages.at(0).items.at(5).line(), QLineF(15, 125, 65, 105));
    EXPECT_FALSE(loaded->pages.at(0).items.at(3).stretchPicture());
}

TEST(ReportOutput, RendererDrawsTextFillAndFrameWhereTheItemsLie)
{
    PreparedPage page;
    page.paperMm = QSizeF(50, 30);
    PageItem box;
    box.kind = PageItem::Kind::Text;
    // The box covers x 10 to 90 and y 10 to 40 in page pixels, so the probes below fall inside it,
    // on its edges or outside it.
    box.rect = QRectF(10, 10, 80, 30);
    box.text = QStringLiteral("ABC");
    box.editStyle().fill = QColor(0, 255, 255);
    box.editStyle().frame.sides = FrameLeft | FrameTop;
    box.editStyle().frame.color = Qt::blue;
    box.editStyle().frame.width = 2;
    page.items << box;

    QImage image(page.sizePx().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, page);
    painter.end();
    // (85,35) lies near the bottom-right corner, away from the text at the top-left, so only the
    // fill colours it.
    EXPECT_EQ(image.pixelColor(85, 35), QColor(0, 255, 255));   // fill, away from the text
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::blue));      // left frame
    // Column 89 is the last one inside the box; without a right frame it keeps the fill.
    EXPECT_EQ(image.pixelColor(89, 25), QColor(0, 255, 255));   // no right frame
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));       // outside
    bool ink = false;
    // Dark pixels that are not frame blue can only be glyphs, because the cyan fill and the white
    // paper are both light.
    for (int x = 12; x < 40 && !ink; ++x)
        for (int y = 12; y < 30 && !ink; ++y)
            ink = image.pixelColor(x, y).lightness() < 100 && image.pixelColor(x, y) != QColor(Qt::blue);
    EXPECT_TRUE(ink);   // the text
}
