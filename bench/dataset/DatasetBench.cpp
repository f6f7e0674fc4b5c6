// The dataset layer over 100,000 orders: opening (and fetching every row), a
// grid model reading every cell, a Turkish case-insensitive prefix locate, and
// a derived look-up column.
//
// It needs a running server with the database template of the test fixture.
// Start the private test server, then run:
//
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest 3057 testkey src/db/schema/voxa.sql
//   export VOXA_TEST_FB_ROOT=$PWD/build-x/fbtest VOXA_TEST_FB_PORT=3057 VOXA_TEST_FB_PASSWORD=testkey
//   build-x/bench/bench_dataset
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest
//
// The rows are made by the select itself (five digit tables crossed), so the
// template database is only read.

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetTableModel.h"

#include "db/fb/Connection.h"
#include "db/fb/Transaction.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Returns the variable's value, or the fallback when it is unset or empty, so an empty setting
// never overrides a default.
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// 100,000 rows typed as the orders of an office (keys, references, money,
// dates, a note), and 1,000 customers for the look-up.
const char* const kOrders =
    "WITH D AS (SELECT 0 X FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE UNION ALL "
    "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE "
    "UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL "
    "SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE), "
    "N AS (SELECT A.X + 10 * B.X + 100 * C.X + 1000 * E.X + 10000 * F.X + 1 AS I FROM D A, D B, D C, D E, D F) "
    "SELECT CAST(I AS BIGINT) AS JOB_ID, CAST(MOD(I, 1000) + 1 AS BIGINT) AS JOB_CUSTOMER, "
    "CAST(NULL AS BIGINT) AS JOB_TENDER, CAST(NULL AS BIGINT) AS JOB_CONTACT, "
    "CAST(I * 1.5 AS DOUBLE PRECISION) AS JOB_PRICE, DATEADD(MOD(I, 3000) DAY TO DATE '2020-01-01') AS JOB_DATE, "
    "CAST(NULL AS DATE) AS JOB_START, CAST(NULL AS DATE) AS JOB_END, CAST(1 AS BIGINT) AS JOB_LANGUAGES, "
    "CAST(1 AS BIGINT) AS JOB_PAGE_STD, CAST(MOD(I, 40) AS DOUBLE PRECISION) AS JOB_PAGES, "
    "CAST(I * 1.5 * MOD(I, 40) AS DOUBLE PRECISION) AS JOB_TOTAL, "
    "CAST('Sipariş notu ışık ' || I AS VARCHAR(400)) AS JOB_NOTES FROM N ORDER BY 1";

const char* const kClients =
    "WITH D AS (SELECT 0 X FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE UNION ALL "
    "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE "
    "UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL "
    "SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE), "
    "N AS (SELECT A.X + 10 * B.X + 100 * C.X + 1 AS I FROM D A, D B, D C) "
    "SELECT CAST(I AS BIGINT) AS CUSTOMER_ID, CAST('Müşteri ' || I AS VARCHAR(20)) AS CUSTOMER_NAME "
    "FROM N ORDER BY 1";

// One attachment, one transaction and two datasets shared by every benchmark of the run. The
// orders' look-up column keeps a plain pointer to the customers dataset.
struct Session
{
    Session()
    {
        // These defaults are the values of the server start command at the head of the file.
        const QString root = env("VOXA_TEST_FB_ROOT", QStringLiteral("build/fbtest"));
        const QString port = env("VOXA_TEST_FB_PORT", QStringLiteral("3057"));
        // The database is named as host/port:path on the local server. lc_ctype=WIN1254 makes the
        // connection exchange texts in the Turkish single-byte character set.
        db.attach(QStringLiteral("localhost/%1:%2/template.fdb").arg(port, root),
                  {QStringLiteral("user_name=SYSDBA"),
                   QStringLiteral("password=") + env("VOXA_TEST_FB_PASSWORD", QStringLiteral("testkey")),
                   QStringLiteral("lc_ctype=WIN1254")});
        tr = std::make_unique<Transaction>(db);
        tr->start();
        // The customers are opened once here and stay open for the whole run, since they are the
        // look-up's source.
        clients = std::make_unique<Dataset>(DatasetSpec{.name = QStringLiteral("Customers"),
                                                        .select = QString::fromUtf8(kClients)});
        clients->setTransaction(tr.get());
        clients->open();
        // The thirteen column names follow the select's column order.
        std::vector<ColumnSpec> columns;
        for (const char* c : {"JOB_ID", "JOB_CUSTOMER", "JOB_TENDER", "JOB_CONTACT", "JOB_PRICE", "JOB_DATE",
                              "JOB_START", "JOB_END", "JOB_LANGUAGES", "JOB_PAGE_STD", "JOB_PAGES", "JOB_TOTAL",
                              "JOB_NOTES"})
            columns.push_back({QString::fromLatin1(c)});
        // JOB_CUSTOMER_LU is derived rather than selected: each row's JOB_CUSTOMER is matched
        // against CUSTOMER_ID in the customers, and that row's CUSTOMER_NAME is shown. JOB_TENDER
        // and JOB_CONTACT are hidden, and the price and total are money.
        orders = std::make_unique<Dataset>(DatasetSpec{
            .name = QStringLiteral("Jobs"),
            .columns = columns,
            .select = QString::fromUtf8(kOrders),
            .hidden = {QStringLiteral("JOB_TENDER"), QStringLiteral("JOB_CONTACT")},
            .money = {QStringLiteral("JOB_PRICE"), QStringLiteral("JOB_TOTAL")},
            .lookups = {{.name = QStringLiteral("JOB_CUSTOMER_LU"), .label = QStringLiteral("Müşteri Adı"),
                         .reference = QStringLiteral("JOB_CUSTOMER"), .source = clients.get(),
                         .shown = QStringLiteral("CUSTOMER_NAME"), .sourceKey = QStringLiteral("CUSTOMER_ID")}}});
        // The orders are not opened here; each benchmark opens them itself.
        orders->setTransaction(tr.get());
    }
    // The orders go first because their look-up points into the customers. The transaction is
    // rolled back last, after both datasets are gone; nothing was written.
    ~Session()
    {
        orders.reset();
        clients.reset();
        tr->rollback();
    }

    Connection db;
    std::unique_ptr<Transaction> tr;
    std::unique_ptr<Dataset> clients;
    std::unique_ptr<Dataset> orders;
};

Session& session()
{
    // Built on the first benchmark's call, so the connection is made only when a benchmark runs,
    // and destroyed at program exit.
    static Session s;
    return s;
}

// Closing and then opening refetches all 100,000 rows on every iteration, so each iteration times
// a full open.
void BM_OpenOrders(benchmark::State& state)
{
    Dataset& orders = *session().orders;
    for (auto _ : state) {
        orders.close();
        orders.open();
        benchmark::DoNotOptimize(orders.recordCount());
    }
    state.counters["rows"] = orders.recordCount();
}
BENCHMARK(BM_OpenOrders)->Unit(benchmark::kMillisecond);

// Every cell goes through the model and its DataSource as a grid would read it. cells counts
// across all iterations; kIsRate divides it by the run's time, which gives cells per second.
void BM_GridDisplaysEveryCell(benchmark::State& state)
{
    Dataset& orders = *session().orders;
    orders.open();
    DataSource source(&orders);
    DatasetTableModel model(&source);
    qint64 cells = 0;
    for (auto _ : state) {
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) {
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
                ++cells;
            }
    }
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridDisplaysEveryCell)->Unit(benchmark::kMillisecond);

void BM_LocatePrefixIgnoringCase(benchmark::State& state)
{
    Dataset& orders = *session().orders;
    orders.open();
    for (auto _ : state) {
        orders.first();
        if (!orders.locate(QStringLiteral("JOB_NOTES"), QStringLiteral("SİPARİŞ NOTU IŞIK 99999"),
                           Dataset::CaseInsensitive | Dataset::PartialKey))
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LocatePrefixIgnoringCase)->Unit(benchmark::kMillisecond);

void BM_LookupColumnOverEveryRow(benchmark::State& state)
{
    Dataset& orders = *session().orders;
    orders.open();
    // The look-up column's index is found once, outside the timed loop. Each rowValue call then
    // derives the customer name for one row.
    const int lookup = orders.fieldByName(QStringLiteral("JOB_CUSTOMER_LU"))->index();
    for (auto _ : state)
        for (int r = 0; r < orders.recordCount(); ++r)
            benchmark::DoNotOptimize(orders.rowValue(r, lookup));
}
BENCHMARK(BM_LookupColumnOverEveryRow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
