#include "schedule/office/ScheduleStore.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DatabaseError.h"
#include "schedule/component/Appointment.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/component/ScheduleManager.h"
#include "common/AnniversaryDate.h"
#include "schedule/office/AppointmentChecks.h"

#include <array>

struct ScheduleStore::Table
{
    QString name;
    DatasetName dataset;
    DatasetName batch;
    const char* prefix;
    const char* alarm;  // the alarm flag's column suffix
    const char* person; // the person column's suffix; anniversaries: none
    bool anniversaries;

    QString col(const char* suffix) const
    {
        return QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(suffix);
    }
};

namespace {

const std::array<ScheduleStore::Table, 3>& tables()
{
    static const std::array<ScheduleStore::Table, 3> all = {{
        {K::ScheduleTranslators, Datasets::IBDataSetScheduleForTranslators, Datasets::IBQueryLoadBatchForTranslators,
         "SCHDL_ORG", "ALARM", "TRA_ID_FR", false},
        {K::SchedulePersonnel, Datasets::IBDataSetScheduleForPersonnel, Datasets::IBQueryLoadBatchForPersonnel,
         "SCHDL_APPT", "ALARM", "USER_ID_FR", false},
        {K::ScheduleAnniversaries, Datasets::IBDataSetScheduleForAnniversaries,
         Datasets::IBQueryLoadBatchForAnniversaries, "SCHDL_ANNV", "APPT_ALARM", nullptr, true},
    }};
    return all;
}

// The person columns of an anniversary, in the order a load reads them.
const char* personColumn(ScheduleStore::Anniversary mode)
{
    switch (mode) {
    case ScheduleStore::Anniversary::Client:
        return "SCHDL_ANNV_CLIENT_ID_FR";
    case ScheduleStore::Anniversary::ContactPerson:
        return "SCHDL_ANNV_CLI_CONT_ID_FR";
    case ScheduleStore::Anniversary::Translator:
        break;
    }
    return "SCHDL_ANNV_TRANSL_ID";
}

// The zero date: every anniversary stored before a batch's end is read.
const QDate kZeroDate(1899, 12, 30);

// Changes that only move an entry on screen.
class PostingSuspended
{
public:
    explicit PostingSuspended(Appointment& appt)
        : appt_(appt)
        , was_(appt.doNotPostTemporarily())
    {
        appt_.setDoNotPostTemporarily(true);
    }
    ~PostingSuspended() { appt_.setDoNotPostTemporarily(was_); }
    PostingSuspended(const PostingSuspended&) = delete;
    PostingSuspended& operator=(const PostingSuspended&) = delete;

private:
    Appointment& appt_;
    bool was_;
};

} // namespace

ScheduleStore::ScheduleStore(TVOXA_DM& dm, ScheduleManager& manager, ScheduleAlarm& alarm)
    : dm_(dm)
    , manager_(manager)
    , managerAlive_(&manager)
    , alarm_(alarm)
{
    useBusyFlag(nullptr, nullptr);
    manager_.onLoadBatch = [this](QDate first, QDate last) { loadBatch(first, last); };
    manager_.onPostAppt = [this](Appointment& appt) { post(appt); };
    manager_.onRefreshAppt = [this](Appointment& appt) { refresh(appt); };
    manager_.onDeleteAppt = [this](Appointment& appt) { remove(appt); };
}

ScheduleStore::~ScheduleStore()
{
    if (!managerAlive_)
        return;
    manager_.onLoadBatch = nullptr;
    manager_.onPostAppt = nullptr;
    manager_.onRefreshAppt = nullptr;
    manager_.onDeleteAppt = nullptr;
}

void ScheduleStore::useBusyFlag(std::function<bool()> get, std::function<void(bool)> set)
{
    if (get && set) {
        getBusy_ = std::move(get);
        setBusy_ = std::move(set);
    } else {
        getBusy_ = [this] { return ownBusy_; };
        setBusy_ = [this](bool on) { ownBusy_ = on; };
    }
}

const ScheduleStore::Table& ScheduleStore::tableOf(const QString& schedName) const
{
    for (const Table& t : tables()) {
        if (!t.anniversaries && t.name == schedName)
            return t;
    }
    return tables()[2];
}

Dataset& ScheduleStore::datasetOf(const QString& schedName) const
{
    return dm_.dataset(tableOf(schedName).dataset);
}

bool ScheduleStore::locate(const Appointment& appt)
{
    const Table& table = tableOf(appt.schedName());
    Dataset& ds = dm_.dataset(table.dataset);
    const QString column = table.col("APPT_ID");
    if (ds.active() && !ds.isEditing() && ds.locate(column, appt.id()))
        return true;
    // Rows written since the dataset opened (another workstation, a load).
    if (ds.isEditing())
        ds.cancel();
    dm_.reopen(table.dataset);
    return ds.locate(column, appt.id());
}

void ScheduleStore::showInYear(Appointment& appt, int year)
{
    PostingSuspended suspended(appt);
    appt.setStartEnd(anniversaryInYear(appt.startDate(), year), appt.startTime(),
                     anniversaryInYear(appt.endDate(), year), appt.endTime());
}

void ScheduleStore::watch(const Table& table, Appointment& appt, QDate storedStart, bool onLoad, QDate today)
{
    if (!alarm_.watchedSchedules().contains(table.name))
        alarm_.addWatchedSchedule(table.name);
    if (!appt.alarmEnabled())
        return;
    if (!table.anniversaries) {
        if (appt.alarmSeen() == 0)
            alarm_.retrieveSchedule(table.name, storedStart);
        return;
    }
    // An anniversary rings on its day; a load also catches the day after,
    // a write-back the day before.
    const QDate shown = appt.startDate();
    if (today == shown || today == (onLoad ? shown.addDays(1) : shown.addDays(-1)))
        alarm_.retrieveSchedule(table.name, shown);
}

// The columns of a schedule table's row in a dataset standing on it: the
// batch query of a load or the table's own dataset.
class ScheduleStore::RowFields
{
public:
    RowFields(const Table& table, Dataset& d)
        : table_(table)
        , id_(d.fieldByName(table.col("APPT_ID")))
        , fromDate_(d.fieldByName(table.col("FROM_DATE")))
        , fromTime_(d.fieldByName(table.col("FROM_TIME")))
        , toDate_(d.fieldByName(table.col("TO_DATE")))
        , toTime_(d.fieldByName(table.col("TO_TIME")))
        , note_(d.fieldByName(table.col("NOTE")))
        , alarm_(d.fieldByName(table.col(table.alarm)))
        , advance_(d.fieldByName(table.col("ALARM_ADVANCE")))
        , seen_(d.fieldByName(table.col("ALARM_SEEN")))
        , person_(table.person ? d.fieldByName(table.col(table.person)) : nullptr)
    {
        if (table.anniversaries) {
            const Anniversary order[] = {Anniversary::Client, Anniversary::ContactPerson, Anniversary::Translator};
            for (size_t i = 0; i < annvPersons_.size(); ++i)
                annvPersons_[i] = d.fieldByName(QLatin1String(personColumn(order[i])));
        }
    }

    QString id() const { return id_->asString(); }

    StoredEntry read() const
    {
        StoredEntry e;
        e.fromDate = fromDate_->asDate();
        e.fromTime = fromTime_->asTime();
        e.toDate = toDate_->asDate();
        e.toTime = toTime_->asTime();
        e.note = note_->asString();
        e.alarm = alarm_->asInt();
        e.advance = advance_->asInt();
        e.seen = seen_->asInt();
        if (table_.anniversaries) {
            for (Field* f : annvPersons_) {
                if (const qint64 key = f->asInt64())
                    e.person = key;
            }
        } else {
            e.person = person_->asInt64();
        }
        return e;
    }

private:
    const Table& table_;
    Field* id_;
    Field* fromDate_;
    Field* fromTime_;
    Field* toDate_;
    Field* toTime_;
    Field* note_;
    Field* alarm_;
    Field* advance_;
    Field* seen_;
    Field* person_;
    std::array<Field*, 3> annvPersons_{};
};

void ScheduleStore::apply(const Table& table, const StoredEntry& row, Appointment& appt, bool fromRefresh, int year)
{
    PostingSuspended suspended(appt);
    appt.setStartEnd(row.fromDate, row.fromTime, row.toDate, row.toTime);
    if (table.anniversaries)
        showInYear(appt, year);
    appt.setDescription(row.note);
    appt.setAlarmEnabled(row.alarm == 1);
    appt.setAlarmAdvance(row.advance);
    appt.setAlarmSeen(table.anniversaries && !fromRefresh ? 0 : row.seen);
    appt.setPersonID(row.person);
}

void ScheduleStore::loadRows(const Table& table, QDate first, QDate last, bool fromRefresh)
{
    const QDate today = Clock::today();
    Dataset& q = dm_.dataset(table.batch);
    q.close();
    q.setParam(QStringLiteral("D1"), table.anniversaries ? kZeroDate : first);
    q.setParam(QStringLiteral("D2"), last);
    q.open();
    const RowFields fields(table, q);
    for (; !q.isEmpty() && !q.eof(); q.next()) {
        bool isNew = false;
        const QString id = fields.id();
        const AppointmentPtr appt = manager_.requestAppointment(id, &isNew);
        // An anniversary shows on its day within the batch, in whichever year
        // that is (January's birthdays in a December view that reaches into
        // the next year); outside it, in this year.
        const QDate occurrence = table.anniversaries ? anniversaryBetween(fields.read().fromDate, first, last) : QDate();
        if (!isNew) {
            if (occurrence.isValid() && !appt->persistent() &&
                (appt->startDate() < first || appt->startDate() > last))
                showInYear(*appt, occurrence.year());
            continue;
        }
        const StoredEntry row = fields.read();
        apply(table, row, *appt, fromRefresh, occurrence.isValid() ? occurrence.year() : today.year());
        read_.insert(id, row);
        appt->addSchedule(table.name);
        appt->setSchedName(table.name);
        watch(table, *appt, row.fromDate, true, today);
    }
    q.close();
}

void ScheduleStore::loadBatch(QDate first, QDate last)
{
    for (const Table& table : tables())
        loadRows(table, first, last, false);
}

void ScheduleStore::loadWindow()
{
    const QDate today = Clock::today();
    for (const Table& table : tables())
        loadRows(table, today.addDays(-WindowDays), today.addDays(WindowDays), true);
}

void ScheduleStore::refresh(Appointment& appt)
{
    // An entry a dialog or a write-back holds stays where it is shown: a
    // reload would not bring it back, since the manager still holds it.
    if (!appt.persistent())
        appt.clearSchedules();
    // A reload of the whole calendar reads the window once, after the last entry.
    if (!refreshingAll_)
        loadWindow();
}

void ScheduleStore::refreshCalendar()
{
    refreshingAll_ = true;
    try {
        manager_.refreshAll();
    } catch (...) {
        refreshingAll_ = false;
        throw;
    }
    refreshingAll_ = false;
    loadWindow();
}

void ScheduleStore::writeRow(const Table& table, Dataset& ds, Appointment& appt)
{
    QDate from = appt.startDate();
    QDate to = appt.endDate();
    if (table.anniversaries && ds.state() == DatasetState::Edit) {
        // An anniversary written back from where it shows (this year or the
        // next) keeps its real date.
        const int year = from.year();
        const QDate storedFrom = ds.value(table.col("FROM_DATE")).toDate();
        const QDate storedTo = ds.value(table.col("TO_DATE")).toDate();
        if (from == anniversaryInYear(storedFrom, year) && to == anniversaryInYear(storedTo, year)) {
            from = storedFrom;
            to = storedTo;
        }
    }
    ds.setValue(table.col("FROM_DATE"), from);
    ds.setValue(table.col("FROM_TIME"), appt.startTime());
    ds.setValue(table.col("TO_DATE"), to);
    ds.setValue(table.col("TO_TIME"), appt.endTime());
    ds.setValue(table.col("NOTE"), appt.description());
    ds.setValue(table.col(table.alarm), appt.alarmEnabled() ? 1 : 0);
    ds.setValue(table.col("ALARM_ADVANCE"), appt.alarmAdvance());
    if (table.anniversaries) {
        ds.setValue(table.col("ALARM_SEEN"), 0);
        if (mode_)
            ds.setValue(QLatin1String(personColumn(*mode_)), appt.personID());
    } else {
        ds.setValue(table.col("ALARM_SEEN"), appt.alarmSeen());
        ds.setValue(table.col(table.person), appt.personID());
    }
}

void ScheduleStore::post(Appointment& appt)
{
    const QString problem = AppointmentChecks::problem(appt.start(), appt.end(), appt.description());
    if (!problem.isEmpty())
        throw DatabaseError(problem);
    setBusy(true);
    try {
        const Table& table = tableOf(appt.schedName());
        Dataset& ds = dm_.dataset(table.dataset);
        if (ds.isEditing())
            ds.cancel();
        dm_.reopen(table.dataset);
        const RowFields fields(table, ds);
        if (ds.locate(table.col("APPT_ID"), appt.id())) {
            // Another workstation saved the entry since this one read it: the
            // user chooses whose values stay.
            const StoredEntry now = fields.read();
            const auto known = read_.constFind(appt.id());
            if (known != read_.cend() && !(*known == now)
                && Ui::message(nullptr, K::Caption, K::AppointmentChangedByOther, Ui::Icon::Warning,
                               Ui::Buttons::YesNo)
                    != Ui::Answer::Yes) {
                apply(table, now, appt, true, Clock::today().year());
                read_.insert(appt.id(), now);
                setBusy(false);
                return;
            }
            ds.edit();
        } else {
            ds.insert();
            ds.setValue(table.col("APPT_ID"), appt.id());
        }
        try {
            writeRow(table, ds, appt);
            if (ds.modified())
                ds.post();
        } catch (...) {
            if (ds.isEditing())
                ds.cancel();
            throw;
        }
        const StoredEntry stored = fields.read();
        read_.insert(appt.id(), stored);
        const QDate storedStart = appt.startDate();
        // An anniversary stays in the year it was shown in; one entered on its
        // real date shows this year.
        if (table.anniversaries && storedStart.year() != stored.fromDate.year())
            showInYear(appt, storedStart.year());
        else if (table.anniversaries)
            showInCurrentYear(appt);
        appt.addSchedule(table.name);
        appt.setSchedName(table.name);
        watch(table, appt, storedStart, false, Clock::today());
    } catch (...) {
        setBusy(false);
        throw;
    }
    // An alarm that arrived meanwhile was skipped: the calendar shows again what is stored.
    const bool alarmSkipped = !busy();
    try {
        if (alarmSkipped)
            refreshCalendar();
    } catch (...) {
        setBusy(false);
        throw;
    }
    setBusy(false);
}

void ScheduleStore::remove(Appointment& appt)
{
    const Table& table = tableOf(appt.schedName());
    Dataset& ds = dm_.dataset(table.dataset);
    if (ds.isEditing())
        ds.cancel();
    dm_.reopen(table.dataset);
    if (!ds.modified() && ds.locate(table.col("APPT_ID"), appt.id()))
        ds.remove();
    read_.remove(appt.id());
    if (!busy())
        refreshCalendar();
}
