#pragma once

#include "common/Clock.h"

#include "db/DatasetName.h"
#include "shell/CalendarEditors.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class Appointment;
class Dataset;
class ScheduleAlarm;
class ScheduleManager;
class TVOXA_DM;

// Keeps the calendar's three schedules in their tables: it answers the
// schedule manager's four events (load a batch of days, write an entry back,
// reload, delete) and tells the alarm component which schedules to watch.
//
//   "TRANSLATORS"  TBL_SCHEDULE_ORG   person: the translator
//   "PERSONNEL"    TBL_SCHEDULE_APPT  person: the user
//   anything else  TBL_SCHEDULE_ANNV  person: client, contact or translator
//                                     by the anniversary mode
//
// An entry's row is found by its appointment identifier. Batches never change
// an entry the manager already holds. Anniversaries keep their real date in
// the table and show on the same month and day of the current year; their
// alarm-seen column is always written as 0, so they ring again every year.
//
// The calendar-busy flag is set for the whole of a write-back; an alarm that
// arrives meanwhile clears it, and the write-back then reloads the calendar.
// Database errors go on to the caller; a failed write-back leaves the entry
// modified in memory and the table as it was.
class ScheduleStore
{
public:
    using Anniversary = CalendarEditors::Anniversary;

    ScheduleStore(TVOXA_DM& dm, ScheduleManager& manager, ScheduleAlarm& alarm);
    ~ScheduleStore();
    ScheduleStore(const ScheduleStore&) = delete;
    ScheduleStore& operator=(const ScheduleStore&) = delete;

    // The calendar-busy flag; by default the store's own, the main window
    // gives its own.
    void useBusyFlag(std::function<bool()> get, std::function<void(bool)> set);
    bool busy() const { return getBusy_(); }
    void setBusy(bool on) { setBusy_(on); }

    // Whose anniversary a write-back stores (none: no person column written).
    std::optional<Anniversary> anniversaryMode() const { return mode_; }
    void setAnniversaryMode(std::optional<Anniversary> mode) { mode_ = mode; }

    // The four events of the schedule manager.
    void loadBatch(QDate first, QDate last);
    void refresh(Appointment& appt);
    void post(Appointment& appt);
    void remove(Appointment& appt);

    // Reloads every held entry and the days around today.
    void refreshCalendar();

    // The dataset of a schedule name, positioned on the entry's row; false
    // when it has none.
    bool locate(const Appointment& appt);
    Dataset& datasetOf(const QString& schedName) const;

    // Moves an anniversary to where it shows (month and day of its dates in
    // the current year, same times) without writing it back.
    static void showInCurrentYear(Appointment& appt) { showInYear(appt, Clock::today().year()); }
    static void showInYear(Appointment& appt, int year);
    // Days reloaded around today.
    static constexpr int WindowDays = 15;

    struct Table;

private:
    // A row as this workstation last read or wrote it: another
    // workstation's save since then shows as a difference.
    struct StoredEntry
    {
        QDate fromDate;
        QTime fromTime;
        QDate toDate;
        QTime toTime;
        QString note;
        int alarm = 0;
        int advance = 0;
        int seen = 0;
        qint64 person = 0;
        bool operator==(const StoredEntry&) const = default;
    };
    class RowFields;
    static void apply(const Table& table, const StoredEntry& row, Appointment& appt, bool fromRefresh, int year);

    const Table& tableOf(const QString& schedName) const;
    void loadRows(const Table& table, QDate first, QDate last, bool fromRefresh);
    void loadWindow();
    void writeRow(const Table& table, Dataset& ds, Appointment& appt);
    // `today` is read once by the caller, for a whole load.
    void watch(const Table& table, Appointment& appt, QDate storedStart, bool onLoad, QDate today);

    TVOXA_DM& dm_;
    ScheduleManager& manager_;
    // Cleared when the manager goes first (the main window's children).
    QPointer<ScheduleManager> managerAlive_;
    ScheduleAlarm& alarm_;
    bool ownBusy_ = false;
    std::function<bool()> getBusy_;
    std::function<void(bool)> setBusy_;
    std::optional<Anniversary> mode_;
    bool refreshingAll_ = false;
    QHash<QString, StoredEntry> read_; // by appointment identifier
};
