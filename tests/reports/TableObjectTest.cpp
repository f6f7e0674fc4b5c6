#include "ReportTestData.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ReportTestData;

namespace {
constexpr double Margin = 10 * PxPerMm;
}

// A table object prints its cells where its rows and columns put them: a
// cell spanning columns or rows covers the cells under it, which do not
// print; cells keep their frames, fills and expressions, and a table in a
// data band repeats with each row.
TEST(TableObjects, CellsAtTheirRowsAndColumnsWithSpans)
{
    FixedClock clock;
    auto clientRows = clients(2);
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("tables.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), clientRows.get());
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_EQ(report.warnings(), QStringList {QStringLiteral("attribute not shown AutoSize=True: RC2 (Page1)")});

    const struct
    {
        QString text;
        QRectF rect;
    } cells[] = {
        {QStringLiteral("Fiyat listesi"), QRectF(Margin + 10, Margin + 20, 330, 20)},   // three columns wide
        {QStringLiteral("A"), QRectF(Margin + 10, Margin + 40, 100, 25)},
        {QStringLiteral("B"), QRectF(Margin + 110, Margin + 40, 150, 45)},              // two rows high
        {QStringLiteral("3"), QRectF(Margin + 260, Margin + 40, 80, 25)},
        {QStringLiteral("D"), QRectF(Margin + 10, Margin + 65, 100, 20)},
        {QStringLiteral("E"), QRectF(Margin + 260, Margin + 65, 80, 20)},
        {QStringLiteral("1"), QRectF(Margin, Margin + 100, 60, 20)},
        {QStringLiteral("Müşteri 001"), QRectF(Margin + 60, Margin + 100, 240, 20)},
        {QStringLiteral("Müşteri 002"), QRectF(Margin + 60, Margin + 120, 240, 20)},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(qPrintable(cell.text));
        const Found found = findText(*r, cell.text);
        ASSERT_TRUE(found);
        EXPECT_EQ(found.item->rect, cell.rect);
    }
    EXPECT_FALSE(findText(*r, QStringLiteral("gizli")));

    const PageItem& head = *findText(*r, QStringLiteral("Fiyat listesi")).item;
    EXPECT_EQ(head.style().frame.sides, FrameLeft | FrameRight | FrameTop | FrameBottom);
    EXPECT_EQ(head.style().fill, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(head.style().hAlign, HAlign::Center);
    EXPECT_TRUE(head.style().font.bold);
    EXPECT_EQ(findText(*r, QStringLiteral("D")).item->style().frame.sides, 0);
}

// Vertical bands are columns across the page: the header column, a column
// per month that passes the band's filter (framed), the footer column,
// printed where they cross the horizontal header and on every client row;
// columns past the page's right edge are left out and reported, as are
// vertical bands crossing nothing and band kinds that cannot be turned; a
// hidden one does not print.
TEST(VerticalBands, ColumnsAcrossThePageOnEveryRow)
{
    const QStringList allMonths {QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                                 QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
                                 QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")};
    const struct
    {
        int months;
        bool footer;      // month columns that fit: 120 + 9 × 60 ≤ 718, then the footer's 70
        bool rowsCut;     // the client rows lose month columns too
    } cases[] = {{4, true, false}, {10, false, false}, {12, false, true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        FixedClock clock;
        auto clientRows = clients(3);
        MemoryDataset months(QStringList {QStringLiteral("MONTH")});
        for (int m = 0; m < c.months; ++m)
            months.addRow({allMonths.at(m)});
        Report report;
        ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("vertical.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetClients"), clientRows.get());
        report.datasets().add(QStringLiteral("frxDBDatasetMonths"), &months);
        const auto r = report.prepare();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->pages.size(), 1);

        QStringList expectedWarnings {QStringLiteral("attribute not shown Vertical=True: VGroup (Page1)"),
                                      QStringLiteral("vertical band crossing no band not shown: Lonely (Page1)")};
        if (!c.footer)
            expectedWarnings << QStringLiteral("vertical band columns past the page edge not shown: Head (Page1)");
        if (c.rowsCut)
            expectedWarnings << QStringLiteral("vertical band columns past the page edge not shown: Rows (Page1)");
        EXPECT_EQ(report.warnings(), expectedWarnings);

        // The header row, then one row per client under it; February is filtered out.
        const Found title = findText(*r, QStringLiteral("Müşteri"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title.item->rect, QRectF(Margin, Margin, 120, 20));
        QStringList shown = allMonths.mid(0, c.months);
        shown.removeAll(QStringLiteral("Şubat"));
        EXPECT_FALSE(findText(*r, QStringLiteral("Şubat")));
        for (int k = 0; k < shown.size(); ++k) {
            SCOPED_TRACE(qPrintable(shown.at(k)));
            const bool fits = k < 9;
            const QRectF column(Margin + 120 + k * 60, Margin, 60, 20);
            const Found month = findText(*r, shown.at(k));
            EXPECT_EQ(bool(month), fits);
            if (month) {
                EXPECT_EQ(month.item->rect, column);
            }
            for (int client = 1; client <= 3; ++client) {
                const QRectF cellRect = column.translated(0, 20 * client);
                const Found cell = findText(*r, QStringLiteral("%1-%2").arg(shown.at(k)).arg(client));
                EXPECT_EQ(bool(cell), fits);
                if (cell) {
                    EXPECT_EQ(cell.item->rect, cellRect);
                }
                const auto& items = r->pages.at(0).items;
                const bool framed = std::any_of(items.cbegin(), items.cend(), [&](const PageItem& i) {
                    return i.kind == PageItem::Kind::Box && i.rect == cellRect && i.style().frame.sides == 15;
                });
                EXPECT_EQ(framed, fits);
            }
        }
        const Found name = findText(*r, QStringLiteral("Müşteri 003"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name.item->rect, QRectF(Margin, Margin + 60, 120, 20));
        const Found total = findText(*r, QStringLiteral("Toplam"));
        EXPECT_EQ(bool(total), c.footer);
        if (total) {
            EXPECT_EQ(total.item->rect, QRectF(Margin + 120 + shown.size() * 60, Margin, 70, 20));
        }
        EXPECT_FALSE(findText(*r, QStringLiteral("Hiçbir yerde")));
        EXPECT_FALSE(findText(*r, QStringLiteral("Görünmez")));
    }
}
