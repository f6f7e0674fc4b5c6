#include "schedule/component/ScheduleAlarm.h"

#include "schedule/component/ScheduleManager.h"

#include "common/Clock.h"

#include <QSet>

#include <algorithm>

ScheduleAlarm::ScheduleAlarm(ScheduleManager& manager, QObject* parent)
    : QObject(parent), m_manager(manager)
{
    m_timer.setInterval(CheckIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScheduleAlarm::check);
    m_timer.start();
}

void ScheduleAlarm::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void ScheduleAlarm::retrieveSchedule(const QString& name, QDate date)
{
    const QPair<QString, QDate> key(name, date);
    if (!m_retrieved.contains(key))
        m_retrieved.append(key);
}

void ScheduleAlarm::releaseSchedule(const QString& name, QDate date)
{
    m_retrieved.removeAll(QPair<QString, QDate>(name, date));
}

QList<AppointmentPtr> ScheduleAlarm::candidates() const
{
    const QDate today = Clock::today();
    QList<QPair<QString, QDate>> schedules;
    const QStringList names(QSet<QString>(m_watched.begin(), m_watched.end()).values());
    for (const QString& name : names)
        schedules.append({name, today});
    schedules += m_retrieved;

    QList<AppointmentPtr> result;
    QSet<const Appointment*> seen;
    for (const auto& [name, date] : schedules) {
        for (const AppointmentPtr& appt : m_manager.schedule(name, date)) {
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
    return appt.manager() == &m_manager && appt.alarmEnabled() && appt.alarmSeen() == 0;
}

bool ScheduleAlarm::due(const Appointment& appt, const QDateTime& now)
{
    const QDateTime alarmTime = appt.start().addSecs(-60LL * appt.alarmAdvance());
    Watch& watch = m_watches[appt.id()];
    if (watch.alarmTime != alarmTime) {
        watch = Watch{alarmTime, alarmTime, false};
    }
    if (watch.dismissed)
        return false;
    return appt.startDate() < now.date() || now >= watch.next;
}

void ScheduleAlarm::check()
{
    if (!m_enabled || m_checking)
        return;
    m_checking = true;
    try {
        const QList<AppointmentPtr> list = candidates();
        for (const AppointmentPtr& appt : list) {
            const QDateTime now = Clock::now();
            if (!m_enabled || !qualifies(*appt) || !due(*appt, now))
                continue;
            int snooze = m_defaultSnoozeMins;
            bool dismiss = false;
            const QString id = appt->id();
            if (onAlarm)
                onAlarm(*appt, snooze, dismiss);
            Watch& watch = m_watches[id];
            watch.next = now.addSecs(60LL * snooze);
            watch.dismissed = watch.dismissed || dismiss;
        }
    } catch (...) {
        m_checking = false;
        throw;
    }
    m_checking = false;
}
