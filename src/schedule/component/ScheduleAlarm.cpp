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
    if (!retrieved_.contains(key))
        retrieved_.append(key);
}

void ScheduleAlarm::releaseSchedule(const QString& name, QDate date)
{
    retrieved_.removeAll(QPair<QString, QDate>(name, date));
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
    std::sort(result.begin(), result.end(), [](const AppointmentPtr& a, const AppointmentPtr& b) {
        return a->start() < b->start();
    });
    return result;
}

bool ScheduleAlarm::qualifies(const Appointment& appt) const
{
    return appt.manager() == &manager_ && appt.alarmEnabled() && appt.alarmSeen() == 0;
}

bool ScheduleAlarm::due(const Appointment& appt, const QDateTime& now)
{
    const QDateTime alarmTime = appt.start().addSecs(-60LL * appt.alarmAdvance());
    Watch& watch = watches_[appt.id()];
    if (watch.alarmTime != alarmTime) {
        watch = Watch{alarmTime, alarmTime, false};
    }
    if (watch.dismissed)
        return false;
    return appt.startDate() < now.date() || now >= watch.next;
}

void ScheduleAlarm::check()
{
    if (!enabled_ || checking_)
        return;
    checking_ = true;
    try {
        const QList<AppointmentPtr> list = candidates();
        for (const AppointmentPtr& appt : list) {
            const QDateTime now = Clock::now();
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
        }
    } catch (...) {
        checking_ = false;
        throw;
    }
    checking_ = false;
}
