/*
 * These tests check how the report engine lays out pages. Each test fills a template from
 * in-memory datasets using the ReportTestData helpers, prepares it, and checks the texts, pixel
 * positions, page breaks, outline and warnings of the result. Expected positions are sums of the
 * page margin and band heights in pixels, compared within 1e-6. Some tests change a copy of a
 * loaded template and build it with ReportBuilder, using datasets resolved for that copy.
 */
#include "ReportTestData.h"

#include "reports/engine/Report.h"

#include <gtest/gtest.h>

using namespace ReportTestData;

namespace {

// The page margin in pixels. The first band on a page starts this far from the top and left edges.
constexpr double Margin = 10 * PxPerMm;
// The page footer is placed upward from A4Height minus Margin, so this value fixes where every
// page's body ends.
constexpr double A4Height = 297 * PxPerMm;

} // namespace

TEST(ReportLayout, ListRowsFieldsByNameAndAliasWithPageBands)
{
    QStringList warnings;
    // Five client rows. The warnings list collects what the list template has but the engine does
    // not act on.
    const PreparedReport r = prepareList(5, &warnings);
    ASSERT_EQ(r.pages.size(), 1);
    // What the list does not show: its script's event.
    EXPECT_EQ(warnings, (QStringList {QStringLiteral("script event onbeforeprint=MasterData1OnBeforePrint: MasterData1 (Page1)")}));

    // Title, page header, header, rows and footer one below the other from the top margin.
    const Found title = findText(r, QStringLiteral("Müşteriler Raporu"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title.item->rect.top(), Margin, 1e-6);
    EXPECT_NEAR(title.item->rect.left(), Margin, 1e-6);
    const Found date = findText(r, QStringLiteral("Tarih: 05.03.2024 14:30:15"));
    ASSERT_TRUE(date);
    // The title band is 37.7953 px tall, so the page header starts right below it.
    EXPECT_NEAR(date.item->rect.top(), Margin + 37.7953, 1e-6);
    const Found first = findText(r, QStringLiteral("Müşteri 001"));
    ASSERT_TRUE(first);
    // The first row comes after the title, the 26 px page header and the 22 px column header. Its
    // text starts 60 px into the band.
    EXPECT_NEAR(first.item->rect.top(), Margin + 37.7953 + 26 + 22, 1e-6);
    EXPECT_NEAR(first.item->rect.left(), Margin + 60, 1e-6);
    // Each data row is 20 px tall, so consecutive rows are 20 px apart.
    EXPECT_NEAR(findText(r, QStringLiteral("Müşteri 002")).item->rect.top(), first.item->rect.top() + 20, 1e-6);
    EXPECT_TRUE(findText(r, QStringLiteral("Ankara")));          // CLI_CITY through its alias "Şehir"
    EXPECT_TRUE(findText(r, QStringLiteral("5")));               // Line#
    const Found footer = findText(r, QStringLiteral("Toplam müşteri: 5"));
    ASSERT_TRUE(footer);
    // The footer band follows the last row's 20 px. Its text sits 2 px inside the band, which is
    // the same offset seen for the page footer and the group header's outline entry.
    EXPECT_NEAR(footer.item->rect.top(), findText(r, QStringLiteral("Müşteri 005")).item->rect.top() + 20 + 2, 1e-6);

    // The page footer sits on the bottom margin, with the total page count.
    const Found pageNo = findText(r, QStringLiteral("Sayfa 1 / 1"));
    ASSERT_TRUE(pageNo);
    // The 22.67718 px page footer band ends on the bottom margin, and its text is 2 px below the
    // band's top.
    EXPECT_NEAR(pageNo.item->rect.top(), A4Height - Margin - 22.67718 + 2, 1e-6);
}

TEST(ReportLayout, LongListBreaksPagesRepeatingHeadersAndCountingPages)
{
    const PreparedReport r = prepareList(100);
    ASSERT_EQ(r.pages.size(), 3);
    // Rows must end at or above the top of the page footer.
    const double bodyBottom = A4Height - Margin - 22.67718;
    for (int p = 0; p < 3; ++p) {
        const QStringList t = texts(r.pages.at(p));
        EXPECT_TRUE(t.contains(QStringLiteral("Sayfa %1 / 3").arg(p + 1))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Tarih: 05.03.2024 14:30:15"))) << p;
        // The column header repeats on every page, and exactly once per page.
        EXPECT_EQ(t.count(QStringLiteral("Sıra")), 1) << p;                       // the header repeats
        EXPECT_EQ(t.contains(QStringLiteral("Müşteriler Raporu")), p == 0) << p;    // the title does not
        for (const PageItem& item : r.pages.at(p).items) {
            if (item.text.startsWith(QStringLiteral("Müşteri "))) {
                // This checks that no row crosses into the page footer area. The 1e-6 allows for
                // rounding in the summed heights.
                EXPECT_LE(item.rect.bottom(), bodyBottom + 1e-6) << qPrintable(item.text);
            }
        }
    }
    // The first page has room for 46 rows below title and headers, the second for 48.
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 046")).page, 0);
    // At 20 px a row, the first page fits floor((A4Height - 2*Margin - 22.67718 - 37.7953 - 26 -
    // 22) / 20) = 46 rows. Later pages have no title and fit 48 rows, so row 47 starts page two
    // and row 95 starts page three.
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 047")).page, 1);
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 094")).page, 1);
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 095")).page, 2);
    // On a following page the repeated header comes right below the page header.
    const Found row47 = findText(r, QStringLiteral("Müşteri 047"));
    // A following page has no title, so the row sits under the page header and the repeated column
    // header only.
    EXPECT_NEAR(row47.item->rect.top(), Margin + 26 + 22, 1e-6);
    // Line# continues the count across page breaks, so page two shows 47.
    EXPECT_TRUE(texts(r.pages.at(1)).contains(QStringLiteral("47")));   // Line# goes on across pages
    // The footer is printed once, after row 100 on the last page.
    EXPECT_EQ(findText(r, QStringLiteral("Toplam müşteri: 100")).page, 2);
}

TEST(ReportLayout, EmptyDatasetPrintsNoRowsNorTheirHeaderAndFooter)
{
    // With no rows, the title and page bands still print. The data band's header and footer are
    // both left out.
    const PreparedReport r = prepareList(0);
    ASSERT_EQ(r.pages.size(), 1);
    const QStringList t = texts(r.pages.at(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Müşteriler Raporu")));
    EXPECT_FALSE(t.contains(QStringLiteral("Sıra")));
    EXPECT_FALSE(t.contains(QStringLiteral("Toplam müşteri: 0")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sayfa 1 / 1")));
}

TEST(ReportLayout, MasterDetailWithGroupsFootersAndSummary)
{
    MasterDetail md;
    const PreparedReport r = md.prepare();
    ASSERT_EQ(r.pages.size(), 1);
    const QStringList t = allTexts(r);
    // at gives an index into the ordered text list, or -1 when the text is missing. The
    // comparisons below therefore check the order of the bands.
    auto at = [&](const QString& text) { return t.indexOf(text); };

    // Group header with its child band, master rows with their details, group footer.
    ASSERT_GE(at(QStringLiteral("Müşteri: Anka Ltd.")), 0);
    // The group header's child band prints directly after it.
    EXPECT_EQ(at(QStringLiteral("Sipariş No  Tarih  Tutar")), at(QStringLiteral("Müşteri: Anka Ltd.")) + 1);
    EXPECT_LT(at(QStringLiteral("Müşteri: Anka Ltd.")), at(QStringLiteral("15.01.2024")));
    EXPECT_LT(at(QStringLiteral("15.01.2024")), at(QStringLiteral("Ayşe Yılmaz")));
    EXPECT_LT(at(QStringLiteral("Ayşe Yılmaz")), at(QStringLiteral("Mehmet Demir")));
    EXPECT_LT(at(QStringLiteral("Mehmet Demir")), at(QStringLiteral("01.02.2024")));
    EXPECT_LT(at(QStringLiteral("01.02.2024")), at(QStringLiteral("Müşteri toplamı: 3.750,75")));
    EXPECT_LT(at(QStringLiteral("Müşteri toplamı: 3.750,75")), at(QStringLiteral("Müşteri: Beta A.Ş.")));
    EXPECT_LT(at(QStringLiteral("Müşteri: Beta A.Ş.")), at(QStringLiteral("Zeynep Kaya")));
    EXPECT_LT(at(QStringLiteral("Zeynep Kaya")), at(QStringLiteral("Müşteri toplamı: 999,99")));
    EXPECT_LT(at(QStringLiteral("Müşteri toplamı: 999,99")), at(QStringLiteral("Genel Toplam: 4.750,74")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sipariş sayısı: 3")));
    // The caption child band prints once per group, so it appears twice.
    EXPECT_EQ(t.count(QStringLiteral("Sipariş No  Tarih  Tutar")), 2);

    // Display formats, the alias, detail line numbers and arithmetic on a detail field.
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("2.250,25")));
    EXPECT_TRUE(t.contains(QStringLiteral("20 yarım sayfa")));
    EXPECT_TRUE(t.contains(QStringLiteral("14 yarım sayfa")));
    // Anka's first order has two translators (1. and 2.) and Beta's order has one (1.). This gives
    // two "1." and one "2.".
    EXPECT_EQ(t.count(QStringLiteral("1.")), 2);    // each order's translators are numbered from one
    EXPECT_EQ(t.count(QStringLiteral("2.")), 1);

    // The outline lists the groups where they start.
    ASSERT_EQ(r.outline.size(), 2);
    EXPECT_EQ(r.outline.at(0).text, QStringLiteral("Anka Ltd."));
    EXPECT_EQ(r.outline.at(1).text, QStringLiteral("Beta A.Ş."));
    // An outline entry's y is the group header band's top, which is 2 px above its text.
    EXPECT_NEAR(r.outline.at(1).y, findText(r, QStringLiteral("Müşteri: Beta A.Ş.")).item->rect.top() - 2, 1e-6);
}

TEST(ReportLayout, UnknownExpressionPrintsAsWrittenAndIsReportedOnce)
{
    MasterDetail md;
    const PreparedReport r = md.prepare();
    // The unknown function is left as written in each of the two group footers, but the warning
    // list reports it only once.
    EXPECT_EQ(allTexts(r).count(QStringLiteral("[FirmaAdi('KISA')]")), 2);   // one per group footer
    const QStringList w = md.report.warnings();
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w.at(0).contains(QStringLiteral("FirmaAdi"))) << qPrintable(w.at(0));
}

TEST(ReportLayout, WordWrappedMemoStretchesItsBandAndMovesWhatLiesBelow)
{
    MasterDetail md;
    const PreparedReport r = md.prepare();
    const Found note = findText(r, LongNote);
    ASSERT_TRUE(note);
    // A height over 40 px means the memo word-wrapped onto several lines.
    EXPECT_GT(note.item->rect.height(), 40);   // several lines
    // The row line below the note moved down with it; the group footer follows the stretched band.
    const PageItem* rowLine = nullptr;
    // This picks the highest line item whose y1 is below the note's top, which is the band's row
    // line.
    for (const PageItem& item : r.pages.at(0).items)
        if (item.kind == PageItem::Kind::Line && item.line().y1() > note.item->rect.top())
            if (!rowLine || item.line().y1() < rowLine->line().y1())
                rowLine = &item;
    ASSERT_TRUE(rowLine);
    // The row line moved with the stretched memo and sits 1 px below its bottom.
    EXPECT_NEAR(rowLine->line().y1(), note.item->rect.bottom() + 1, 1e-6);
    EXPECT_NEAR(findText(r, QStringLiteral("[FirmaAdi('KISA')]")).item->rect.top(), rowLine->line().y1() + 1 + 2, 1e-6);
    // A short note keeps the band's height.
    const Found firstRow = findText(r, QStringLiteral("15.01.2024"));
    const Found secondRow = findText(r, QStringLiteral("01.02.2024"));
    // The short note leaves the band at its designed height. One 22 px master row plus two 18 px
    // detail rows separate the first and second orders.
    EXPECT_NEAR(firstRow.item->rect.top() + 22 + 2 * 18, secondRow.item->rect.top(), 1e-6);
}

TEST(ReportLayout, MasterRowWithoutDetailsIsLeftOutUnlessAsked)
{
    MasterDetail md;
    // A copy of the template, so md.report keeps its own unchanged template.
    ReportTemplate changed = md.report.reportTemplate();
    for (TemplateBand& band : changed.pages[0].bands)
        band.printIfDetailEmpty = false;
    // Datasets are resolved against the changed copy before building.
    ReportBuilder builder(changed, md.report.datasets().resolve(changed));
    const auto r = builder.build();
    ASSERT_TRUE(r);
    const QStringList t = allTexts(*r);
    EXPECT_TRUE(t.contains(QStringLiteral("15.01.2024")));
    EXPECT_FALSE(t.contains(QStringLiteral("01.02.2024")));    // order 2 has no translators
    // The group total drops to 1.500,50, so the left-out order 2 is also missing from the sum.
    EXPECT_TRUE(t.contains(QStringLiteral("Müşteri toplamı: 1.500,50")));
}

TEST(ReportLayout, GroupStartingOnNewPageAndMissingDataset)
{
    MasterDetail md;
    ReportTemplate changed = md.report.reportTemplate();
    for (TemplateBand& band : changed.pages[0].bands)
        if (band.kind == TemplateBand::Kind::GroupHeader)
            band.startNewPage = true;
    ReportBuilder builder(changed, md.report.datasets().resolve(changed));
    const auto r = builder.build();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->pages.size(), 2);
    // The first group starts on page 0 rather than after an empty page.
    EXPECT_EQ(findText(*r, QStringLiteral("Müşteri: Anka Ltd.")).page, 0);   // no empty first page
    EXPECT_EQ(findText(*r, QStringLiteral("Müşteri: Beta A.Ş.")).page, 1);
    // The outline entry records the page on which its group starts.
    EXPECT_EQ(r->outline.at(1).page, 1);

    // Without the detail dataset the orders print alone and the gap is reported.
    Report partial;
    ASSERT_TRUE(partial.loadFromFile(fixture(QStringLiteral("master_detail.fr3"))));
    // Only the master dataset is registered. The detail dataset stays unbound.
    partial.datasets().add(QStringLiteral("frxDBDatasetOrders"), md.orderRows.get());
    // missingDatasets names the template's datasets that have no registration.
    EXPECT_EQ(partial.missingDatasets(), QStringList {QStringLiteral("frxDBDatasetOrdersTranslators")});
    const auto p = partial.prepare();
    ASSERT_TRUE(p);
    EXPECT_TRUE(allTexts(*p).contains(QStringLiteral("15.01.2024")));
    EXPECT_FALSE(allTexts(*p).contains(QStringLiteral("Ayşe Yılmaz")));
    // The warnings are joined so one search covers all of them.
    EXPECT_TRUE(partial.warnings().join(QLatin1Char(' ')).contains(QStringLiteral("frxDBDatasetOrdersTranslators")));
}

TEST(ReportLayout, DecimalCommaTemplatePositionsAndStyles)
{
    auto invoices = std::make_unique<MemoryDataset>(QStringList {QStringLiteral("INV_TOTAL"), QStringLiteral("INV_DATE")});
    invoices->addRow({1234567.891, QDate(2024, 3, 5)});
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("decimal_comma.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetInvoices"), invoices.get());
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->pages.size(), 1);
    EXPECT_TRUE(r->pages.at(0).landscape);
    // The fixture's landscape page is as wide as A4 is tall.
    EXPECT_NEAR(r->pages.at(0).sizePx().width(), 297 * PxPerMm, 1e-6);

    const Found total = findText(*r, QStringLiteral("1.234.567,89"));
    ASSERT_TRUE(total);
    // The fixture's page margins, 12.5 mm left and 7.5 mm top, in pixels. The memo's offsets below
    // are measured from here.
    const QPointF origin(12.5 * PxPerMm, 7.5 * PxPerMm);
    EXPECT_NEAR(total.item->rect.left(), origin.x() + 10.5, 1e-6);
    EXPECT_NEAR(total.item->rect.top(), origin.y() + 2.25, 1e-6);
    EXPECT_NEAR(total.item->rect.width(), 120.75, 1e-6);
    EXPECT_EQ(total.item->style().font.color, QColor(255, 0, 0));
    EXPECT_EQ(total.item->style().hAlign, HAlign::Right);
    EXPECT_TRUE(findText(*r, QStringLiteral("05 Mart 2024 Salı")));

    QList<PageItem::Kind> kinds;
    for (const PageItem& item : r->pages.at(0).items)
        kinds << item.kind;
    // The page holds exactly two texts, one box and one line, in that order. The object marked
    // "never printed" adds no item.
    EXPECT_EQ(kinds, (QList<PageItem::Kind> {PageItem::Kind::Text, PageItem::Kind::Text, PageItem::Kind::Box,
                                              PageItem::Kind::Line}));
    const PageItem& cross = r->pages.at(0).items.at(3);
    // The line's extent is 20 px across and 18 px down.
    EXPECT_NEAR(cross.line().x2() - cross.line().x1(), 20, 1e-6);
    EXPECT_NEAR(cross.line().y2() - cross.line().y1(), 18, 1e-6);
    EXPECT_FALSE(allTexts(*r).contains(QStringLiteral("never printed")));
}

TEST(ReportLayout, MissingTemplateGivesAnEmptyReportQuietly)
{
    Report report;
    // A failed load still lets prepare return a result, and that result is empty rather than null.
    EXPECT_FALSE(report.loadFromFile(fixture(QStringLiteral("no_such_template.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isEmpty());
}

TEST(ReportLayout, CancellingStopsThePreparation)
{
    auto data = clients(100);
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("list.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    int calls = 0;
    int lastTotal = 0;
    // The callback gets the done and total counts. Returning false once 10 rows are done cancels
    // the run, and prepare then returns nothing. More than five calls shows progress is reported
    // repeatedly before cancellation.
    const auto r = report.prepare([&](int, int done, int total) {
        ++calls;
        lastTotal = total;
        return done < 10;
    });
    EXPECT_FALSE(r);
    EXPECT_EQ(lastTotal, 100);
    EXPECT_GT(calls, 5);
}

namespace {
// A dataset whose reading fails, as a lost database connection would.
struct FailingDataset : ReportDataset
{
    // The three columns match the client columns the list fixture uses, so the dataset binds
    // without a missing-dataset gap.
    int columnCount() const override { return 3; }
    QString columnName(int column) const override
    {
        return QStringList {QStringLiteral("CLI_ID"), QStringLiteral("CLI_NAME"), QStringLiteral("CLI_CITY")}.value(column);
    }
    // One row makes the engine call value, which throws.
    int rowCount() const override { return 1; }
    QVariant value(int, int) const override { throw std::runtime_error("connection lost"); }
};
} // namespace

TEST(ReportLayout, DatasetErrorsReachTheCaller)
{
    FailingDataset failing;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("list.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), &failing);
    // The dataset's exception passes through prepare to the caller unchanged in type.
    EXPECT_THROW(report.prepare(), std::runtime_error);
}
