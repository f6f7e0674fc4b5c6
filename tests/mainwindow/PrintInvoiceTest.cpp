/*
 * Runs the main window's invoice print action on one invoice seeded by addInvoice and checks what
 * the print-out dialog shows. addInvoice inserts a currency, an invoice and three items, commits
 * them, reopens the datasets and points the invoice image setting at a blank form. Each test
 * registers a handler for TfrmInvoicePrintOut that reads its labels and accepts it. It then runs
 * the action and checks with user.done() that every scripted step took place.
 */
#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"
#include "mainwindow/PageControl.h"
#include "support/ScriptedUser.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

namespace {

// "Fatura Yazdır" on an invoice of three items in Turkish lira: the main
// window shows the invoice, and the preview holds the invoice's texts.
class PrintInvoiceTest : public MainWindowTest
{
protected:
    // Must run before the print action. The seeded totals agree: item totals 3000 + 720 + 200 =
    // 3920 (INV_TOTAL), taxes 540 + 129.6 + 36 = 705.6 (INV_TAX), and 3920 + 705.6 = 4625.6, which
    // the preview formats as 4.625,60 TL.
    void addInvoice()
    {
        // The rows go in this order because the invoice names currency 1 and each item names
        // invoice 1.
        for (const char* sql : {
                 "INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, INV_CUR_SMALL_SYMBOL) "
                 "VALUES (1, 'Türk Lirası', 'TL', 'KR')",
                 "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_CLI_TAX_OFF, INV_CLI_TAX_ID, "
                 "INV_DATE, INV_CUR_ID_FR, INV_TOTAL, INV_TAX, INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING, INV_NOTES) "
                 "VALUES (1, 1, 'Kadıköy, İstanbul', 'Kadıköy', '1234567890', '2026-03-14', 1, 3920, 705.6, 4625.6, "
                 "'//dörtbinaltıyüzyirmibeşTLaltmışKR//', 'Havale ile ödenecek')",
                 "INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_QTY, "
                 "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                 "INV_ITEMS_GRAND_TOTAL) VALUES (1, 1, 1, 12, 'Noter onaylı tercüme', 250, 3000, 18, 540, 3540)",
                 "INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_QTY, "
                 "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                 "INV_ITEMS_GRAND_TOTAL) VALUES (2, 1, 2, 4, 'Almanca tercüme', 180, 720, 18, 129.6, 849.6)",
                 "INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_QTY, "
                 "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                 "INV_ITEMS_GRAND_TOTAL) VALUES (3, 1, 1, 1, 'Apostil', 200, 200, 18, 36, 236)",
             }) {
            Statement st(dm().IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        // Commits the inserts so that the datasets reopened below read the new rows.
        dm().IB_TRVOXA.commitRetaining();
        dm().dataset(Datasets::IBDataSetInvoiceCurrencies).reopen();
        dm().dataset(Datasets::IBDataSetInvoice).reopen();
        // Puts the item cursor on the first item; the first test later expects it on the third,
        // after printing.
        dm().dataset(Datasets::IBDataSetInvoiceItemsSlave).first();
        // A plain white 200 by 200 image gives the invoice image setting a file that exists.
        const QString image = folder.path() + QStringLiteral("/form.png");
        QImage form(200, 200, QImage::Format_RGB32);
        form.fill(Qt::white);
        ASSERT_TRUE(form.save(image));
        shell->settingsFile.write(Setting::InvoiceImage, image);
    }
};

TEST_F(PrintInvoiceTest, ThePreviewHoldsTheInvoiceWithTwoFurtherLines)
{
    addInvoice();
    ScriptedUser user;
    QStringList seen;
    user.expectDialog<TfrmInvoicePrintOut>([&](TfrmInvoicePrintOut& w) {
        // The first nine names cover the header, the first item and the notes. lbLAciklama1 and
        // lblTutari1 belong to the second item, and lbLAciklama2 and lblBirimFiyati2 to the third.
        for (const char* name : {"lblMusteriAdi", "lblMusteriVNo", "lblFaturaTa", "lblGenelToplam", "lbLAciklama",
                                 "lblAdet", "lblBirimFiyati", "lblTutari", "lblNOT", "lbLAciklama1", "lblTutari1",
                                 "lbLAciklama2", "lblBirimFiyati2"})
            seen << w.field(QLatin1String(name))->text();
        // The second and third item rows must sit exactly one line spacing of the first row's
        // amount font apart.
        EXPECT_EQ(w.field(QStringLiteral("lblTutari2"))->y() - w.field(QStringLiteral("lblTutari1"))->y(),
                  QFontMetrics(w.field(QStringLiteral("lblTutari"))->font()).lineSpacing());
        w.done(QDialog::Accepted);
        return w.result();
    });
    frm->AC_Print_InvoiceExecute();
    EXPECT_TRUE(user.done()) << user.transcript().join(QLatin1Char('|')).toStdString();

    // Every amount in the invoice's currency, the further lines too.
    EXPECT_EQ(seen, QStringList({QStringLiteral("ACME Çeviri A.Ş."), QStringLiteral("1234567890"),
                                 QStringLiteral("14.03.2026"), QStringLiteral("4.625,60 TL"),
                                 QStringLiteral("Noter onaylı tercüme"), QStringLiteral("12,00"), QStringLiteral("250,00 TL"),
                                 QStringLiteral("3.000,00 TL"), QStringLiteral("Havale ile ödenecek"),
                                 QStringLiteral("Almanca tercüme"), QStringLiteral("720,00 TL"),
                                 QStringLiteral("Apostil"), QStringLiteral("200,00 TL")}));
    // Printing leaves the main page control on the invoicing sheet and its inner control on the
    // invoice sheet.
    EXPECT_EQ(frm->JvPageControlMain->currentWidget(), frm->sheet(QStringLiteral("TabSheetMainInvoicing")));
    EXPECT_EQ(frm->pageControl(QStringLiteral("JvPageControlInvoice"))->currentWidget(),
              frm->sheet(QStringLiteral("TabSheetInvoiceInvoice")));
    // With three items, recNo 3 is the last one; filling the further lines leaves the item cursor
    // there.
    EXPECT_EQ(dm().dataset(Datasets::IBDataSetInvoiceItemsSlave).recNo(), 3) << "the items end on the last one";
}

// The scanned image is a design aid only: without one, or with one moved
// away since, the preview opens with the invoice and can print; a moved
// image is named in a Turkish message, and nothing ends the program.
TEST_F(PrintInvoiceTest, ThePreviewOpensWithoutTheScannedImage)
{
    addInvoice();
    // The tasindi subfolder is never created, so this path names a file that does not exist.
    const QString moved = folder.path() + QStringLiteral("/tasindi/form.png");
    // Two rounds: first an empty setting, then the missing file.
    for (const QString& image : {QString(), moved}) {
        SCOPED_TRACE(image.toStdString());
        shell->settingsFile.write(Setting::InvoiceImage, image);
        ScriptedUser user;
        // Only the missing file expects a message, answered Ok; the empty setting expects none.
        // The text wraps the path and a not-found reason in K::InvoiceImageUnavailable, under
        // K::Caption.
        if (!image.isEmpty())
            user.expectMessage(K::InvoiceImageUnavailable.arg(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\n%2")
                                                                  .arg(moved, QStringLiteral("Dosya bulunamadı."))),
                               Answer::Ok, {.caption = K::Caption});
        QString client;
        user.expectDialog<TfrmInvoicePrintOut>([&](TfrmInvoicePrintOut& w) {
            client = w.field(QStringLiteral("lblMusteriAdi"))->text();
            // A non-null result from FaturaHazirla shows that the invoice can still be prepared
            // for printing without the image.
            EXPECT_FALSE(w.FaturaHazirla().isNull());
            w.done(QDialog::Accepted);
            return w.result();
        });
        frm->AC_Print_InvoiceExecute();
        EXPECT_TRUE(user.done()) << user.transcript().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(client, QStringLiteral("ACME Çeviri A.Ş."));
    }
}

} // namespace
