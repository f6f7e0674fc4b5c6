#include "schedule/component/ScheduleManager.h"

#include <algorithm>

namespace {
// Counts a nesting level for as long as it lives, also when a handler throws.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};
} // namespace

ScheduleManager::ScheduleManager(QObject* parent) : QObject(parent) {}

ScheduleManager::~ScheduleManager()
{
    for (const auto& appt : std::as_const(appointments_))
        appt->manager_ = nullptr;
}

AppointmentPtr ScheduleManager::newAppointment()
{
    QString id = ids_.next();
    while (appointments_.contains(id))
        id = ids_.next();
    AppointmentPtr appt(new Appointment(this, id));
    appointments_.insert(id, appt);
    invalidateDayIndex();
    return appt;
}

AppointmentPtr ScheduleManager::requestAppointment(const QString& id, bool* isNew)
{
    if (AppointmentPtr held = appointments_.value(id)) {
        if (isNew)
            *isNew = false;
        return held;
    }
    AppointmentPtr appt(new Appointment(this, id));
    appt->stored_ = true;
    appointments_.insert(id, appt);
    invalidateDayIndex();
    if (isNew)
        *isNew = true;
    return appt;
}

AppointmentPtr ScheduleManager::appointment(const QString& id) const { return appointments_.value(id); }

QList<AppointmentPtr> ScheduleManager::appointments() const { return appointments_.values(); }

namespace {
// Entries covering more days than this are not indexed day by day.
constexpr qint64 kIndexedSpanDays = 62;
} // namespace

void ScheduleManager::rebuildDayIndex() const
{
    byDay_.clear();
    longEntries_.clear();
    for (const auto& appt : appointments_) {
        const QDate first = appt->startDate();
        const QDate last = appt->endDate();
        if (!first.isValid() || !last.isValid())
            continue;
        if (first.daysTo(last) > kIndexedSpanDays) {
            longEntries_.append(appt);
            continue;
        }
        for (qint64 day = first.toJulianDay(); day <= last.toJulianDay(); ++day)
            byDay_[day].append(appt);
    }
    dayIndexValid_ = true;
}

QList<AppointmentPtr> ScheduleManager::schedule(const QString& name, QDate date) const
{
    if (!dayIndexValid_)
        rebuildDayIndex();
    QList<AppointmentPtr> result;
    auto take = [&](const QList<AppointmentPtr>& candidates) {
        for (const auto& appt : candidates) {
            if (appt->inSchedule(name) && appt->coversDate(date))
                result.append(appt);
        }
    };
    take(byDay_.value(date.toJulianDay()));
    take(longEntries_);
    std::sort(result.begin(), result.end(), [](const AppointmentPtr& a, const AppointmentPtr& b) {
        if (a->startsBefore(*b))
            return true;
        if (b->startsBefore(*a))
            return false;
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
        DepthGuard guard(loadDepth_);
        if (onLoadBatch)
            onLoadBatch(first, last);
    }
    for (QDate day = first; day <= last; day = day.addDays(1))
        loadedDays_.insert(day.toJulianDay());
    emit appointmentsChanged();
}

bool ScheduleManager::postAppointment(Appointment& appt)
{
    if (appt.manager_ != this || !appt.modified_ || appt.doNotPostTemporarily_ || appt.posting_
        || appt.schedules_.isEmpty() || !onPostAppt)
        return false;
    const AppointmentPtr keepAlive = appointments_.value(appt.id());
    appt.modified_ = false;
    appt.posting_ = true;
    try {
        onPostAppt(appt);
    } catch (...) {
        appt.posting_ = false;
        appt.modified_ = true;
        throw;
    }
    appt.posting_ = false;
    appt.stored_ = true;
    emit appointmentsChanged();
    return true;
}

void ScheduleManager::postModifiedAppointments()
{
    const QList<AppointmentPtr> all = appointments();
    for (const auto& appt : all) {
        if (appt->manager_ == this && appt->modified_ && !appt->updating())
            postAppointment(*appt);
    }
}

void ScheduleManager::deleteAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->manager_ != this)
        return;
    const AppointmentPtr keepAlive = appt;
    if (appt->stored_ && onDeleteAppt)
        onDeleteAppt(*appt);
    release(appt->id());
    emit appointmentsChanged();
}

void ScheduleManager::discardAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->manager_ != this)
        return;
    release(appt->id());
    emit appointmentsChanged();
}

void ScheduleManager::refreshAppointment(const AppointmentPtr& appt)
{
    if (!appt || appt->manager_ != this)
        return;
    {
        DepthGuard guard(refreshDepth_);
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
        DepthGuard guard(refreshDepth_);
        const QList<QString> ids = appointments_.keys();
        for (const QString& id : ids) {
            const AppointmentPtr appt = appointments_.value(id);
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
    if (!onLoadBatch || loading() || loadedDays_.isEmpty())
        return;
    QList<qint64> days(loadedDays_.begin(), loadedDays_.end());
    std::sort(days.begin(), days.end());
    DepthGuard guard(loadDepth_);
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
    invalidateDayIndex();
    if (!loading() && !refreshing() && !appt.doNotPostTemporarily_) {
        appt.modified_ = true;
        if (!appt.updating() && !appt.posting_)
            postAppointment(appt);
    }
    // A load announces its entries once, when it is done.
    if (!loading())
        emit appointmentsChanged();
}

void ScheduleManager::membershipChanged(Appointment& appt)
{
    invalidateDayIndex();
    if (appt.schedules_.isEmpty() && !appt.persistent_)
        release(appt.id());
    if (!loading())
        emit appointmentsChanged();
}

void ScheduleManager::release(const QString& id)
{
    const AppointmentPtr appt = appointments_.take(id);
    if (!appt)
        return;
    invalidateDayIndex();
    appt->manager_ = nullptr;
    appt->schedules_.clear();
}
