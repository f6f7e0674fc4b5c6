#include "ReportTestData.h"

#include "reports/engine/PagedOutput.h"
#include "reports/engine/ReportRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

using namespace ReportTestData;

namespace {

// The output of a poppler tool on a file, or empty when it fails.
QString popplerList(const QString& tool, const QString& pdf)
{
    QProcess process;
    process.start(tool, tool == QLatin1String("pdfimages") ? QStringList {QStringLiteral("-list"), pdf} : QStringList {pdf});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text item whose frame starts at this corner on the page, or null.
const PageItem* textAt(const PreparedPage& page, qreal left, qreal top)
{
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Text && qAbs(item.rect.left() - left) < 1e-3 && qAbs(item.rect.top() - top) < 1e-3)
            return &item;
    return nullptr;
}

// The dark pixels of each pixel row of an area of a page as the report's painter draws it.
QList<int> inkRows(const PreparedPage& page, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    ReportRenderer::paintPage(painter, page);
    painter.end();
    QList<int> rows(image.height(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            rows[y] += qGray(image.pixel(x, y)) < 128;
    return rows;
}

// How many rows each line of text takes: the runs of rows with ink, top to bottom.
QList<int> inkRuns(const QList<int>& rows)
{
    QList<int> runs;
    int run = 0;
    for (int ink : rows) {
        if (ink > 0) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    if (run > 0)
        runs << run;
    return runs;
}

// Four invoices of March (the third cancelled) and their lines.
struct Invoices
{
    Invoices()
        : invoices(std::make_unique<MemoryDataset>(QStringList {
              QStringLiteral("INV_ID"), QStringLiteral("INV_NO"), QStringLiteral("INV_DATE"), QStringLiteral("INV_CLIENT"),
              QStringLiteral("INV_CITY"), QStringLiteral("INV_TOTAL"), QStringLiteral("INV_PAID"),
              QStringLiteral("INV_CANCELLED")}))
        , lines(std::make_unique<MemoryDataset>(QStringList {QStringLiteral("IL_INV_FR"), QStringLiteral("IL_DESC"),
                                                             QStringLiteral("IL_QTY"), QStringLiteral("IL_PRICE")}))
    {
        invoices->addRow({1, QStringLiteral("2024/101"), QDate(2024, 3, 4), QStringLiteral("Anka Ltd."), QStringLiteral("İstanbul"), 1700.0, 1, 0});
        invoices->addRow({2, QStringLiteral("2024/102"), QDate(2024, 3, 7), QStringLiteral("Beta A.Ş."), QStringLiteral("Ankara"), 8450.0, 0, 0});
        invoices->addRow({3, QStringLiteral("2024/103"), QDate(2024, 3, 8), QStringLiteral("Delta Hukuk"), QStringLiteral("İzmir"), 300.0, 0, 1});
        invoices->addRow({4, QStringLiteral("2024/104"), QDate(2024, 3, 12), QStringLiteral("Ege Lojistik"), QStringLiteral("İzmir"), 1200.0, 0, 0});
        lines->addRow({1, QStringLiteral("Yeminli tercüme, sayfa"), 10, 120.0});
        lines->addRow({1, QStringLiteral("Noter onayı"), 1, 500.0});
        lines->addRow({2, QStringLiteral("Sözlü çeviri, gün"), 2, 3500.0});
        lines->addRow({2, QStringLiteral("Apostil"), 3, 483.33333});
        lines->addRow({3, QStringLiteral("Redaksiyon"), 1, 300.0});
        lines->addRow({4, QStringLiteral("Teknik tercüme, sayfa"), 8, 150.0});
        lines->linkToMaster(*invoices, QStringLiteral("INV_ID"), QStringLiteral("IL_INV_FR"));
        EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("invoice_list.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetInvoices"), invoices.get());
        report.datasets().add(QStringLiteral("frxDBDatasetInvoiceLines"), lines.get());
    }
    std::unique_ptr<MemoryDataset> invoices;
    std::unique_ptr<MemoryDataset> lines;
    Report report;
};

// The terms of a contract: numbered clauses of one to a few lines each, longer than two pages.
QString contractTerms()
{
    const QStringList sentences {
        QStringLiteral("Hizmet veren, kendisine teslim edilen belgeleri aslına uygun olarak tercüme eder."),
        QStringLiteral("Tercümeler yeminli tercüman tarafından imzalanır ve gerekirse noter onayına sunulur; onay ücreti "
                       "hizmet alana aittir ve ayrıca faturalandırılır."),
        QStringLiteral("Teslim süresi, belgelerin eksiksiz teslim alındığı günden başlar; resmi tatiller bu süreye "
                       "eklenir. Hizmet alanın talebiyle yapılan değişiklikler süreyi uzatır ve ek ücrete tabidir."),
    };
    QStringList clauses;
    for (int i = 1; i <= 100; ++i)
        clauses << QStringLiteral("Madde %1 – %2").arg(i).arg(sentences.at(i % 3));
    return clauses.join(QLatin1Char('\n'));
}

// One contract with a client.
struct Contract
{
    Contract()
        : rows(std::make_unique<MemoryDataset>(QStringList {QStringLiteral("CON_NO"), QStringLiteral("CON_DATE"),
                                                            QStringLiteral("CLI_NAME"), QStringLiteral("CLI_ADDRESS"),
                                                            QStringLiteral("CON_TERMS"), QStringLiteral("CON_FEE")}))
    {
        rows->addRow({QStringLiteral("SZ-2024-031"), QDate(2024, 3, 1), QStringLiteral("Beta Sağlık Hizmetleri A.Ş."),
                      QStringLiteral("Kızılay Mah. 8. Cad. No: 4 Çankaya / Ankara"), contractTerms(), 48500.0});
        EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("contract.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetContract"), rows.get());
    }
    std::unique_ptr<MemoryDataset> rows;
    Report report;
};

} // namespace

// A letter as an office designs it: a letterhead with a logo, the date in
// words, the recipient and the amount from the host's variables through the
// script's functions, a text that grows and pushes what follows down, and a
// Code 128 of the reference in the page footer that reads back from the PDF.
TEST(OfficeTemplates, LetterWithVariablesAndABarcode)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("letter.fr3"))));
    report.setVariable(QStringLiteral("Alici"), QStringLiteral("Işıl Çınar"));
    report.setVariable(QStringLiteral("AliciAdres"), QStringLiteral("Atatürk Bulvarı 45/3\nÇankaya / Ankara"));
    report.setVariable(QStringLiteral("Referans"), QStringLiteral("TKL-2024-0142"));
    report.setVariable(QStringLiteral("Tutar"), 7250.5);
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << qPrintable(report.warnings().join(QLatin1Char('\n')));
    ASSERT_EQ(r->pages.size(), 1);

    const qreal left = 20 * PxPerMm;
    const qreal top = 15 * PxPerMm;
    const qreal body = top + 94.48825;   // below the letterhead
    struct Case { QString text; QPointF at; };
    const Case cases[] = {
        {QStringLiteral("Anka Tercüme ve Danışmanlık Ltd. Şti."), {left + 151.1812, top}},
        {QStringLiteral("İstanbul, 05 Mart 2024"), {left + 381.73253, top + 68.03154}},
        {QStringLiteral("Sayın IŞIL ÇINAR"), {left, body}},
        {QStringLiteral("Atatürk Bulvarı 45/3\nÇankaya / Ankara"), {left, body + 18.89765}},
        {QStringLiteral("Anka Tercüme ve Danışmanlık Ltd. Şti. · Bağdat Cad. No: 12 Kadıköy / İstanbul"),
         {left + 245.66945, (297 - 15) * PxPerMm - 60.47248 + 18.89765}},
    };
    for (const Case& c : cases) {
        const Found found = findText(*r, c.text);
        ASSERT_TRUE(found) << qPrintable(c.text);
        EXPECT_NEAR(found.item->rect.left(), c.at.x(), 1e-3) << qPrintable(c.text);
        EXPECT_NEAR(found.item->rect.top(), c.at.y(), 1e-3) << qPrintable(c.text);
    }

    // The two-line address grows and moves the subject down by as much.
    const Found address = findText(*r, QStringLiteral("Atatürk Bulvarı 45/3\nÇankaya / Ankara"));
    const Found subject = findText(*r, QStringLiteral("Konu: Tercüme teklifi (ref. TKL-2024-0142)"));
    ASSERT_TRUE(subject);
    EXPECT_GT(address.item->rect.height(), 18.89765 + 5);
    EXPECT_NEAR(subject.item->rect.top() - address.item->rect.bottom(), 60.47248 - 2 * 18.89765, 1e-3);

    const QStringList all = allTexts(*r);
    const auto letterText = std::find_if(all.cbegin(), all.cend(), [](const QString& t) { return t.startsWith(QStringLiteral("Sayın Işıl Çınar,")); });
    ASSERT_NE(letterText, all.cend());
    EXPECT_TRUE(letterText->contains(QStringLiteral("TKL-2024-0142 numaralı talebiniz")));
    EXPECT_TRUE(letterText->contains(QStringLiteral("toplam ücret 7.250,50 TL olup iki taksitte ödenir")));
    EXPECT_TRUE(letterText->contains(QStringLiteral("İstanbul ofisimizde 04.04.2024 tarihine kadar")));
    const Found bodyText = findText(*r, *letterText);
    const Found closing = findText(*r, QStringLiteral("Saygılarımızla,"));
    const Found signature = findText(*r, QStringLiteral("Selin Aydın"));
    ASSERT_TRUE(closing);
    ASSERT_TRUE(signature);
    EXPECT_GE(closing.item->rect.top(), bodyText.item->rect.bottom());
    EXPECT_NEAR(signature.item->rect.top() - closing.item->rect.top(), 264.5671 - 226.7718, 1e-3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mektup.pdf"));
    ASSERT_TRUE(PagedOutput::exportPdf(*r, pdf));
    const QStringList decoded = decodePdf(pdf, dir.path());
    EXPECT_TRUE(decoded.contains(QStringLiteral("CODE-128:TKL-2024-0142"))) << qPrintable(decoded.join(QLatin1String(" | ")));
}

// A list of invoices with their lines: the band's filter leaves the
// cancelled invoice out (with its lines, and out of the totals), IIF picks
// each invoice's state and HTML tags colour it, and each invoice's lines
// follow it in order.
TEST(OfficeTemplates, InvoiceListFiltersAndFormatsItsRows)
{
    FixedClock clock;
    Invoices t;
    const auto r = t.report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(t.report.warnings().isEmpty()) << qPrintable(t.report.warnings().join(QLatin1Char('\n')));
    ASSERT_EQ(r->pages.size(), 1);
    const QStringList all = allTexts(*r);
    for (const char* gone : {"2024/103", "Delta Hukuk (İzmir)", "Redaksiyon"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(gone))) << gone;

    struct Invoice
    {
        QString number;
        QString client;
        QString clientHtml;
        QString state;
        QStringList stateHtml;       // what the state's formatting holds
        QStringList lines;
    };
    const Invoice invoices[] = {
        {QStringLiteral("2024/101"), QStringLiteral("Anka Ltd. (İstanbul)"), QStringLiteral("<b>Anka Ltd.</b> <i>(İstanbul)</i>"),
         QStringLiteral("Ödendi"), {QStringLiteral("<font color=\"#008000\">Ödendi</font>")},
         {QStringLiteral("Yeminli tercüme, sayfa"), QStringLiteral("Noter onayı")}},
        {QStringLiteral("2024/102"), QStringLiteral("Beta A.Ş. (Ankara)"), QStringLiteral("<b>Beta A.Ş.</b> <i>(Ankara)</i>"),
         QStringLiteral("Açık"), {QStringLiteral("<font color=\"#c00000\">"), QStringLiteral("<b>Açık</b>")},
         {QStringLiteral("Sözlü çeviri, gün"), QStringLiteral("Apostil")}},
        {QStringLiteral("2024/104"), QStringLiteral("Ege Lojistik (İzmir)"), QStringLiteral("<b>Ege Lojistik</b> <i>(İzmir)</i>"),
         QStringLiteral("Açık"), {}, {QStringLiteral("Teknik tercüme, sayfa")}},
    };
    const qreal rowHeight = 22.67718;
    const qreal lineHeight = 18.89765;
    qreal expectedTop = 10 * PxPerMm + 52.91342 + 22.67718;   // under the title and the column captions
    const qreal left = 10 * PxPerMm;
    const PreparedPage& page = r->pages.first();
    for (const Invoice& inv : invoices) {
        SCOPED_TRACE(inv.number.toStdString());
        const qreal rowTop = expectedTop + 1.88976;
        const PageItem* number = textAt(page, left, rowTop);
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text, inv.number);
        const PageItem* client = textAt(page, left + 173.85838, rowTop);
        ASSERT_TRUE(client);
        EXPECT_EQ(client->text, inv.client);
        EXPECT_TRUE(client->html().contains(inv.clientHtml)) << qPrintable(client->html());
        const PageItem* state = textAt(page, left + 491.3389, rowTop);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->text, inv.state);
        for (const QString& part : inv.stateHtml)
            EXPECT_TRUE(state->html().contains(part)) << qPrintable(state->html());
        if (inv.stateHtml.isEmpty()) {
            EXPECT_FALSE(state->html().contains(QLatin1String("<font"))) << qPrintable(state->html());
        }
        expectedTop += rowHeight;
        for (int i = 0; i < inv.lines.size(); ++i) {
            const PageItem* lineNo = textAt(page, left + 90.70872, expectedTop);
            const PageItem* line = textAt(page, left + 124.72449, expectedTop);
            ASSERT_TRUE(lineNo);
            ASSERT_TRUE(line);
            EXPECT_EQ(lineNo->text, QStringLiteral("%1.").arg(i + 1));
            EXPECT_EQ(line->text, inv.lines.at(i));
            expectedTop += lineHeight;
        }
    }
    EXPECT_TRUE(findText(*r, QStringLiteral("3 × 483,33")));
    EXPECT_TRUE(findText(*r, QStringLiteral("1.450,00")));
    EXPECT_TRUE(findText(*r, QStringLiteral("Fatura sayısı: 3")));
    const Found total = findText(*r, QStringLiteral("Genel toplam: 11.350,00"));
    ASSERT_TRUE(total);
    EXPECT_TRUE(total.item->html().contains(QStringLiteral("<b>Genel toplam: 11.350,00</b>")));
    EXPECT_TRUE(findText(*r, QStringLiteral("Sayfa 1 / 1")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faturalar.pdf"));
    ASSERT_TRUE(PagedOutput::exportPdf(*r, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Genel toplam: 11.350,00"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Delta Hukuk")));
}

// A contract whose terms are longer than a page: they go on over the next
// pages at line boundaries right under the page header (logo and title on
// every page) and never into the page footer; every word prints once and in
// order, and the signatures follow the last part, kept whole.
TEST(OfficeTemplates, ContractTermsRunOverPagesBetweenHeaderAndFooter)
{
    FixedClock clock;
    Contract t;
    const auto r = t.report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(t.report.warnings().isEmpty()) << qPrintable(t.report.warnings().join(QLatin1Char('\n')));
    const int pages = static_cast<int>(r->pages.size());
    ASSERT_GE(pages, 3);

    const qreal left = 20 * PxPerMm;
    const qreal headerBottom = 15 * PxPerMm + 60.47248;
    const qreal footerTop = (297 - 15) * PxPerMm - 34.01577;
    const QRectF logo(left, 15 * PxPerMm, 120, 40);
    QStringList parts;
    QMap<int, QRectF> partRects;   // by page
    qreal lastPartBottom = 0;
    int lastPartPage = -1;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const PreparedPage& page = r->pages.at(p);
        const bool hasLogo = std::any_of(page.items.cbegin(), page.items.cend(), [&](const PageItem& i) {
            return i.kind == PageItem::Kind::Picture && i.rect == logo;
        });
        EXPECT_TRUE(hasLogo);
        EXPECT_TRUE(texts(page).contains(QStringLiteral("TERCÜME HİZMET SÖZLEŞMESİ")));
        EXPECT_TRUE(texts(page).contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages)));
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text) {
                EXPECT_TRUE(item.rect.bottom() <= footerTop + 0.01 || item.rect.top() >= footerTop - 0.01)
                    << qPrintable(item.text.left(40));
            }
            // The terms: the text as wide as the page that is not a caption.
            if (item.kind != PageItem::Kind::Text || item.rect.height() < 100 || qAbs(item.rect.width() - 661.41775) > 1e-3)
                continue;
            parts << item.text;
            partRects.insert(p, item.rect);
            if (p > 0) {
                EXPECT_NEAR(item.rect.top(), headerBottom, 1e-3);
            }
            lastPartBottom = item.rect.bottom();
            lastPartPage = p;
        }
    }
    ASSERT_GE(parts.size(), 3);

    // The last line of each part is drawn whole, as tall as the lines above it, not cut at the part's end.
    for (auto it = partRects.cbegin(); it != partRects.cend(); ++it) {
        SCOPED_TRACE(it.key());
        const QList<int> runs = inkRuns(inkRows(r->pages.at(it.key()), QRectF(left, it->bottom() - 60, 661.41775, 62)));
        ASSERT_GE(runs.size(), 3);
        EXPECT_GE(runs.last(), *std::max_element(runs.cbegin() + 1, runs.cend()) - 2) << runs.size();
    }
    EXPECT_TRUE(parts.first().startsWith(QStringLiteral("Madde 1 –")));
    EXPECT_EQ(parts.join(QLatin1Char(' ')).simplified(), contractTerms().simplified());

    const Found office = findText(*r, QStringLiteral("Hizmet veren\nAnka Tercüme ve Danışmanlık Ltd. Şti."));
    const Found client = findText(*r, QStringLiteral("Hizmet alan\nBeta Sağlık Hizmetleri A.Ş."));
    ASSERT_TRUE(office);
    ASSERT_TRUE(client);
    EXPECT_EQ(client.page, office.page);
    EXPECT_EQ(office.item->rect.top(), client.item->rect.top());
    EXPECT_TRUE(office.page > lastPartPage || (office.page == lastPartPage && office.item->rect.top() >= lastPartBottom));
    EXPECT_LE(office.item->rect.bottom(), footerTop);
}

// The contract's PDF holds its logo once for all its pages and each font once.
TEST(OfficeTemplates, ContractPdfHoldsItsLogoAndFontsOnce)
{
    FixedClock clock;
    Contract t;
    const auto r = t.report.prepare();
    ASSERT_TRUE(r);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sozlesme.pdf"));
    ASSERT_TRUE(PagedOutput::exportPdf(*r, pdf));

    // pdfimages lists each picture drawn, page by page, with the object it comes from.
    const QStringList images = popplerList(QStringLiteral("pdfimages"), pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), r->pages.size());
    QSet<QString> imageObjects;
    for (const QString& row : images)
        imageObjects.insert(row.simplified().section(QLatin1Char(' '), 10, 11));
    EXPECT_EQ(imageObjects.size(), 1) << qPrintable(images.join(QLatin1Char('\n')));

    const QStringList fonts = popplerList(QStringLiteral("pdffonts"), pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    QSet<QString> names;
    for (const QString& row : fonts)
        names.insert(row.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(names.size(), fonts.size()) << qPrintable(fonts.join(QLatin1Char('\n')));
}
