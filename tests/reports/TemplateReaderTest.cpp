#include "ReportTestData.h"

#include "common/Cp1254.h"
#include "reports/engine/GzipInflater.h"
#include "reports/engine/TemplateReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace ReportTestData;

namespace {

ReportTemplate read(const QString& name)
{
    ReportTemplate t;
    QString error;
    EXPECT_TRUE(TemplateReader::readFile(fixture(name), t, &error)) << qPrintable(error);
    return t;
}

QStringList bandNames(const TemplatePage& page)
{
    QStringList names;
    for (const TemplateBand& b : page.bands)
        names << b.name;
    return names;
}

} // namespace

TEST(TemplateReader, ReadsDatasetsPaperAndBandsOrderedByPosition)
{
    const ReportTemplate t = read(QStringLiteral("list.fr3"));
    ASSERT_EQ(t.datasets.size(), 1);
    EXPECT_EQ(t.datasets.at(0).dataSetName, QStringLiteral("frxDBDatasetClients"));
    ASSERT_EQ(t.pages.size(), 1);   // the data page is not a report page
    const TemplatePage& page = t.pages.at(0);
    EXPECT_DOUBLE_EQ(page.paperWidth, 210);
    EXPECT_DOUBLE_EQ(page.paperHeight, 297);
    EXPECT_DOUBLE_EQ(page.leftMargin, 10);
    EXPECT_FALSE(page.landscape);
    // The page footer comes first in the file but lies lowest on the page.
    EXPECT_EQ(bandNames(page), (QStringList {QStringLiteral("ReportTitle1"), QStringLiteral("PageHeader1"),
                                             QStringLiteral("Header1"), QStringLiteral("MasterData1"),
                                             QStringLiteral("Footer1"), QStringLiteral("PageFooter1")}));

    const TemplateBand* header = page.band(QStringLiteral("Header1"));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->reprintOnNewPage);
    EXPECT_EQ(header->objects.at(0).style.fill, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(header->objects.at(0).style.frame.sides, 15);
    EXPECT_TRUE(header->objects.at(0).style.font.bold);

    const TemplateBand* data = page.band(QStringLiteral("MasterData1"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->kind, TemplateBand::Kind::MasterData);
    EXPECT_EQ(data->dataSet, QStringLiteral("frxDBDatasetClients"));
    EXPECT_EQ(data->objects.at(1).text, QStringLiteral("[frxDBDatasetClients.\"CLI_NAME\"]"));
    EXPECT_EQ(data->objects.at(0).style.hAlign, HAlign::Right);

    // A barcode without a bar type is a Code 39 of its text.
    ASSERT_EQ(page.band(QStringLiteral("Footer1"))->objects.size(), 2);
    const TemplateObject& barcode = page.band(QStringLiteral("Footer1"))->objects.at(1);
    EXPECT_EQ(barcode.kind, TemplateObject::Kind::Barcode);
    EXPECT_EQ(barcode.className, QStringLiteral("TfrxBarcodeView"));
    EXPECT_EQ(barcode.barcode.barType, QStringLiteral("bcCode39"));
    EXPECT_EQ(barcode.text, QStringLiteral("12345"));
    EXPECT_EQ(barcode.rect, QRectF(400, 0, 100, 20));
    const TemplateObject& title = page.band(QStringLiteral("ReportTitle1"))->objects.at(0);
    EXPECT_EQ(title.style.font.pixelHeight, 21);
    EXPECT_EQ(title.text, QStringLiteral("Müşteriler Raporu"));
}

TEST(TemplateReader, ReadsDecimalCommaNumbersFontsColoursAndFormats)
{
    const ReportTemplate t = read(QStringLiteral("decimal_comma.fr3"));
    ASSERT_EQ(t.pages.size(), 1);   // the dialog page is skipped
    const TemplatePage& page = t.pages.at(0);
    EXPECT_TRUE(page.landscape);
    EXPECT_DOUBLE_EQ(page.paperWidth, 297);
    EXPECT_DOUBLE_EQ(page.leftMargin, 12.5);
    EXPECT_DOUBLE_EQ(page.topMargin, 7.5);
    ASSERT_EQ(page.bands.size(), 1);   // the unknown band is skipped
    const TemplateBand& band = page.bands.at(0);
    EXPECT_DOUBLE_EQ(band.top, 100.5);
    EXPECT_DOUBLE_EQ(band.height, 26.45671);

    const TemplateObject& total = band.objects.at(0);
    EXPECT_EQ(total.rect, QRectF(10.5, 2.25, 120.75, 18.5));
    EXPECT_EQ(total.style.font.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(total.style.font.pixelHeight, 16);
    EXPECT_TRUE(total.style.font.bold);
    EXPECT_TRUE(total.style.font.italic);
    EXPECT_FALSE(total.style.font.underline);
    EXPECT_EQ(total.style.font.color, QColor(255, 0, 0));     // BGR 0x0000FF
    EXPECT_EQ(total.style.frame.color, QColor(0, 0, 255));    // BGR 0xFF0000
    EXPECT_EQ(total.style.fill, QColor(0, 255, 255));         // BGR 0xFFFF00
    EXPECT_EQ(total.style.frame.sides, FrameLeft | FrameTop);
    EXPECT_DOUBLE_EQ(total.style.frame.width, 2);
    EXPECT_EQ(total.style.hAlign, HAlign::Right);
    EXPECT_EQ(total.style.vAlign, VAlign::Center);
    EXPECT_FALSE(total.style.wordWrap);
    EXPECT_EQ(total.displayFormat.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(total.displayFormat.formatStr, QStringLiteral("#,##0.00"));

    EXPECT_EQ(band.objects.at(1).text, QStringLiteral("[frxDBDatasetInvoices.\"INV_DATE\"]"));   // from Memo.UTF8W
    EXPECT_EQ(band.objects.at(2).kind, TemplateObject::Kind::Shape);
    EXPECT_EQ(band.objects.at(2).shape, ShapeKind::Ellipse);
    EXPECT_DOUBLE_EQ(band.objects.at(2).style.frame.width, 1.5);
    EXPECT_TRUE(band.objects.at(3).diagonal);
}

TEST(TemplateReader, GzipTemplateReadsLikeThePlainOne)
{
    // compressed.fr3 is list.fr3 packed with gzip.
    QFile packed(fixture(QStringLiteral("compressed.fr3")));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(GzipInflater::isGzip(packed.readAll()));

    const ReportTemplate plain = read(QStringLiteral("list.fr3"));
    const ReportTemplate unpacked = read(QStringLiteral("compressed.fr3"));
    ASSERT_EQ(unpacked.pages.size(), 1);
    EXPECT_EQ(bandNames(unpacked.pages.at(0)), bandNames(plain.pages.at(0)));
    EXPECT_EQ(unpacked.pages.at(0).band(QStringLiteral("MasterData1"))->objects.at(2).text,
              plain.pages.at(0).band(QStringLiteral("MasterData1"))->objects.at(2).text);
}

TEST(TemplateReader, MissingDamagedOrForeignFilesLeaveAnEmptyTemplate)
{
    QTemporaryDir dir;
    QFile packed(fixture(QStringLiteral("compressed.fr3")));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QByteArray gz = packed.readAll();

    struct Case { const char* what; QByteArray content; };
    const Case cases[] = {
        {"truncated gzip", gz.left(gz.size() / 2)},
        {"broken xml", QByteArray("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\">")},
        {"another xml document", QByteArray("<?xml version=\"1.0\"?><html><body/></html>")},
        {"not xml at all", QByteArray("PK\x03\x04 binary")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.fr3"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        ReportTemplate t;
        t.pages.append(TemplatePage());   // whatever was there before goes
        QString error;
        EXPECT_FALSE(TemplateReader::readFile(path, t, &error)) << c.what;
        EXPECT_TRUE(t.isEmpty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }

    ReportTemplate t;
    EXPECT_FALSE(TemplateReader::readFile(dir.filePath(QStringLiteral("yok.fr3")), t));
    EXPECT_TRUE(t.isEmpty());
}

TEST(TemplateReader, TurkishWindowsBytesUnderAUtf8DeclarationAreRead)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\">"
        "<TfrxReportTitle Name=\"T\" Top=\"0\" Height=\"20\"><TfrxMemoView Name=\"M\" Text=\"Şirket Çalışanları\"/>"
        "</TfrxReportTitle></TfrxReportPage></TfrxReport>");
    ReportTemplate t;
    ASSERT_TRUE(TemplateReader::readData(Cp1254::encode(xml), t));
    EXPECT_EQ(t.pages.at(0).bands.at(0).objects.at(0).text, QStringLiteral("Şirket Çalışanları"));
}

TEST(TemplateReader, FormatsListAndFontInheritanceFromPageAndBand)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\" Font.Name=\"Verdana\" Font.Height=\"-11\">"
        "<TfrxMasterData Name=\"M\" Top=\"10\" Height=\"20\" Font.Style=\"fsBold,fsUnderline\">"
        "<TfrxMemoView Name=\"A\" Text=\"x\"><Formats><item FormatStr=\"%2.2n\" Kind=\"fkNumeric\"/></Formats></TfrxMemoView>"
        "<TfrxMemoView Name=\"B\" Font.Height=\"-20\" Text=\"y\"/>"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>";
    ReportTemplate t;
    ASSERT_TRUE(TemplateReader::readData(xml, t));
    const TemplateBand& band = t.pages.at(0).bands.at(0);
    const TemplateObject& a = band.objects.at(0);
    EXPECT_EQ(a.style.font.family, QStringLiteral("Verdana"));
    EXPECT_EQ(a.style.font.pixelHeight, 11);
    EXPECT_TRUE(a.style.font.bold);
    EXPECT_TRUE(a.style.font.underline);
    EXPECT_EQ(a.displayFormat.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(a.displayFormat.formatStr, QStringLiteral("%2.2n"));
    EXPECT_EQ(band.objects.at(1).style.font.pixelHeight, 20);
    EXPECT_EQ(band.objects.at(1).style.font.family, QStringLiteral("Verdana"));
}

TEST(TemplateReader, PictureStoredInTheTemplateIsFound)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The stored form puts the graphic class name in front of the file's bytes.
    const QByteArray stored = QByteArray("\x09TPngImage") + png;
    const QByteArray xml = "<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\">"
                           "<TfrxReportTitle Name=\"T\" Height=\"40\"><TfrxPictureView Name=\"Logo\" Left=\"1\" Top=\"2\" "
                           "Width=\"40\" Height=\"30\" Picture.PropData=\"" + stored.toHex().toUpper() + "\"/>"
                           "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
    ReportTemplate t;
    ASSERT_TRUE(TemplateReader::readData(xml, t));
    const TemplateObject& logo = t.pages.at(0).bands.at(0).objects.at(0);
    EXPECT_EQ(logo.kind, TemplateObject::Kind::Picture);
    const QImage read = QImage::fromData(logo.picture);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(4, 3));
}
