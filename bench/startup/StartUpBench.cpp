// The whole start of the program on the large office database of
// bench_opening (build-x/bench-data/BIG.FDB; generate it first with
// `build-x/bench/bench_opening --generate-only`): a complete settings file,
// the real checker, both connections, the reconciliation, the login answered
// by a script, every dataset opened, and the main window shown.
//
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest <port> testkey src/db/schema/voxa.sql
//   build-x/bench/bench_startup --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
//
// admin:0 logs in as an ordinary user, admin:1 as an administrator (whose
// start opens the whole activity log too). Each iteration also runs the
// opening sequence alone (as BM_OpeningSequence of bench_opening does it),
// before the start in one iteration and after it in the next, so that both
// meet the same state of the machine and the server; only the start counts
// in the benchmark's time. The counters: create_ms (the window and data module
// objects), dialogue_ms (checker, connections, reconciliation, login,
// opening), show_ms (showing the window), opening_ms (the opening sequence
// alone) and ratio (whole start / opening alone, over the iterations).

#include "access/users/ServerAccounts.h"
#include "access/users/TfrmLogin.h"
#include "app/StartUp.h"
#include "app/VoxaShell.h"
#include "common/ReusedCodes.h"
#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"

#include "bigdb/OpeningSequence.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("bench-2026");

QString databaseFile() { return TestEnv::binDir() + QStringLiteral("/../bench-data/BIG.FDB"); }
QString databaseName() { return TestEnv::serverName() + QLatin1Char(':') + databaseFile(); }
QStringList sysdbaParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
            QStringLiteral("lc_ctype=WIN1254")};
}
QString account(bool admin) { return admin ? QStringLiteral("BENCHADMIN") : QStringLiteral("BENCHUSER"); }

// The two bench users exist as server accounts and as the only rows of the user table.
bool prepareUsers(QString* error)
{
    try {
        Connection sysdba;
        sysdba.attach(databaseName(), sysdbaParams());
        SecurityService security(sysdba);
        Transaction tr(sysdba);
        tr.start();
        Statement(tr, QStringLiteral("DELETE FROM \"TBL_USR\"")).execute();
        for (const bool admin : {false, true}) {
            if (!security.lookupUser(account(admin)))
                security.addUser(account(admin), kPassword,
                                 QLatin1String(admin ? SecurityService::adminRole : SecurityService::userRole));
            Statement insert(tr, QStringLiteral("INSERT INTO \"TBL_USR\" (\"USER_ID\", \"USR_NM\", \"USR_PW\", "
                                                "\"USR_ADMIN\") VALUES (:ID, :NM, :PW, :ADM)"));
            insert.setParam(QStringLiteral("ID"), admin ? 2 : 1);
            insert.setParam(QStringLiteral("NM"), account(admin));
            insert.setParam(QStringLiteral("PW"), HashTextToHex(kPassword));
            insert.setParam(QStringLiteral("ADM"), admin ? 1 : 0);
            insert.execute();
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

void writeInstallation(const QString& folder)
{
    QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), folder + QStringLiteral("ChkDBUtil"));
    SettingsFile ini(folder + QStringLiteral("VOXA2021.ini"));
    ini.write(Setting::AdminPwdforApp, HashTextToHex(QStringLiteral("yönetici")));
    for (const SettingsKey& key : {Setting::OwnerName, Setting::OwnerEMail, Setting::OwnerPhone, Setting::OwnerFax, Setting::OwnerAddress})
        ini.write(key, QStringLiteral("ofis@example"));
    ini.write(Setting::SYSDBAPwd, TestEnv::sysdbaPassword());
    ini.write(Setting::ServerNmV, TestEnv::serverName());
    ini.write(Setting::FilePthandNmV, databaseFile());
    ini.write(Setting::DontShowInvoiceDialog, QStringLiteral("1"));
}

void BM_WholeStart(benchmark::State& state)
{
    const bool admin = state.range(0) != 0;
    static bool prepared = false;
    static QString error;
    if (!prepared && !(prepared = prepareUsers(&error))) {
        state.SkipWithError(("no large database to start on: " + error.toStdString()).c_str());
        return;
    }
    // Only the bench accounts take part in the reconciliation.
    const auto benchAccounts = [](const QString& name) { return name.startsWith(QLatin1String("BENCH")); };
    double windowMs = 0, dialogueMs = 0, showMs = 0, openingMs = 0;
    int runs = 0;
    // The opening sequence alone, outside the benchmark's time.
    auto openingAlone = [&] {
        QElapsedTimer t;
        t.start();
        bool opened = false;
        auto dm = openOfficeModule(databaseName(), sysdbaParams(), admin, &opened);
        openingMs += double(t.nsecsElapsed()) / 1e6;
        dm.reset();
        if (!opened)
            state.SkipWithError("the opening sequence alone stopped");
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (runs % 2 == 0)
            openingAlone();
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        writeInstallation(folder);
        state.ResumeTiming();

        QElapsedTimer phase;
        phase.start();
        auto owned = std::make_unique<VoxaShell>(folder, benchAccounts);
        VoxaShell& shell = *owned;
        const qint64 shellNs = phase.nsecsElapsed();
        ScriptedUser user;
        user.expectDialog<TfrmLogin>([admin](TfrmLogin& d) {
            d.pickUser(account(admin));
            d.EditSifre->setText(kPassword);
            return d.ButtonOKClick();
        });
        StartUp(shell, shell, shell, shell).DataModuleCreate();
        const qint64 dataModuleNs = phase.nsecsElapsed();
        shell.frmMain().show();
        QApplication::processEvents();
        const qint64 shownNs = phase.nsecsElapsed();
        // Where the time goes: the window and data module objects, the
        // start-up dialogue (checker, connections, login, opening), showing.
        windowMs += double(shellNs) / 1e6;
        dialogueMs += double(dataModuleNs - shellNs) / 1e6;
        showMs += double(shownNs - dataModuleNs) / 1e6;
        ++runs;

        state.PauseTiming();
        if (!user.done() || shell.state().CurrentUser.UserNm != account(admin))
            state.SkipWithError("the start did not log in as expected");
        shell.frmMain().hide();
        owned.reset(); // the end of the program is not part of its start
        if (runs % 2 == 0)
            openingAlone();
        state.ResumeTiming();
    }
    if (runs > 0) {
        state.counters["create_ms"] = windowMs / runs;
        state.counters["dialogue_ms"] = dialogueMs / runs;
        state.counters["show_ms"] = showMs / runs;
        state.counters["opening_ms"] = openingMs / runs;
        state.counters["ratio"] = (windowMs + dialogueMs + showMs) / openingMs;
    }
}

BENCHMARK(BM_WholeStart)->ArgName("admin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
