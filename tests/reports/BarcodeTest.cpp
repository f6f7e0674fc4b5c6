#include "ReportTestData.h"

#include "reports/engine/PagedOutput.h"
#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/ReportRenderer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

using namespace ReportTestData;

namespace {

constexpr double Margin = 10 * PxPerMm;

QList<PageItem> boxesIn(const PreparedPage& page, const QRectF& area)
{
    QList<PageItem> out;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Box && area.contains(item.rect))
            out.append(item);
    return out;
}

struct Codes
{
    Codes()
        : codes(std::make_unique<MemoryDataset>(QStringList {QStringLiteral("CODE"), QStringLiteral("ITEM")}))
    {
        codes->addRow({QStringLiteral("SIP-0001"), QStringLiteral("8691234567890")});
        codes->addRow({QStringLiteral("SIP-0002"), QStringLiteral("4006381333931")});
        EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("barcodes.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetCodes"), codes.get());
    }
    std::unique_ptr<MemoryDataset> codes;
    Report report;
};

} // namespace

// Every barcode of the template reads back, from the exported PDF, as the
// value it was given: its text, its expression, its data field, turned or
// not; the QR code keeps Turkish letters.
TEST(Barcodes, ExportedPdfDecodesToTheTemplatesValues)
{
    FixedClock clock;
    Codes t;
    const auto r = t.report.prepare();
    ASSERT_TRUE(r);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kodlar.pdf"));
    ASSERT_TRUE(PagedOutput::exportPdf(*r, pdf));
    const QStringList decoded = decodePdf(pdf, dir.path());

    const QStringList expected {
        QStringLiteral("EAN-13:5901234123457"),   // check digit added
        QStringLiteral("EAN-8:96385074"),
        QStringLiteral("CODE-39:VOXA-39"),
        QStringLiteral("I2/5:12345670"),
        QStringLiteral("CODE-128:ROT-90"),         // turned a quarter
        QStringLiteral("QR-Code:Fatura 2024/17 Şölen Çeviri"),
        QStringLiteral("CODE-128:SIP-0001"),       // from the data field, row by row
        QStringLiteral("CODE-128:SIP-0002"),
        QStringLiteral("EAN-13:8691234567890"),    // from the expression
        QStringLiteral("EAN-13:4006381333931"),
    };
    for (const QString& code : expected)
        EXPECT_TRUE(decoded.contains(code)) << qPrintable(code) << " not in " << qPrintable(decoded.join(QLatin1String(" | ")));
}

// The human-readable line prints under the bars in the template's font; a
// bar type the engine does not draw and data a symbol cannot hold are
// listed, the first drawn as a placeholder.
TEST(Barcodes, HumanReadableLineAndWhatCannotBeDrawn)
{
    FixedClock clock;
    Codes t;
    const auto r = t.report.prepare();
    ASSERT_TRUE(r);
    const PreparedPage& page = r->pages.at(0);

    const QRectF ean(Margin, Margin, 200, 80);
    const QList<PageItem> bars = boxesIn(page, ean.adjusted(-0.5, -0.5, 0.5, 0.5));
    ASSERT_EQ(bars.size(), 30);   // 3 guard patterns of 2 bars and 12 digits of 2 bars
    qreal barsBottom = 0;
    for (const PageItem& bar : bars) {
        EXPECT_EQ(bar.style().fill, QColor(Qt::black));
        barsBottom = qMax(barsBottom, bar.rect.bottom());
    }
    // EAN-13 prints its first digit apart, then two groups of six.
    for (const QString& group : {QStringLiteral("5"), QStringLiteral("901234"), QStringLiteral("123457")}) {
        SCOPED_TRACE(qPrintable(group));
        const auto text = std::find_if(page.items.cbegin(), page.items.cend(), [&](const PageItem& i) {
            return i.kind == PageItem::Kind::Text && i.text == group && ean.intersects(i.rect);
        });
        ASSERT_NE(text, page.items.cend());
        EXPECT_EQ(text->style().font.family, QStringLiteral("Arial"));
        EXPECT_EQ(text->style().font.pixelHeight, 11);   // the template's size, which fits under the bars
        EXPECT_GE(text->rect.bottom(), barsBottom - 12);
        EXPECT_LE(text->rect.top(), ean.bottom());
    }
    // Code 39 shows its start and stop characters.
    EXPECT_TRUE(findText(*r, QStringLiteral("*VOXA-39*")));
    // The QR code: square modules, centred in its frame, its text below it.
    const QRectF qr(Margin + 480, Margin + 130, 200, 220);
    const QList<PageItem> modules = boxesIn(page, qr.adjusted(-0.5, -0.5, 0.5, 0.5));
    ASSERT_FALSE(modules.isEmpty());
    QRectF symbol;
    for (const PageItem& m : modules)
        symbol |= m.rect;
    EXPECT_NEAR(symbol.width(), symbol.height(), 0.5);
    EXPECT_NEAR(symbol.center().x(), qr.center().x(), 0.5);
    const Found caption = findText(*r, QStringLiteral("Fatura 2024/17 Şölen Çeviri"));
    ASSERT_TRUE(caption);
    EXPECT_GE(caption.item->rect.top(), symbol.bottom() - 0.5);
    // The turned Code 128: bars run across the frame, its text reads upwards.
    const QRectF turned(Margin + 290, Margin + 130, 80, 260);
    const QList<PageItem> turnedBars = boxesIn(page, turned.adjusted(-0.5, -0.5, 0.5, 0.5));
    ASSERT_FALSE(turnedBars.isEmpty());
    for (const PageItem& bar : turnedBars)
        EXPECT_GT(bar.rect.width(), bar.rect.height());
    const Found turnedText = findText(*r, QStringLiteral("ROT-90"));
    ASSERT_TRUE(turnedText);
    EXPECT_EQ(turnedText.item->style().rotation, 90);
    EXPECT_TRUE(turned.contains(turnedText.item->rect.center()));
    // Painted, the turned text's ink stands taller than it is wide.
    {
        QImage image(page.sizePx().toSize() * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        ReportRenderer::paintItem(painter, *turnedText.item);
        painter.end();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), 2 * ink.width());
        EXPECT_TRUE(turnedText.item->rect.adjusted(-1, -1, 1, 1).contains(QRectF(ink).center() / 2));
    }
    // A saved prepared report keeps the turned text and every bar.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("kodlar.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*r, saved));
    const auto loaded = PreparedReportFile::load(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pages.at(0).items, page.items);

    // The library's own words say why the data does not fit.
    const QStringList warnings = t.report.warnings();
    ASSERT_EQ(warnings.size(), 2) << qPrintable(warnings.join(QLatin1Char('\n')));
    EXPECT_EQ(warnings.at(0), QStringLiteral("attribute not shown BarType=bcCodePDF417: Pdf417 (Page1)"));
    EXPECT_TRUE(warnings.at(1).startsWith(QStringLiteral("barcode cannot encode \"ABC\" (")));
    EXPECT_TRUE(warnings.at(1).endsWith(QStringLiteral("): BadEan (Page1)")));
    const Found placeholder = findText(*r, QStringLiteral("Pdf417"));
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder.item->rect, QRectF(Margin, Margin + 260, 150, 60));
}

// A payment slip as an office designs it: shapes, a table, texts with
// variables, an EAN-13 and a QR code built from an expression, all placed on
// the page outside any band. The exported codes read back what the host set.
TEST(Barcodes, PaymentSlipCodesCarryTheHostsValues)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("payment_slip.fr3"))));
    report.setVariable(QStringLiteral("Tutar"), 1250.5);
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << qPrintable(report.warnings().join(QLatin1Char('\n')));
    ASSERT_EQ(r->pages.size(), 1);
    EXPECT_TRUE(findText(*r, QStringLiteral("Anka Tercüme Ltd.")));
    EXPECT_TRUE(findText(*r, QStringLiteral("125050 kuruş")));
    const Found iban = findText(*r, QStringLiteral("IBAN: TR330006100519786457841326"));
    ASSERT_TRUE(iban);
    EXPECT_EQ(iban.item->rect, QRectF(Margin + 15, Margin + 75 + 44, 440, 22));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dekont.pdf"));
    ASSERT_TRUE(PagedOutput::exportPdf(*r, pdf));
    const QStringList decoded = decodePdf(pdf, dir.path());
    EXPECT_TRUE(decoded.contains(QStringLiteral("QR-Code:ODEME|IBAN=TR330006100519786457841326|KURUS=125050|FATURA=2024/17")))
        << qPrintable(decoded.join(QLatin1String(" | ")));
    EXPECT_TRUE(decoded.contains(QStringLiteral("EAN-13:8690000202416"))) << qPrintable(decoded.join(QLatin1String(" | ")));
}
