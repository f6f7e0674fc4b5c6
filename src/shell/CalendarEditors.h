#pragma once

// What the record screens ask of the calendar: the alarm component stays
// quiet while a date field's question is open, and a date just entered on a
// record can become a calendar entry. The editors open in record mode, as a
// double click on the matching day view does while the record's sheet is the
// visible one: they take the person and the date from the current record.
//
// The main window implements it with the calendar; the record screens only
// call it.
class CalendarEditors
{
public:
    // The three kinds of person an anniversary is for; at most one is marked.
    enum class Anniversary { Client, ContactPerson, Translator };

    virtual ~CalendarEditors() = default;

    // Switches the alarm component off and on again.
    virtual void suspendAlarms() = 0;
    virtual void resumeAlarms() = 0;

    virtual void clearAnniversaryMarks() = 0;
    virtual void setAnniversaryMark(Anniversary kind) = 0;

    // The anniversary editor for the marked kind of person.
    virtual void openAnniversaryEditor() = 0;
    // The staff appointment editor: a reminder on the current tender's bid date.
    virtual void openStaffAppointmentEditor() = 0;
    // The translator appointment editor: the current order translator's delivery date.
    virtual void openTranslatorAppointmentEditor() = 0;
};
