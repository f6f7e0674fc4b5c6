#pragma once

#include "common/Clock.h"
#include "reports/engine/MemoryDataset.h"
#include "reports/engine/PreparedReport.h"
#include "support/TestEnv.h"

#include <QDate>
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
    auto ds = std::make_unique<MemoryDataset>(QStringList {"CLI_ID", "CLI_NAME", "CLI_CITY"});
    ds->setAlias("CLI_CITY", "Şehir");
    const QStringList cities {"İstanbul", "Ankara", "İzmir"};
    for (int i = 1; i <= count; ++i)
        ds->addRow({i, QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0')), cities.at((i - 1) % 3)});
    return ds;
}

inline const QString LongNote = QStringLiteral(
    "Yeminli tercüme, noter onaylı iki nüsha; teslimden önce müşteriye telefonla bilgi verilecek ve "
    "asıllar elden teslim edilecek.");

// Three orders of two clients; ORD_TOTAL is labelled "Sipariş Tutarı".
inline std::unique_ptr<MemoryDataset> orders()
{
    auto ds = std::make_unique<MemoryDataset>(QStringList {"ORDER_ID", "ORD_CLIENT", "ORD_DATE", "ORD_TOTAL", "ORD_NOTE"});
    ds->setAlias("ORD_TOTAL", "Sipariş Tutarı");
    ds->addRow({1, "Anka Ltd.", QDate(2024, 1, 15), 1500.5, QString()});
    ds->addRow({2, "Anka Ltd.", QDate(2024, 2, 1), 2250.25, LongNote});
    ds->addRow({3, "Beta A.Ş.", QDate(2024, 2, 10), 999.99, QString()});
    return ds;
}

// The translators of the orders (none for order 2), linked to the orders; OT_PAGES is labelled "Sayfa".
inline std::unique_ptr<MemoryDataset> orderTranslators(MemoryDataset& orders)
{
    auto ds = std::make_unique<MemoryDataset>(QStringList {"OT_ORDER_FR", "OT_TRANSLATOR", "OT_PAGES"});
    ds->setAlias("OT_PAGES", "Sayfa");
    ds->addRow({1, "Ayşe Yılmaz", 10});
    ds->addRow({1, "Mehmet Demir", 4});
    ds->addRow({3, "Zeynep Kaya", 7});
    ds->linkToMaster(orders, "ORDER_ID", "OT_ORDER_FR");
    return ds;
}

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

} // namespace ReportTestData
