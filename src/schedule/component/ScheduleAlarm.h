#pragma once

#include "schedule/component/Appointment.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class ScheduleManager;

// Rings the alarms of a ScheduleManager's appointments.
//
// While enabled, a timer calls check() every 30 seconds. A check looks at the
// schedules the component holds: every watched schedule name on today's date
// plus every schedule retrieved for a given date. Each appointment there with
// its alarm on and AlarmSeen 0 rings when the current date and time has
// reached its next alarm time: first the start minus the advance (so an
// entry of an earlier day rings at the first check that holds it), after
// each ring the time of that ring plus the snooze minutes. Alarm times are whole date-times, so an
// appointment of a later day never rings because of today's time of day.
//
// A ring calls onAlarm with the appointment, the snooze minutes (preset to
// defaultSnoozeMins()) and a dismiss flag (preset to false); a handler that
// sets dismiss silences the appointment until its start or advance changes.
// The handler may open a modal window: checks that the timer fires meanwhile
// are skipped.
class ScheduleAlarm : public QObject
{
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 30000;

    std::function<void(Appointment& appt, int& snoozeMins, bool& dismiss)> onAlarm;

    explicit ScheduleAlarm(ScheduleManager& manager, QObject* parent = nullptr);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    int defaultSnoozeMins() const { return defaultSnoozeMins_; }
    void setDefaultSnoozeMins(int minutes) { defaultSnoozeMins_ = minutes; }

    // Schedule names watched on today's date; a name may appear more than once.
    void addWatchedSchedule(const QString& name) { watched_.append(name); }
    const QStringList& watchedSchedules() const { return watched_; }

    // Holds the schedule `name` on `date` so its appointments are checked.
    void retrieveSchedule(const QString& name, QDate date);
    void releaseSchedule(const QString& name, QDate date);
    const QList<QPair<QString, QDate>>& retrievedSchedules() const { return retrieved_; }

    const QTimer& timer() const { return timer_; }

public slots:
    void check();

private:
    struct Watch
    {
        QDateTime alarmTime; // start minus advance when last looked at
        QDateTime next;
        bool dismissed = false;
    };

    QList<AppointmentPtr> candidates() const;
    bool qualifies(const Appointment& appt) const;
    bool due(const Appointment& appt, const QDateTime& now);

    ScheduleManager& manager_;
    QTimer timer_;
    bool enabled_ = true;
    bool checking_ = false;
    int defaultSnoozeMins_ = 1;
    QStringList watched_;
    QList<QPair<QString, QDate>> retrieved_;
    QSet<QPair<QString, QDate>> retrievedIndex_; // retrieved_ for look-ups
    QHash<QString, Watch> watches_;
};
