#pragma once

#include "db/DatasetName.h"
#include "shell/CalendarEditors.h"

#include <QString>

#include <optional>

class QWidget;
class TVOXA_DM;

// What a record's date field offers when the user leaves it: a date is
// required there, and the calendar entry that goes with it (an anniversary
// for a birth or founding date, a reminder for a deadline) is offered.
struct DateFieldOffer
{
    enum class Editor { Anniversary, StaffAppointment, TranslatorAppointment };

    DatasetName dataset;
    QString dateColumn;
    QString question;
    Editor editor = Editor::Anniversary;
    // Anniversaries: the kind of person marked before the editor opens.
    std::optional<CalendarEditors::Anniversary> mark = std::nullopt;
    // A column that must hold a key above 0 for the question to be asked (the
    // translator of an order translator); empty: always asked.
    QString requiredKey{};
    // Anniversaries switch the alarms on again before their editor opens,
    // reminders only after it has closed.
    bool resumeBeforeEditor = true;
};

// The exit of a record's date field, with the alarm component switched off
// throughout:
//  1. an empty date is refused with "Lütfen geçerli bir tarih giriniz!"
//     (false: the focus is to stay in the field);
//  2. otherwise the offer's question (Yes/No); on Yes a modified row is posted
//     first, then the editor opens.
// The alarms are switched on again on every path, also when posting fails
// (the error then goes on to the caller). A field whose dataset has no row at
// all has no date to ask for: its exit is allowed and nothing is asked.
bool offerCalendarEntry(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner, const DateFieldOffer& offer);
