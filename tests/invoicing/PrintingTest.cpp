#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "support/DefaultLocale.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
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
    // A line of the font apart, the four fields of a line on one top (one
    // baseline), the first further line below the designed description.
    const int pitch = QFontMetrics(w.field(QStringLiteral("lblTutari"))->font()).lineSpacing();
    const int first = 568 + std::max(pitch, 17 + 2);
    for (int k = 1; k <= 2; ++k)
        for (const char* name : {"lbLAciklama", "lblAdet", "lblBirimFiyati", "lblTutari"}) {
            const QLabel* copy = w.field(QLatin1String(name) + QString::number(k));
            ASSERT_NE(copy, nullptr) << name << k;
            EXPECT_EQ(copy->y(), first + (k - 1) * pitch) << name << k;
            EXPECT_GE(copy->height(), pitch) << "a whole line of its font";
        }
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->x(), 503);
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(w.field(QStringLiteral("lbLAciklama2"))->text(), QStringLiteral("Kargo"));
    // Every line in the invoice's currency.
    EXPECT_EQ(w.field(QStringLiteral("lblBirimFiyati1"))->text(), QStringLiteral("200,00 TL"));
    EXPECT_EQ(w.field(QStringLiteral("lblTutari2"))->text(), QStringLiteral("100,00 TL"));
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
    const int pitch = QFontMetrics(w.field(QStringLiteral("lblTutari"))->font()).lineSpacing();
    EXPECT_EQ(w.field(QStringLiteral("lblTutari1"))->y(), 600 + std::max(pitch, 17 + 2));
    EXPECT_EQ(w.field(QStringLiteral("lblTutari2"))->y(), 600 + std::max(pitch, 17 + 2) + pitch);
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

    // The sheet is the paper: its corner is the scanned image's corner. The
    // client name (designed at 96, 384) starts 72 pixels right of and 253
    // below it.
    const auto name = inkIn(sheet, QRect(50, 235, 330, 30));
    ASSERT_TRUE(name.has_value());
    EXPECT_GE(name->left(), 72);
    EXPECT_LE(name->left(), 75);
    EXPECT_GE(name->top(), 253);
    EXPECT_LE(name->top(), 258);
    // A right-aligned amount ends at its field's right edge (641 + 125).
    const auto amount = inkIn(sheet, QRect(560, 432, 229, 18));
    ASSERT_TRUE(amount.has_value());
    EXPECT_LE(amount->right(), 641 + 125 - 24);
    EXPECT_GE(amount->right(), 641 + 125 - 24 - 4);
    // The further lines are on the sheet too.
    EXPECT_TRUE(inkIn(sheet, QRect(55, 454, 300, 14)).has_value()) << "the line of the second item";
}

// A long description wraps within its field in its own font, and the next
// item's line starts below its last line: nothing prints over anything.
TEST_F(Printing, ADescriptionWrapsWithinItsFieldAndTheNextLineFollowsIt)
{
    TfrmInvoicePrintOut w(*settings, folder);
    InvoicePrintData d = sampleInvoice();
    d.items = {{QStringLiteral("Uzun bir açıklama: Almanca ticaret sicil gazetesi ve imza sirküleri tercümesi"), 1, 10.0, 10.0},
               {QStringLiteral("Kargo"), 1, 5.0, 5.0}};
    d.notes = QStringLiteral("Kısa");
    ScriptedUser user;
    w.AssignDataToLabelsProc(d);
    const QImage sheet = w.FaturaHazirla();
    const int left = 84 - 24;
    const int top = 568 - 131;
    const QLabel* next = w.field(QStringLiteral("lbLAciklama1"));
    ASSERT_NE(next, nullptr);
    const int nextTop = next->y() - 131;
    const int pitch = QFontMetrics(w.field(QStringLiteral("lbLAciklama"))->font()).lineSpacing();
    EXPECT_GE(nextTop - top, 2 * pitch) << "the wrapped description takes its lines before the next item";
    // The description (317 pixels wide) takes several lines, all above the next item's line.
    const auto descr = inkIn(sheet, QRect(left - 2, top - 2, 317 + 2, nextTop - top + 2));
    ASSERT_TRUE(descr.has_value());
    EXPECT_GT(descr->height(), pitch) << "more than one line";
    EXPECT_LT(descr->bottom(), nextTop);
    // Nothing of it beyond its field: the gap before the quantity column (391) stays blank.
    EXPECT_FALSE(inkIn(sheet, QRect(left + 318, top - 2, 391 - (left + 318), nextTop - top)).has_value());
    // A short text is drawn on one line.
    const auto notes = inkIn(sheet, QRect(84 - 24 - 4, 914 - 131 - 2, 317, 40));
    ASSERT_TRUE(notes.has_value());
    EXPECT_LT(notes->height(), 14);
}

class PdfPrinting : public Printing
{
protected:
    QString pdf() const { return folder + QStringLiteral("fatura.pdf"); }
};



// Prints the designer's invoice into a PDF of A4 at 300 dots per inch,
// with printer margins that must not move anything.
void printToPdf(TfrmInvoicePrintOut& w, const QString& pdf)
{
    ScriptedUser user;
    user.expectPrintDialogScript([&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(12, 9, 12, 9), QPageLayout::Millimeter);
        return true;
    });
    w.AcYazdirExecute();
    EXPECT_TRUE(user.done());
}

// Overlaid on the design: each field's ink on the printed page lies where the
// design puts it, measured from the paper's edge, within half a millimetre
// (6 dots at 300 per inch), whatever the printer's margins.
TEST_F(PdfPrinting, EveryFieldLandsAtItsDesignedMillimetresFromThePapersEdge)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    auto w = openDesigner();
    ScriptedUser user;
    w->AssignDataToLabelsProc(sampleInvoice());
    printToPdf(*w, pdf());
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
    const QImage sheet = w->FaturaHazirla(); // the design, one pixel per design pixel
    const double scale = 300.0 / w->windowDpi();
    const double halfMm = 300.0 / 25.4 / 2;
    for (const char* name : {"lblMusteriAdi", "lblMusteriVNo", "lblFaturaTa", "lbLAciklama", "lblTutari", "lblAdet2",
                             "lblNOT", "lblGenelToplam"}) {
        SCOPED_TRACE(name);
        const QLabel* f = w->field(QLatin1String(name));
        ASSERT_NE(f, nullptr);
        const QRect designed = f->geometry().translated(-InvoiceLayout::PaperLeft, -InvoiceLayout::PaperTop);
        const QRect around = designed.adjusted(-3, -3, 3, 20);
        const auto onSheet = inkIn(sheet, around);
        ASSERT_TRUE(onSheet.has_value());
        const QRect scaled(QPoint(int(around.left() * scale), int(around.top() * scale)),
                           QPoint(int(around.right() * scale), int(around.bottom() * scale)));
        const auto onPaper = inkIn(page, scaled);
        ASSERT_TRUE(onPaper.has_value());
        EXPECT_NEAR(onPaper->left(), onSheet->left() * scale, halfMm);
        EXPECT_NEAR(onPaper->top(), onSheet->top() * scale, halfMm);
        EXPECT_NEAR(onPaper->right(), (onSheet->right() + 1) * scale, halfMm);
    }
    // nothing from the scanned image: the top-left of the page is blank
    EXPECT_FALSE(inkIn(page, QRect(0, 0, 600, 600)).has_value());
}

// The words of a PDF page with their boxes, in points, as pdftotext reads them.
struct PdfWord
{
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<PdfWord> wordsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()});
    }
    return out;
}

// Three items with descriptions of 40 characters, in euros, read back from
// the PDF: each line's description and figures stand on one baseline, the
// lines never overlap, every price carries the invoice's currency and no
// description reaches beyond its field.
TEST_F(PdfPrinting, ItemLinesStandOnOneBaselineApartAndInTheInvoicesCurrency)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto w = openDesigner();
    InvoicePrintData d = sampleInvoice();
    d.currency.useCurrency(QStringLiteral("EUR"), QStringLiteral("CNT"));
    const QStringList descriptions = {QStringLiteral("Alfa ticaret sicil gazetesi tercümesi 01"),
                                      QStringLiteral("Beta imza sirküleri ve vekaletname çv 02"),
                                      QStringLiteral("Gama diploma ve transkript tercümesi 003")};
    d.items.clear();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(descriptions[i].size(), 40);
        d.items.append({descriptions[i], double(i + 1), 1234.5 * (i + 1), 1234.5 * (i + 1) * (i + 1)});
    }
    ScriptedUser user;
    w->AssignDataToLabelsProc(d);
    printToPdf(*w, pdf());
    const QList<PdfWord> words = wordsOf(pdf());
    ASSERT_FALSE(words.isEmpty());

    const double pt = 72.0 / w->windowDpi();
    const double fieldRight = (84 + 317 - InvoiceLayout::PaperLeft) * pt;
    double lastBottom = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString first = descriptions[i].section(u' ', 0, 0);
        const QString last = descriptions[i].section(u' ', -1);
        const auto find = [&](const QString& text) {
            for (const PdfWord& p : words)
                if (p.text == text)
                    return std::optional<PdfWord>(p);
            return std::optional<PdfWord>();
        };
        const auto start = find(first);
        const auto end = find(last);
        const auto amount = find(QLocale().toString(1234.5 * (i + 1) * (i + 1), 'f', 2));
        ASSERT_TRUE(start && end && amount);
        EXPECT_NEAR(start->yMax, amount->yMax, 0.5) << "the description and its figures on one baseline";
        EXPECT_GE(end->yMin, start->yMin - 0.5);
        EXPECT_GE(start->yMin, lastBottom - 0.5) << "below the line before";
        lastBottom = end->yMax;
        for (const PdfWord& p : words)
            if (p.yMin >= start->yMin - 0.5 && p.yMax <= end->yMax + 0.5 && p.xMin < fieldRight - 1)
                EXPECT_LE(p.xMax, fieldRight + 0.5) << p.text.toStdString() << " beyond the description's field";
    }
    int euros = 0;
    for (const PdfWord& p : words)
        euros += p.text == u"EUR" ? 1 : 0;
    EXPECT_EQ(euros, 3 * 2 + 3) << "unit price and amount of each line, and the three totals";
    for (const PdfWord& p : words)
        EXPECT_NE(p.text, QStringLiteral("₺")) << "no regional currency on an invoice in euros";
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
