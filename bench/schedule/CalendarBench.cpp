// The calendar under load, on the offscreen platform:
//
//  - BM_FetchScheduleRows: the raw fetch of every row of the three calendar
//    tables holding 20,000 entries (8,000 translators' entries, 6,000 staff
//    entries, 6,000 anniversaries over two years), the yardstick for:
//  - BM_LoadCalendar: the store loads the same rows into a fresh schedule
//    manager (the views ask for every stored day at once, one batch).
//  - BM_PaintWeekView / BM_PaintMonthView: a week view holding 500 entries and
//    a month view holding 5,000, painted into an image (900 × 600).
//  - BM_AlarmCheck: one check of the alarm component over 20,000 entries with
//    their alarms on, none of them due.
//
// The database benchmarks fill a copy of the empty office database of the
// private test server. How to run (from the source folder, build folder
// build-x; <port> is VOXA_TEST_FB_PORT in build-x/CMakeCache.txt):
//
//   cmake --build build-x --target bench_calendar
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest <port> testkey src/db/schema/voxa.sql
//   build-x/bench/bench_calendar
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "db/TVOXA_DM.h"
#include "db/fb/Statement.h"
#include "schedule/component/MonthView.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/component/ScheduleManager.h"
#include "schedule/component/WeekView.h"
#include "schedule/office/ScheduleStore.h"
#include "support/RecordingShell.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(7, 0));
// The days the entries below lie on (anniversaries show in the current year).
const QDate kFirstStoredDay(2025, 3, 14);
const QDate kLastStoredDay(2027, 3, 14);

// 20,000 calendar entries around the benchmark's today, written by the server itself.
const char* const kFill[] = {
    "EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN WHILE (i <= 50) DO BEGIN "
    "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_CERTIFIED) VALUES (:i, 'Tercüman ' || :i, 1); "
    "i = i + 1; END END",
    "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (1, 'SYSDBA', 'X', 1)",
    "EXECUTE BLOCK AS DECLARE i INT = 0; DECLARE d DATE; BEGIN WHILE (i < 8000) DO BEGIN "
    "d = DATEADD(MOD(:i, 730) - 365 DAY TO DATE '2026-03-14'); "
    "INSERT INTO TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, SCHDL_ORG_APPT_ID, "
    "SCHDL_ORG_FROM_TIME, SCHDL_ORG_FROM_DATE, SCHDL_ORG_TO_TIME, SCHDL_ORG_TO_DATE, SCHDL_ORG_ALARM, "
    "SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_ALARM_ADVANCE, SCHDL_ORG_NOTE) VALUES (:i + 1, 1, 1 + MOD(:i, 50), "
    "'T' || :i, '09:00', :d, '09:30', :d, 1, MOD(:i, 2), 15, 'Teslim ' || :i); i = i + 1; END END",
    "EXECUTE BLOCK AS DECLARE i INT = 0; DECLARE d DATE; BEGIN WHILE (i < 6000) DO BEGIN "
    "d = DATEADD(MOD(:i, 730) - 365 DAY TO DATE '2026-03-14'); "
    "INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, SCHDL_APPT_FROM_TIME, "
    "SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, SCHDL_APPT_ALARM, SCHDL_APPT_ALARM_SEEN, "
    "SCHDL_APPT_ALARM_ADVANCE, SCHDL_APPT_NOTE) VALUES (:i + 1, 1, 'P' || :i, '11:00', :d, '11:30', :d, 1, "
    "MOD(:i, 2), 15, 'Toplantı ' || :i); i = i + 1; END END",
    "EXECUTE BLOCK AS DECLARE i INT = 0; DECLARE d DATE; BEGIN WHILE (i < 6000) DO BEGIN "
    "d = DATEADD(-MOD(:i, 20000) DAY TO DATE '2000-12-31'); "
    "INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, SCHDL_ANNV_FROM_TIME, "
    "SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, "
    "SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) VALUES (:i + 1, 1 + MOD(:i, 50), 'A' || :i, '09:00', :d, '09:15', "
    ":d, 1, 0, 15, 'Doğum günü ' || :i); i = i + 1; END END",
};

struct BigOffice
{
    BigOffice()
    {
        const QString path = TestDatabase::createCopy(QStringLiteral("calendar-bench"));
        const QStringList params = {QStringLiteral("user_name=SYSDBA"),
                                    QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                                    QStringLiteral("lc_ctype=WIN1254")};
        TVOXA_DM& dm = shell.dm();
        dm.IBDBVOXA.attach(TestDatabase::connectString(path), params);
        dm.IB_TRVOXA.start();
        for (const char* sql : kFill) {
            Statement st(dm.IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        dm.IB_TRVOXA.commitRetaining();
        dm.IBDBUSERS.attach(TestDatabase::connectString(path), params);
        dm.IB_TRUSERS.start();
        dm.DoGenericEventAssignments();
    }
    RecordingShell shell;
};

BigOffice* office()
{
    static std::unique_ptr<BigOffice> o = std::make_unique<BigOffice>();
    return o.get();
}

void BM_FetchScheduleRows(benchmark::State& state)
{
    BigOffice* o = office();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* table : {"TBL_SCHEDULE_ORG", "TBL_SCHEDULE_APPT", "TBL_SCHEDULE_ANNV"}) {
            Statement st(o->shell.dm().IB_TRVOXA, QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            st.execute();
            while (st.next())
                ++rows;
        }
    }
    state.counters["rows"] = rows;
}

void BM_LoadCalendar(benchmark::State& state)
{
    BigOffice* o = office();
    Clock::set([] { return kNow; });
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<ScheduleManager>();
        ScheduleAlarm alarm(*manager);
        ScheduleStore store(o->shell.dm(), *manager, alarm);
        state.ResumeTiming();
        manager->ensureLoaded(kFirstStoredDay, kLastStoredDay);
        loaded = manager->count();
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = loaded;
    Clock::reset();
}

// `count` entries of `schedName` spread over the days from `first`, in
// working hours, with their alarms on.
void fill(ScheduleManager& manager, const QString& schedName, QDate first, int days, int count)
{
    for (int i = 0; i < count; ++i) {
        AppointmentPtr a = manager.requestAppointment(QStringLiteral("B%1").arg(i));
        a->setDoNotPostTemporarily(true);
        const QDate day = first.addDays(i % days);
        const QTime from(8 + (i / days) % 9, 15 * (i % 4));
        a->setStartEnd(day, from, day, from.addSecs(30 * 60));
        a->setDescription(QStringLiteral("Randevu %1 - müşteri görüşmesi").arg(i));
        a->setAlarmEnabled(true);
        a->setAlarmAdvance(15);
        a->setDoNotPostTemporarily(false);
        a->addSchedule(schedName);
        a->setSchedName(schedName);
    }
}

template <class View>
void paintView(benchmark::State& state, QDate first, int days, int count)
{
    ScheduleManager manager;
    fill(manager, K::SchedulePersonnel, first, days, count);
    View view(manager);
    view.setScheduleName(K::SchedulePersonnel);
    view.setStartDate(first);
    view.resize(900, 600);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entries"] = count;
}

void BM_PaintWeekView(benchmark::State& state) { paintView<WeekView>(state, QDate(2026, 3, 9), 7, 500); }
void BM_PaintMonthView(benchmark::State& state) { paintView<MonthView>(state, QDate(2026, 3, 1), 31, 5000); }

void BM_AlarmCheck(benchmark::State& state)
{
    Clock::set([] { return kNow; });
    ScheduleManager manager;
    fill(manager, K::SchedulePersonnel, QDate(2026, 3, 14), 365, 20000);
    ScheduleAlarm alarm(manager);
    int rings = 0;
    alarm.onAlarm = [&rings](Appointment&, int&, bool&) { ++rings; };
    alarm.addWatchedSchedule(K::SchedulePersonnel);
    for (int d = 0; d < 365; d += 7)
        alarm.retrieveSchedule(K::SchedulePersonnel, QDate(2026, 3, 14).addDays(d));
    for (auto _ : state)
        alarm.check();
    state.counters["rings"] = rings;
    Clock::reset();
}

} // namespace

BENCHMARK(BM_FetchScheduleRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadCalendar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintWeekView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMonthView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlarmCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
