/*
 * Handles leaving the translator's birth-date field by passing the translator dataset, the date
 * column, a question and the translator anniversary mark to offerCalendarEntry.
 */
#include "records/translators/TranslatorFieldHandlers.h"

#include "common/ConstantsUnt.h"
#include "shell/DateFieldOffer.h"

TranslatorFieldHandlers::TranslatorFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner)
    : dm_(dm)
    , calendar_(calendar)
    , owner_(owner)
{
}

bool TranslatorFieldHandlers::DBEditTRNSLTR_DOBExit()
{
    // The result of offerCalendarEntry is returned unchanged: it says whether the field may be
    // left.
    return offerCalendarEntry(dm_, calendar_, owner_,
                              {.dataset = Datasets::IBDataSetTranslators,
                               .dateColumn = QStringLiteral("TRNSLTR_DOB"),
                               .question = K::TranslatorAnniversaryQuestion,
                               .mark = CalendarEditors::Anniversary::Translator});
}
