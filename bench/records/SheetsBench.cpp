// The main window over the large office database of bench/bigdb (10,000
// clients, 100,000 orders with 200,000 files, ...), shown on the offscreen
// platform:
//
//  - BM_SwitchSheet: every ordered pair of record sheets: the first shown
//    (untimed), then the switch to the second timed, as a click on its tabs
//    does (main sheet, then inner sheet, then the change handler binds the
//    navigator), with the window painted. The counter max_ms is the slowest
//    single switch of the run; the label names that pair.
//  - BM_MoveOrderGrid: the orders sheet visible, the current order moved one
//    row down (its four detail lists re-queried and their grids refilled),
//    painted. max_ms is the slowest single move (the label gives its row).
//
// How to run (from the source folder, build folder build-x):
//
//   cmake --build build-x --target bench_opening bench_sheets
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest <port> testkey src/db/schema/voxa.sql
//   build-x/bench/bench_opening --generate-only    # once: creates and fills build-x/bench-data/BIG.FDB
//   build-x/bench/bench_sheets
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest
//
// <port> as for bench_opening (VOXA_TEST_FB_PORT in build-x/CMakeCache.txt).

#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TfrmMain.h"
#include "support/RecordingShell.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString databaseName()
{
    const QString file = QDir::cleanPath(TestEnv::binDir() + QStringLiteral("/../bench-data/BIG.FDB"));
    if (!QFileInfo::exists(file))
        throw std::runtime_error("no " + file.toStdString() + ": run bench_opening --generate-only first");
    return QStringLiteral("%1:%2").arg(TestEnv::serverName(), file);
}

// The program's main window on the large database, shown.
struct Office
{
    Office()
    {
        const QStringList params = {QStringLiteral("user_name=SYSDBA"),
                                    QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                                    QStringLiteral("lc_ctype=WIN1254")};
        TVOXA_DM& dm = shell.dm();
        dm.IBDBVOXA.attach(databaseName(), params);
        dm.IB_TRVOXA.start();
        dm.IBDBUSERS.attach(databaseName(), params);
        dm.IB_TRUSERS.start();
        dm.DoGenericEventAssignments();
        dm.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        if (!dm.OpenDatasets())
            throw std::runtime_error("the datasets did not open");
        frm = std::make_unique<TfrmMain>(shell, shell, shell, shell);
        shell.window = frm.get();
        frm->show();
        QApplication::processEvents();
    }
    ~Office() { frm.reset(); }

    RecordingShell shell;
    std::unique_ptr<TfrmMain> frm;
};

Office& office()
{
    static Office o;
    return o;
}

struct Sheet
{
    QString main;
    QString pageControl;
    QString inner;
};

// Every sheet of the record families (main sheet, its page control, the sheet).
std::vector<Sheet> recordSheets(TfrmMain& frm)
{
    std::vector<Sheet> sheets;
    for (const char* main : {"TabSheetMainWelcome", "TabSheetMainContract", "TabSheetMainClients", "TabSheetMainOrders",
                             "TabSheetMainTranslators", "TabSheetMainNotary", "TabSheetMainLanguagePairs"}) {
        QWidget* m = frm.sheet(QLatin1String(main));
        PageControl* pc = frm.innerPageControl(m);
        for (int i = 0; i < pc->count(); ++i)
            if (pc->isTabVisible(i))
                sheets.push_back({QLatin1String(main), pc->objectName(), pc->widget(i)->objectName()});
    }
    return sheets;
}

void show(TfrmMain& frm, const Sheet& s)
{
    frm.showSheets(s.main, s.pageControl, s.inner);
    frm.mainTabChanged();
    frm.repaint();
    QApplication::processEvents();
}

void BM_SwitchSheet(benchmark::State& state)
{
    TfrmMain& frm = *office().frm;
    const std::vector<Sheet> sheets = recordSheets(frm);
    // Every ordered pair of sheets, the first shown untimed, the switch to the second timed.
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t a = 0; a < sheets.size(); ++a)
        for (size_t b = 0; b < sheets.size(); ++b)
            if (a != b)
                pairs.emplace_back(a, b);
    size_t next = 0;
    qint64 maxNs = 0;
    QString slowest;
    for (auto _ : state) {
        const auto [a, b] = pairs[next];
        next = (next + 1) % pairs.size();
        state.PauseTiming();
        show(frm, sheets[a]);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        show(frm, sheets[b]);
        if (t.nsecsElapsed() > maxNs) {
            maxNs = t.nsecsElapsed();
            slowest = sheets[a].inner + QStringLiteral(" -> ") + sheets[b].inner;
        }
    }
    state.counters["max_ms"] = double(maxNs) / 1e6;
    state.counters["pairs"] = double(pairs.size());
    state.SetLabel("slowest: " + slowest.toStdString());
}

void BM_MoveOrderGrid(benchmark::State& state)
{
    TfrmMain& frm = *office().frm;
    frm.showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                   QStringLiteral("TabSheetOrdersOrders"));
    frm.mainTabChanged();
    Dataset& orders = office().shell.dm().dataset(Datasets::IBDataSetOrders);
    orders.first();
    qint64 maxNs = 0;
    int slowestRow = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        orders.next();
        frm.repaint();
        QApplication::processEvents();
        if (t.nsecsElapsed() > maxNs) {
            maxNs = t.nsecsElapsed();
            slowestRow = orders.currentRow();
        }
    }
    state.SetLabel("slowest at row " + std::to_string(slowestRow));
    state.counters["max_ms"] = double(maxNs) / 1e6;
}

BENCHMARK(BM_SwitchSheet)->Unit(benchmark::kMillisecond)->Iterations(420);
BENCHMARK(BM_MoveOrderGrid)->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
