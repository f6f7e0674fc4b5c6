#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

class ScheduleManager;

// One calendar entry held by a ScheduleManager.
//
// Every assignment to a stored property (start and end, description, alarm
// flag, advance, AlarmSeen, PersonID) is a change, even when the value stays
// the same: outside loading and refreshing, and unless DoNotPostTemporarily
// is on, it marks the appointment modified; outside an update bracket it is
// written back at once through the manager's post event, and closing the
// outermost bracket writes it back once. Changes made while
// DoNotPostTemporarily is on only move the appointment on screen: they leave
// it unmodified, so a later write-back never stores them.
//
// Schedule membership (addSchedule/removeSchedule) and SchedName are not
// stored properties. An appointment that leaves its last schedule while not
// persistent is released by the manager; holders of an AppointmentPtr keep a
// detached object (manager() == nullptr) that writes nothing back.
class Appointment
{
public:
    Appointment(const Appointment&) = delete;
    Appointment& operator=(const Appointment&) = delete;

    const QString& id() const { return id_; }
    ScheduleManager* manager() const { return manager_; }

    QDate startDate() const { return startDate_; }
    QTime startTime() const { return startTime_; }
    QDate endDate() const { return endDate_; }
    QTime endTime() const { return endTime_; }
    QDateTime start() const { return QDateTime(startDate_, startTime_); }
    // Orders by start date, then time of day, without time-zone arithmetic.
    bool startsBefore(const Appointment& other) const
    {
        return startDate_ != other.startDate_ ? startDate_ < other.startDate_ : startTime_ < other.startTime_;
    }
    QDateTime end() const { return QDateTime(endDate_, endTime_); }
    void setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime);
    void setStart(const QDateTime& start);
    void setEnd(const QDateTime& end);

    const QString& description() const { return description_; }
    void setDescription(const QString& description);

    bool alarmEnabled() const { return alarmEnabled_; }
    void setAlarmEnabled(bool enabled);

    // Minutes before the start at which the alarm rings.
    int alarmAdvance() const { return alarmAdvance_; }
    void setAlarmAdvance(int minutes);

    // AlarmSeen: 1 once the user has acknowledged the alarm, else 0.
    int alarmSeen() const { return alarmSeen_; }
    void setAlarmSeen(int seen);

    // PersonID: key of the translator, user, client or contact person.
    qint64 personID() const { return personID_; }
    void setPersonID(qint64 id);

    // SchedName: the schedule name that decides where the entry is stored.
    const QString& schedName() const { return schedName_; }
    void setSchedName(const QString& name) { schedName_ = name; }

    // DoNotPostTemporarily: while on, changes are neither marked nor written back.
    bool doNotPostTemporarily() const { return doNotPostTemporarily_; }
    void setDoNotPostTemporarily(bool on) { doNotPostTemporarily_ = on; }

    // The schedule names the appointment belongs to (no duplicates).
    const QStringList& schedules() const { return schedules_; }
    bool inSchedule(const QString& name) const { return schedules_.contains(name); }
    void addSchedule(const QString& name);
    void removeSchedule(const QString& name);
    void clearSchedules();

    // Keeps the appointment held while it is in no schedule (a dialog works on it).
    bool persistent() const { return persistent_; }
    void setPersistent(bool on);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return updateDepth_ > 0; }

    bool modified() const { return modified_; }
    // Loaded from or written to the store at least once.
    bool stored() const { return stored_; }

    // Writes the appointment back now (if modified and allowed).
    void post();

    // True when the appointment is shown on the given date: from its start
    // date to its end date, an end at midnight not counting as a day.
    bool coversDate(QDate date) const;

private:
    friend class ScheduleManager;
    Appointment(ScheduleManager* manager, QString id);
    void changed();
    void membershipChanged();

    ScheduleManager* manager_;
    QString id_;
    QDate startDate_;
    QTime startTime_{0, 0};
    QDate endDate_;
    QTime endTime_{0, 0};
    QString description_;
    bool alarmEnabled_ = false;
    int alarmAdvance_ = 0;
    int alarmSeen_ = 0;
    qint64 personID_ = 0;
    QString schedName_;
    bool doNotPostTemporarily_ = false;
    QStringList schedules_;
    bool persistent_ = false;
    int updateDepth_ = 0;
    bool modified_ = false;
    bool stored_ = false;
    bool posting_ = false;
};

using AppointmentPtr = std::shared_ptr<Appointment>;
