#pragma once

#include "schedule/component/Appointment.h"
#include "schedule/office/ScheduleStore.h"
#include "shell/CalendarEditors.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AppointmentWizard;
class DayView;
class QDateEdit;
class QWidget;
class ScheduleAlarm;
class ScheduleManager;
class TfrmAlarmWindow;
class TVOXA_DM;

// What the calendar needs of the window that shows it.
struct CalendarViews
{
    DayView* translators = nullptr;
    DayView* personnel = nullptr;
    DayView* anniversaries = nullptr;
    // The calendar's date picker; setting it moves every view there.
    QDateEdit* picker = nullptr;
    // Makes the calendar, the schedule's sheet and its daily page visible.
    std::function<void(const QString& schedName)> showSchedule{};
};

// The office's calendar behind the main window: the store, the alarm
// component, the three appointment editors with their opening modes and
// closing rules, the anniversary-type prompt and the alarm window. It is what
// the record screens' date fields call (CalendarEditors): there the editors
// open in record mode, prefilled from the current record.
//
// From a day view (double-click): a selected entry opens for editing; an
// empty selection opens a new entry on the selected cells (start of the first
// row, end of the last row less a quarter of an hour); the anniversaries ask
// first whose anniversary it is. The alarm component is off while an editor
// is open. A new entry with its alarm on that starts before now asks
// "Geçmiş tarihli bir kayıt giriyorsunuz" before it is saved (No: the user
// stays in the editor); anniversaries, which keep a past date, do not ask.
class OfficeCalendar : public QObject, public CalendarEditors
{
    Q_OBJECT
public:
    enum class Editor { Translators, Personnel, Anniversaries };

    static const QString ConfirmDelete;    // "Bu randevuyu silmek istediğinizden emin misiniz?"
    static const QString NothingToDelete;  // "Lütfen silecek bir randevu seçiniz!"
    static const QString PastDateQuestion; // "Geçmiş tarihli bir kayıt giriyorsunuz\r\nDevam etmek ister misiniz?"

    OfficeCalendar(TVOXA_DM& dm, ScheduleManager& manager, QWidget* owner, QObject* parent = nullptr);
    ~OfficeCalendar() override;

    void setViews(const CalendarViews& views) { views_ = views; }
    ScheduleStore& store() { return *store_; }
    ScheduleAlarm& alarm() { return *alarm_; }

    // CalendarEditors
    void suspendAlarms() override;
    void resumeAlarms() override;
    void clearAnniversaryMarks() override { mark_.reset(); }
    void setAnniversaryMark(Anniversary kind) override { mark_ = kind; }
    void openAnniversaryEditor() override { openEditor(Editor::Anniversaries, true); }
    void openStaffAppointmentEditor() override { openEditor(Editor::Personnel, true); }
    void openTranslatorAppointmentEditor() override { openEditor(Editor::Translators, true); }

    // The double-click of an editor's day view.
    void dayViewDoubleClicked(Editor which) { openEditor(which, false); }

    // The alarm component rang for `appt`.
    void ring(Appointment& appt);
    bool alarmWindowOpen() const { return alarmWindow_ != nullptr; }

    // The wizard while it is shown (for tests and screenshots).
    AppointmentWizard* openWizard() const { return wizard_; }

private:
    struct Session;
    void openEditor(Editor which, bool fromRecord);
    bool prepare(Session& s);
    void prepareFromRecord(Session& s);
    void prepareNew(Session& s, DayView* day);
    bool prepareEdit(Session& s, const AppointmentPtr& selected);
    void setPersons(Session& s);
    void close(Session& s, int result);
    DayView* dayView(Editor which) const;
    DayView* dayViewOf(const QString& schedName) const;

    TVOXA_DM& dm_;
    ScheduleManager& manager_;
    QWidget* owner_;
    std::unique_ptr<ScheduleAlarm> alarm_;
    std::unique_ptr<ScheduleStore> store_;
    CalendarViews views_;
    std::optional<Anniversary> mark_;
    AppointmentWizard* wizard_ = nullptr;
    TfrmAlarmWindow* alarmWindow_ = nullptr;
};
