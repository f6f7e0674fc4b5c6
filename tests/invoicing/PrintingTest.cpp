#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "support/DefaultLocale.h"

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

namespace {

// The ink (non-white pixels) of `image` inside `area`, as a bounding box.
std::optional<QRect> inkIn(const QImage& image, const QRect& area)
{
    std::optional<QRect> box;
    const QRect a = area.intersected(image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return box;
}

class Printing : public DesignerFixture
{
protected:
    DefaultLocale turkish{RegionalFormats::programLocale(QLocale::c())};
};

TEST_F(Printing, ThreeItemsFillTheFieldsAndTwoFurtherLines)
{
    TfrmInvoicePrintOut w(*settings, folder);
    ScriptedUser user;
    w.AssignDataToLabelsProc(sampleInvoice());
    EXPECT_TRUE(user.done()) << "no warning for items with descriptions";

    const auto text = [&](const char* name) { return w.field(QLatin1String(name))->text(); };
    EXPECT_EQ(text("lblMusteriAdi"), QStringLiteral("ACME Dış Ticaret A.Ş."));
    EXPECT_EQ(text("lblMusteriAdresi"), QStringLiteral("Bağdat Cad. 12\nKadıköy / İstanbul"));
    EXPECT_EQ(text("lblFaturaTa"), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text("lblGenelToplam"), QStringLiteral("1.202,55 TL"));
    EXPECT_EQ(text("LblKDV"), QStringLiteral("152,55 TL"));
    EXPECT_EQ(text("lbLAciklama"), QStringLiteral("Noter onaylı tercüme"));
    EXPECT_EQ(text("lblAdet"), QStringLiteral("3,00"));
    EXPECT_EQ(text("lblBirimFiyati"), QStringLiteral("250,00 TL"));
    EXPECT_EQ(text("lblTutari"), QStringLiteral("750,00 TL"));
    EXPECT_FALSE(w.CheckBox1->isChecked());

    EXPECT_EQ(w.addedFieldNames(),
              QStringList({QStringLiteral("lbLAciklama1"), QStringLiteral("lblAdet1"), QStringLiteral("lblBirimFiyati1"),
                           QStringLiteral("lblTutari1"), QStringLiteral("lbLAciklama2"), QStringLiteral("lblAdet2"),
                           QStringLiteral("lblBirimFiyati2"), QStringLiteral("lblTutari2")}));
    const int tutariHeight = w.field(QStringLiteral("lblTutari"))->height();
    const int line1 = w.field(QStringLiteral("lblTutari1"))->y();
    const int line2 = w.field(QStringLiteral("lblTutari2"))->y();
    EXPECT_EQ(line1, 568 + tutariHeight + 2);
    EXPECT_EQ(line2 - line1, tutariHeight);
    EXPECT_EQ(w.field(QStringLiteral("lbLAciklama2"))->y(), 568 + tutariHeight + 17 + 2);
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->x(), 503);
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_TRUE(w.field(QStringLiteral("lblAdet1"))->wordWrap());
    EXPECT_EQ(w.field(QStringLiteral("lbLAciklama2"))->text(), QStringLiteral("Kargo"));
    const QString regional = QLocale().toCurrencyString(200.0, QLocale().currencySymbol(), 2);
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->text(), regional);
    EXPECT_EQ(w.field(QStringLiteral("lblAdet2"))->text(), QStringLiteral("2,00"));

    // closing removes the added lines
    w.done(QDialog::Rejected);
    EXPECT_TRUE(w.addedFieldNames().isEmpty());
    EXPECT_EQ(w.layoutFields().size(), 14);
    EXPECT_EQ(w.field(QStringLiteral("lblTutari1")), nullptr);
}

TEST_F(Printing, TheFurtherLinesStartFromTheSavedLayout)
{
    InvoiceLayout::Geometry saved = InvoiceLayout::defaults();
    saved[QStringLiteral("lbLAciklama")] = QRect(84, 600, 317, 17);
    saved[QStringLiteral("lblTutari")] = QRect(641, 600, 125, 20);
    InvoiceLayout::write(layoutFile(), saved);
    TfrmInvoicePrintOut w(*settings, folder);
    ScriptedUser user;
    w.AssignDataToLabelsProc(sampleInvoice());
    EXPECT_EQ(w.field(QStringLiteral("lblTutari1"))->y(), 600 + 20 + 2);
    EXPECT_EQ(w.field(QStringLiteral("lblTutari2"))->y(), 600 + 20 + 20 + 2);
}

TEST_F(Printing, AnEmptyLastItemIsWarnedAboutAndThePreviewStillFills)
{
    struct Case
    {
        const char* what;
        QList<InvoicePrintItem> items;
        bool warned;
    };
    const Case cases[] = {
        {"no items", {}, true},
        {"last item without description and price", {{QStringLiteral("Tercüme"), 1, 10.0, 10.0}, {QString(), 0, QVariant(), 0}}, true},
        {"description only", {{QStringLiteral("Tercüme"), 1, QVariant(), 0}}, false},
        {"price only", {{QString(), 1, 10.0, 10.0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmInvoicePrintOut w(*settings, folder);
        InvoicePrintData d = sampleInvoice();
        d.items = c.items;
        ScriptedUser user;
        if (c.warned)
            user.expectMessage(K::InvoiceItemEmpty, Answer::Ok, {.caption = K::Caption, .buttons = Ui::Buttons::Ok});
        w.AssignDataToLabelsProc(d);
        EXPECT_TRUE(user.done());
        EXPECT_EQ(w.field(QStringLiteral("lblMusteriAdi"))->text(), d.clientName);
    }
}

TEST_F(Printing, ThePrintedSizeIsOneWindowPixelPerInchFraction)
{
    struct Case
    {
        QSize bitmap;
        int windowDpi, dx, dy;
        QSize printed;
    };
    const Case cases[] = {
        {{789, 1031}, 96, 96, 96, {789, 1031}},
        {{789, 1031}, 96, 300, 300, {2465, 3221}}, // 2465.6 and 3221.8, cut
        {{789, 1031}, 96, 600, 1200, {4931, 12887}},
        {{789, 1031}, 120, 300, 300, {1972, 2577}},
        {{100, 100}, 0, 300, 300, {100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfrmInvoicePrintOut::printedSize(c.bitmap, c.windowDpi, c.dx, c.dy), c.printed);
}

TEST_F(Printing, TheRenderedSheetHoldsTheTextsAtTheirPlacesAndNeverTheImage)
{
    QImage black(789, 1031, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(imageFile));
    auto w = openDesigner();
    ScriptedUser user;
    w->AssignDataToLabelsProc(sampleInvoice());
    w->CheckBox1->setChecked(true);
    const QImage sheet = w->FaturaHazirla();

    EXPECT_EQ(sheet.size(), QSize(789, 1031));
    EXPECT_EQ(sheet.pixelColor(0, 0), QColor(Qt::white)) << "the scanned image is not on the sheet";
    EXPECT_EQ(sheet.pixelColor(788, 1030), QColor(Qt::white));

    // The client name starts 78 pixels right of and 259 below the corner.
    const auto name = inkIn(sheet, QRect(60, 240, 330, 30));
    ASSERT_TRUE(name.has_value());
    EXPECT_GE(name->left(), 78);
    EXPECT_LE(name->left(), 81);
    EXPECT_GE(name->top(), 259);
    EXPECT_LE(name->top(), 264);
    // A right-aligned amount prints from its field's left edge.
    const auto amount = inkIn(sheet, QRect(600, 440, 180, 15));
    ASSERT_TRUE(amount.has_value());
    EXPECT_LE(amount->left(), 641 - 18 + 3);
    // The further lines are on the sheet too.
    EXPECT_TRUE(inkIn(sheet, QRect(66, 462, 300, 12)).has_value()) << "the line of the second item";
}

TEST_F(Printing, TheWrapRuleComparesTheFieldWidthWithTheMeasuringFont)
{
    TfrmInvoicePrintOut w(*settings, folder);
    InvoicePrintData d = sampleInvoice();
    d.items = {{QStringLiteral("Uzun bir açıklama: Almanca ticaret sicil gazetesi ve imza sirküleri tercümesi"), 1, 10.0, 10.0}};
    d.notes = QStringLiteral("Kısa");
    ScriptedUser user;
    w.AssignDataToLabelsProc(d);
    const QImage sheet = w.FaturaHazirla();
    // The description (317 pixels wide) wraps below its first line, within its width.
    const auto descr = inkIn(sheet, QRect(66, 443, 330, 60));
    ASSERT_TRUE(descr.has_value());
    EXPECT_GT(descr->height(), 20) << "more than one line";
    EXPECT_LE(descr->right(), 66 + 317 + 2);
    // A short text is drawn on one line.
    const auto notes = inkIn(sheet, QRect(66, 789, 317, 40));
    ASSERT_TRUE(notes.has_value());
    EXPECT_LT(notes->height(), 14);
}

class PdfPrinting : public Printing
{
protected:
    QString pdf() const { return folder + QStringLiteral("fatura.pdf"); }
};

TEST_F(PdfPrinting, TheClientNameLandsAtItsMillimetresOnA300DpiPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    auto w = openDesigner();
    ScriptedUser user;
    w->AssignDataToLabelsProc(sampleInvoice());
    QPoint corner;
    user.expectPrintDialogScript([&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf());
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::A4));
        corner = printer->pageLayout().paintRectPixels(300).topLeft();
        return true;
    });
    w->AcYazdirExecute();
    ASSERT_TRUE(user.done());
    EXPECT_TRUE(w->CheckBox1->isChecked());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf()});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf(), folder + QStringLiteral("page")});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(folder + QStringLiteral("page.png"));
    ASSERT_FALSE(page.isNull());
    // 78 and 259 window pixels at 96 per inch are 243.75 and 809.4 dots at 300.
    const QPoint expected = corner + QPoint(244, 809);
    const auto name = inkIn(page, QRect(expected - QPoint(40, 40), QSize(900, 100)));
    ASSERT_TRUE(name.has_value());
    EXPECT_GE(name->left(), expected.x() - 2);
    EXPECT_LE(name->left(), expected.x() + 10);
    EXPECT_GE(name->top(), expected.y() - 2);
    EXPECT_LE(name->top(), expected.y() + 16);
    // nothing from the scanned image: the top-left of the page is blank
    EXPECT_FALSE(inkIn(page, QRect(0, 0, 600, 600)).has_value());
}

TEST_F(PdfPrinting, APrinterThatFailsToStartIsReportedAndACancelledDialogPrintsNothing)
{
    auto w = openDesigner();
    ScriptedUser user;
    user.expectPrintDialog(false);
    w->AcYazdirExecute();
    EXPECT_FALSE(QFile::exists(pdf()));

    user.expectPrintDialogScript([&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder + QStringLiteral("no/such/folder/fatura.pdf"));
        return true;
    });
    user.expectMessage(K::InvoicePrinterNotStarted, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});
    w->AcYazdirExecute();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->CheckBox1->isChecked());
}

} // namespace
