// The data module's opening sequence over a large office database (10,000
// clients, 30,000 contact persons, 100,000 orders with 200,000 files and
// 150,000 translator assignments, 50,000 invoices with 150,000 items, 20,000
// calendar entries, and the activity log the database wrote for all of them):
//
//  - BM_OpeningSequence: construct the data module, attach both connections as
//    SYSDBA, start the transactions, assign the record events and open every
//    dataset in order; admin:1 opens the activity log too. all:0 is the
//    opening as the program does it (each dataset fetches its first rows, the
//    rest when needed); all:1 then fetches every row of every dataset, which
//    is what BM_FbAloneFetch is compared with.
//  - BM_FbAloneFetch: the database layer alone fetching the same rows: every
//    dataset's select statement, with the parameters its master's first row
//    gives, through a Statement and fetchAll().
//  - BM_ScrollOrderGrid: a grid model over the orders reading every cell of
//    40-row pages from the first row to the last and back; moveRow:1 moves the
//    current row with each page (as paging with the keyboard does, which
//    re-queries the four detail lists of an order), moveRow:0 only reads. On
//    the way down the model fetches more rows when a page reaches past the
//    fetched ones, as a view does; that fetch counts in the page's time.
//
// The summary after the benchmarks gives the ratio of the opening sequence to
// the database layer alone and the heap both hold against the raw size of the
// rows (the bytes of every non-NULL value as the server sends it).
//
// How to run (from the source folder, build folder build-x):
//
//   cmake --build build-x --target bench_opening
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest <port> testkey src/db/schema/voxa.sql
//   build-x/bench/bench_opening --generate-only    # once: creates and fills the database
//   build-x/bench/bench_opening                    # the benchmarks (generates first when needed)
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest
//
// <port> is the test port of the build folder (VOXA_TEST_FB_PORT in
// build-x/CMakeCache.txt or ctest's fixture); VOXA_TEST_FB_PORT,
// VOXA_TEST_FB_ROOT and VOXA_TEST_FB_PASSWORD in the environment override the
// values the build compiled in. The database is build-x/bench-data/BIG.FDB;
// it is made from the creation script by scripts/create-db.sh and then filled
// (a few minutes); later runs reuse it. Delete the file to make it anew.

#include "BigOfficeDatabase.h"
#include "OpeningSequence.h"

#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetTableModel.h"
#include "db/DatasetDefinitions.h"
#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

using BigOfficeDatabase::generateOnce;
using BigOfficeDatabase::sysdbaParams;

QString databaseName()
{
    return BigOfficeDatabase::name();
}

// ------------------------------------------------------------------ measuring

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double peakRssMB()
{
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The raw size of fetched rows: 8 bytes for BIGINT and DOUBLE PRECISION, 4 for
// INTEGER, SMALLINT (counted as 4 too), DATE and TIME, 8 for TIMESTAMP, the
// CP1254 bytes (one per character) of a text.
double rawBytes(const std::vector<Row>& rows)
{
    double total = 0;
    for (const Row& r : rows)
        for (const Value& v : r)
            switch (v.type()) {
            case Value::Type::Int:
            case Value::Type::Double:
            case Value::Type::DateTime: total += 8; break;
            case Value::Type::Date:
            case Value::Type::Time: total += 4; break;
            case Value::Type::Text: total += double(v.asText().size()); break;
            case Value::Type::Bytes: total += double(v.toBytes().size()); break;
            case Value::Type::Null: break;
            }
    return total;
}

// Figures kept for the summary, by benchmark name.
struct Figures
{
    double bestMs = 1e300;  // the quickest run of the measured part
    double heapMB = 0;      // heap held right after the measured part
    double rawMB = 0;
    double rows = 0;
    double peakRssDeltaMB = -1;
    std::vector<std::tuple<double, double, QString>> perDataset; // raw MB, rows, name
};
std::map<std::string, Figures>& figures()
{
    static std::map<std::string, Figures> f;
    return f;
}

// ------------------------------------------------------------------ the data module

struct OpenedModule
{
    std::unique_ptr<TVOXA_DM> dm;
    bool opened = false;
};

std::vector<DatasetName> openedNames(bool admin);

OpenedModule openModule(bool admin, bool fetchAll = false)
{
    OpenedModule m;
    m.dm = openOfficeModule(databaseName(), sysdbaParams(), admin, &m.opened);
    if (m.opened && fetchAll)
        for (DatasetName name : openedNames(admin))
            m.dm->dataset(name).fetchAll();
    return m;
}

// The datasets the opening sequence opens for this user.
std::vector<DatasetName> openedNames(bool admin)
{
    std::vector<DatasetName> names;
    for (DatasetName name : openingSequence())
        if (admin || name != Datasets::IBDataSetUSERLOGS)
            names.push_back(name);
    return names;
}

bool serverReady(benchmark::State& state)
{
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            generateOnce();
            Connection probe;
            probe.attach(databaseName(), sysdbaParams());
        } catch (const std::exception& e) {
            error = std::string(e.what()) + " (start the private server: see the head of OpeningBench.cpp)";
        }
    }
    if (!error.empty())
        state.SkipWithError(error.c_str());
    return error.empty();
}

void BM_OpeningSequence(benchmark::State& state)
{
    if (!serverReady(state))
        return;
    const bool admin = state.range(0) != 0;
    const bool all = state.range(1) != 0;
    Figures& f = figures()["BM_OpeningSequence/admin:" + std::to_string(state.range(0)) + "/all:"
                           + std::to_string(state.range(1))];
    for (auto _ : state) {
        const double rssBefore = peakRssMB();
        const size_t heapBefore = heapInUse();
        QElapsedTimer timer;
        timer.start();
        OpenedModule m = openModule(admin, all);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        if (!m.opened) {
            state.SkipWithError("the opening sequence stopped at an error");
            break;
        }
        f.bestMs = std::min(f.bestMs, ms);
        f.heapMB = double(heapInUse() - heapBefore) / 1e6;
        static bool firstFullOpening = true; // later openings stay below the peak already reached
        if (all && firstFullOpening) {
            firstFullOpening = false;
            f.peakRssDeltaMB = peakRssMB() - rssBefore;
        }
        double rows = 0;
        for (DatasetName name : openedNames(admin))
            rows += m.dm->dataset(name).fetchedCount();
        f.rows = rows;
        m.dm.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = f.rows;
    state.counters["heap_MB"] = f.heapMB;
    if (f.peakRssDeltaMB >= 0)
        state.counters["peak_rss_delta_MB"] = f.peakRssDeltaMB;
}

// ------------------------------------------------------------------ the database layer alone

struct Query
{
    QString name, sql;
    std::vector<std::pair<QString, QVariant>> params;
};

// Every opened dataset's select with the parameter values its master's first
// row gives (as the opening sequence leaves every master on its first row).
std::vector<Query> queriesOf(bool admin)
{
    OpenedModule m = openModule(admin);
    if (!m.opened)
        throw std::runtime_error("the opening sequence stopped at an error");
    std::vector<Query> queries;
    for (DatasetName name : openedNames(admin)) {
        Dataset& ds = m.dm->dataset(name);
        Query q{name.toString(), ds.selectSql(), {}};
        Statement probe(m.dm->IB_TRVOXA, q.sql);
        Dataset* master = ds.masterSource() ? ds.masterSource()->dataset() : nullptr;
        for (const QString& param : probe.paramNames()) {
            QVariant value = ds.param(param);
            if (master) {
                const QList<Field*> fields = master->fields();
                for (int i = 0; i < fields.size(); ++i)
                    if (fields[i]->name().compare(param, Qt::CaseInsensitive) == 0)
                        value = master->recordCount() > 0 ? master->rowValue(0, i) : QVariant();
            }
            q.params.emplace_back(param, value);
        }
        queries.push_back(std::move(q));
    }
    return queries;
}

void BM_FbAloneFetch(benchmark::State& state)
{
    if (!serverReady(state))
        return;
    const bool admin = state.range(0) != 0;
    static std::map<bool, std::vector<Query>> plans;
    if (!plans.count(admin))
        plans[admin] = queriesOf(admin);
    const std::vector<Query>& queries = plans[admin];
    Figures& f = figures()["BM_FbAloneFetch/admin:" + std::to_string(state.range(0))];
    for (auto _ : state) {
        const size_t heapBefore = heapInUse();
        QElapsedTimer timer;
        timer.start();
        // Both connections, as the data module makes them.
        auto main = std::make_unique<Connection>();
        auto users = std::make_unique<Connection>();
        main->attach(databaseName(), sysdbaParams());
        auto tr = std::make_unique<Transaction>(*main);
        tr->start();
        users->attach(databaseName(), sysdbaParams());
        auto trUsers = std::make_unique<Transaction>(*users);
        trUsers->start();
        std::vector<std::vector<Row>> results;
        results.reserve(queries.size());
        for (const Query& q : queries) {
            Statement st(*tr, q.sql);
            for (const auto& [param, value] : q.params)
                st.setParamVariant(param, value);
            st.execute();
            results.push_back(st.fetchAll());
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        f.bestMs = std::min(f.bestMs, ms);
        f.heapMB = double(heapInUse() - heapBefore) / 1e6;
        double raw = 0, rows = 0;
        f.perDataset.clear();
        for (size_t i = 0; i < results.size(); ++i) {
            const double bytes = rawBytes(results[i]);
            raw += bytes;
            rows += double(results[i].size());
            f.perDataset.emplace_back(bytes / 1e6, double(results[i].size()), queries[i].name);
        }
        f.rawMB = raw / 1e6;
        f.rows = rows;
        results.clear();
        trUsers.reset();
        tr.reset();
        users.reset();
        main.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = f.rows;
    state.counters["heap_MB"] = f.heapMB;
    state.counters["raw_MB"] = f.rawMB;
}

// ------------------------------------------------------------------ scrolling the order grid

void BM_ScrollOrderGrid(benchmark::State& state)
{
    if (!serverReady(state))
        return;
    const bool moveRow = state.range(0) != 0;
    constexpr int kPage = 40;
    OpenedModule m = openModule(false);
    if (!m.opened) {
        state.SkipWithError("the opening sequence stopped at an error");
        return;
    }
    Dataset& orders = m.dm->dataset(Datasets::IBDataSetOrders);
    DatasetTableModel model(&m.dm->dataSource(Sources::DSOrders));
    const int columns = model.columnCount();
    double maxPageMs = 0, totalMs = 0;
    qint64 chars = 0, pagesRead = 0;
    int rows = 0, maxPageFirstRow = 0;
    for (auto _ : state) {
        auto readPage = [&](int page) {
            QElapsedTimer t;
            t.start();
            const int first = page * kPage;
            while (model.rowCount() < first + kPage && model.canFetchMore({}))
                model.fetchMore({});
            rows = model.rowCount();
            const int last = std::min(rows, first + kPage);
            if (moveRow)
                orders.moveTo(first);
            for (int r = first; r < last; ++r)
                for (int c = 0; c < columns; ++c)
                    chars += model.data(model.index(r, c), Qt::DisplayRole).toString().size();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (ms > maxPageMs) {
                maxPageMs = ms;
                maxPageFirstRow = first;
            }
            totalMs += ms;
            ++pagesRead;
        };
        int pages = 0;
        for (int p = 0; p * kPage < model.rowCount() || model.canFetchMore({}); ++p, ++pages)
            readPage(p);
        for (int p = pages - 1; p >= 0; --p)
            readPage(p);
    }
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    state.counters["pages"] = double(pagesRead);
    state.counters["ms_per_page"] = totalMs / double(std::max<qint64>(1, pagesRead));
    state.counters["max_page_ms"] = maxPageMs;
    state.counters["max_page_row"] = maxPageFirstRow; // the first page pays for the look-up lists' rows
}

// One attachment made and closed again, as the start-up's connection steps do
// it; held:1 keeps another attachment to the database open meanwhile.
void BM_AttachDetach(benchmark::State& state)
{
    if (!serverReady(state))
        return;
    Connection other;
    if (state.range(0))
        other.attach(databaseName(), sysdbaParams());
    for (auto _ : state) {
        Connection c;
        c.attach(databaseName(), sysdbaParams());
        c.detach();
    }
}

// The opening with the log first: its first run gives the peak resident size.
BENCHMARK(BM_OpeningSequence)
    ->ArgNames({"admin", "all"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AttachDetach)->ArgName("held")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FbAloneFetch)->ArgName("admin")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollOrderGrid)->ArgName("moveRow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

std::map<std::string, Figures>::const_iterator byPrefix(const std::string& prefix)
{
    for (auto it = figures().cbegin(); it != figures().cend(); ++it)
        if (it->first.rfind(prefix, 0) == 0)
            return it;
    return figures().cend();
}

void printSummary()
{
    std::printf("\nSummary (best run of each):\n");
    for (const char* admin : {"1", "0"}) {
        const auto lazy = byPrefix(std::string("BM_OpeningSequence/admin:") + admin + "/all:0");
        const auto open = byPrefix(std::string("BM_OpeningSequence/admin:") + admin + "/all:1");
        const auto fb = byPrefix(std::string("BM_FbAloneFetch/admin:") + admin);
        if (lazy != figures().end())
            std::printf("  admin %s: opening as the program does it (first rows, the rest on demand): %.0f ms, "
                        "%.0f rows fetched, heap %.1f MB\n",
                        admin, lazy->second.bestMs, lazy->second.rows, lazy->second.heapMB);
        if (open == figures().end() || fb == figures().end() || fb->second.rawMB <= 0)
            continue;
        const Figures& o = open->second;
        const Figures& b = fb->second;
        std::printf("  admin %s: opening + every row fetched %.0f ms, db/fb alone %.0f ms -> %.2fx (target <= 2x); "
                    "rows %.0f / %.0f\n",
                    admin, o.bestMs, b.bestMs, o.bestMs / b.bestMs, o.rows, b.rows);
        std::printf("           raw rows %.1f MB; heap held: data module %.1f MB (%.2fx raw, target < 3x), "
                    "db/fb rows %.1f MB (%.2fx raw)\n",
                    b.rawMB, o.heapMB, o.heapMB / b.rawMB, b.heapMB, b.heapMB / b.rawMB);
        if (o.peakRssDeltaMB >= 0)
            std::printf("           peak resident size grew by %.1f MB in the first opening (%.2fx raw)\n",
                        o.peakRssDeltaMB, o.peakRssDeltaMB / b.rawMB);
        auto largest = b.perDataset;
        std::sort(largest.begin(), largest.end(), std::greater<>());
        std::printf("           largest:");
        for (size_t i = 0; i < std::min<size_t>(6, largest.size()); ++i)
            std::printf(" %s %.0f rows %.1f MB;", qPrintable(std::get<2>(largest[i])), std::get<1>(largest[i]),
                        std::get<0>(largest[i]));
        std::printf("\n");
    }
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("  load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--generate-only") == 0) {
            try {
                generateOnce();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
