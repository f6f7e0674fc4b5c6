#include "schedule/component/ScheduleManager.h"

#include <algorithm>

namespace {
// Counts a nesting level for as long as it lives, also when a handler throws.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};
} // namespace

ScheduleManager::ScheduleManager(QObject* parent) : QObject(parent) {}

ScheduleManager::~ScheduleManager()
{
    for (const auto& appt : std::as_const(m_appointments))
        appt->m_manager = nullptr;
}

AppointmentPtr ScheduleManager::newAppointment()
{
    QString id = m_ids.next();
    while (m_appointments.contains(id))
        id = m_ids.next();
    AppointmentPtr appt(new Appointment(this, id));
    m_appointments.insert(id, appt);
    return appt;
}

AppointmentPtr ScheduleManager::requestAppointment(const QString& id, bool* isNew)
{
    if (AppointmentPtr held = m_appointments.value(id)) {
        if (isNew)
            *isNew = false;
        return held;
    }
    AppointmentPtr appt(new Appointment(this, id));
    appt->m_stored = true;
    m_appointments.insert(id, appt);
    if (isNew)
        *isNew = true;
    return appt;
}

AppointmentPtr ScheduleManager::appointment(const QString& id) const { return m_appointments.value(id); }

QList<AppointmentPtr> ScheduleManager::appointments() const { return m_appointments.values(); }

QList<AppointmentPtr> ScheduleManager::schedule(const QString& name, QDate date) const
{
    QList<AppointmentPtr> result;
    for (const auto& appt : m_appointments) {
        if (appt->inSchedule(name) && appt->coversDate(date))
            result.append(appt);
    }
    std::sort(result.begin(), result.end(), [](const AppointmentPtr& a, const AppointmentPtr& b) {
        if (a->start() != b->start())
            return a->start() < b->start();
        return a->id() < b->id();
    });
    return result;
}

void ScheduleManager::ensureLoaded(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid() || loading())
        return;
    if (last < first)
        std::swap(first, last);
    QDate runStart;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const bool missing = !isLoaded(day);
        if (missing && !runStart.isValid())
            runStart = day;
        if (!missing && runStart.isValid()) {
            loadRun(runStart, day.addDays(-1));
            runStart = QDate();
        }
    }
    if (runStart.isValid())
        loadRun(runStart, last);
}

void ScheduleManager::loadRun(QDate first, QDate last)
{
    {
        DepthGuard guard(m_loadDepth);
        if (onLoadBatch)
            onLoadBatch(first, last);
    }
    for (QDate day = first; day <= last; day = day.addDays(1))
        m_loadedDays.insert(day.toJulianDay());
    emit appointmentsChanged();
}

bool ScheduleManager::postAppointment(Appointment& appt)
{
    if (appt.m_manager != this || !appt.m_modified || appt.m_doNotPostTemporarily || appt.m_posting
        || appt.m_schedules.isEmpty() || !onPostAppt)
        return false;
    const AppointmentPtr keepAlive = m_appointments.value(appt.id());
    appt.m_modified = false;
    appt.m_posting = true;
    try {
        onPostAppt(appt);
    } catch (...) {
        appt.m_posting = false;
        appt.m_modified = true;
        throw;
    }
    appt.m_posting = false;
    appt.m_stored = true;
    emit appointmentsChanged();
    return true;
}

void ScheduleManager::postModifiedAppointments()
{
    const QList<AppointmentPtr> all = appointments();
    for (const auto& appt : all) {
        if (appt->m_manager == this && appt->m_modified && !appt->updating())
            postAppointment(*appt);
    }
}

void ScheduleManager::deleteAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->m_manager != this)
        return;
    const AppointmentPtr keepAlive = appt;
    if (appt->m_stored && onDeleteAppt)
        onDeleteAppt(*appt);
    release(appt->id());
    emit appointmentsChanged();
}

void ScheduleManager::discardAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->m_manager != this)
        return;
    release(appt->id());
    emit appointmentsChanged();
}

void ScheduleManager::refreshAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->m_manager != this)
        return;
    {
        DepthGuard guard(m_refreshDepth);
        const AppointmentPtr keepAlive = appt;
        if (onRefreshAppt)
            onRefreshAppt(*appt);
    }
    if (!refreshing())
        reloadLoadedDays();
    emit appointmentsChanged();
}

void ScheduleManager::refreshAll()
{
    {
        DepthGuard guard(m_refreshDepth);
        const QList<QString> ids = m_appointments.keys();
        for (const QString& id : ids) {
            const AppointmentPtr appt = m_appointments.value(id);
            if (appt && onRefreshAppt)
                onRefreshAppt(*appt);
        }
    }
    if (!refreshing())
        reloadLoadedDays();
    emit appointmentsChanged();
}

void ScheduleManager::reloadLoadedDays()
{
    if (!onLoadBatch || loading() || m_loadedDays.isEmpty())
        return;
    QList<qint64> days(m_loadedDays.begin(), m_loadedDays.end());
    std::sort(days.begin(), days.end());
    DepthGuard guard(m_loadDepth);
    qsizetype runStart = 0;
    for (qsizetype i = 1; i <= days.size(); ++i) {
        if (i == days.size() || days[i] != days[i - 1] + 1) {
            onLoadBatch(QDate::fromJulianDay(days[runStart]), QDate::fromJulianDay(days[i - 1]));
            runStart = i;
        }
    }
}

void ScheduleManager::appointmentChanged(Appointment& appt)
{
    if (!loading() && !refreshing() && !appt.m_doNotPostTemporarily) {
        appt.m_modified = true;
        if (!appt.updating() && !appt.m_posting)
            postAppointment(appt);
    }
    emit appointmentsChanged();
}

void ScheduleManager::membershipChanged(Appointment& appt)
{
    if (appt.m_schedules.isEmpty() && !appt.m_persistent)
        release(appt.id());
    emit appointmentsChanged();
}

void ScheduleManager::release(const QString& id)
{
    const AppointmentPtr appt = m_appointments.take(id);
    if (!appt)
        return;
    appt->m_manager = nullptr;
    appt->m_schedules.clear();
}
