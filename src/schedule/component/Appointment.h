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

    const QString& id() const { return m_id; }
    ScheduleManager* manager() const { return m_manager; }

    QDate startDate() const { return m_startDate; }
    QTime startTime() const { return m_startTime; }
    QDate endDate() const { return m_endDate; }
    QTime endTime() const { return m_endTime; }
    QDateTime start() const { return QDateTime(m_startDate, m_startTime); }
    QDateTime end() const { return QDateTime(m_endDate, m_endTime); }
    void setStartEnd(QDate startDate, QTime startTime, QDate endDate, QTime endTime);
    void setStart(const QDateTime& start);
    void setEnd(const QDateTime& end);

    const QString& description() const { return m_description; }
    void setDescription(const QString& description);

    bool alarmEnabled() const { return m_alarmEnabled; }
    void setAlarmEnabled(bool enabled);

    // Minutes before the start at which the alarm rings.
    int alarmAdvance() const { return m_alarmAdvance; }
    void setAlarmAdvance(int minutes);

    // AlarmSeen: 1 once the user has acknowledged the alarm, else 0.
    int alarmSeen() const { return m_alarmSeen; }
    void setAlarmSeen(int seen);

    // PersonID: key of the translator, user, client or contact person.
    qint64 personID() const { return m_personID; }
    void setPersonID(qint64 id);

    // SchedName: the schedule name that decides where the entry is stored.
    const QString& schedName() const { return m_schedName; }
    void setSchedName(const QString& name) { m_schedName = name; }

    // DoNotPostTemporarily: while on, changes are neither marked nor written back.
    bool doNotPostTemporarily() const { return m_doNotPostTemporarily; }
    void setDoNotPostTemporarily(bool on) { m_doNotPostTemporarily = on; }

    // The schedule names the appointment belongs to (no duplicates).
    const QStringList& schedules() const { return m_schedules; }
    bool inSchedule(const QString& name) const { return m_schedules.contains(name); }
    void addSchedule(const QString& name);
    void removeSchedule(const QString& name);
    void clearSchedules();

    // Keeps the appointment held while it is in no schedule (a dialog works on it).
    bool persistent() const { return m_persistent; }
    void setPersistent(bool on);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    bool modified() const { return m_modified; }
    // Loaded from or written to the store at least once.
    bool stored() const { return m_stored; }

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

    ScheduleManager* m_manager;
    QString m_id;
    QDate m_startDate;
    QTime m_startTime{0, 0};
    QDate m_endDate;
    QTime m_endTime{0, 0};
    QString m_description;
    bool m_alarmEnabled = false;
    int m_alarmAdvance = 0;
    int m_alarmSeen = 0;
    qint64 m_personID = 0;
    QString m_schedName;
    bool m_doNotPostTemporarily = false;
    QStringList m_schedules;
    bool m_persistent = false;
    int m_updateDepth = 0;
    bool m_modified = false;
    bool m_stored = false;
    bool m_posting = false;
};

using AppointmentPtr = std::shared_ptr<Appointment>;
