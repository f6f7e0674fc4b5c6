#pragma once

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Statement.h"
#include "records/OfficeRows.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/component/ScheduleManager.h"
#include "schedule/office/ScheduleStore.h"
#include "support/RecordingShell.h"
#include "support/TestOffice.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>

// The calendar's store over a fresh office database (the small office of
// OfficeRows plus a user), at a "now" the test can move. runAgain() starts
// the calendar anew over the same database, as the next program run would.
class CalendarFixture : public ::testing::Test
{
protected:
    QDateTime clock{QDate(2026, 3, 14), QTime(9, 30)};

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        Clock::set([this] { return clock; });
        shell = std::make_unique<RecordingShell>();
        QStringList rows = officeRows();
        rows << QStringLiteral("INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (7, 'SYSDBA', 'X', 1)");
        TVOXA_DM& dm = shell->dm();
        TestOffice::attach(dm, QStringLiteral("calendar"), rows);
        dm.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        ASSERT_TRUE(dm.OpenDatasets());
        // The logged-in user's row is the current one, as after the login.
        Dataset& users = dm.dataset(Datasets::IBDataSetUsers);
        if (!users.active())
            users.open();
        ASSERT_TRUE(users.locate(QStringLiteral("USER_ID"), 7));
        runAgain();
    }

    void TearDown() override
    {
        store.reset();
        alarm.reset();
        manager.reset();
        shell.reset();
        Clock::reset();
        QLocale::setDefault(QLocale::system());
    }

    void runAgain()
    {
        store.reset();
        alarm.reset();
        manager = std::make_unique<ScheduleManager>();
        alarm = std::make_unique<ScheduleAlarm>(*manager);
        store = std::make_unique<ScheduleStore>(dm(), *manager, *alarm);
    }

    TVOXA_DM& dm() { return shell->dm(); }

    void exec(const QString& sql) { TestOffice::exec(dm(), sql); }
    QVariant scalar(const QString& sql) { return TestOffice::scalar(dm(), sql); }
    int count(const char* table) { return TestOffice::count(dm(), table); }

    // A staff entry row as another workstation would store it.
    void storeStaffRow(const char* id, const char* date, const char* from, const char* to, int alarmOn, int seen,
                       const char* note = "Toplantı")
    {
        exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, "
                            "SCHDL_APPT_FROM_TIME, SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, "
                            "SCHDL_APPT_ALARM, SCHDL_APPT_ALARM_SEEN, SCHDL_APPT_ALARM_ADVANCE, SCHDL_APPT_NOTE) "
                            "VALUES (GEN_ID(GEN_TBL_SCHEDULE_APPT_ID, 1), 7, '%1', '%3', '%2', '%4', '%2', %5, %6, 15, '%7')")
                 .arg(QLatin1String(id), QLatin1String(date), QLatin1String(from), QLatin1String(to))
                 .arg(alarmOn)
                 .arg(seen)
                 .arg(QString::fromUtf8(note)));
        dm().IB_TRVOXA.commitRetaining();
    }

    // A new entry of a schedule, filled and written back as an editor does.
    AppointmentPtr add(const QString& schedName, QDateTime start, QDateTime end, const QString& note,
                       qint64 person = 901, bool alarmOn = true)
    {
        AppointmentPtr a = manager->newAppointment();
        a->setPersistent(true);
        a->beginUpdate();
        a->setSchedName(schedName);
        a->setStart(start);
        a->setEnd(end);
        a->setDescription(note);
        a->setAlarmEnabled(alarmOn);
        a->setAlarmAdvance(15);
        a->setAlarmSeen(0);
        a->setPersonID(person);
        a->addSchedule(schedName);
        a->endUpdate();
        a->setPersistent(false);
        return a;
    }

    std::unique_ptr<RecordingShell> shell;
    std::unique_ptr<ScheduleManager> manager;
    std::unique_ptr<ScheduleAlarm> alarm;
    std::unique_ptr<ScheduleStore> store;
};
