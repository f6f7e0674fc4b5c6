#include "ReportTestData.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ReportTestData;

namespace {
constexpr double Margin = 10 * PxPerMm;

qsizetype indexOfText(const PreparedPage& page, const QString& text)
{
    const auto it = std::find_if(page.items.cbegin(), page.items.cend(),
                                 [&](const PageItem& i) { return i.kind == PageItem::Kind::Text && i.text == text; });
    return it == page.items.cend() ? -1 : it - page.items.cbegin();
}
} // namespace

// Shapes and memos placed on the page itself print on every page at their
// place, over the bands; an overlay band prints at its place behind the
// bands, or over them when it prints on top.
TEST(OutsideBands, PageObjectsAndOverlaysOnEveryPage)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("outside_bands.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << qPrintable(report.warnings().join(QLatin1Char('\n')));
    ASSERT_GE(r->pages.size(), 2);

    for (int p = 0; p < r->pages.size(); ++p) {
        SCOPED_TRACE(p);
        const PreparedPage& page = r->pages.at(p);
        const QString pageText = QStringLiteral("%1. sayfa / %2").arg(p + 1).arg(r->pages.size());
        const qsizetype slip = indexOfText(page, pageText);
        ASSERT_GE(slip, 0);
        EXPECT_EQ(page.items.at(slip).rect, QRectF(Margin + 10, Margin + 10, 200, 20));
        const auto box = std::find_if(page.items.cbegin(), page.items.cend(), [](const PageItem& i) {
            return i.kind == PageItem::Kind::Box && i.style().frame.width == 2;
        });
        ASSERT_NE(box, page.items.cend());
        EXPECT_EQ(box->rect, QRectF(Margin, Margin, 300, 100));

        const qsizetype draft = indexOfText(page, QStringLiteral("TASLAK"));
        const qsizetype paid = indexOfText(page, QStringLiteral("ÖDENDİ"));
        const qsizetype head = indexOfText(page, QStringLiteral("Dekont"));
        const qsizetype foot = indexOfText(page, QStringLiteral("Alt bilgi"));
        ASSERT_GE(draft, 0);
        ASSERT_GE(paid, 0);
        EXPECT_EQ(page.items.at(draft).rect.topLeft(), QPointF(Margin + 100, Margin + 500));
        EXPECT_EQ(page.items.at(paid).rect.topLeft(), QPointF(Margin + 200, Margin + 610));
        // Drawn in order: the background overlay first, then the bands, then what lies on top.
        EXPECT_LT(draft, head);
        EXPECT_GT(slip, foot);
        EXPECT_GT(paid, foot);
    }
    EXPECT_TRUE(findText(*r, QStringLiteral("Satır 60")));
}
