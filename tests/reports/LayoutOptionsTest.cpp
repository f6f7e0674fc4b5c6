#include "ReportTestData.h"

#include "reports/engine/PreparedReportFile.h"
#include "reports/engine/ReportRenderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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
            return item.style().fill;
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
        EXPECT_FALSE(id.item->style().fill.isValid());
    }
    const Found ankara = findText(r, QStringLiteral("Ankara"));
    ASSERT_TRUE(ankara);
    EXPECT_EQ(ankara.item->style().font.color, QColor(Qt::red));
    EXPECT_TRUE(ankara.item->style().font.bold);
    const Found istanbul = findText(r, QStringLiteral("İstanbul"));
    ASSERT_TRUE(istanbul);
    EXPECT_EQ(istanbul.item->style().font.color, QColor(Qt::black));
    EXPECT_FALSE(istanbul.item->style().font.bold);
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

// A data band with KeepChild goes to the next page with its child when the
// child does not fit after it; the moved pair starts at the top of the page.
TEST(LayoutOptions, KeepChildMovesTheBandWithItsChild)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("keep_child.fr3"), 12);
    // 100 mm paper, 10 mm margins: 302 px of body; the title takes 30, each row with its card 60.
    ASSERT_EQ(r.pages.size(), 3);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const Found name = findText(r, QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(name);
        bool cardFound = false;
        for (const PageItem& item : r.pages.at(name.page).items)
            if (item.text.startsWith(QStringLiteral("Şehir %1: ").arg(i))) {
                cardFound = true;
                EXPECT_NEAR(item.rect.top(), name.item->rect.bottom(), 1e-6);
            }
        EXPECT_TRUE(cardFound);
    }
    const Found fifth = findText(r, QStringLiteral("Müşteri 005"));
    EXPECT_EQ(fifth.page, 1);
    EXPECT_NEAR(fifth.item->rect.top(), 10 * PxPerMm, 1e-6);
    EXPECT_TRUE(report.warnings().filter(QStringLiteral("Keep")).isEmpty());
}

// KeepHeader takes the header to the next page with the first row rather
// than leave it alone at the bottom; KeepFooter takes the last row to the
// next page with the footer.
TEST(LayoutOptions, KeepHeaderAndKeepFooter)
{
    QFile file(fixture(QStringLiteral("keep_header.fr3")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString both = QString::fromUtf8(file.readAll());
    // 302 px of body: the 250 px title leaves room for the header but not for a row under it.
    const struct
    {
        bool keepHeader;
        bool keepFooter;
        int count;
        int headerPage;
        int lastPage;
        int footerPage;
    } cases[] = {
        {false, false, 15, 0, 1, 2},
        {true, false, 15, 1, 2, 2},
        {false, true, 15, 0, 2, 2},
        {true, true, 3, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("header %1, footer %2").arg(c.keepHeader).arg(c.keepFooter).toStdString());
        QString text = both;
        text.replace(QStringLiteral("KeepHeader=\"True\""), QStringLiteral("KeepHeader=\"%1\"").arg(c.keepHeader ? u"True" : u"False"));
        text.replace(QStringLiteral("KeepFooter=\"True\""), QStringLiteral("KeepFooter=\"%1\"").arg(c.keepFooter ? u"True" : u"False"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.fr3"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        out.close();

        FixedClock clock;
        auto data = clients(c.count);
        Report report;
        ASSERT_TRUE(report.loadFromFile(path));
        report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
        const auto r = report.prepare();
        ASSERT_TRUE(r);
        EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();

        const Found header = findText(*r, QStringLiteral("Ad"));
        const Found first = findText(*r, QStringLiteral("Müşteri 001"));
        const Found last = findText(*r, QStringLiteral("Müşteri %1").arg(c.count, 3, 10, QLatin1Char('0')));
        const Found footer = findText(*r, QStringLiteral("Toplam"));
        ASSERT_TRUE(header && first && last && footer);
        EXPECT_EQ(header.page, c.headerPage);
        EXPECT_EQ(first.page, 1);
        EXPECT_EQ(last.page, c.lastPage);
        EXPECT_EQ(footer.page, c.footerPage);
        if (c.keepHeader) {
            EXPECT_NEAR(first.item->rect.top(), header.item->rect.top() + 40, 1e-6);
        }
        if (c.keepFooter) {
            EXPECT_NEAR(footer.item->rect.top(), last.item->rect.bottom(), 1e-6);
            // Only the last row goes along: the one before it stays.
            EXPECT_EQ(findText(*r, QStringLiteral("Müşteri %1").arg(c.count - 1, 3, 10, QLatin1Char('0'))).page, 1);
        }
    }
}

// The child of a band that is not visible prints when the band says so, and
// only then.
TEST(LayoutOptions, PrintChildIfInvisible)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("print_child.fr3"), 3);
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
    const QStringList shown = allTexts(r);
    EXPECT_EQ(shown, (QStringList {QStringLiteral("Kart 1"), QStringLiteral("Kart 2"), QStringLiteral("Kart 3")}));
    EXPECT_NEAR(findText(r, QStringLiteral("Kart 2")).item->rect.top(), 10 * PxPerMm + 20, 1e-6);
}

// A group header with KeepTogether takes its whole group (rows and footer)
// to the next page when the group does not fit in the room left.
TEST(LayoutOptions, KeepTogetherMovesTheWholeGroup)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("keep_together.fr3"), 11);
    // Groups of ids 1-2, 3-5, 6-8, 9-11: 80, 100, 100 and 100 px under a 30 px title on 302 px of body.
    for (int g = 0; g <= 3; ++g) {
        SCOPED_TRACE(g);
        const Found head = findText(r, QStringLiteral("Grup %1").arg(g));
        const Found end = findText(r, QStringLiteral("Grup sonu %1").arg(g));
        ASSERT_TRUE(head);
        ASSERT_TRUE(end);
        EXPECT_EQ(head.page, end.page);
        EXPECT_NEAR(end.item->rect.top() - head.item->rect.top(), g == 0 ? 60 : 80, 1e-6);
    }
    const Found third = findText(r, QStringLiteral("Grup 2"));
    EXPECT_EQ(third.page, 1);
    EXPECT_NEAR(third.item->rect.top(), 10 * PxPerMm, 1e-6);
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 006")).page, 1);
    EXPECT_EQ(findText(r, QStringLiteral("Grup 3")).page, 1);
    EXPECT_EQ(r.pages.size(), 2);
}

// A group header with ResetPageNumbers numbers each group's pages from 1 and
// the total pages count the group's pages; a template page with
// ResetPageNumbers starts its own numbering.
TEST(LayoutOptions, ResetPageNumbers)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("reset_pages.fr3"), 6);
    // Groups of ids 1-2, 3-5 and 6; two 100 px rows fit on a page under the headers.
    const QStringList expected {QStringLiteral("Sayfa 1 / 1"), QStringLiteral("Sayfa 1 / 2"), QStringLiteral("Sayfa 2 / 2"),
                                QStringLiteral("Sayfa 1 / 1"), QStringLiteral("Ek sayfa 1 / 1")};
    ASSERT_EQ(r.pages.size(), expected.size());
    for (int p = 0; p < r.pages.size(); ++p)
        EXPECT_TRUE(texts(r.pages.at(p)).contains(expected.at(p))) << p << texts(r.pages.at(p)).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(findText(r, QStringLiteral("Müşteri 005")).page, 2);
    EXPECT_EQ(findText(r, QStringLiteral("Grup 2")).page, 3);
    EXPECT_TRUE(report.warnings().filter(QStringLiteral("ResetPageNumbers")).isEmpty());
}

// PrintOnFirstPage / PrintOnLastPage leave a page header, a page footer or a
// repeated data header out of the first or the last page, and the bands
// below move up into the room.
TEST(LayoutOptions, PrintOnFirstAndLastPage)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("print_on_pages.fr3"), 30);
    ASSERT_GE(r.pages.size(), 3);
    const qsizetype last = r.pages.size() - 1;
    const qreal top = 10 * PxPerMm;
    for (qsizetype p = 0; p <= last; ++p) {
        SCOPED_TRACE(p);
        const QStringList onPage = texts(r.pages.at(p));
        EXPECT_EQ(onPage.contains(QStringLiteral("Üst bilgi")), p != last);
        EXPECT_EQ(onPage.contains(QStringLiteral("Alt bilgi")), p != 0);
        EXPECT_EQ(onPage.contains(QStringLiteral("Liste (devam)")), p != 0);
        // The first row stands under what the page prints above it.
        const qreal above = (p != last ? 20 : 0) + (p != 0 ? 20 : 0);
        qreal firstRow = 1e9;
        for (const PageItem& item : r.pages.at(p).items)
            if (item.text.startsWith(QStringLiteral("Müşteri")))
                firstRow = qMin(firstRow, item.rect.top());
        EXPECT_NEAR(firstRow, top + above, 1e-6);
    }
    EXPECT_TRUE(findText(r, QStringLiteral("Müşteri 030")));
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
}

// A band that can shrink ends under its lowest object: a memo of actual
// height takes its text's height (none when empty) and what stands below it
// moves up.
TEST(LayoutOptions, CanShrink)
{
    Report report;
    const PreparedReport r = prepareClients(report, QStringLiteral("can_shrink.fr3"), 4);
    ASSERT_EQ(r.pages.size(), 1);
    qreal expectedTop = 10 * PxPerMm;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const QString name = QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0'));
        const Found row = findText(r, name);
        const Found sep = findText(r, QStringLiteral("-- %1").arg(i));
        ASSERT_TRUE(row);
        ASSERT_TRUE(sep);
        EXPECT_NEAR(row.item->rect.top(), expectedTop, 1e-6);
        qreal noteHeight = 0;
        if (i % 3 == 2) {   // Ankara: a one-line note, lower than designed
            const Found note = findText(r, QStringLiteral("Not: ") + name);
            ASSERT_TRUE(note);
            noteHeight = note.item->rect.height();
            EXPECT_GT(noteHeight, 10);
            EXPECT_LT(noteHeight, 30);
        }
        EXPECT_NEAR(sep.item->rect.top(), row.item->rect.bottom() + noteHeight, 1e-6);
        expectedTop = sep.item->rect.bottom();
    }
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
}

// LineSpacing adds the pixels beyond the designer's default of 2 between a
// memo's lines: a stretched memo grows by them for each line break, and the
// drawn lines stand that much further apart.
TEST(LayoutOptions, LineSpacing)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("line_spacing.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    const Found plain = findText(*r, QStringLiteral("Birinci satır\nİkinci satır\nÜçüncü satır"));
    const Found spaced = findText(*r, QStringLiteral("Bir\nİki\nÜç"));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced.item->style().extraLeading, 10);
    EXPECT_EQ(plain.item->style().extraLeading, 0);
    EXPECT_NEAR(spaced.item->rect.height() - plain.item->rect.height(), 2 * 10, 0.5);
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();

    // Drawn: the rows holding ink of the spaced memo span 20 pixels more than the plain one's.
    QImage image(r->pages.first().sizePx().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, r->pages.first());
    painter.end();
    const auto inkSpan = [&](const QRectF& rect) {
        int first = -1, last = -1;
        for (int y = int(rect.top()); y < int(rect.bottom()); ++y)
            for (int x = int(rect.left()); x < int(rect.right()); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return last - first;
    };
    EXPECT_NEAR(inkSpan(spaced.item->rect) - inkSpan(plain.item->rect), 20, 2);

    // A saved report keeps the spacing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spaced.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*r, path));
    const auto loaded = PreparedReportFile::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, *r);
}

// Frames are drawn dashed, dotted or double as the template's Frame.Style
// says, each side in its own colour where one is given; saved reports keep both.
TEST(LayoutOptions, FrameStylesAndSideColours)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("frames.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
    const PreparedPage& page = r->pages.first();
    ASSERT_EQ(page.items.size(), 8);
    QImage image(page.sizePx().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, page);
    painter.end();
    const qreal m = 10 * PxPerMm;

    // The darkest pixel within a pixel of a point, as lines off the pixel grid blend into two rows.
    const auto darkest = [&](int x, int y, bool across) {
        QColor best = Qt::white;
        for (int d = -1; d <= 1; ++d) {
            const QColor c = image.pixelColor(across ? x + d : x, across ? y : y + d);
            if (c.lightness() < best.lightness())
                best = c;
        }
        return best;
    };
    // Along a top edge: how often ink starts (a solid line starts once).
    const auto runs = [&](const PageItem& item) {
        int count = 0;
        bool ink = false;
        const int y = qRound(item.rect.top());
        for (int x = int(item.rect.left()) + 3; x < int(item.rect.right()) - 3; ++x) {
            const bool dark = darkest(x, y, false).lightness() < 200;
            count += dark && !ink;
            ink = dark;
        }
        return count;
    };
    struct Case { int index; FrameStyle style; int minRuns; int maxRuns; };
    for (const Case& c : {Case {0, FrameStyle::Dash, 10, 100}, Case {1, FrameStyle::Dot, 30, 200},
                          Case {2, FrameStyle::Double, 0, 1}, Case {3, FrameStyle::Solid, 1, 1},
                          Case {4, FrameStyle::DashDot, 5, 100}, Case {5, FrameStyle::AltDot, 60, 120},
                          Case {6, FrameStyle::Square, 20, 40}}) {
        SCOPED_TRACE(c.index);
        const PageItem& item = page.items.at(c.index);
        EXPECT_EQ(item.style().frame.style, c.style);
        const int n = runs(item);
        EXPECT_GE(n, c.minRuns);
        EXPECT_LE(n, c.maxRuns);
    }
    // Double: two lines across the top edge, two pixels either side of it, with white between them.
    const PageItem& doubled = page.items.at(2);
    const int x = qRound(doubled.rect.center().x());
    const qreal top = doubled.rect.top();
    EXPECT_LT(image.pixelColor(x, qFloor(top - 2)).lightness(), 160);
    EXPECT_GT(image.pixelColor(x, qRound(top)).lightness(), 200);
    EXPECT_LT(image.pixelColor(x, qFloor(top + 2)).lightness(), 160);
    EXPECT_NEAR(top, m + 100, 1e-6);

    // Side colours: red left, green top, blue bottom, the frame's black on the right.
    const QRectF c = page.items.at(3).rect;
    const auto hue = [](const QColor& color) { return color.lightness() < 200 ? color.hue() : -2; };
    EXPECT_EQ(hue(darkest(qRound(c.left()), qRound(c.center().y()), true)), 0);            // red
    EXPECT_EQ(hue(darkest(qRound(c.center().x()), qRound(c.top()), false)), 120);          // green
    EXPECT_EQ(hue(darkest(qRound(c.center().x()), qRound(c.bottom()), false)), 240);       // blue
    EXPECT_EQ(hue(darkest(qRound(c.right()), qRound(c.center().y()), true)), -1);          // black: no hue

    // Single sides with their own style and width: a dashed top on a solid
    // frame, a left side 5 wide, no right side, a double bottom.
    const PageItem& sides = page.items.at(7);
    EXPECT_EQ(sides.style().frame.style, FrameStyle::Solid);
    EXPECT_GE(runs(sides), 5);
    const auto inkAcross = [&](int x0, int y) {
        int n = 0;
        for (int across = x0 - 5; across <= x0 + 5; ++across)
            n += image.pixelColor(across, y).lightness() < 160;
        return n;
    };
    const int middle = qRound(sides.rect.center().y());
    EXPECT_GE(inkAcross(qRound(sides.rect.left()), middle), 4);
    EXPECT_EQ(inkAcross(qRound(sides.rect.right()), middle), 0);
    const int bottomX = qRound(sides.rect.center().x());
    const qreal bottom = sides.rect.bottom();
    EXPECT_LT(image.pixelColor(bottomX, qFloor(bottom - 1)).lightness(), 200);
    EXPECT_LT(image.pixelColor(bottomX, qFloor(bottom + 1)).lightness(), 200);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frames.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*r, path));
    const auto loaded = PreparedReportFile::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, *r);
}

// Memos turned by quarter turns: the text reads along the frame's side,
// centred as the memo says, upside down at half a turn; a turned memo keeps
// its frame in a stretched band.
TEST(LayoutOptions, MemoRotation)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("rotated.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
    const qreal m = 10 * PxPerMm;

    // Each memo painted alone, at twice the size: the box around its ink.
    const auto crop = [](const PageItem& item) {
        QImage image((item.rect.size() * 2).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.translate(-item.rect.topLeft());
        ReportRenderer::paintItem(painter, item);
        return image;
    };
    const auto ink = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const struct
    {
        int rotation;
        QRectF rect;
        bool tall;
    } cases[] = {
        {0, QRectF(m, m, 160, 160), false},
        {90, QRectF(m + 200, m, 160, 160), true},
        {180, QRectF(m + 400, m, 160, 160), false},
        {270, QRectF(m + 600, m, 100, 160), true},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].rotation);
        const Found memo = findText(*r, QStringLiteral("Tercüme bürosu"), i);
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo.item->style().rotation, cases[i].rotation);
        EXPECT_EQ(memo.item->rect, cases[i].rect);
        const QRect box = ink(crop(*memo.item));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(box.height() > box.width(), cases[i].tall);
        EXPECT_NEAR(box.center().x() / 2.0, cases[i].rect.width() / 2, 3);
        EXPECT_NEAR(box.center().y() / 2.0, cases[i].rect.height() / 2, 3);
    }
    // Half a turn: the upright memo's ink turned over, pixel for pixel but for the edges.
    const QImage upright = crop(*findText(*r, QStringLiteral("Tercüme bürosu"), 0).item);
    const QImage over = crop(*findText(*r, QStringLiteral("Tercüme bürosu"), 2).item).mirrored(true, true);
    int inkPixels = 0;
    int shared = 0;
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            if (qGray(upright.pixel(x, y)) < 128) {
                ++inkPixels;
                shared += qGray(over.pixel(x, y)) < 160;
            }
    ASSERT_GT(inkPixels, 0);
    EXPECT_GT(double(shared) / inkPixels, 0.7);
}

// A picture 20 by 10 pixels in frames of 100 by 100: fitted keeping its
// aspect (at the top or in the middle), filling the frame, or at its own size
// (at the top-left corner or in the middle).
TEST(LayoutOptions, PicturePlacement)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("pictures.fr3"))));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << report.warnings().join(QLatin1Char('\n')).toStdString();
    const PreparedPage& page = r->pages.first();
    ASSERT_EQ(page.items.size(), 5);
    QImage image(page.sizePx().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, page);
    painter.end();

    // The red area inside each frame, found from the pixels.
    const auto redArea = [&](const QRectF& frame) {
        QRect area;
        for (int y = qCeil(frame.top()); y < qFloor(frame.bottom()); ++y)
            for (int x = qCeil(frame.left()); x < qFloor(frame.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60)
                    area |= QRect(x, y, 1, 1);
            }
        return area;
    };
    // Where the picture stands, relative to its frame.
    const QList<QRectF> expected {QRectF(0, 0, 100, 50), QRectF(0, 25, 100, 50), QRectF(0, 0, 100, 100),
                                  QRectF(0, 0, 20, 10), QRectF(40, 45, 20, 10)};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF frame = page.items.at(i).rect;
        const QRect area = redArea(frame);
        const QRectF want = expected.at(i).translated(frame.topLeft());
        EXPECT_NEAR(area.left(), want.left(), 1.5);
        EXPECT_NEAR(area.top(), want.top(), 1.5);
        EXPECT_NEAR(area.right() + 1, want.right(), 1.5);
        EXPECT_NEAR(area.bottom() + 1, want.bottom(), 1.5);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.vxr"));
    ASSERT_TRUE(PreparedReportFile::save(*r, path));
    const auto loaded = PreparedReportFile::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, *r);
}
