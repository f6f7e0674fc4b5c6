#include "ScheduleTestSupport.h"

#include "schedule/component/ScheduleAlarm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString personnel = QStringLiteral("PERSONNEL");
const QDate today(2025, 5, 5);

class Alarm : public ::testing::Test
{
protected:
    Alarm()
    {
        alarm.addWatchedSchedule(personnel);
        alarm.onAlarm = [this](Appointment& appt, int& snooze, bool& dismiss) {
            EXPECT_EQ(snooze, 1);
            EXPECT_FALSE(dismiss);
            rings.append({appt.id(), Clock::now().time()});
            if (onRing)
                onRing(appt, snooze, dismiss);
        };
    }

    AppointmentPtr entry(const QString& id, const QDateTime& start, int advance, bool alarmOn = true,
                         int seen = 0)
    {
        AppointmentPtr appt = addEntry(manager, id, personnel, start, start.addSecs(30 * 60));
        appt->setAlarmEnabled(alarmOn);
        appt->setAlarmAdvance(advance);
        appt->setAlarmSeen(seen);
        return appt;
    }

    // Runs `count` checks 30 seconds apart, starting at the clock's time.
    void checks(int count)
    {
        for (int i = 0; i < count; ++i) {
            alarm.check();
            clock.advanceSecs(30);
        }
    }

    QList<QTime> ringTimes(const QString& id = QStringLiteral("A")) const
    {
        QList<QTime> times;
        for (const auto& [ringId, time] : rings) {
            if (ringId == id)
                times.append(time);
        }
        return times;
    }

    ManualClock clock{QDateTime(today, QTime(9, 30, 10))};
    ScheduleManager manager;
    ScheduleAlarm alarm{manager};
    QList<QPair<QString, QTime>> rings;
    std::function<void(Appointment&, int&, bool&)> onRing;
};

TEST_F(Alarm, RingsAtTheFirstCheckAfterTheAdvanceThenEveryMinuteUntilSeen)
{
    const AppointmentPtr appt = entry(QStringLiteral("A"), QDateTime(today, QTime(10, 0)), 15);
    checks(41); // 09:30:10 .. 09:50:10
    EXPECT_EQ(ringTimes(), (QList<QTime>{QTime(9, 45, 10), QTime(9, 46, 10), QTime(9, 47, 10), QTime(9, 48, 10),
                                         QTime(9, 49, 10), QTime(9, 50, 10)}));
    appt->setAlarmSeen(1);
    checks(10);
    EXPECT_EQ(ringTimes().size(), 6);
}

TEST_F(Alarm, UnseenEntryOfAnEarlierDayRingsOnceItsScheduleIsHeldThenAfterItsSnooze)
{
    entry(QStringLiteral("A"), QDateTime(today.addDays(-1), QTime(16, 0)), 15);
    checks(2);
    EXPECT_TRUE(rings.isEmpty()) << "yesterday's schedule is not held yet";

    alarm.retrieveSchedule(personnel, today.addDays(-1));
    checks(5); // 09:31:10 .. 09:33:10, the default snooze of a minute
    EXPECT_EQ(ringTimes(), (QList<QTime>{QTime(9, 31, 10), QTime(9, 32, 10), QTime(9, 33, 10)}));

    // A longer snooze holds for a past entry too.
    rings.clear();
    onRing = [](Appointment&, int& snooze, bool&) { snooze = 5; };
    checks(12); // 09:33:40 .. 09:39:10
    EXPECT_EQ(ringTimes(), (QList<QTime>{QTime(9, 34, 10), QTime(9, 39, 10)}));
}

TEST_F(Alarm, DisabledComponentNeverRings)
{
    entry(QStringLiteral("A"), QDateTime(today, QTime(9, 0)), 0);
    alarm.setEnabled(false);
    EXPECT_FALSE(alarm.timer().isActive());
    checks(4);
    EXPECT_TRUE(rings.isEmpty());

    alarm.setEnabled(true);
    EXPECT_TRUE(alarm.timer().isActive());
    EXPECT_EQ(alarm.timer().interval(), 30000);
    checks(1);
    EXPECT_EQ(rings.size(), 1);
}

TEST_F(Alarm, OnlyUnseenEntriesWithAlarmOnInHeldSchedulesRing)
{
    const QDateTime due(today, QTime(9, 0));
    entry(QStringLiteral("off"), due, 0, false);
    entry(QStringLiteral("seen"), due, 0, true, 1);
    addEntry(manager, QStringLiteral("unwatched"), QStringLiteral("TRANSLATORS"), due, due.addSecs(600))
        ->setAlarmEnabled(true);
    entry(QStringLiteral("tomorrow"), QDateTime(today.addDays(1), QTime(9, 0)), 0);
    alarm.retrieveSchedule(personnel, today.addDays(1));
    entry(QStringLiteral("due"), due, 0);
    checks(3);
    EXPECT_EQ(rings.size(), 2);
    EXPECT_EQ(ringTimes(QStringLiteral("due")).size(), 2);
}

TEST_F(Alarm, EntryOfALaterDayWaitsForItsOwnDate)
{
    entry(QStringLiteral("A"), QDateTime(today.addDays(1), QTime(10, 0)), 15);
    alarm.retrieveSchedule(personnel, today.addDays(1));
    clock.now = QDateTime(today, QTime(11, 0));
    checks(2);
    EXPECT_TRUE(rings.isEmpty());

    clock.now = QDateTime(today.addDays(1), QTime(9, 45));
    checks(1);
    EXPECT_EQ(rings.size(), 1);
}

TEST_F(Alarm, AlarmJustBeforeMidnightForAnEntryAfterMidnight)
{
    entry(QStringLiteral("A"), QDateTime(today.addDays(1), QTime(0, 10)), 15);
    alarm.retrieveSchedule(personnel, today.addDays(1));
    clock.now = QDateTime(today, QTime(23, 54, 40));
    checks(2);
    EXPECT_EQ(ringTimes(), QList<QTime>{QTime(23, 55, 10)});
}

TEST_F(Alarm, HandlerChoosesSnoozeAndDismiss)
{
    entry(QStringLiteral("A"), QDateTime(today, QTime(9, 40)), 10);
    onRing = [this](Appointment&, int& snooze, bool& dismiss) {
        snooze = 5;
        dismiss = rings.size() == 2;
    };
    checks(40); // 09:30:10 .. 09:49:40
    EXPECT_EQ(ringTimes(), (QList<QTime>{QTime(9, 30, 10), QTime(9, 35, 10)}));
}

TEST_F(Alarm, MovedEntryRingsAgainAtItsNewAlarmTime)
{
    const AppointmentPtr appt = entry(QStringLiteral("A"), QDateTime(today, QTime(9, 40)), 10);
    checks(1);
    ASSERT_EQ(rings.size(), 1);
    appt->setStart(QDateTime(today, QTime(11, 0)));
    clock.now = QDateTime(today, QTime(10, 49, 50));
    checks(2);
    EXPECT_EQ(ringTimes(), (QList<QTime>{QTime(9, 30, 10), QTime(10, 50, 20)}));
}

TEST_F(Alarm, ChecksDuringARingAreSkippedAndReleasedEntriesDoNotRing)
{
    entry(QStringLiteral("A"), QDateTime(today, QTime(9, 0)), 0);
    const AppointmentPtr second = entry(QStringLiteral("B"), QDateTime(today, QTime(9, 10)), 0);
    onRing = [&](Appointment&, int&, bool&) {
        alarm.check(); // the timer firing while the alarm window runs its loop
        second->clearSchedules();
    };
    checks(1);
    EXPECT_EQ(ringTimes(QStringLiteral("A")).size(), 1);
    EXPECT_TRUE(ringTimes(QStringLiteral("B")).isEmpty());
}

TEST_F(Alarm, WatchedNamesMayRepeatAndRetrievedSchedulesAreHeldOnce)
{
    alarm.addWatchedSchedule(personnel);
    alarm.retrieveSchedule(personnel, today);
    alarm.retrieveSchedule(personnel, today);
    EXPECT_EQ(alarm.watchedSchedules(), (QStringList{personnel, personnel}));
    EXPECT_EQ(alarm.retrievedSchedules().size(), 1);
    entry(QStringLiteral("A"), QDateTime(today, QTime(9, 0)), 0);
    checks(1);
    EXPECT_EQ(rings.size(), 1);
    EXPECT_EQ(alarm.defaultSnoozeMins(), 1);
}

} // namespace
