// The alarm event and its window: what a ring shows, what "İptal" and
// "Tamam" do to the stored row, and the rings that are dropped.

#include "EditorFixture.h"

#include "schedule/component/ScheduleAlarm.h"
#include "schedule/office/TfrmAlarmWindow.h"

namespace {

const QDate kToday(2026, 3, 14);

} // namespace

TEST_F(EditorFixture, AlarmWindowCancelStoresNothingAndSeenSilencesTheAlarm)
{
    storeStaffRow("S-10", "2026-03-14", "10:00:00", "10:30:00", 1, 0, "Sunum");
    calendar->store().refreshCalendar();
    AppointmentPtr a = manager->appointment(QStringLiteral("S-10"));
    ASSERT_TRUE(a);

    ScriptedUser user;
    user.expectDialog<TfrmAlarmWindow>([&](TfrmAlarmWindow& w) {
        EXPECT_EQ(w.windowTitle(), K::SchedulePersonnel);
        EXPECT_EQ(w.DTPStartTime->time(), QTime(10, 0));
        EXPECT_TRUE(w.CheckBoxAlarm->isChecked());
        EXPECT_FALSE(w.CheckBoxSeen->isChecked());
        EXPECT_EQ(w.EditAdvance->text(), QStringLiteral("15"));
        EXPECT_EQ(w.EditDescription->text(), QStringLiteral("Sunum"));
        EXPECT_TRUE(calendar->store().busy());
        w.DTPStartTime->setTime(QTime(11, 20));
        EXPECT_EQ(w.DTPEndTime->time(), QTime(11, 35));
        calendar->ring(*a); // a second ring while the window is open is dropped
        w.reject();
        return w.result();
    });
    user.expectDialog<TfrmAlarmWindow>([](TfrmAlarmWindow& w) {
        EXPECT_EQ(w.DTPStartTime->time(), QTime(10, 0)) << "İptal changed nothing";
        w.CheckBoxSeen->setChecked(true);
        w.BtnOkClick();
        return w.result();
    });
    for (QTime t : {QTime(9, 44), QTime(9, 46), QTime(9, 46, 30), QTime(9, 47, 10), QTime(9, 48, 30)}) {
        clock = QDateTime(kToday, t);
        calendar->alarm().check();
        if (t == QTime(9, 46)) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_FROM_TIME FROM TBL_SCHEDULE_APPT")).toTime(), QTime(10, 0));
            EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_ALARM_SEEN FROM TBL_SCHEDULE_APPT")).toInt(), 0);
        }
    }
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(user.transcript().size(), 2) << user.transcript().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_ALARM_SEEN FROM TBL_SCHEDULE_APPT")).toInt(), 1);
    EXPECT_FALSE(calendar->store().busy());
    EXPECT_FALSE(a->persistent());
    EXPECT_EQ(personnel->topTime(), QTime(10, 0)) << "the day view shows the entry";
}

TEST_F(EditorFixture, RingDuringAWriteBackIsSkippedAndClearsTheBusyFlag)
{
    storeStaffRow("S-10", "2026-03-14", "10:00:00", "10:30:00", 1, 0);
    calendar->store().refreshCalendar();
    ScriptedUser user; // no window may open
    calendar->store().setBusy(true);
    calendar->ring(*manager->appointment(QStringLiteral("S-10")));
    EXPECT_FALSE(calendar->store().busy());
    EXPECT_TRUE(user.transcript().isEmpty()) << user.transcript().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditorFixture, AnniversaryAlarmWindowStoresTheRealDateAndSilencesOnlyThisRun)
{
    exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, SCHDL_ANNV_APPT_ID, "
                        "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                        "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                        "VALUES (1, 901, 'A-1', '10:00', '1980-03-14', '10:15', '1980-03-14', 1, 0, 15, 'Kuruluş')"));
    dm().IB_TRVOXA.commitRetaining();
    calendar->store().refreshCalendar();
    AppointmentPtr a = manager->appointment(QStringLiteral("A-1"));
    ASSERT_TRUE(a);

    ScriptedUser user;
    user.expectDialog<TfrmAlarmWindow>([](TfrmAlarmWindow& w) {
        EXPECT_EQ(w.windowTitle(), K::ScheduleAnniversaries);
        EXPECT_EQ(w.DTPStartDate->date(), QDate(1980, 3, 14));
        w.CheckBoxSeen->setChecked(true);
        w.BtnOkClick();
        return w.result();
    });
    clock = QDateTime(kToday, QTime(9, 50));
    calendar->alarm().check();
    clock = QDateTime(kToday, QTime(9, 55));
    calendar->alarm().check();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(user.transcript().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_FROM_DATE FROM TBL_SCHEDULE_ANNV")).toDate(), QDate(1980, 3, 14));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_ALARM_SEEN FROM TBL_SCHEDULE_ANNV")).toInt(), 0);
    EXPECT_EQ(a->startDate(), kToday);
    EXPECT_EQ(a->alarmSeen(), 1);
}
