#include "schedule/component/ScheduleAlarm.h"

#include "schedule/component/ScheduleManager.h"

#include "common/Clock.h"

#include <QSet>

#include <algorithm>

ScheduleAlarm::ScheduleAlarm(ScheduleManager& manager, QObject* parent)
    : QObject(parent), manager_(manager)
{
    timer_.setInterval(CheckIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScheduleAlarm::check);
    timer_.start();
}

void ScheduleAlarm::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void ScheduleAlarm::retrieveSchedule(const QString& name, QDate date)
{
    const QPair<QString, QDate> key(name, date);
    if (!retrievedIndex_.contains(key)) {
        retrievedIndex_.insert(key);
        retrieved_.append(key);
    }
}

void ScheduleAlarm::releaseSchedule(const QString& name, QDate date)
{
    const QPair<QString, QDate> key(name, date);
    if (retrievedIndex_.remove(key))
        retrieved_.removeAll(key);
}

QList<AppointmentPtr> ScheduleAlarm::candidates() const
{
    const QDate today = Clock::today();
    QList<QPair<QString, QDate>> schedules;
    const QStringList names(QSet<QString>(watched_.begin(), watched_.end()).values());
    for (const QString& name : names)
        schedules.append({name, today});
    schedules += retrieved_;

    QList<AppointmentPtr> result;
    QSet<const Appointment*> seen;
    for (const auto& [name, date] : schedules) {
        for (const AppointmentPtr& appt : manager_.schedule(name, date)) {
            if (!seen.contains(appt.get())) {
                seen.insert(appt.get());
                result.append(appt);
            }
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const AppointmentPtr& a, const AppointmentPtr& b) { return a->startsBefore(*b); });
    return result;
}

bool ScheduleAlarm::qualifies(const Appointment& appt) const
{
    return appt.manager() == &manager_ && appt.alarmEnabled() && appt.alarmSeen() == 0;
}

namespace {

// Alarm times are wall-clock readings: kept as such, they compare without
// time-zone arithmetic (which asks the system's zone data every time).
QDateTime wallClock(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

} // namespace

bool ScheduleAlarm::due(const Appointment& appt, const QDateTime& now)
{
    const QDateTime alarmTime = wallClock(appt.startDate(), appt.startTime()).addSecs(-60LL * appt.alarmAdvance());
    Watch& watch = watches_[appt.id()];
    if (watch.alarmTime != alarmTime) {
        watch = Watch{alarmTime, alarmTime, false};
    }
    if (watch.dismissed)
        return false;
    // A reminder of a past day rings at once too (its alarm time has passed),
    // and then waits for its snooze like any other.
    return now >= watch.next;
}

void ScheduleAlarm::check()
{
    if (!enabled_ || checking_)
        return;
    checking_ = true;
    try {
        const QList<AppointmentPtr> list = candidates();
        auto readClock = [] {
            const QDateTime clock = Clock::now();
            return wallClock(clock.date(), clock.time());
        };
        QDateTime now = readClock();
        for (const AppointmentPtr& appt : list) {
            if (!enabled_ || !qualifies(*appt) || !due(*appt, now))
                continue;
            int snooze = defaultSnoozeMins_;
            bool dismiss = false;
            const QString id = appt->id();
            if (onAlarm)
                onAlarm(*appt, snooze, dismiss);
            Watch& watch = watches_[id];
            watch.next = now.addSecs(60LL * snooze);
            watch.dismissed = watch.dismissed || dismiss;
            // The handler may have kept a window open for a while.
            now = readClock();
        }
    } catch (...) {
        checking_ = false;
        throw;
    }
    checking_ = false;
}
