#include "schedule/component/Appointment.h"

#include "schedule/component/ScheduleManager.h"

Appointment::Appointment(ScheduleManager* manager, QString id)
    : manager_(manager), id_(std::move(id))
{
}

void Appointment::setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime)
{
    startDate_ = startDate;
    startTime_ = startTime;
    endDate_ = endDate;
    endTime_ = endTime;
    changed();
}

void Appointment::setStart(const QDateTime& start)
{
    startDate_ = start.date();
    startTime_ = start.time();
    changed();
}

void Appointment::setEnd(const QDateTime& end)
{
    endDate_ = end.date();
    endTime_ = end.time();
    changed();
}

void Appointment::setDescription(const QString& description)
{
    description_ = description;
    changed();
}

void Appointment::setAlarmEnabled(bool enabled)
{
    alarmEnabled_ = enabled;
    changed();
}

void Appointment::setAlarmAdvance(int minutes)
{
    alarmAdvance_ = minutes;
    changed();
}

void Appointment::setAlarmSeen(int seen)
{
    alarmSeen_ = seen;
    changed();
}

void Appointment::setPersonID(qint64 id)
{
    personID_ = id;
    changed();
}

void Appointment::addSchedule(const QString& name)
{
    if (schedules_.contains(name))
        return;
    schedules_.append(name);
    membershipChanged();
}

void Appointment::removeSchedule(const QString& name)
{
    if (schedules_.removeAll(name) == 0)
        return;
    membershipChanged();
}

void Appointment::clearSchedules()
{
    if (schedules_.isEmpty())
        return;
    schedules_.clear();
    membershipChanged();
}

void Appointment::setPersistent(bool on)
{
    persistent_ = on;
    membershipChanged();
}

void Appointment::beginUpdate() { ++updateDepth_; }

void Appointment::endUpdate()
{
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0)
        post();
}

void Appointment::post()
{
    if (manager_)
        manager_->postAppointment(*this);
}

bool Appointment::coversDate(QDate date) const
{
    if (!startDate_.isValid() || date < startDate_)
        return false;
    QDate last = endDate_.isValid() && endDate_ > startDate_ ? endDate_ : startDate_;
    if (last > startDate_ && endTime_ == QTime(0, 0))
        last = last.addDays(-1);
    return date <= last;
}

void Appointment::changed()
{
    if (manager_)
        manager_->appointmentChanged(*this);
}

void Appointment::membershipChanged()
{
    if (manager_)
        manager_->membershipChanged(*this);
}
