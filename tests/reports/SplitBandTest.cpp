#include "ReportTestData.h"

#include <gtest/gtest.h>

using namespace ReportTestData;

namespace {
constexpr double Margin = 10 * PxPerMm;
constexpr double A4Height = 297 * PxPerMm;
}

// A note longer than a page goes on over the next pages at line boundaries,
// under each page's header and never into the page footer; every line prints
// once and in order, and what follows the note comes after its last part.
TEST(SplitBand, NoteLongerThanAPageContinuesUnderTheHeader)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("long_note.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    ASSERT_GE(r->pages.size(), 3);

    const qreal footerTop = A4Height - Margin - 20;
    QStringList parts;
    for (int p = 0; p < r->pages.size(); ++p) {
        SCOPED_TRACE(p);
        const PreparedPage& page = r->pages.at(p);
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Kind::Text || !item.text.startsWith(QLatin1String("Madde")))
                continue;
            parts << item.text;
            EXPECT_LE(item.rect.bottom(), footerTop + 0.01);
            // The first part stands where the band starts; the others right under the page header.
            EXPECT_NEAR(item.rect.top(), Margin + 30 + 2 * (p == 0), 1e-6);
        }
        EXPECT_TRUE(findText(*r, QStringLiteral("Sayfa %1").arg(p + 1)));
    }
    QStringList expected;
    for (int i = 1; i <= 150; ++i)
        expected << QStringLiteral("Madde %1: sözleşme hükmü").arg(i);
    EXPECT_EQ(parts.join(QLatin1Char('\n')).split(QLatin1Char('\n')), expected);

    const Found end = findText(*r, QStringLiteral("İmza"));
    ASSERT_TRUE(end);
    EXPECT_EQ(end.page, r->pages.size() - 1);
    EXPECT_LE(end.item->rect.bottom(), footerTop + 0.01);
}
