// The calendar's store against the test server: what a batch reads, where a
// write-back goes, the anniversaries' real dates, deletes, refused entries and
// which alarms the store makes the alarm component watch.

#include "CalendarFixture.h"

#include "db/fb/DatabaseError.h"
#include "common/AnniversaryDate.h"
#include "schedule/office/AppointmentChecks.h"
#include "support/ScriptedUser.h"

#include <optional>

namespace {

// The fixed day most batches load around and alarms are checked on; its year, 2026, is the year in
// which the expected results place anniversaries, e.g. a 1970-05-05 entry shows on 2026-05-05.
const QDate kToday(2026, 3, 14);

// Builds a date-time on the given day with seconds left at zero, so expected starts and ends
// compare exactly with what the store reads back.
QDateTime at(QDate date, int h, int m) { return QDateTime(date, QTime(h, m)); }

} // namespace

// anniversaryBetween looks for the real date's month and day inside the span from first to last.
// For 1980-01-02 with 2026-12-28 to 2027-01-03 it gives 2027-01-02, because the span crosses the
// year boundary. 1980-06-01 gives no date, since June never falls in that span.
TEST(AnniversaryDateTest, TheDayItFallsOnWithinARange)
{
    struct Case
    {
        // real is the stored date, first and last bound the span, and day is the expected answer;
        // an invalid QDate means no day in the span.
        QDate real, first, last, day;
    };
    const Case cases[] = {
        {QDate(1980, 1, 2), QDate(2026, 12, 28), QDate(2027, 1, 3), QDate(2027, 1, 2)},
        {QDate(1980, 12, 30), QDate(2026, 12, 28), QDate(2027, 1, 3), QDate(2026, 12, 30)},
        {QDate(1980, 6, 1), QDate(2026, 12, 28), QDate(2027, 1, 3), QDate()},
        {QDate(2000, 2, 29), QDate(2027, 2, 1), QDate(2027, 3, 1), QDate(2027, 2, 28)},
        {QDate(1980, 1, 2), QDate(2027, 1, 3), QDate(2026, 12, 28), QDate()}, // a range that ends before it starts
        {QDate(), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate()},
    };
    // The real date goes into the failure message, so a failing row of the table can be
    // identified.
    for (const Case& c : cases)
        EXPECT_EQ(anniversaryBetween(c.real, c.first, c.last), c.day) << c.real.toString(Qt::ISODate).toStdString();
}

// anniversaryInYear moves the real date into the given year. A 29 February becomes 28 February
// when the year has no leap day, as in 2026. An invalid real date stays invalid.
TEST(AnniversaryDateTest, ShowsMonthAndDayInTheGivenYear)
{
    struct Case
    {
        QDate real;
        int year;
        QDate shown;
    };
    const Case cases[] = {
        {QDate(1970, 5, 5), 2026, QDate(2026, 5, 5)},
        {QDate(1999, 12, 31), 2026, QDate(2026, 12, 31)},
        {QDate(2000, 2, 29), 2028, QDate(2028, 2, 29)},
        {QDate(2000, 2, 29), 2026, QDate(2026, 2, 28)}, // no 29 February: the last day of February
        {QDate(), 2026, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anniversaryInYear(c.real, c.year), c.shown) << c.real.toString(Qt::ISODate).toStdString();
}

// storeStaffRow takes the id, day, start time, end time, an alarm flag and an alarm-seen flag. S-1
// (1, 0) is expected back with its alarm on and not seen. S-2 (1, 1) has its alarm already seen.
TEST_F(CalendarFixture, BatchLoadsStoredEntriesOnceAndWatchesUnseenAlarms)
{
    storeStaffRow("S-1", "2026-03-14", "10:00:00", "10:30:00", 1, 0);
    storeStaffRow("S-2", "2026-03-20", "11:00:00", "11:15:00", 1, 1);
    storeStaffRow("S-3", "2026-04-20", "11:00:00", "11:15:00", 1, 0); // outside the batch

    // The batch covers 14 to 20 March, so S-3 on 20 April must stay unloaded.
    manager->ensureLoaded(kToday, QDate(2026, 3, 20));

    AppointmentPtr a = manager->appointment(QStringLiteral("S-1"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->start(), at(kToday, 10, 0));
    EXPECT_EQ(a->end(), at(kToday, 10, 30));
    // Neither the note nor the person is passed to storeStaffRow, so "Toplantı" and person 7 are
    // the fixture's values as the store reads them back.
    EXPECT_EQ(a->description(), QStringLiteral("Toplantı"));
    EXPECT_TRUE(a->alarmEnabled());
    EXPECT_EQ(a->alarmAdvance(), 15);
    EXPECT_EQ(a->alarmSeen(), 0);
    EXPECT_EQ(a->personID(), 7);
    EXPECT_EQ(a->schedName(), K::SchedulePersonnel);
    EXPECT_TRUE(a->inSchedule(K::SchedulePersonnel));
    EXPECT_FALSE(a->modified());
    EXPECT_FALSE(manager->appointment(QStringLiteral("S-3")));

    // retrievedSchedules holds (schedule name, day) pairs handed to the alarm component. Only days
    // with an unseen alarm are expected, so S-1's day is there and S-2's is not.
    const auto& retrieved = alarm->retrievedSchedules();
    EXPECT_TRUE(retrieved.contains({K::SchedulePersonnel, kToday}));
    EXPECT_FALSE(retrieved.contains({K::SchedulePersonnel, QDate(2026, 3, 20)})) << "an alarm already seen";
    EXPECT_TRUE(alarm->watchedSchedules().contains(K::SchedulePersonnel));

    // Another workstation changes the row: a second batch over the same days
    // keeps the held entry and writes nothing.
    exec(QStringLiteral("UPDATE TBL_SCHEDULE_APPT SET SCHDL_APPT_NOTE = 'Değişti' WHERE SCHDL_APPT_APPT_ID = 'S-1'"));
    // commitRetaining makes the other workstation's update visible to the next read while the
    // transaction stays open.
    dm().IB_TRVOXA.commitRetaining();
    // A second batch over the same days must keep the held object, compared by pointer, and its
    // old note. It must also leave the changed row alone, so no write-back happens.
    store->loadBatch(kToday, QDate(2026, 3, 20));
    EXPECT_EQ(manager->appointment(QStringLiteral("S-1")), a);
    EXPECT_EQ(a->description(), QStringLiteral("Toplantı"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT WHERE SCHDL_APPT_APPT_ID = 'S-1'")),
              QStringLiteral("Değişti"));
    // Three rows, S-1 to S-3: the second batch inserted nothing.
    EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 3);
}

// An entry over several days is read by every batch it reaches into, and its
// alarm is watched; an anniversary shows on its day within the batch, also
// when that day lies in the next year.
TEST_F(CalendarFixture, BatchesReadEntriesReachingIntoThemAndAnniversariesInTheYearTheyShow)
{
    // M-1 runs from 10 to 20 March. A batch of 14 and 15 March lies inside it without containing
    // either end.
    exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, "
                        "SCHDL_APPT_FROM_TIME, SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, "
                        "SCHDL_APPT_ALARM, SCHDL_APPT_ALARM_SEEN, SCHDL_APPT_ALARM_ADVANCE, SCHDL_APPT_NOTE) "
                        "VALUES (GEN_ID(GEN_TBL_SCHEDULE_APPT_ID, 1), 7, 'M-1', '09:00', '2026-03-10', '17:00', "
                        "'2026-03-20', 1, 0, 15, 'Fuar')"));
    // The anniversary keeps its real date, 1980-01-02, and has person 901 in the translator
    // column.
    exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, "
                        "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                        "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                        "VALUES (GEN_ID(GEN_TBL_SCHEDULE_ANNV_ID, 1), 901, 'Y-1', '09:00', '1980-01-02', '09:15', "
                        "'1980-01-02', 1, 0, 15, 'Doğum günü')"));
    dm().IB_TRVOXA.commitRetaining();

    // The entry is expected to be loaded although its start day, 10 March, is before the batch.
    manager->ensureLoaded(kToday, kToday.addDays(1)); // within the entry's days
    AppointmentPtr fair = manager->appointment(QStringLiteral("M-1"));
    ASSERT_TRUE(fair);
    EXPECT_EQ(fair->start(), at(QDate(2026, 3, 10), 9, 0));
    EXPECT_EQ(fair->end(), at(QDate(2026, 3, 20), 17, 0));
    // The alarm is registered under the entry's start day, not under the batch's first day.
    EXPECT_TRUE(alarm->retrievedSchedules().contains({K::SchedulePersonnel, QDate(2026, 3, 10)}));
    ASSERT_TRUE(manager->appointment(QStringLiteral("Y-1")));
    // 2 January is not in the 14–15 March batch, yet Y-1 is expected loaded, shown in the current
    // year.
    EXPECT_EQ(manager->appointment(QStringLiteral("Y-1"))->startDate(), QDate(2026, 1, 2)) << "outside: this year";

    // The last week of December, which reaches into January.
    manager->ensureLoaded(QDate(2026, 12, 28), QDate(2027, 1, 3));
    // The December batch holds 2 January of 2027, so the shown date moves into the next year. This
    // is the first case of the anniversaryBetween table.
    EXPECT_EQ(manager->appointment(QStringLiteral("Y-1"))->startDate(), QDate(2027, 1, 2));
    // Showing the entry in another year must not rewrite the stored 1980 date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_FROM_DATE FROM TBL_SCHEDULE_ANNV")).toDate(), QDate(1980, 1, 2))
        << "its real date stays";
}

// Translators go to TBL_SCHEDULE_ORG and personnel go to TBL_SCHEDULE_APPT. Any other name, even
// an unknown one such as "BAŞKA", goes to TBL_SCHEDULE_ANNV.
TEST_F(CalendarFixture, WriteBackChoosesTheTableByScheduleName)
{
    struct Case
    {
        QString schedName;
        const char* table;
        const char* prefix;
        const char* person; // the column that receives PersonID
    };
    const Case cases[] = {
        {K::ScheduleTranslators, "TBL_SCHEDULE_ORG", "SCHDL_ORG", "SCHDL_ORG_TRA_ID_FR"},
        {K::SchedulePersonnel, "TBL_SCHEDULE_APPT", "SCHDL_APPT", "SCHDL_APPT_USER_ID_FR"},
        {QStringLiteral("BAŞKA"), "TBL_SCHEDULE_ANNV", "SCHDL_ANNV", "SCHDL_ANNV_TRANSL_ID"},
    };
    // The translator mode decides which ANNV column the third case's person lands in.
    store->setAnniversaryMode(ScheduleStore::Anniversary::Translator);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // add is the fixture's create-and-save helper. The alarm advance of 15 and the person 901
        // checked below are its values, not this call's.
        AppointmentPtr a = add(c.schedName, at(kToday, 14, 0), at(kToday, 14, 15), QStringLiteral("Teslim"));
        // Every column query shares this FROM/WHERE clause, built from the case's table and prefix
        // and keyed by the appointment id.
        const QString where = QStringLiteral(" FROM %1 WHERE %2_APPT_ID = '%3'")
                                  .arg(QLatin1String(c.table), QLatin1String(c.prefix), a->id());
        auto column = [&](const char* suffix) {
            return scalar(QStringLiteral("SELECT %1_%2").arg(QLatin1String(c.prefix), QLatin1String(suffix)) + where);
        };
        EXPECT_EQ(column("NOTE"), QStringLiteral("Teslim"));
        EXPECT_EQ(column("FROM_DATE").toDate(), kToday);
        EXPECT_EQ(column("FROM_TIME").toTime(), QTime(14, 0));
        EXPECT_EQ(column("TO_TIME").toTime(), QTime(14, 15));
        EXPECT_EQ(column("ALARM_ADVANCE").toInt(), 15);
        // The appointment's PersonID is expected in a column whose name differs per table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + QLatin1String(c.person) + where).toLongLong(), 901);

        // A change of the held entry updates its row.
        a->setDescription(QStringLiteral("Teslim ertelendi"));
        EXPECT_EQ(column("NOTE"), QStringLiteral("Teslim ertelendi"));
        EXPECT_EQ(count(c.table), 1);
        EXPECT_FALSE(store->busy());
    }
    // Only the ORG table is checked for the entering user. That user is 7 here, unlike the
    // appointment's person 901.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ORG_USR_ID_FR FROM TBL_SCHEDULE_ORG")).toLongLong(), 7)
        << "who entered a translator's entry";
}

TEST_F(CalendarFixture, AnniversaryIsStoredOnItsRealDateAndShownThisYear)
{
    // Client mode sends the person to SCHDL_ANNV_CLIENT_ID_FR. This is why the next run reads 901
    // back as its person.
    store->setAnniversaryMode(ScheduleStore::Anniversary::Client);
    AppointmentPtr a = add(K::ScheduleAnniversaries, at(QDate(1970, 5, 5), 9, 0), at(QDate(1970, 5, 5), 9, 15),
                           QStringLiteral("Kuruluş"));
    auto stored = [&](const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM TBL_SCHEDULE_ANNV WHERE SCHDL_ANNV_APPT_ID = '%2'")
                          .arg(QLatin1String(column), a->id()));
    };
    EXPECT_EQ(stored("SCHDL_ANNV_FROM_DATE").toDate(), QDate(1970, 5, 5));
    EXPECT_EQ(stored("SCHDL_ANNV_TO_DATE").toDate(), QDate(1970, 5, 5));
    // The stored date is 1970, but the held entry is expected to show in 2026 with the same times.
    EXPECT_EQ(a->start(), at(QDate(2026, 5, 5), 9, 0));
    EXPECT_EQ(a->end(), at(QDate(2026, 5, 5), 9, 15));
    EXPECT_FALSE(a->modified());

    // Saved again from where it shows, with its alarm seen: the real date
    // stays and the alarm-seen column stays 0.
    a->beginUpdate();
    a->setDescription(QStringLiteral("Kuruluş yıldönümü"));
    a->setAlarmSeen(1);
    a->endUpdate();
    EXPECT_EQ(stored("SCHDL_ANNV_FROM_DATE").toDate(), QDate(1970, 5, 5));
    EXPECT_EQ(stored("SCHDL_ANNV_NOTE"), QStringLiteral("Kuruluş yıldönümü"));
    // The alarm-seen value is not stored for anniversaries. The column stays 0 although the entry
    // holds 1, which is what lets AnniversaryRingsAgainInTheNextRun ring it again.
    EXPECT_EQ(stored("SCHDL_ANNV_ALARM_SEEN").toInt(), 0);
    EXPECT_EQ(a->startDate(), QDate(2026, 5, 5));

    // The next run reads it back on this year's date with its person.
    runAgain();
    manager->ensureLoaded(kToday, kToday);
    AppointmentPtr b = manager->appointment(a->id());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->start(), at(QDate(2026, 5, 5), 9, 0));
    EXPECT_EQ(b->personID(), 901);
    EXPECT_EQ(b->alarmSeen(), 0);
}

// The row is inserted directly with a 29 February date, so the load path, not add, has to handle
// the missing leap day.
TEST_F(CalendarFixture, AnniversaryOnTwentyNinthFebruaryShowsOnTheTwentyEighthAndKeepsItsDate)
{
    exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, "
                        "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                        "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                        "VALUES (1, 901, 'A-29', '09:00', '2000-02-29', '09:15', '2000-02-29', 1, 0, 15, 'Doğum günü')"));
    dm().IB_TRVOXA.commitRetaining();
    manager->ensureLoaded(kToday, kToday);
    AppointmentPtr a = manager->appointment(QStringLiteral("A-29"));
    ASSERT_TRUE(a);
    // 2026 has no 29 February, so the entry shows on the 28th.
    EXPECT_EQ(a->startDate(), QDate(2026, 2, 28));
    EXPECT_EQ(a->personID(), 901);

    // A mode must be set before saving so that the person has a column. Translator matches the
    // column the row already uses.
    store->setAnniversaryMode(ScheduleStore::Anniversary::Translator);
    a->setDescription(QStringLiteral("Doğum günü!"));
    // Saving from 28 February must not write that shown date back over 2000-02-29.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_FROM_DATE FROM TBL_SCHEDULE_ANNV")).toDate(), QDate(2000, 2, 29));
    EXPECT_EQ(a->startDate(), QDate(2026, 2, 28));
}

// Each mode fills exactly one of the three person columns. With no mode, all three stay NULL.
TEST_F(CalendarFixture, AnniversaryPersonGoesToTheColumnOfItsMode)
{
    using A = ScheduleStore::Anniversary;
    struct Case
    {
        std::optional<A> mode;
        const char* filled; // nullptr: no person column written
    };
    const Case cases[] = {
        {A::Client, "SCHDL_ANNV_CLIENT_ID_FR"},
        {A::ContactPerson, "SCHDL_ANNV_CLI_CONT_ID_FR"},
        {A::Translator, "SCHDL_ANNV_TRANSL_ID"},
        {std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled ? c.filled : "no mode");
        store->setAnniversaryMode(c.mode);
        AppointmentPtr a = add(K::ScheduleAnniversaries, at(QDate(1985, 7, 1), 9, 0), at(QDate(1985, 7, 1), 9, 15),
                               QStringLiteral("Yıldönümü"));
        // All three columns are checked in every case, so a stray write into a column of another
        // mode is caught.
        for (const char* column : {"SCHDL_ANNV_CLIENT_ID_FR", "SCHDL_ANNV_CLI_CONT_ID_FR", "SCHDL_ANNV_TRANSL_ID"}) {
            const QVariant v = scalar(QStringLiteral("SELECT %1 FROM TBL_SCHEDULE_ANNV WHERE SCHDL_ANNV_APPT_ID = '%2'")
                                          .arg(QLatin1String(column), a->id()));
            // c.filled is tested first because the no-mode case holds nullptr, which must not
            // reach qstrcmp as a match.
            if (c.filled && qstrcmp(column, c.filled) == 0)
                EXPECT_EQ(v.toLongLong(), 901) << column;
            else
                EXPECT_TRUE(v.isNull()) << column;
        }
    }
}

// Deleting one personnel entry must leave its neighbour in APPT and the translator entry in ORG
// untouched.
TEST_F(CalendarFixture, DeleteRemovesTheRowAndNothingElse)
{
    AppointmentPtr keep = add(K::SchedulePersonnel, at(kToday, 10, 0), at(kToday, 10, 15), QStringLiteral("Kalır"));
    AppointmentPtr gone = add(K::SchedulePersonnel, at(kToday, 11, 0), at(kToday, 11, 15), QStringLiteral("Gider"));
    AppointmentPtr other = add(K::ScheduleTranslators, at(kToday, 11, 0), at(kToday, 11, 15), QStringLiteral("Başka"));
    const QString goneId = gone->id();

    manager->deleteAppointment(gone);

    EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT")), QStringLiteral("Kalır"));
    EXPECT_EQ(count("TBL_SCHEDULE_ORG"), 1);
    EXPECT_FALSE(manager->appointment(goneId));
    // After the delete the remaining entries are expected to be held again, with their schedules
    // filled, from a reload around today.
    for (const QString& id : {keep->id(), other->id()}) {
        AppointmentPtr held = manager->appointment(id);
        ASSERT_TRUE(held) << "reloaded around today";
        EXPECT_FALSE(held->schedules().isEmpty());
    }
    // Only keep remains in today's personnel schedule.
    EXPECT_EQ(manager->schedule(K::SchedulePersonnel, kToday).size(), 1);
}

// A refused new entry writes no row. A refused change to a stored entry leaves the row as it was
// and keeps the entry modified in memory.
TEST_F(CalendarFixture, RefusedEntriesLoseNothing)
{
    struct Case
    {
        const char* what;
        QDateTime start;
        QDateTime end;
        QString note;
        QString message;
    };
    // The message is compared with the text of the thrown DatabaseError. A 101-character
    // description is refused, as is an end 15 minutes before the start.
    const Case cases[] = {
        {"end before start", at(kToday, 14, 0), at(kToday, 13, 45), QStringLiteral("Ters"),
         AppointmentChecks::EndBeforeStart},
        {"long description", at(kToday, 14, 0), at(kToday, 14, 15), QString(101, QLatin1Char('x')),
         AppointmentChecks::DescriptionTooLong},
    };
    AppointmentPtr held = add(K::SchedulePersonnel, at(kToday, 8, 0), at(kToday, 8, 15), QStringLiteral("Önceki"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entry is not written.
        try {
            // The call must throw. If it returns, the case fails with "accepted".
            add(K::SchedulePersonnel, c.start, c.end, c.note);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
        EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 1);
        // The busy flag must be cleared even when the save was refused.
        EXPECT_FALSE(store->busy());

        // A stored one keeps its row and stays modified in memory.
        held->beginUpdate();
        held->setStart(c.start);
        held->setEnd(c.end);
        held->setDescription(c.note);
        // The refusal surfaces from endUpdate, where the save happens, not from the setters.
        EXPECT_THROW(held->endUpdate(), DatabaseError);
        EXPECT_TRUE(held->modified());
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT")), QStringLiteral("Önceki"));
        // Putting back the valid values and saving leaves the entry unmodified, so the next case
        // starts from the same stored state.
        held->beginUpdate();
        held->setStart(at(kToday, 8, 0));
        held->setEnd(at(kToday, 8, 15));
        held->setDescription(QStringLiteral("Önceki"));
        held->endUpdate();
    }
}

// S-1's note is changed behind the calendar, so a reload can be told apart from the held copy by
// its note.
TEST_F(CalendarFixture, AlarmDuringAWriteBackMakesTheCalendarShowWhatIsStored)
{
    storeStaffRow("S-1", "2026-03-14", "10:00:00", "10:30:00", 0, 0, "Eski");
    manager->ensureLoaded(kToday, kToday);
    exec(QStringLiteral("UPDATE TBL_SCHEDULE_APPT SET SCHDL_APPT_NOTE = 'Yeni' WHERE SCHDL_APPT_APPT_ID = 'S-1'"));
    dm().IB_TRVOXA.commitRetaining();

    // An alarm arrives while the row is written: it clears the busy flag.
    Dataset& ds = dm().dataset(Datasets::IBDataSetScheduleForPersonnel);
    // The dataset's existing afterPost handler is kept, so the wrapper below can call it and
    // restore it afterwards.
    const Dataset::Event afterPost = ds.afterPost;
    // After the row is posted, the wrapper clears busy as an alarm would, while the write-back is
    // still under way.
    ds.afterPost = [&](Dataset& d) {
        if (afterPost)
            afterPost(d);
        store->setBusy(false);
    };
    add(K::SchedulePersonnel, at(kToday, 12, 0), at(kToday, 12, 15), QStringLiteral("Öğle"));
    // Restoring the handler keeps the test's hook out of later saves.
    ds.afterPost = afterPost;

    AppointmentPtr reloaded = manager->appointment(QStringLiteral("S-1"));
    ASSERT_TRUE(reloaded);
    // The held S-1 shows "Yeni", so clearing busy mid-write made the calendar reload what is
    // stored.
    EXPECT_EQ(reloaded->description(), QStringLiteral("Yeni"));
    // Two entries today: S-1 and the new "Öğle".
    EXPECT_EQ(manager->schedule(K::SchedulePersonnel, kToday).size(), 2);
    EXPECT_FALSE(store->busy());
}

// S-10 starts at 10:00 with an advance of 15. Checks every 30 seconds from 9:44:50 are expected to
// ring at 9:45:20, 9:46:20 and 9:47:20. 9:44:50 is before the advance, and the :50 checks come
// less than a minute after a ring.
TEST_F(CalendarFixture, AlarmRingsAfterItsAdvanceThenEveryMinuteUntilSeen)
{
    storeStaffRow("S-10", "2026-03-14", "10:00:00", "10:30:00", 1, 0);
    manager->ensureLoaded(kToday, kToday);
    QStringList rings;
    // Each ring is recorded as clock time plus id. The int and bool the callback receives are left
    // unchanged.
    alarm->onAlarm = [&](Appointment& a, int&, bool&) { rings << clock.time().toString(QStringLiteral("HH:mm:ss")) + a.id(); };

    for (QTime t : {QTime(9, 44, 50), QTime(9, 45, 20), QTime(9, 45, 50), QTime(9, 46, 20), QTime(9, 46, 50),
                    QTime(9, 47, 20)}) {
        clock = QDateTime(kToday, t);
        alarm->check();
    }
    EXPECT_EQ(rings, QStringList({QStringLiteral("09:45:20S-10"), QStringLiteral("09:46:20S-10"),
                                  QStringLiteral("09:47:20S-10")}));

    // Seen and saved: silent now and in the next run.
    manager->appointment(QStringLiteral("S-10"))->setAlarmSeen(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_ALARM_SEEN FROM TBL_SCHEDULE_APPT")).toInt(), 1);
    rings.clear();
    clock = QDateTime(kToday, QTime(9, 50));
    alarm->check();
    runAgain();
    // The new callback appends to the same list, so the final check covers both the 9:50 check in
    // this run and the check after runAgain.
    alarm->onAlarm = [&](Appointment& a, int&, bool&) { rings << a.id(); };
    manager->ensureLoaded(kToday, kToday);
    alarm->check();
    EXPECT_TRUE(rings.isEmpty()) << rings.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CalendarFixture, AnniversaryRingsAgainInTheNextRun)
{
    // A 1980-03-14 anniversary shows on today, 2026-03-14, so adding it registers today's
    // anniversary schedule.
    store->setAnniversaryMode(ScheduleStore::Anniversary::Translator);
    AppointmentPtr a = add(K::ScheduleAnniversaries, at(QDate(1980, 3, 14), 10, 0), at(QDate(1980, 3, 14), 10, 15),
                           QStringLiteral("Doğum günü"));
    EXPECT_TRUE(alarm->retrievedSchedules().contains({K::ScheduleAnniversaries, kToday}));
    a->setAlarmSeen(1); // seen for this run

    // Each day starts a fresh run at 9:50, inside the 15-minute advance before 10:00. Marking the
    // entry seen in the earlier run is expected not to silence either ring.
    for (QDate day : {kToday, kToday.addDays(1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        clock = QDateTime(day, QTime(9, 50));
        runAgain();
        QStringList rings;
        alarm->onAlarm = [&](Appointment& rung, int&, bool&) { rings << rung.id(); };
        manager->ensureLoaded(day, day);
        alarm->check();
        EXPECT_EQ(rings, QStringList{a->id()});
    }
}

// When another workstation saved the entry after this one loaded it, the save asks the user. Yes
// keeps this workstation's note; No takes the stored one.
TEST_F(CalendarFixture, AnotherWorkstationsSaveSinceTheLoadIsAskedAbout)
{
    struct Case
    {
        const char* what;
        Ui::Answer answer;
        const char* stored; // the note the row holds afterwards
        const char* shown;  // the note the calendar shows afterwards
    };
    const Case cases[] = {
        {"mine stays", Ui::Answer::Yes, "Benim", "Benim"},
        {"theirs stays", Ui::Answer::No, "Onların", "Onların"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the table gives each case a single fresh S-2 row, and runAgain makes this
        // workstation load it anew.
        exec(QStringLiteral("DELETE FROM TBL_SCHEDULE_APPT"));
        storeStaffRow("S-2", "2026-03-14", "10:00:00", "10:30:00", 0, 0, "Eski");
        runAgain();
        manager->ensureLoaded(kToday, kToday);
        AppointmentPtr entry = manager->appointment(QStringLiteral("S-2"));
        ASSERT_TRUE(entry);

        // Another workstation saves the entry after this one loaded it.
        exec(QStringLiteral("UPDATE TBL_SCHEDULE_APPT SET SCHDL_APPT_NOTE = 'Onların' WHERE SCHDL_APPT_APPT_ID = 'S-2'"));
        dm().IB_TRVOXA.commitRetaining();

        // The scripted user expects exactly the AppointmentChangedByOther message and answers it
        // with the case's choice.
        ScriptedUser user;
        user.expectMessage(K::AppointmentChangedByOther, c.answer);
        entry->setDescription(QStringLiteral("Benim"));
        EXPECT_TRUE(user.done());
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT")), QString::fromUtf8(c.stored));
        EXPECT_EQ(entry->description(), QString::fromUtf8(c.shown));
        // Either answer leaves the entry unmodified and the store not busy.
        EXPECT_FALSE(entry->modified());
        EXPECT_FALSE(store->busy());

        // What this workstation wrote or took over is not asked about again.
        ScriptedUser quiet;
        entry->setDescription(QStringLiteral("Sonra"));
        EXPECT_TRUE(quiet.done());
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT")), QStringLiteral("Sonra"));
    }
}
