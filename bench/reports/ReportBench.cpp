// Report preparation over 100,000 rows, set against building the rows it
// reads: a flat list (the list fixture, laid out twice for its page count)
// and a master/detail report of 100,000 detail rows (25,000 orders of four
// translators each, the master/detail fixture). No server is needed:
//
//   build/bench/bench_reports
//
// Each preparation reports its pages and the process's peak resident memory,
// each benchmark the pages of fresh memory one run took (faultsPerRun); run
// one at a time for the memory of each:
//
//   build/bench/bench_reports --benchmark_filter=BM_Flat
//   build/bench/bench_reports --benchmark_filter=BM_MasterDetail
//
// The PDF export of the flat list's pages gives its time per page:
//
//   build/bench/bench_reports --benchmark_filter=BM_FlatExportPdf
//
// This machine's speed changes from one minute to the next. The ratio
// benchmarks time both sides in turns, rows then preparation, fifteen times,
// and give the median, the first (fresh memory) and the median of the runs
// on reused memory of their ratios; run each alone:
//
//   build/bench/bench_reports --benchmark_filter=BM_FlatRatio
//   build/bench/bench_reports --benchmark_filter=BM_MasterDetailRatio
//
// Freed memory is kept as the program keeps it (common/MemoryPolicy.h);
// VOXA_BENCH_LIBRARY_MEMORY=1 leaves it to the C library instead.

#include "common/MemoryPolicy.h"
#include "reports/engine/MemoryDataset.h"
#include "reports/engine/PagedOutput.h"
#include "reports/engine/Report.h"
#include "support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int TranslatorsPerOrder = 4;

QString fixture(const char* name)
{
    return TestEnv::sourceDir() + QStringLiteral("/tests/reports/fixtures/") + QLatin1String(name);
}

double peakRssMB()
{
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Fresh memory the process was given so far, in pages: on a virtual machine
// each costs a trip through the host, which can weigh as much as the work.
long pageFaults()
{
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Pages of fresh memory per iteration of the timed loop.
class FaultCounter
{
public:
    explicit FaultCounter(benchmark::State& state) : state_(state), start_(pageFaults()) { }
    ~FaultCounter()
    {
        state_.counters["faultsPerRun"] = static_cast<double>(pageFaults() - start_)
                                        / static_cast<double>(std::max<benchmark::IterationCount>(1, state_.iterations()));
    }

private:
    benchmark::State& state_;
    long start_;
};

std::unique_ptr<MemoryDataset> clients(int count)
{
    auto ds = std::make_unique<MemoryDataset>(
        QStringList {QStringLiteral("CLI_ID"), QStringLiteral("CLI_NAME"), QStringLiteral("CLI_CITY")});
    ds->setAlias(QStringLiteral("CLI_CITY"), QStringLiteral("Şehir"));
    const QStringList cities {QStringLiteral("İstanbul"), QStringLiteral("Ankara"), QStringLiteral("İzmir")};
    for (int i = 1; i <= count; ++i)
        ds->addRow({i, QStringLiteral("Müşteri %1").arg(i), cities.at(i % 3)});
    return ds;
}

struct Orders
{
    std::unique_ptr<MemoryDataset> orders;
    std::unique_ptr<MemoryDataset> translators;
};

Orders orders(int detailRows)
{
    Orders o;
    o.orders = std::make_unique<MemoryDataset>(QStringList {QStringLiteral("ORDER_ID"), QStringLiteral("ORD_CLIENT"),
                                                            QStringLiteral("ORD_DATE"), QStringLiteral("ORD_TOTAL"),
                                                            QStringLiteral("ORD_NOTE")});
    o.orders->setAlias(QStringLiteral("ORD_TOTAL"), QStringLiteral("Sipariş Tutarı"));
    o.translators = std::make_unique<MemoryDataset>(
        QStringList {QStringLiteral("OT_ORDER_FR"), QStringLiteral("OT_TRANSLATOR"), QStringLiteral("OT_PAGES")});
    o.translators->setAlias(QStringLiteral("OT_PAGES"), QStringLiteral("Sayfa"));
    const int count = detailRows / TranslatorsPerOrder;
    for (int i = 1; i <= count; ++i)
        o.orders->addRow({i, QStringLiteral("Müşteri %1").arg(i / 10), QDate(2024, 1, 1).addDays(i % 365), i * 1.5,
                          QString()});
    for (int i = 1; i <= count; ++i)
        for (int t = 0; t < TranslatorsPerOrder; ++t)
            o.translators->addRow({i, QStringLiteral("Tercüman %1").arg(t), t + 1});
    o.translators->linkToMaster(*o.orders, QStringLiteral("ORDER_ID"), QStringLiteral("OT_ORDER_FR"));
    return o;
}

void BM_FlatBuildRows(benchmark::State& state)
{
    const FaultCounter faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(clients(Rows));
}

void BM_FlatPrepare(benchmark::State& state)
{
    auto data = clients(Rows);
    Report report;
    report.loadFromFile(fixture("list.fr3"));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    qsizetype pages = 0;
    const FaultCounter faults(state);
    for (auto _ : state) {
        auto prepared = report.prepare();
        pages = prepared ? prepared->pages.size() : 0;
        benchmark::DoNotOptimize(prepared);
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peakRssMB"] = peakRssMB();
}

void BM_MasterDetailBuildRows(benchmark::State& state)
{
    const FaultCounter faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(orders(Rows));
}

void BM_MasterDetailPrepare(benchmark::State& state)
{
    Orders data = orders(Rows);
    Report report;
    report.loadFromFile(fixture("master_detail.fr3"));
    report.datasets().add(QStringLiteral("frxDBDatasetOrders"), data.orders.get());
    report.datasets().add(QStringLiteral("frxDBDatasetOrdersTranslators"), data.translators.get());
    qsizetype pages = 0;
    const FaultCounter faults(state);
    for (auto _ : state) {
        auto prepared = report.prepare();
        pages = prepared ? prepared->pages.size() : 0;
        benchmark::DoNotOptimize(prepared);
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peakRssMB"] = peakRssMB();
}

// Preparation time over building time, the two timed one after the other on
// every iteration; `build` makes the report's datasets and lends them to it.
//
// Whether a run finds its memory reused or must fault fresh pages in depends
// on what the allocator gave back to the system when the last run's rows and
// pages were freed; here a fresh page costs about 14 µs, so a preparation
// that faults takes twice or three times as long. The program keeps freed
// memory for reuse, and so does this benchmark unless VOXA_BENCH_LIBRARY_MEMORY
// is set. The counters say which way each run went:
//   ratio        the median of all iterations
//   firstRatio   the first iteration: both sides on fresh memory
//   reusedRatio  the median of the iterations where neither side faulted
//                more than 64 pages (reusedRuns of them)
//   prepareFaults the median of the preparations' fresh pages
template <typename Build>
void ratioOf(benchmark::State& state, const char* templateFile, Build build)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    constexpr long FewFaults = 64;
    std::vector<double> builds;
    std::vector<double> preparations;
    std::vector<double> ratios;
    std::vector<double> reused;
    std::vector<double> prepareFaults;
    for (auto _ : state) {
        Report report;
        report.loadFromFile(fixture(templateFile));
        const long beforeBuild = pageFaults();
        const auto start = Clock::now();
        auto data = build(report);
        const auto rowsReady = Clock::now();
        const long beforePrepare = pageFaults();
        auto pages = report.prepare();
        const auto done = Clock::now();
        const long after = pageFaults();
        benchmark::DoNotOptimize(pages);
        if (!pages) {
            state.SkipWithError("the report does not prepare");
            return;
        }
        builds.push_back(ms(rowsReady - start));
        preparations.push_back(ms(done - rowsReady));
        ratios.push_back(preparations.back() / builds.back());
        prepareFaults.push_back(static_cast<double>(after - beforePrepare));
        if (beforePrepare - beforeBuild <= FewFaults && after - beforePrepare <= FewFaults)
            reused.push_back(ratios.back());
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["buildMs"] = median(builds);
    state.counters["prepareMs"] = median(preparations);
    state.counters["ratio"] = median(ratios);
    state.counters["firstRatio"] = ratios.front();
    state.counters["reusedRatio"] = median(reused);
    state.counters["reusedRuns"] = static_cast<double>(reused.size());
    state.counters["prepareFaults"] = median(prepareFaults);
}

void BM_FlatRatio(benchmark::State& state)
{
    ratioOf(state, "list.fr3", [](Report& report) {
        auto data = clients(Rows);
        report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
        return data;
    });
}

void BM_MasterDetailRatio(benchmark::State& state)
{
    ratioOf(state, "master_detail.fr3", [](Report& report) {
        Orders data = orders(Rows);
        report.datasets().add(QStringLiteral("frxDBDatasetOrders"), data.orders.get());
        report.datasets().add(QStringLiteral("frxDBDatasetOrdersTranslators"), data.translators.get());
        return data;
    });
}

// The export of the first 10,000 rows' pages (about 200) to a PDF file.
void BM_FlatExportPdf(benchmark::State& state)
{
    auto data = clients(10000);
    Report report;
    report.loadFromFile(fixture("list.fr3"));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    const auto prepared = report.prepare();
    if (!prepared) {
        state.SkipWithError("the list does not prepare");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    for (auto _ : state) {
        if (!PagedOutput::exportPdf(*prepared, path)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    const double pages = static_cast<double>(prepared->pages.size());
    state.counters["pages"] = pages;
    state.counters["perPage"] = benchmark::Counter(pages * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A preparation and the building of its rows run as many times each, so that
// both meet fresh and reused memory alike: the mean of three runs (the first
// on fresh memory) unless VOXA_BENCH_RUNS says otherwise. With one run, and
// one benchmark per process, both are measured on fresh memory only.
void registerBenchmarks()
{
    const int runs = qEnvironmentVariableIsSet("VOXA_BENCH_RUNS") ? qMax(1, qEnvironmentVariableIntValue("VOXA_BENCH_RUNS")) : 3;
    benchmark::RegisterBenchmark("BM_FlatBuildRows", BM_FlatBuildRows)->Unit(benchmark::kMillisecond)->Iterations(runs);
    benchmark::RegisterBenchmark("BM_FlatPrepare", BM_FlatPrepare)->Unit(benchmark::kMillisecond)->Iterations(runs);
    benchmark::RegisterBenchmark("BM_MasterDetailBuildRows", BM_MasterDetailBuildRows)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
    benchmark::RegisterBenchmark("BM_MasterDetailPrepare", BM_MasterDetailPrepare)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
    benchmark::RegisterBenchmark("BM_FlatExportPdf", BM_FlatExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_FlatRatio", BM_FlatRatio)->Unit(benchmark::kMillisecond)->Iterations(15);
    benchmark::RegisterBenchmark("BM_MasterDetailRatio", BM_MasterDetailRatio)->Unit(benchmark::kMillisecond)->Iterations(15);
}

} // namespace

int main(int argc, char** argv)
{
    // Memory is kept as the program keeps it, unless asked to measure the C
    // library's own way (VOXA_BENCH_LIBRARY_MEMORY=1).
    if (!qEnvironmentVariableIsSet("VOXA_BENCH_LIBRARY_MEMORY"))
        MemoryPolicy::keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
