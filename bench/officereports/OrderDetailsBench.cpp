// The order-details report over the large office database (100,000 orders
// with 200,000 files, 150,000 translator assignments, 30,000 notarizations
// and 12,000 extra costs), on the offscreen platform:
//
//  - BM_FetchOrderRows: the yardstick, the same rows fetched through the data
//    module: the orders dataset read again to its last row, and the four
//    detail lists of the orders, each with every row at once (what the
//    report reads them with).
//  - BM_PrepareOrderDetails: the report as the menu runs it (the date range
//    answered with "Tamamını Raporla"), prepared up to the preview, with its
//    progress window; the orders are open on screen already. Counters: the
//    pages, the statements the report executed, the memory the program held
//    before the first report (every order open) and its peak.
//
// How to run (from the source folder, build folder build-x; <port> is
// VOXA_TEST_FB_PORT in build-x/CMakeCache.txt):
//
//   cmake --build build-x --target bench_office_reports
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest <port> testkey src/db/schema/voxa.sql
//   QT_QPA_PLATFORM=offscreen build-x/bench/bench_office_reports
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest
//
// The database is the one bench_opening makes (see BigOfficeDatabase.h); the
// first run makes it.

#include "../bigdb/BigOfficeDatabase.h"
#include "../bigdb/OpeningSequence.h"

#include "common/MemoryPolicy.h"
#include "db/AllDetailRows.h"
#include "db/dataset/Dataset.h"
#include "reports/engine/Report.h"
#include "reports/office/OfficeReportRunner.h"
#include "reports/office/TfrmChooseDateRange.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

double currentRssMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Office
{
    Office()
    {
        BigOfficeDatabase::generateOnce();
        bool opened = false;
        dm = openOfficeModule(BigOfficeDatabase::name(), BigOfficeDatabase::sysdbaParams(), true, &opened);
        if (!opened)
            throw std::runtime_error("the data module did not open");
        dm->dataset(Datasets::IBDataSetOrders).fetchAll();
        openedRssMB = currentRssMB();
    }
    std::unique_ptr<TVOXA_DM> dm;
    double openedRssMB = 0; // the program with every order open, before any report
};

std::unique_ptr<Office>& officeHolder()
{
    static std::unique_ptr<Office> o;
    return o;
}

Office& office()
{
    if (!officeHolder())
        officeHolder() = std::make_unique<Office>();
    return *officeHolder();
}

const DatasetName kOrderDetails[] = {Datasets::IBDataSetOrdersFilesSlave, Datasets::IBDataSetOrdersTranslatorsSlave,
                                     Datasets::IBDataSetOrdersNotarizationIntermediate,
                                     Datasets::IBDataSetOrdersExtraSlave};

void BM_FetchOrderRows(benchmark::State& state)
{
    TVOXA_DM& dm = *office().dm;
    Dataset& orders = dm.dataset(Datasets::IBDataSetOrders);
    int rows = 0;
    for (auto _ : state) {
        orders.requery();
        orders.fetchAll();
        rows = orders.recordCount();
        AllDetailRows details(dm);
        for (DatasetName name : kOrderDetails)
            rows += details.rows(dm.dataset(name)).recordCount();
    }
    state.counters["rows"] = rows;
}

double peakRssMB()
{
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_PrepareOrderDetails(benchmark::State& state)
{
    TVOXA_DM& dm = *office().dm;
    int pages = 0;
    quint64 statements = 0;
    for (auto _ : state) {
        ScriptedUser user;
        user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange& d) {
            d.reportAllBox()->setChecked(true);
            return int(QDialog::Accepted);
        });
        OfficeReportRunner runner(dm, TestEnv::binDir() + QLatin1Char('/'), nullptr, [] { return true; });
        const quint64 before = dm.IBDBVOXA.executedStatements();
        runner.run(OfficeReport::OrderDetails, [&](Report& r) {
            pages = int(r.prepared().pages.size());
            statements = dm.IBDBVOXA.executedStatements() - before;
        });
        if (!user.done())
            state.SkipWithError("the date range was not asked");
    }
    state.counters["pages"] = pages;
    state.counters["statements"] = double(statements);
    state.counters["opened_rss_MB"] = office().openedRssMB;
    state.counters["peak_rss_MB"] = peakRssMB();
}

BENCHMARK(BM_FetchOrderRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrepareOrderDetails)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Memory is kept as the program keeps it.
    MemoryPolicy::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        office();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    officeHolder().reset(); // the data module goes while the application is there
    return 0;
}
