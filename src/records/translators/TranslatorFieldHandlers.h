#pragma once

class CalendarEditors;
class QWidget;
class TVOXA_DM;

// The date field of the translator sheet (the translator wizard forwards its
// own here). Returns whether the field may be left: an empty date keeps the focus.
class TranslatorFieldHandlers
{
public:
    TranslatorFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner);

    // The translator's birth date: offers an anniversary for the translator.
    bool DBEditTRNSLTR_DOBExit();

private:
    TVOXA_DM& dm_;
    CalendarEditors& calendar_;
    QWidget* owner_;
};
