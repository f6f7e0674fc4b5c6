#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

const QString personnel = QStringLiteral("PERSONNEL");
const QDate day(2025, 5, 5);

class WriteBack : public ::testing::Test
{
protected:
    void SetUp() override { makeEntry(); }

    void makeEntry()
    {
        manager.onPostAppt = nullptr;
        appt = addEntry(manager, QStringLiteral("45782.5ABCDE"), personnel, QDateTime(day, QTime(10, 0)),
                        QDateTime(day, QTime(10, 30)), QStringLiteral("Toplantı"));
        manager.onPostAppt = [this](Appointment& a) { posted.append(a.description()); };
    }

    ScheduleManager manager;
    AppointmentPtr appt;
    QStringList posted;
};

TEST_F(WriteBack, PostsOncePerChangeAndOncePerClosedBracket)
{
    struct Case
    {
        const char* name;
        std::function<void(Appointment&)> act;
        int posts;
    };
    const Case cases[] = {
        {"one change", [](Appointment& a) { a.setDescription(QStringLiteral("x")); }, 1},
        {"three changes",
         [](Appointment& a) {
             a.setAlarmEnabled(true);
             a.setAlarmAdvance(15);
             a.setStart(QDateTime(day, QTime(9, 0)));
         },
         3},
        {"alarm seen and person are stored members",
         [](Appointment& a) {
             a.setAlarmSeen(1);
             a.setPersonID(7);
         },
         2},
        {"the same value again is still a change", [](Appointment& a) { a.setDescription(a.description()); }, 1},
        {"bracket",
         [](Appointment& a) {
             a.beginUpdate();
             a.setDescription(QStringLiteral("x"));
             a.setAlarmEnabled(true);
             a.setEnd(QDateTime(day, QTime(11, 0)));
             a.endUpdate();
         },
         1},
        {"nested brackets post at the outer end",
         [](Appointment& a) {
             a.beginUpdate();
             a.beginUpdate();
             a.setDescription(QStringLiteral("x"));
             a.endUpdate();
             a.setAlarmAdvance(5);
             a.endUpdate();
         },
         1},
        {"empty bracket",
         [](Appointment& a) {
             a.beginUpdate();
             a.endUpdate();
         },
         0},
        {"schedule name and membership are not stored",
         [](Appointment& a) {
             a.setSchedName(QStringLiteral("TRANSLATORS"));
             a.addSchedule(QStringLiteral("TRANSLATORS"));
             a.removeSchedule(QStringLiteral("TRANSLATORS"));
         },
         0},
        {"do-not-post moves are never written",
         [](Appointment& a) {
             a.setDoNotPostTemporarily(true);
             a.setStart(QDateTime(QDate(1970, 5, 5), QTime(9, 0)));
             a.setDoNotPostTemporarily(false);
             a.post();
             a.beginUpdate();
             a.endUpdate();
         },
         0},
        {"do-not-post inside a bracket",
         [](Appointment& a) {
             a.beginUpdate();
             a.setDoNotPostTemporarily(true);
             a.setDescription(QStringLiteral("x"));
             a.setDoNotPostTemporarily(false);
             a.endUpdate();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeEntry();
        posted.clear();
        c.act(*appt);
        EXPECT_EQ(posted.size(), c.posts);
        EXPECT_FALSE(appt->modified());
    }
}

TEST_F(WriteBack, BracketClosedWhileDoNotPostIsOnWaitsForTheNextPost)
{
    appt->beginUpdate();
    appt->setDescription(QStringLiteral("Yeni"));
    appt->setDoNotPostTemporarily(true);
    appt->endUpdate();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(appt->modified());

    appt->setDoNotPostTemporarily(false);
    manager.postModifiedAppointments();
    EXPECT_EQ(posted, QStringList{QStringLiteral("Yeni")});
    manager.postModifiedAppointments();
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(WriteBack, NothingIsPostedWhileLoadingOrRefreshing)
{
    int batches = 0;
    manager.onLoadBatch = [&](QDate, QDate) {
        if (++batches > 1)
            return;
        appt->setDescription(QStringLiteral("yüklendi"));
        AppointmentPtr loaded = manager.requestAppointment(QStringLiteral("LOADED"));
        loaded->setStartEnd(day, QTime(8, 0), day, QTime(9, 0));
        loaded->setAlarmEnabled(true);
        loaded->addSchedule(personnel);
    };
    manager.onRefreshAppt = [](Appointment& a) { a.setDescription(QStringLiteral("tazelendi")); };
    manager.ensureLoaded(day, day);
    manager.refreshAppointment(appt);

    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(appt->description(), QStringLiteral("tazelendi"));
    EXPECT_FALSE(appt->modified());
    EXPECT_FALSE(manager.appointment(QStringLiteral("LOADED"))->modified());
}

TEST_F(WriteBack, NewAppointmentIsWrittenOnlyOnceItBelongsToASchedule)
{
    AppointmentPtr fresh = manager.newAppointment();
    fresh->setPersistent(true);
    fresh->beginUpdate();
    fresh->setStartEnd(day, QTime(14, 0), day, QTime(14, 15));
    fresh->setAlarmEnabled(true);
    fresh->endUpdate();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(fresh->stored());

    fresh->beginUpdate();
    fresh->setDescription(QStringLiteral("Randevu"));
    fresh->addSchedule(personnel);
    fresh->setPersistent(false);
    fresh->endUpdate();
    EXPECT_EQ(posted, QStringList{QStringLiteral("Randevu")});
    EXPECT_TRUE(fresh->stored());
}

TEST_F(WriteBack, FailedPostKeepsTheChangePending)
{
    manager.onPostAppt = [](Appointment&) { throw std::runtime_error("connection lost"); };
    EXPECT_THROW(appt->setDescription(QStringLiteral("Kaybolmasın")), std::runtime_error);
    EXPECT_TRUE(appt->modified());

    manager.onPostAppt = [this](Appointment& a) { posted.append(a.description()); };
    manager.postModifiedAppointments();
    EXPECT_EQ(posted, QStringList{QStringLiteral("Kaybolmasın")});
    EXPECT_FALSE(appt->modified());
}

TEST_F(WriteBack, DisplayMoveInsideThePostIsNeitherPostedAgainNorLeftPending)
{
    // As the anniversary store does: the row keeps the real date, the
    // calendar shows this year's.
    QList<QDate> storedDates;
    manager.onPostAppt = [&](Appointment& a) {
        storedDates.append(a.startDate());
        a.setDoNotPostTemporarily(true);
        a.setStartEnd(QDate(2025, a.startDate().month(), a.startDate().day()), a.startTime(),
                      QDate(2025, a.endDate().month(), a.endDate().day()), a.endTime());
        a.setDoNotPostTemporarily(false);
    };
    appt->setStartEnd(QDate(1970, 5, 5), QTime(9, 0), QDate(1970, 5, 5), QTime(9, 15));

    EXPECT_EQ(storedDates, QList<QDate>{QDate(1970, 5, 5)});
    EXPECT_EQ(appt->startDate(), QDate(2025, 5, 5));
    EXPECT_FALSE(appt->modified());
    manager.postModifiedAppointments();
    EXPECT_EQ(storedDates.size(), 1);
}

TEST_F(WriteBack, ChangeMadeByThePostHandlerStaysPendingInsteadOfRecursing)
{
    int depth = 0;
    int calls = 0;
    manager.onPostAppt = [&](Appointment& a) {
        ++calls;
        ++depth;
        EXPECT_EQ(depth, 1);
        if (calls == 1)
            a.setPersonID(42);
        --depth;
    };
    appt->setDescription(QStringLiteral("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(appt->modified());
    manager.postModifiedAppointments();
    EXPECT_EQ(calls, 2);
}

} // namespace
