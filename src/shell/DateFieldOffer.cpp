#include "shell/DateFieldOffer.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"

namespace {

// Switches the alarms on again once, at the latest when the handler ends.
class AlarmsSuspended
{
public:
    explicit AlarmsSuspended(CalendarEditors& calendar)
        : calendar_(calendar)
    {
        calendar_.suspendAlarms();
    }
    ~AlarmsSuspended() { resume(); }
    AlarmsSuspended(const AlarmsSuspended&) = delete;
    AlarmsSuspended& operator=(const AlarmsSuspended&) = delete;

    void resume()
    {
        if (suspended_)
            calendar_.resumeAlarms();
        suspended_ = false;
    }

private:
    CalendarEditors& calendar_;
    bool suspended_ = true;
};

} // namespace

bool offerCalendarEntry(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner, const DateFieldOffer& offer)
{
    AlarmsSuspended alarms(calendar);
    calendar.clearAnniversaryMarks();

    Dataset& ds = dm.dataset(offer.dataset);
    if (!ds.active() || (ds.isEmpty() && !ds.isEditing()))
        return true;
    if (ds.fieldByName(offer.dateColumn)->isNull()) {
        Ui::message(owner, K::Caption, K::EnterValidDate, Ui::Icon::None);
        return false;
    }
    if (!offer.requiredKey.isEmpty() && ds.fieldByName(offer.requiredKey)->asInt64() <= 0)
        return true;
    if (!Ui::ask(owner, offer.question))
        return true;

    if (ds.modified())
        ds.post();
    if (offer.mark)
        calendar.setAnniversaryMark(*offer.mark);
    if (offer.resumeBeforeEditor)
        alarms.resume();
    switch (offer.editor) {
    case DateFieldOffer::Editor::Anniversary: calendar.openAnniversaryEditor(); break;
    case DateFieldOffer::Editor::StaffAppointment: calendar.openStaffAppointmentEditor(); break;
    case DateFieldOffer::Editor::TranslatorAppointment: calendar.openTranslatorAppointmentEditor(); break;
    }
    return true;
}
