#pragma once

#include "support/QtPrinting.h"

#include "common/Clock.h"
#include "schedule/component/ScheduleManager.h"

#include <QDateTime>
#include <QString>

#include <ostream>

// Lets test failures print texts readably.

// A clock the test moves by hand; the system clock comes back when it goes.
class ManualClock
{
public:
    explicit ManualClock(QDateTime start) : now(std::move(start))
    {
        Clock::set([this] { return now; });
    }
    ~ManualClock() { Clock::reset(); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advanceSecs(int secs) { now = now.addSecs(secs); }

    QDateTime now;
};

// Puts an entry into the manager as a store's load would, without writing it back.
inline AppointmentPtr addEntry(ScheduleManager& manager, const QString& id, const QString& schedName,
                               const QDateTime& start, const QDateTime& end,
                               const QString& description = QString())
{
    AppointmentPtr appt = manager.requestAppointment(id);
    appt->setDoNotPostTemporarily(true);
    appt->setStartEnd(start.date(), start.time(), end.date(), end.time());
    appt->setDescription(description);
    appt->setSchedName(schedName);
    appt->addSchedule(schedName);
    appt->setDoNotPostTemporarily(false);
    return appt;
}
