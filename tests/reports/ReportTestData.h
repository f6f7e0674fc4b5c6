#pragma once

#include "common/Clock.h"
#include "reports/engine/MemoryDataset.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/Report.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <memory>

// Fixtures and sample data shared by the report tests.
namespace ReportTestData {

inline QString fixture(const QString& name)
{
    return TestEnv::sourceDir() + QStringLiteral("/tests/reports/fixtures/") + name;
}

// Puts a fixed moment behind Clock::now() for the lifetime of the object.
struct FixedClock
{
    explicit FixedClock(const QDateTime& moment = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)))
    {
        Clock::set([moment] { return moment; });
    }
    ~FixedClock() { Clock::reset(); }
};

// Clients "Müşteri 001"…, cities cycling through three names; CLI_CITY is labelled "Şehir".
inline std::unique_ptr<MemoryDataset> clients(int count)
{
    auto ds = std::make_unique<MemoryDataset>(
        QStringList {QStringLiteral("CLI_ID"), QStringLiteral("CLI_NAME"), QStringLiteral("CLI_CITY")});
    ds->setAlias(QStringLiteral("CLI_CITY"), QStringLiteral("Şehir"));
    const QStringList cities {QStringLiteral("İstanbul"), QStringLiteral("Ankara"), QStringLiteral("İzmir")};
    for (int i = 1; i <= count; ++i)
        ds->addRow({i, QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0')), cities.at((i - 1) % 3)});
    return ds;
}

// The list fixture prepared from `count` clients at the fixed moment; the builder's warnings into `warnings`.
inline PreparedReport prepareList(int count, QStringList* warnings = nullptr)
{
    FixedClock clock;
    auto data = clients(count);
    Report report;
    EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("list.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    auto prepared = report.prepare();
    EXPECT_TRUE(prepared);
    if (warnings)
        *warnings = report.warnings();
    return prepared.value_or(PreparedReport());
}

inline const QString LongNote = QStringLiteral(
    "Yeminli tercüme, noter onaylı iki nüsha; teslimden önce müşteriye telefonla bilgi verilecek ve "
    "asıllar elden teslim edilecek.");

// Three orders of two clients; ORD_TOTAL is labelled "Sipariş Tutarı".
inline std::unique_ptr<MemoryDataset> orders()
{
    auto ds = std::make_unique<MemoryDataset>(QStringList {QStringLiteral("ORDER_ID"), QStringLiteral("ORD_CLIENT"),
                                                           QStringLiteral("ORD_DATE"), QStringLiteral("ORD_TOTAL"),
                                                           QStringLiteral("ORD_NOTE")});
    ds->setAlias(QStringLiteral("ORD_TOTAL"), QStringLiteral("Sipariş Tutarı"));
    ds->addRow({1, QStringLiteral("Anka Ltd."), QDate(2024, 1, 15), 1500.5, QString()});
    ds->addRow({2, QStringLiteral("Anka Ltd."), QDate(2024, 2, 1), 2250.25, LongNote});
    ds->addRow({3, QStringLiteral("Beta A.Ş."), QDate(2024, 2, 10), 999.99, QString()});
    return ds;
}

// The translators of the orders (none for order 2), linked to the orders; OT_PAGES is labelled "Sayfa".
inline std::unique_ptr<MemoryDataset> orderTranslators(MemoryDataset& orders)
{
    auto ds = std::make_unique<MemoryDataset>(
        QStringList {QStringLiteral("OT_ORDER_FR"), QStringLiteral("OT_TRANSLATOR"), QStringLiteral("OT_PAGES")});
    ds->setAlias(QStringLiteral("OT_PAGES"), QStringLiteral("Sayfa"));
    ds->addRow({1, QStringLiteral("Ayşe Yılmaz"), 10});
    ds->addRow({1, QStringLiteral("Mehmet Demir"), 4});
    ds->addRow({3, QStringLiteral("Zeynep Kaya"), 7});
    ds->linkToMaster(orders, QStringLiteral("ORDER_ID"), QStringLiteral("OT_ORDER_FR"));
    return ds;
}

// The master-detail fixture over the orders and their translators.
struct MasterDetail
{
    MasterDetail()
        : orderRows(orders())
        , translators(orderTranslators(*orderRows))
    {
        EXPECT_TRUE(report.loadFromFile(fixture(QStringLiteral("master_detail.fr3"))));
        report.datasets().add(QStringLiteral("frxDBDatasetOrders"), orderRows.get());
        report.datasets().add(QStringLiteral("frxDBDatasetOrdersTranslators"), translators.get());
    }

    // Prepared at the fixed moment.
    PreparedReport prepare()
    {
        FixedClock clock;
        auto prepared = report.prepare();
        EXPECT_TRUE(prepared);
        return prepared.value_or(PreparedReport());
    }

    std::unique_ptr<MemoryDataset> orderRows;
    std::unique_ptr<MemoryDataset> translators;
    Report report;
};

// Where a text item lies in a prepared report.
struct Found
{
    int page = -1;
    const PageItem* item = nullptr;
    explicit operator bool() const { return item != nullptr; }
};

inline Found findText(const PreparedReport& report, const QString& text, int occurrence = 0)
{
    for (int p = 0; p < report.pages.size(); ++p)
        for (const PageItem& item : report.pages.at(p).items)
            if (item.kind == PageItem::Kind::Text && item.text == text && occurrence-- == 0)
                return Found {p, &item};
    return Found {};
}

inline QStringList texts(const PreparedPage& page)
{
    QStringList out;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

inline QStringList allTexts(const PreparedReport& report)
{
    QStringList out;
    for (const PreparedPage& page : report.pages)
        out << texts(page);
    return out;
}

constexpr double PxPerMm = 96.0 / 25.4;

// The text of a PDF file as poppler's pdftotext reads it, pages separated by form feeds.
inline QString pdfText(const QString& path)
{
    QProcess process;
    const QStringList arguments {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                 QStringLiteral("-")};
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The codes zbarimg reads on the PDF's pages turned into pictures in `dir`, as "TYPE:data".
inline QStringList decodePdf(const QString& pdf, const QString& dir)
{
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), pdf,
                                             dir + QStringLiteral("/page")});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0)
        return {};
    QStringList found;
    const QStringList pictures = QDir(dir).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& picture : pictures) {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QDir(dir).filePath(picture)});
        zbar.waitForFinished(60000);
        found << QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return found;
}

inline QString pdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace ReportTestData
