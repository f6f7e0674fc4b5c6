#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString personnel = QStringLiteral("PERSONNEL");
const QString translators = QStringLiteral("TRANSLATORS");
const QDate monday(2025, 5, 5);

using Batch = QPair<QDate, QDate>;

// A table of rows and a store that loads them the way the database store does:
// rows already held are left as they are.
class ScheduleStore : public ::testing::Test
{
protected:
    struct Row
    {
        QString id;
        QString name;
        QDateTime start;
        QDateTime end;
        QString note;
    };

    void SetUp() override
    {
        manager.onLoadBatch = [this](QDate first, QDate last) {
            batches.append({first, last});
            loadRows(first, last);
        };
    }

    void loadRows(QDate first, QDate last)
    {
        for (const Row& row : std::as_const(table)) {
            if (row.start.date() < first || row.start.date() > last)
                continue;
            bool isNew = false;
            AppointmentPtr appt = manager.requestAppointment(row.id, &isNew);
            if (!isNew)
                continue;
            appt->setStartEnd(row.start.date(), row.start.time(), row.end.date(), row.end.time());
            appt->setDescription(row.note);
            appt->setSchedName(row.name);
            appt->addSchedule(row.name);
        }
    }

    static QStringList ids(const QList<AppointmentPtr>& list)
    {
        QStringList result;
        for (const auto& appt : list)
            result.append(appt->id());
        return result;
    }

    ScheduleManager manager;
    QList<Row> table;
    QList<Batch> batches;
};

TEST_F(ScheduleStore, AsksEachDayOnceInRunsOfMissingDays)
{
    manager.ensureLoaded(monday, monday.addDays(6));
    manager.ensureLoaded(monday, monday.addDays(6));
    manager.ensureLoaded(monday.addDays(2), monday.addDays(3));
    EXPECT_EQ(batches, QList<Batch>{Batch(monday, monday.addDays(6))});

    batches.clear();
    manager.ensureLoaded(monday.addDays(9), monday.addDays(-2)); // reversed: the same days
    EXPECT_EQ(batches, (QList<Batch>{{monday.addDays(-2), monday.addDays(-1)}, {monday.addDays(7), monday.addDays(9)}}));
}

TEST_F(ScheduleStore, SecondBatchOverTheSameDaysChangesNothing)
{
    table = {{QStringLiteral("A"), personnel, QDateTime(monday, QTime(9, 0)), QDateTime(monday, QTime(10, 0)),
              QStringLiteral("ilk")}};
    manager.ensureLoaded(monday, monday);
    const AppointmentPtr first = manager.appointment(QStringLiteral("A"));
    ASSERT_TRUE(first);

    table[0].note = QStringLiteral("başka iş istasyonunda değişti");
    manager.ensureLoaded(monday, monday);
    loadRows(monday, monday); // even a store that is asked again keeps the held entry
    EXPECT_EQ(manager.appointment(QStringLiteral("A")), first);
    EXPECT_EQ(first->description(), QStringLiteral("ilk"));
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(batches.size(), 1);
}

TEST_F(ScheduleStore, FailedBatchIsAskedAgain)
{
    manager.onLoadBatch = [this](QDate first, QDate last) {
        batches.append({first, last});
        if (batches.size() == 1)
            throw std::runtime_error("server unavailable");
    };
    EXPECT_THROW(manager.ensureLoaded(monday, monday), std::runtime_error);
    EXPECT_FALSE(manager.loading());
    manager.ensureLoaded(monday, monday);
    EXPECT_EQ(batches.size(), 2);
    EXPECT_TRUE(manager.isLoaded(monday));
}

TEST_F(ScheduleStore, ScheduleHoldsTheEntriesOfItsNameCoveringItsDateByStart)
{
    addEntry(manager, QStringLiteral("late"), personnel, QDateTime(monday, QTime(15, 0)), QDateTime(monday, QTime(16, 0)));
    addEntry(manager, QStringLiteral("early"), personnel, QDateTime(monday, QTime(8, 0)), QDateTime(monday, QTime(9, 0)));
    addEntry(manager, QStringLiteral("other"), translators, QDateTime(monday, QTime(9, 0)), QDateTime(monday, QTime(9, 30)));
    addEntry(manager, QStringLiteral("three-days"), personnel, QDateTime(monday.addDays(-1), QTime(20, 0)),
             QDateTime(monday.addDays(1), QTime(8, 0)));
    addEntry(manager, QStringLiteral("to-midnight"), personnel, QDateTime(monday.addDays(-1), QTime(22, 0)),
             QDateTime(monday, QTime(0, 0)));

    struct Case
    {
        QString name;
        QDate date;
        QStringList expected;
    };
    const Case cases[] = {
        {personnel, monday, {QStringLiteral("three-days"), QStringLiteral("early"), QStringLiteral("late")}},
        {translators, monday, {QStringLiteral("other")}},
        {personnel, monday.addDays(-1), {QStringLiteral("three-days"), QStringLiteral("to-midnight")}},
        {personnel, monday.addDays(1), {QStringLiteral("three-days")}},
        {personnel, monday.addDays(2), {}},
        {QStringLiteral("ANNIVERSARIES"), monday, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(manager.schedule(c.name, c.date)), c.expected) << c.name.toStdString() << " " << c.date.toString().toStdString();
}

// A schedule asked for, then its entries moved, lengthened or released: the
// next answer follows (the manager finds entries by day).
TEST_F(ScheduleStore, ScheduleFollowsEntriesThatMoveAfterItWasAsked)
{
    AppointmentPtr moving = addEntry(manager, QStringLiteral("moving"), personnel, QDateTime(monday, QTime(9, 0)),
                                     QDateTime(monday, QTime(10, 0)));
    AppointmentPtr leaving = addEntry(manager, QStringLiteral("leaving"), personnel, QDateTime(monday, QTime(11, 0)),
                                      QDateTime(monday, QTime(12, 0)));
    AppointmentPtr season = addEntry(manager, QStringLiteral("season"), personnel, QDateTime(monday, QTime(7, 0)),
                                     QDateTime(monday, QTime(7, 30)));
    ASSERT_EQ(ids(manager.schedule(personnel, monday)),
              (QStringList{QStringLiteral("season"), QStringLiteral("moving"), QStringLiteral("leaving")}));

    moving->setDoNotPostTemporarily(true);
    moving->setStartEnd(monday.addDays(3), QTime(9, 0), monday.addDays(3), QTime(10, 0));
    season->setDoNotPostTemporarily(true);
    season->setStartEnd(monday, QTime(7, 0), monday.addDays(200), QTime(7, 30)); // longer than weeks
    leaving->removeSchedule(personnel);

    struct Case
    {
        QDate date;
        QStringList expected;
    };
    const Case cases[] = {
        {monday, {QStringLiteral("season")}},
        {monday.addDays(3), {QStringLiteral("season"), QStringLiteral("moving")}},
        {monday.addDays(150), {QStringLiteral("season")}},
        {monday.addDays(201), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(manager.schedule(personnel, c.date)), c.expected) << c.date.toString().toStdString();
}

TEST_F(ScheduleStore, LeavingTheLastScheduleReleasesUnlessPersistent)
{
    const AppointmentPtr kept = addEntry(manager, QStringLiteral("kept"), personnel, QDateTime(monday, QTime(9, 0)),
                                         QDateTime(monday, QTime(10, 0)));
    const AppointmentPtr gone = addEntry(manager, QStringLiteral("gone"), personnel, QDateTime(monday, QTime(9, 0)),
                                         QDateTime(monday, QTime(10, 0)));
    kept->setPersistent(true);
    kept->clearSchedules();
    gone->clearSchedules();
    EXPECT_EQ(manager.appointment(QStringLiteral("kept")), kept);
    EXPECT_EQ(manager.appointment(QStringLiteral("gone")), nullptr);
    EXPECT_EQ(gone->manager(), nullptr);

    int posts = 0;
    manager.onPostAppt = [&](Appointment&) { ++posts; };
    gone->setDescription(QStringLiteral("after release"));
    EXPECT_EQ(posts, 0);

    kept->setPersistent(false);
    EXPECT_EQ(manager.appointment(QStringLiteral("kept")), nullptr);
}

TEST_F(ScheduleStore, DeleteReachesTheStoreOnlyForStoredEntries)
{
    QStringList deleted;
    manager.onDeleteAppt = [&](Appointment& a) { deleted.append(a.id()); };
    const AppointmentPtr stored = addEntry(manager, QStringLiteral("stored"), personnel,
                                           QDateTime(monday, QTime(9, 0)), QDateTime(monday, QTime(10, 0)));
    const AppointmentPtr fresh = manager.newAppointment();
    fresh->addSchedule(personnel);

    manager.deleteAppointment(stored);
    manager.deleteAppointment(fresh);
    EXPECT_EQ(deleted, QStringList{QStringLiteral("stored")});
    EXPECT_EQ(manager.count(), 0);
    EXPECT_TRUE(manager.schedule(personnel, monday).isEmpty());
}

TEST_F(ScheduleStore, DeleteThatFailsKeepsTheEntry)
{
    manager.onDeleteAppt = [](Appointment&) { throw std::runtime_error("lock conflict"); };
    const AppointmentPtr stored = addEntry(manager, QStringLiteral("stored"), personnel,
                                           QDateTime(monday, QTime(9, 0)), QDateTime(monday, QTime(10, 0)));
    EXPECT_THROW(manager.deleteAppointment(stored), std::runtime_error);
    EXPECT_EQ(manager.appointment(QStringLiteral("stored")), stored);
}

TEST_F(ScheduleStore, RefreshAllReloadsReleasedEntriesAlsoOutsideTheHandlersWindow)
{
    // The store's refresh takes the entry out of its schedules and reloads
    // only a window around "today" (here: the first day).
    const QDate far = monday.addDays(40);
    table = {{QStringLiteral("near"), personnel, QDateTime(monday, QTime(9, 0)), QDateTime(monday, QTime(10, 0)),
              QStringLiteral("eski")},
             {QStringLiteral("far"), personnel, QDateTime(far, QTime(9, 0)), QDateTime(far, QTime(10, 0)),
              QStringLiteral("uzak")}};
    manager.ensureLoaded(monday, monday);
    manager.ensureLoaded(far, far);
    const AppointmentPtr oldNear = manager.appointment(QStringLiteral("near"));

    QStringList refreshed;
    manager.onRefreshAppt = [&](Appointment& a) {
        refreshed.append(a.id());
        a.clearSchedules();
        EXPECT_EQ(a.manager(), nullptr);
        a.clearSchedules(); // the store does it again between its tables
        loadRows(monday, monday);
    };
    table[0].note = QStringLiteral("yeni");
    batches.clear();
    manager.refreshAll();

    refreshed.sort();
    EXPECT_EQ(refreshed, (QStringList{QStringLiteral("far"), QStringLiteral("near")}));
    EXPECT_EQ(ids(manager.schedule(personnel, monday)), QStringList{QStringLiteral("near")});
    EXPECT_EQ(ids(manager.schedule(personnel, far)), QStringList{QStringLiteral("far")});
    EXPECT_NE(manager.appointment(QStringLiteral("near")), oldNear);
    EXPECT_EQ(manager.appointment(QStringLiteral("near"))->description(), QStringLiteral("yeni"));
    EXPECT_EQ(batches, (QList<Batch>{{monday, monday}, {far, far}}));
}

TEST_F(ScheduleStore, NewAppointmentsStartUnstoredAndOutsideEverySchedule)
{
    const AppointmentPtr appt = manager.newAppointment();
    EXPECT_FALSE(appt->stored());
    EXPECT_TRUE(appt->schedules().isEmpty());
    EXPECT_EQ(manager.appointment(appt->id()), appt);

    bool isNew = false;
    const AppointmentPtr requested = manager.requestAppointment(QStringLiteral("ROW"), &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_TRUE(requested->stored());
    EXPECT_EQ(manager.requestAppointment(QStringLiteral("ROW"), &isNew), requested);
    EXPECT_FALSE(isNew);
}

} // namespace
