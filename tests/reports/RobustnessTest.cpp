#include "ReportTestData.h"

#include "reports/engine/ExpressionParser.h"
#include "reports/engine/MemoText.h"
#include "reports/engine/TemplateReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <zlib.h>

#include <functional>

using namespace ReportTestData;

namespace {

// A one-page template with one memo (text as given, already XML-escaped) and
// one picture (stored data as given, hex).
QByteArray templateWith(const QByteArray& memoText, const QByteArray& pictureHex = QByteArray())
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\">"
        "<TfrxReportTitle Name=\"Title\" Top=\"0\" Height=\"40\" Width=\"700\">"
        "<TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" Text=\"";
    xml += memoText;
    xml += "\"/>";
    if (!pictureHex.isEmpty())
        xml += "<TfrxPictureView Name=\"Logo\" Left=\"400\" Top=\"0\" Width=\"40\" Height=\"40\" Picture.PropData=\""
             + pictureHex + "\"/>";
    xml += "<TfrxMemoView Name=\"After\" Left=\"0\" Top=\"20\" Width=\"300\" Height=\"20\" Text=\"sonra\"/>"
           "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
    return xml;
}

// The same template with an object added to the title band and a band added to the page.
QByteArray templateWithParts(const QByteArray& titlePart, const QByteArray& pagePart = QByteArray())
{
    QByteArray xml = templateWith("Merhaba");
    xml.insert(xml.indexOf("</TfrxReportPage>"), pagePart);
    xml.insert(xml.indexOf("</TfrxReportTitle>"), titlePart);
    return xml;
}

// A gzip file that unpacks to `mebibytes` MiB: a template's beginning, then
// spaces. Deflate blocks after a full flush stand alone, so one compressed
// mebibyte of spaces is repeated instead of compressing them all.
QByteArray gzipBomb(int mebibytes)
{
    z_stream z {};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out;
    auto pack = [&](QByteArray in, int flush) {
        QByteArray chunk(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(in.size())) + 64), '\0');
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        deflate(&z, flush);
        chunk.truncate(chunk.size() - z.avail_out);
        return chunk;
    };
    const QByteArray spaces(1024 * 1024, ' ');
    out += pack(QByteArray("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"Page1\">"), Z_FULL_FLUSH);
    const QByteArray block = pack(spaces, Z_FULL_FLUSH);
    for (int i = 0; i < mebibytes; ++i)
        out += block;
    out += pack(QByteArray("</TfrxReportPage></TfrxReport>"), Z_FINISH);
    deflateEnd(&z);
    return out;
}

QByteArray pngHex()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QByteArray(QByteArray("TPngImage") + png).toHex().toUpper();
}

} // namespace

// Hostile and damaged templates: each ends in a clear error or warning, the
// rest of the report prints, and nothing crashes or runs away with memory.
TEST(Robustness, HostileAndDamagedTemplates)
{
    QByteArray unmatched;   // 10 MB, an unmatched bracket every 1,000 characters
    for (int i = 0; i < 10 * 1000; ++i)
        unmatched += '[' + QByteArray(999, 'x');

    const QByteArray png = pngHex();

    struct Case
    {
        const char* what;
        std::function<QByteArray()> content;
        const char* loadError;      // a part of the load error; null when the template loads
        const char* warning;        // a part of a warning; null when none is expected
        std::function<void(const PreparedReport&)> check;
    };
    const Case cases[] = {
        {"20,000 nested parentheses",
         [] { return templateWith("[" + QByteArray(20000, '(') + "1" + QByteArray(20000, ')') + "]"); }, nullptr,
         "nested deeper than 200 levels",
         [](const PreparedReport& r) { EXPECT_TRUE(findText(r, QStringLiteral("sonra"))); }},
        {"100,000 chained additions", [] { return templateWith("[1" + QByteArray("+1").repeated(100000) + "]"); },
         nullptr, "nested deeper than 200 levels", nullptr},
        {"20,000 minus signs", [] { return templateWith("[" + QByteArray(20000, '-') + "1]"); }, nullptr,
         "nested deeper than 200 levels", nullptr},
        {"gzip bomb of 1 GiB", [] { return gzipBomb(1024); }, "unpacks to more than 64 MB", nullptr, nullptr},
        {"unmatched brackets in a 10 MB memo", [&] { return templateWith(unmatched); }, nullptr, nullptr,
         [&](const PreparedReport& r) {
             const Found memo = findText(r, QString::fromLatin1(unmatched));
             EXPECT_TRUE(memo) << "the text prints as written";
         }},
        {"truncated file", [] { return templateWith("Merhaba").left(150); }, "Premature end of document", nullptr,
         nullptr},
        {"picture with broken data", [&] { return templateWith("Merhaba", png.left(png.size() / 2) + "00FF00FF"); },
         nullptr, "picture data cannot be read: Logo (Page1)",
         [](const PreparedReport& r) { EXPECT_TRUE(findText(r, QStringLiteral("Merhaba"))); }},
        {"picture with no image in it", [] { return templateWith("Merhaba", QByteArray("0102030405060708")); },
         nullptr, "picture data cannot be read: Logo (Page1)", nullptr},
        {"table cell spanning two billion rows and columns",
         [] {
             return templateWithParts("<TfrxTableObject Name=\"Grid\" Left=\"400\" Top=\"0\"><TfrxTableColumn Name=\"C\" Width=\"100\"/>"
                                      "<TfrxTableRow Name=\"R\" Height=\"20\"><TfrxTableCell Name=\"Big\" ColSpan=\"2000000000\" "
                                      "RowSpan=\"2000000000\" Text=\"hücre\"/></TfrxTableRow></TfrxTableObject>");
         },
         nullptr, nullptr,
         [](const PreparedReport& r) {
             const Found cell = findText(r, QStringLiteral("hücre"));
             ASSERT_TRUE(cell);
             EXPECT_EQ(cell.item->rect.size(), QSizeF(100, 20));   // the span ends at the table's edge
             EXPECT_TRUE(findText(r, QStringLiteral("sonra")));
         }},
        {"table of 100,000 rows and columns under one span",
         [] {
             QByteArray table = "<TfrxTableObject Name=\"Huge\" Left=\"400\" Top=\"0\">";
             table += QByteArray("<TfrxTableColumn Width=\"1\"/>").repeated(100000);
             table += "<TfrxTableRow Height=\"1\"><TfrxTableCell Name=\"All\" ColSpan=\"100000\" RowSpan=\"100000\" Text=\"hepsi\"/>"
                      "</TfrxTableRow>";
             table += QByteArray("<TfrxTableRow Height=\"1\"/>").repeated(99999);
             return templateWithParts(table + "</TfrxTableObject>");
         },
         nullptr, "table spans over 4000000 cells not shown: Huge (Page1)",
         [](const PreparedReport& r) {
             EXPECT_TRUE(findText(r, QStringLiteral("hepsi")));
             EXPECT_TRUE(findText(r, QStringLiteral("sonra")));
         }},
        {"QR code of 10 MB of text",
         [] {
             return templateWithParts("<TfrxBarcode2DView Name=\"Qr\" Left=\"400\" Top=\"0\" Width=\"40\" Height=\"40\" "
                                      "BarType=\"bcCodeQR\" Text=\"" + QByteArray(10 * 1000 * 1000, 'x') + "\"/>");
         },
         nullptr, "barcode cannot encode",
         [](const PreparedReport& r) { EXPECT_TRUE(findText(r, QStringLiteral("sonra"))); }},
        {"chart stored as random bytes",
         [] {
             QByteArray noise;
             for (int i = 0; i < 4096; ++i)
                 noise += char((i * 7919 + 13) % 256);
             return templateWithParts("<TfrxChartView Name=\"Noise\" Left=\"400\" Top=\"0\" Width=\"100\" Height=\"40\" Chart=\""
                                      + noise.toHex() + "\"/>");
         },
         nullptr, "chart without series: Noise (Page1)",
         [](const PreparedReport& r) { EXPECT_TRUE(findText(r, QStringLiteral("sonra"))); }},
        {"vertical band of two billion columns",
         [] {
             return templateWithParts("", "<TfrxMasterData Name=\"Across\" Vertical=\"True\" Left=\"0\" Top=\"0\" Width=\"50\" "
                                          "RowCount=\"2000000000\"><TfrxMemoView Name=\"Col\" Left=\"0\" Top=\"20\" Width=\"50\" "
                                          "Height=\"20\" Text=\"[Line#]\"/></TfrxMasterData>");
         },
         nullptr, "vertical band columns past the page edge not shown",
         [](const PreparedReport& r) { EXPECT_TRUE(findText(r, QStringLiteral("sonra"))); }},
    };

    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("hostile.fr3"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content());
        file.close();

        Report report;
        const bool loaded = report.loadFromFile(path);
        if (c.loadError) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(report.errorString().contains(QLatin1String(c.loadError))) << qPrintable(report.errorString());
            continue;
        }
        ASSERT_TRUE(loaded) << qPrintable(report.errorString());
        const auto prepared = report.prepare();
        ASSERT_TRUE(prepared);
        if (c.warning) {
            const QStringList w = report.warnings();
            EXPECT_TRUE(std::any_of(w.cbegin(), w.cend(), [&](const QString& s) { return s.contains(QLatin1String(c.warning)); }))
                << qPrintable(w.join(QLatin1Char('\n')));
        }
        if (c.check)
            c.check(*prepared);
    }
}

TEST(Robustness, PlainTemplateAboveTheSizeLimitIsRefusedUnread)
{
    QByteArray big = templateWith("Merhaba");
    big.insert(big.indexOf("<TfrxReport>"), QByteArray(TemplateReader::MaxTemplateBytes, ' '));
    ReportTemplate t;
    QString error;
    EXPECT_FALSE(TemplateReader::readData(big, t, &error));
    EXPECT_TRUE(error.contains(QLatin1String("larger than 64 MB"))) << qPrintable(error);
    EXPECT_TRUE(t.isEmpty());
}

TEST(Robustness, BracketsAcrossQuotesAndUnmatchedOnes)
{
    // An opening bracket left open is text; a quote that is never closed is an
    // ordinary character; brackets inside a closed quote do not count.
    struct Case { QString text; QStringList parts; };
    const Case cases[] = {
        {QStringLiteral("[it's [Page#] ok [x [y] z"),
         {QStringLiteral("[it's "), QStringLiteral("{[Page#]}"), QStringLiteral(" ok [x "), QStringLiteral("{[y]}"),
          QStringLiteral(" z")}},
        {QStringLiteral("['a]b'] [\"]\"] [c]"),
         {QStringLiteral("{['a]b']}"), QStringLiteral(" "), QStringLiteral("{[\"]\"]}"), QStringLiteral(" "),
          QStringLiteral("{[c]}")}},
        {QStringLiteral("]] [[a]] ["), {QStringLiteral("]] "), QStringLiteral("{[[a]]}"), QStringLiteral(" [")}},
    };
    for (const Case& c : cases) {
        QStringList parts;
        const MemoText memo = MemoText::parse(c.text);
        for (const auto& s : memo.segments())
            parts << (s.isExpression ? QStringLiteral("{") + s.source + QStringLiteral("}") : s.literal);
        EXPECT_EQ(parts, c.parts) << qPrintable(c.text);
    }
}

TEST(Robustness, ParserDepthLimitKeepsWhatIsWithinIt)
{
    QString error;
    const QString deepEnough = QString(150, QLatin1Char('(')) + QStringLiteral("2") + QString(150, QLatin1Char(')'));
    EXPECT_TRUE(ExpressionParser::parse(deepEnough, &error));
    EXPECT_TRUE(error.isEmpty());
    const QString tooDeep = QString(250, QLatin1Char('(')) + QStringLiteral("2") + QString(250, QLatin1Char(')'));
    EXPECT_FALSE(ExpressionParser::parse(tooDeep, &error));
    EXPECT_EQ(error, QStringLiteral("expression nested deeper than 200 levels"));
}
