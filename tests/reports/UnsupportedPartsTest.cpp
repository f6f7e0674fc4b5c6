#include "ReportTestData.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ReportTestData;

namespace {
constexpr double Margin = 10 * PxPerMm;
}

// Whatever the engine does not show is listed once, naming the part, the
// object and the page; an object of an unknown class stands as a thin frame
// with its name; the rest prints.
TEST(UnsupportedParts, ListedOnceAndDrawnAsPlaceholders)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("unsupported.fr3"))));
    const auto prepared = report.prepare();
    ASSERT_TRUE(prepared);

    EXPECT_EQ(report.warnings(),
              (QStringList {
                  QStringLiteral("dialog page not shown: Sorgu (Sorgu)"),
                  QStringLiteral("attribute not shown Columns=2: Page1 (Page1)"),
                  QStringLiteral("attribute not shown Rotation=45: Turned (Page1)"),
                  QStringLiteral("object class not shown TfrxMapView: Map (Page1)"),
                  QStringLiteral("attribute not shown Shape=skStar: Odd (Page1)"),
                  QStringLiteral("part not shown Hyperlink: Marked (Page1)"),
                  QStringLiteral("band kind not shown TfrxColumnHeader: ColHead (Page1)"),
                  QStringLiteral("attribute not shown Columns=3: Rows (Page1)"),
                  QStringLiteral("script event onafterprint=RowsOnAfterPrint: Rows (Page1)"),
                  QStringLiteral("expression cannot be evaluated [Bilinmeyen(1)]: Unknown (Page1)"),
              }));

    ASSERT_EQ(prepared->pages.size(), 1);
    const PreparedPage& page = prepared->pages.at(0);
    // The placeholder: a thin grey frame where the map stood, its name inside.
    const Found name = findText(*prepared, QStringLiteral("Map"));
    ASSERT_TRUE(name);
    const QRectF where(Margin + 300, Margin + 5, 50, 50);
    EXPECT_EQ(name.item->rect, where);
    const auto frame = std::find_if(page.items.cbegin(), page.items.cend(), [&](const PageItem& item) {
        return item.kind == PageItem::Kind::Box && item.rect == where;
    });
    ASSERT_NE(frame, page.items.cend());
    EXPECT_EQ(frame->style().frame.sides, FrameLeft | FrameRight | FrameTop | FrameBottom);
    EXPECT_LE(frame->style().frame.width, 0.5);

    // The rest prints: the heading, the rotated memo as plain text, both rows.
    EXPECT_TRUE(findText(*prepared, QStringLiteral("Başlık")));
    EXPECT_TRUE(findText(*prepared, QStringLiteral("Dik")));
    EXPECT_TRUE(findText(*prepared, QStringLiteral("[Bilinmeyen(1)]"), 1));
}
