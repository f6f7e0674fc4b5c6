#pragma once

#include "schedule/component/Appointment.h"
#include "schedule/component/AppointmentIdGenerator.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>

// The calendar's in-memory appointment store.
//
// It holds appointments by identifier; a schedule is a schedule name on a
// date, and holds the appointments of that name covering that date. It knows
// nothing about the database: the store attaches four callbacks.
//
//   onLoadBatch(first, last)   a view needs these days; create the stored rows
//                              with requestAppointment() and add them to their
//                              schedules. Days asked once are not asked again
//                              (until a refresh, see refreshAll()).
//   onPostAppt(appt)           write the appointment to its row (insert when
//                              the identifier has no row yet).
//   onRefreshAppt(appt)        reload it; the handler usually takes it out of
//                              its schedules (which releases it) and loads again.
//   onDeleteAppt(appt)         delete its row; called only for stored appointments.
//
// The events are plain callbacks rather than signals because they run
// synchronously inside the call that caused them and a database error thrown
// by a handler must reach that caller (and through it the application's error
// handler) unchanged. While a callback runs the appointment is kept alive
// even if the handler releases it. The manager's own signals are for views.
class ScheduleManager : public QObject
{
    Q_OBJECT
public:
    std::function<void(QDate first, QDate last)> onLoadBatch;
    std::function<void(Appointment&)> onPostAppt;
    std::function<void(Appointment&)> onRefreshAppt;
    std::function<void(Appointment&)> onDeleteAppt;

    explicit ScheduleManager(QObject* parent = nullptr);
    ~ScheduleManager() override;

    // A new appointment with a fresh identifier, in no schedule, not stored.
    AppointmentPtr newAppointment();
    // The held appointment with this identifier, or a new empty one marked
    // as stored (for load handlers); *isNew tells which.
    AppointmentPtr requestAppointment(const QString& id, bool* isNew = nullptr);
    AppointmentPtr appointment(const QString& id) const;
    QList<AppointmentPtr> appointments() const;
    int count() const { return int(appointments_.size()); }

    // The schedule `name` on `date`: its appointments by start.
    QList<AppointmentPtr> schedule(const QString& name, QDate date) const;

    // Asks onLoadBatch for the days of first..last not loaded yet, one call
    // per run of consecutive missing days.
    void ensureLoaded(QDate first, QDate last);
    bool isLoaded(QDate date) const { return loadedDays_.contains(date.toJulianDay()); }

    // Writes a modified appointment back (see Appointment); false when nothing
    // reached onPostAppt.
    bool postAppointment(Appointment& appt);
    // Writes back every modified appointment (before a view changes its date).
    void postModifiedAppointments();

    // Removes the appointment and, if it is stored, its row.
    void deleteAppointment(const AppointmentPtr& appt);
    // Drops the appointment from memory only (a new entry that was cancelled).
    void discardAppointment(const AppointmentPtr& appt);

    // Runs onRefreshAppt for one or every held appointment, then loads again
    // every day loaded before, so appointments the handlers released show
    // again (held ones stay as they are).
    void refreshAppointment(const AppointmentPtr& appt);
    void refreshAll();

    bool loading() const { return loadDepth_ > 0; }
    bool refreshing() const { return refreshDepth_ > 0; }

signals:
    // Something a view shows has changed.
    void appointmentsChanged();

private:
    friend class Appointment;
    void appointmentChanged(Appointment& appt);
    void membershipChanged(Appointment& appt);
    void release(const QString& id);
    void reloadLoadedDays();
    void loadRun(QDate first, QDate last);

    // The appointments by the days they cover (built when a schedule is
    // asked for after a change); entries longer than a few weeks are looked
    // at on every day instead.
    void rebuildDayIndex() const;
    void invalidateDayIndex()
    {
        if (dayIndexValid_) {
            byDay_.clear();
            longEntries_.clear();
            dayIndexValid_ = false;
        }
    }
    mutable QHash<qint64, QList<AppointmentPtr>> byDay_;
    mutable QList<AppointmentPtr> longEntries_;
    mutable bool dayIndexValid_ = false;

    QHash<QString, AppointmentPtr> appointments_;
    QSet<qint64> loadedDays_;
    AppointmentIdGenerator ids_;
    int loadDepth_ = 0;
    int refreshDepth_ = 0;
};
