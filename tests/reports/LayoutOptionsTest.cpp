#include "ReportTestData.h"

#include <gtest/gtest.h>

using namespace ReportTestData;

namespace {

// The fixture prepared over `count` clients; the report keeps its warnings.
PreparedReport prepareClients(Report& report, const QString& fixtureName, int count)
{
    FixedClock clock;
    auto data = clients(count);
    EXPECT_TRUE(report.loadFromFile(fixture(fixtureName)));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    auto prepared = report.prepare();
    EXPECT_TRUE(prepared);
    return prepared.value_or(PreparedReport());
}

// The fill of the band box under a text item, or an invalid colour.
QColor fillUnder(const PreparedPage& page, const PageItem& text)
{
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Box && item.rect.contains(text.rect.center()))
            return item.style.fill;
    return QColor();
}

} // namespace

// Every second row of a data band gets the highlight's fill; a memo's own
// highlights change its font for the rows they name, hide it where they say
// so, and a switched-off highlight changes nothing.
TEST(LayoutOptions, RowShadingAndMemoHighlights)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("shading.fr3"), 4);
    ASSERT_EQ(r.pages.size(), 1);
    const PreparedPage& page = r.pages.first();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const Found name = findText(r, QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(name);
        EXPECT_EQ(fillUnder(page, *name.item), i % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor());
        const Found id = findText(r, QString::number(i));
        ASSERT_TRUE(id);
        EXPECT_FALSE(id.item->style.fill.isValid());
    }
    const Found ankara = findText(r, QStringLiteral("Ankara"));
    ASSERT_TRUE(ankara);
    EXPECT_EQ(ankara.item->style.font.color, QColor(Qt::red));
    EXPECT_TRUE(ankara.item->style.font.bold);
    const Found istanbul = findText(r, QStringLiteral("İstanbul"));
    ASSERT_TRUE(istanbul);
    EXPECT_EQ(istanbul.item->style.font.color, QColor(Qt::black));
    EXPECT_FALSE(istanbul.item->style.font.bold);
    EXPECT_FALSE(findText(r, QStringLiteral("İzmir")));   // client 3, hidden by its highlight
    EXPECT_TRUE(report.warnings().filter(QStringLiteral("Highlight")).isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
}

// StartNewPage breaks the page before a group header when its group changes,
// before every row of a data band but the first (its new group's header goes
// along), and before any other band; a page holding nothing yet is used.
TEST(LayoutOptions, StartNewPage)
{
    struct Case
    {
        const char* fixture;
        QList<QPair<QString, int>> pageOf;
        int pages;
    };
    const QList<Case> cases {
        {"new_pages.fr3",
         {{QStringLiteral("Şehirlere göre müşteriler"), 0}, {QStringLiteral("Şehir: İstanbul"), 0},
          {QStringLiteral("Müşteri 001"), 0}, {QStringLiteral("Şehir: Ankara"), 1}, {QStringLiteral("Müşteri 002"), 1},
          {QStringLiteral("Müşteri 003"), 2}, {QStringLiteral("Müşteri 004"), 3}, {QStringLiteral("Toplam: 4"), 4},
          {QStringLiteral("Son"), 4}},
         5},
        {"new_page_rows.fr3",
         {{QStringLiteral("Şehirlere göre müşteriler"), 0}, {QStringLiteral("Müşteri 001"), 0},
          {QStringLiteral("Şehir: Ankara"), 1}, {QStringLiteral("Müşteri 002"), 1}, {QStringLiteral("Şehir: İzmir"), 2},
          {QStringLiteral("Müşteri 003"), 2}, {QStringLiteral("Müşteri 004"), 3}, {QStringLiteral("Toplam: 4"), 3},
          {QStringLiteral("Son"), 3}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Report report;
        const PreparedReport r = prepareClients(report, QLatin1String(c.fixture), 4);
        EXPECT_EQ(r.pages.size(), c.pages);
        for (const auto& [text, page] : c.pageOf) {
            const Found found = findText(r, text);
            ASSERT_TRUE(found) << text.toStdString();
            EXPECT_EQ(found.page, page) << text.toStdString();
        }
        // Each page has its header, above the first row or group header.
        for (int p = 0; p < r.pages.size(); ++p)
            EXPECT_TRUE(findText(r, QStringLiteral("Sayfa %1").arg(p + 1))) << p;
        EXPECT_TRUE(report.warnings().filter(QStringLiteral("StartNewPage")).isEmpty());
    }
}
