#include "ReportTestData.h"

#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/ReportRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace ReportTestData;

// A memo with the HTML-tags option reads without its tags, draws them as
// formatting (the red line in red), grows by its <br>, and reports a tag it
// does not know; a memo without the option prints its tags as written. The
// frame of a formatted memo stands where the memo does.
TEST(HtmlTags, FormatTheMemoThatAllowsThem)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("html_tags.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_EQ(report.warnings(), QStringList {QStringLiteral("HTML tag not shown <blink>: Rich (Page1)")});

    const Found rich = findText(*r, QStringLiteral("Kalın ve eğik\nkırmızı 2 altı çizili <blink>x"));
    ASSERT_TRUE(rich);
    EXPECT_TRUE(rich.item->html().contains(QStringLiteral("<b>Kalın</b>")));
    EXPECT_TRUE(rich.item->html().contains(QStringLiteral("<font color=\"#ff0000\">kırmızı 2</font>")));
    EXPECT_TRUE(rich.item->html().contains(QStringLiteral("&lt;blink&gt;x")));
    EXPECT_GT(rich.item->rect.height(), 30);   // two lines
    const Found plain = findText(*r, QStringLiteral("<b>düz</b>"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain.item->html().isEmpty());

    // A saved report keeps the formatting.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("rich.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*r, saved));
    const auto loaded = PreparedReportFile::load(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, *r);

    QImage image(r->pages.at(0).sizePx().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, r->pages.at(0));
    painter.end();
    const QRect first = rich.item->rect.toRect().adjusted(0, 0, 0, -int(rich.item->rect.height() / 2));
    const QRect second = rich.item->rect.toRect().adjusted(0, int(rich.item->rect.height() / 2), 0, 0);
    auto reds = [&](const QRect& area) {
        int n = 0;
        for (int x = area.left(); x < area.right(); ++x)
            for (int y = area.top(); y < area.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 180 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    };
    EXPECT_EQ(reds(first), 0);
    EXPECT_GT(reds(second), 10);

    const Found framed = findText(*r, QStringLiteral("çerçeve"));
    ASSERT_TRUE(framed);
    const QRect box = framed.item->rect.toRect();
    // The red frame's four sides, each a strip two pixels wide on the edge.
    const QRect sides[] = {QRect(box.left() - 1, box.top() + 3, 3, box.height() - 6),
                           QRect(box.right() - 1, box.top() + 3, 3, box.height() - 6),
                           QRect(box.left() + 3, box.top() - 1, box.width() - 6, 3),
                           QRect(box.left() + 3, box.bottom() - 1, box.width() - 6, 3)};
    for (const QRect& side : sides)
        EXPECT_GT(reds(side), qMax(side.width(), side.height()) / 2) << side.x() << "," << side.y();
}
