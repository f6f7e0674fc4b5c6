#include "schedule/component/Appointment.h"

#include "schedule/component/ScheduleManager.h"

Appointment::Appointment(ScheduleManager* manager, QString id)
    : m_manager(manager), m_id(std::move(id))
{
}

void Appointment::setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime)
{
    m_startDate = startDate;
    m_startTime = startTime;
    m_endDate = endDate;
    m_endTime = endTime;
    changed();
}

void Appointment::setStart(const QDateTime& start)
{
    m_startDate = start.date();
    m_startTime = start.time();
    changed();
}

void Appointment::setEnd(const QDateTime& end)
{
    m_endDate = end.date();
    m_endTime = end.time();
    changed();
}

void Appointment::setDescription(const QString& description)
{
    m_description = description;
    changed();
}

void Appointment::setAlarmEnabled(bool enabled)
{
    m_alarmEnabled = enabled;
    changed();
}

void Appointment::setAlarmAdvance(int minutes)
{
    m_alarmAdvance = minutes;
    changed();
}

void Appointment::setAlarmSeen(int seen)
{
    m_alarmSeen = seen;
    changed();
}

void Appointment::setPersonID(qint64 id)
{
    m_personID = id;
    changed();
}

void Appointment::addSchedule(const QString& name)
{
    if (m_schedules.contains(name))
        return;
    m_schedules.append(name);
    membershipChanged();
}

void Appointment::removeSchedule(const QString& name)
{
    if (m_schedules.removeAll(name) == 0)
        return;
    membershipChanged();
}

void Appointment::clearSchedules()
{
    if (m_schedules.isEmpty())
        return;
    m_schedules.clear();
    membershipChanged();
}

void Appointment::setPersistent(bool on)
{
    m_persistent = on;
    membershipChanged();
}

void Appointment::beginUpdate() { ++m_updateDepth; }

void Appointment::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        post();
}

void Appointment::post()
{
    if (m_manager)
        m_manager->postAppointment(*this);
}

bool Appointment::coversDate(QDate date) const
{
    if (!m_startDate.isValid() || date < m_startDate)
        return false;
    QDate last = m_endDate.isValid() && m_endDate > m_startDate ? m_endDate : m_startDate;
    if (last > m_startDate && m_endTime == QTime(0, 0))
        last = last.addDays(-1);
    return date <= last;
}

void Appointment::changed()
{
    if (m_manager)
        m_manager->appointmentChanged(*this);
}

void Appointment::membershipChanged()
{
    if (m_manager)
        m_manager->membershipChanged(*this);
}
