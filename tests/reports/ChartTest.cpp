#include "ReportTestData.h"

#include "reports/engine/ChartPainter.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace ReportTestData;

namespace {

constexpr double Margin = 10 * PxPerMm;

std::unique_ptr<MemoryDataset> sales()
{
    auto ds = std::make_unique<MemoryDataset>(QStringList {QStringLiteral("MONTH"), QStringLiteral("TOTAL")});
    ds->addRow({QStringLiteral("Ocak"), 100});
    ds->addRow({QStringLiteral("Şubat"), 250});
    ds->addRow({QStringLiteral("Mart"), 50});
    return ds;
}

// The chart picture printed in the frame.
QImage chartAt(const PreparedPage& page, const QRectF& frame)
{
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Picture && item.rect == frame)
            return QImage::fromData(item.image()).convertToFormat(QImage::Format_RGB32);
    return QImage();
}

// The heights of the runs of columns holding the colour, left to right:
// one per bar.
QList<int> barHeights(const QImage& image, const QColor& color)
{
    QList<int> heights;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixelColor(x, y) == color;
        if (count > 3) {
            if (!inBar)
                heights.append(0);
            heights.last() = qMax(heights.last(), count);
        }
        inBar = count > 3;
    }
    return heights;
}

qsizetype pixels(const QImage& image, const QColor& color)
{
    qsizetype n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

// The mean height of the colour's pixels in a band of columns.
double meanY(const QImage& image, const QColor& color, int fromX, int toX)
{
    double sum = 0;
    int n = 0;
    for (int x = fromX; x < toX; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == color) {
                sum += y;
                ++n;
            }
    return n ? sum / n : -1;
}

} // namespace

// Charts print in their frames: bars as tall as their values from a
// dataset's rows, a line over them from fixed values, pie slices as large as
// their shares; a series the engine does not draw is reported and the others
// still print, a chart fed by a band takes that band's rows.
TEST(Charts, BarsLinesAndSlicesFromDatasetsAndFixedValues)
{
    FixedClock clock;
    auto rows = sales();
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("charts.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetSales"), rows.get());
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_EQ(report.warnings(), (QStringList {QStringLiteral("chart series not shown TPointSeries: ByBand (Page1)"),
                                               QStringLiteral("attribute not shown SortOrder=soDescending: ByBand (Page1)")}));
    const PreparedPage& page = r->pages.at(0);

    const QImage bars = chartAt(page, QRectF(Margin, Margin, 340, 240));
    ASSERT_FALSE(bars.isNull());
    const QList<int> heights = barHeights(bars, ChartPainter::color(0));
    ASSERT_EQ(heights.size(), 3);
    EXPECT_NEAR(double(heights.at(1)) / heights.at(0), 2.5, 0.05);
    EXPECT_NEAR(double(heights.at(2)) / heights.at(0), 0.5, 0.05);
    // The line rises from left to right.
    const QColor line = ChartPainter::color(1);
    EXPECT_GT(meanY(bars, line, 0, bars.width() / 3), meanY(bars, line, 2 * bars.width() / 3, bars.width()));

    const QImage pie = chartAt(page, QRectF(Margin + 370, Margin, 340, 240));
    ASSERT_FALSE(pie.isNull());
    const double slices[] = {double(pixels(pie, ChartPainter::color(0))), double(pixels(pie, ChartPainter::color(1))),
                             double(pixels(pie, ChartPainter::color(2)))};
    const double whole = slices[0] + slices[1] + slices[2];
    ASSERT_GT(whole, 0);
    EXPECT_NEAR(slices[0] / whole, 0.5, 0.02);
    EXPECT_NEAR(slices[1] / whole, 0.3, 0.02);
    EXPECT_NEAR(slices[2] / whole, 0.2, 0.02);

    // The chart fed by the band: the point series is left out, the bars come from the band's rows.
    const Found month = findText(*r, QStringLiteral("Mart"));
    ASSERT_TRUE(month);
    const QImage byBand = chartAt(page, QRectF(Margin, month.item->rect.bottom(), 340, 180));
    ASSERT_FALSE(byBand.isNull());
    EXPECT_EQ(pixels(byBand, ChartPainter::color(0)), 0);
    const QList<int> bandHeights = barHeights(byBand, ChartPainter::color(1));
    ASSERT_EQ(bandHeights.size(), 3);
    EXPECT_NEAR(double(bandHeights.at(1)) / bandHeights.at(0), 2.5, 0.05);
}
