// Pictures of the invoice designer as the office sees it: the scanned form
// with a field moved and resized, the preview of an invoice, and the printed
// page (PDF turned into PNG). They go to $VOXA_SCREENSHOT_DIR when it is set
// (the documentation's docs/screenshots), else to the test's folder.

#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/TControlSizer.h"
#include "support/DefaultLocale.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

class DesignerPictures : public DesignerFixture
{
protected:
    QString target(const char* name) const
    {
        const QString out = TestEnv::screenshotFolder(folder);
        return QDir(out).filePath(QLatin1String(name));
    }
    bool save(QWidget& w, const char* name) const
    {
        const QPixmap picture = w.grab();
        return picture.size() == w.size() && picture.save(target(name));
    }
    DefaultLocale turkish{RegionalFormats::programLocale(QLocale::c())};
};

TEST_F(DesignerPictures, DesignerPreviewAndPrintedPage)
{
    auto w = openDesigner();
    // the client name moved right and down, the description made taller
    drag(w->field(QStringLiteral("lblMusteriAdi")), {10, 10}, {22, 16});
    QLabel* descr = w->field(QStringLiteral("lbLAciklama"));
    drag(descr, {3, 3}, {3, 3});
    TGrabHandle* bottom = w->ControlSizer1->handle(TGrabHandlePosition::ghBottomMiddle);
    sendMouse(bottom, QEvent::MouseButtonPress, {2, 2});
    sendMouse(bottom, QEvent::MouseButtonRelease, bottom->mapFrom(w->design, QPoint(250, 590)));
    EXPECT_EQ(descr->height(), 22);
    EXPECT_TRUE(save(*w->design, "invoice-designer.png"));
    {
        ScriptedUser user;
        user.expectMessage(K::SaveInvoiceDesignQuestion, Answer::Yes);
        w->done(QDialog::Accepted);
        EXPECT_TRUE(user.done());
    }
    EXPECT_EQ(InvoiceLayout::read(layoutFile())[QStringLiteral("lblMusteriAdi")].topLeft(), QPoint(108, 390));

    // The preview of an invoice over the saved layout.
    TfrmInvoicePrintOut preview(*settings, folder);
    preview.resize(1000, 800);
    preview.show();
    InvoicePrintData d = sampleInvoice();
    d.notes = QStringLiteral("Garanti BBVA Kadıköy TR00 0000 0000 0000 0000 0000 00");
    {
        ScriptedUser user;
        preview.AssignDataToLabelsProc(d);
        EXPECT_TRUE(preview.FormShow());
        preview.CheckBox1->setChecked(true);
        EXPECT_TRUE(save(*preview.design, "invoice-preview.png"));

        const QString pdf = target("invoice-printed.pdf");
        user.expectPrintDialogScript([&](QPrinter* printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setResolution(300);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
        preview.AcYazdirExecute();
        EXPECT_TRUE(user.done());
        ASSERT_TRUE(QFile::exists(pdf));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QProcess raster;
            raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), pdf,
                                                      target("invoice-printed")});
            ASSERT_TRUE(raster.waitForFinished(60000));
            EXPECT_FALSE(QImage(target("invoice-printed.png")).isNull());
        }
        QFile::remove(pdf);
        ScriptedUser closing;
        preview.done(QDialog::Accepted);
    }
}

} // namespace
