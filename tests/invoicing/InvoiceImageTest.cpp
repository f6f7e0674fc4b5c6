#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/designer/InvoiceImage.h"
#include "invoicing/designer/TfrmInvoicePrintOutSettingWizard.h"

#include <QFile>
#include <QPixmap>

namespace {

// A white 1 × 1 GIF (the program reads GIF but Qt writes none).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

class InvoiceImageTest : public DesignerFixture
{
protected:
    QString file(const char* name) const { return folder + QLatin1String(name); }
    void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(InvoiceImageTest, ReadsBitmapJpegPngAndGif)
{
    QImage scan(60, 40, QImage::Format_RGB32);
    scan.fill(QColor(200, 210, 220));
    ASSERT_TRUE(scan.save(file("scan.bmp"), "BMP"));
    ASSERT_TRUE(scan.save(file("scan.jpg"), "JPEG"));
    ASSERT_TRUE(scan.save(file("scan.png"), "PNG"));
    ASSERT_TRUE(scan.save(file("scan-without-extension"), "PNG"));
    writeBytes(file("scan.gif"), kGif);
    struct Case
    {
        const char* name;
        QSize size;
    };
    const Case cases[] = {{"scan.bmp", {60, 40}}, {"scan.jpg", {60, 40}}, {"scan.png", {60, 40}},
                          {"scan-without-extension", {60, 40}}, {"scan.gif", {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvoiceImage::load(file(c.name)).size(), c.size);
    }
}

TEST_F(InvoiceImageTest, WhatCannotBeShownIsRefusedWithAClearMessage)
{
    writeBytes(file("broken.png"), QByteArray("\x89PNG\r\n\x1a\n garbage", 17));
    writeBytes(file("notes.txt"), "Bu bir resim değil");
    // 20 000 × 20 000 pixels: stored small, far too large to hold.
    {
        QImage huge(20000, 20000, QImage::Format_Mono);
        huge.fill(1);
        ASSERT_TRUE(huge.save(file("huge.png"), "PNG"));
    }
    struct Case
    {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", "bulunamadı"},
        {"broken.png", ""},
        {"notes.txt", "tanınan bir resim biçiminde değil"},
        {"huge.png", "20000 × 20000"},
        {"", "bulunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            InvoiceImage::load(file(c.name));
            ADD_FAILURE() << "loaded";
        } catch (const InvoiceImageError& e) {
            EXPECT_TRUE(e.message.startsWith(QStringLiteral("Fatura görüntüsü yüklenemedi:"))) << e.what();
            EXPECT_TRUE(e.message.contains(file(c.name))) << e.what();
            EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
}

TEST_F(InvoiceImageTest, TheWizardLoadsTheChosenImageAndKeepsTheOldOneOnAFailure)
{
    TfrmInvoicePrintOutSettingWizard wizard(*settings, folder);
    EXPECT_EQ(wizard.imagePath(), imageFile);
    EXPECT_FALSE(wizard.ImagePreview->pixmap().isNull()) << "the stored image shows at once";
    EXPECT_EQ(TfrmInvoicePrintOutSettingWizard::openWizard(), &wizard);

    QImage other(30, 30, QImage::Format_RGB32);
    other.fill(Qt::green);
    ASSERT_TRUE(other.save(file("other.jpg")));
    ScriptedUser user;
    user.expectOpenFileName(file("other.jpg"));
    wizard.AC_Load_Invoice_ImageExecute();
    EXPECT_EQ(wizard.imagePath(), file("other.jpg"));

    user.expectOpenFileName(file("missing.gif"));
    user.expectMessage(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\nDosya bulunamadı.").arg(file("missing.gif")),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    wizard.AC_Load_Invoice_ImageExecute(); // named, and nothing else happens
    EXPECT_EQ(wizard.imagePath(), file("other.jpg"));

    user.expectOpenFileName(QString()); // cancelled
    wizard.AC_Load_Invoice_ImageExecute();
    EXPECT_EQ(wizard.imagePath(), file("other.jpg"));
    EXPECT_TRUE(user.done());
}

TEST_F(InvoiceImageTest, AStoredImageThatIsGoneIsReportedAndTheWizardStillOpens)
{
    settings->write(Setting::InvoiceImage, file("moved-away.png"));
    ScriptedUser user;
    user.expectMessage(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\nDosya bulunamadı.").arg(file("moved-away.png")),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Error});
    TfrmInvoicePrintOutSettingWizard wizard(*settings, folder);
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(wizard.ImagePreview->pixmap().isNull());
}

} // namespace
