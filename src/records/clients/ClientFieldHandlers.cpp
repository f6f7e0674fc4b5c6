#include "records/clients/ClientFieldHandlers.h"

#include "common/ConstantsUnt.h"
#include "shell/DateFieldOffer.h"

ClientFieldHandlers::ClientFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner)
    : dm_(dm)
    , calendar_(calendar)
    , owner_(owner)
{
}

bool ClientFieldHandlers::DBEditCLI_DOB_OR_ESTBExit()
{
    return offerCalendarEntry(dm_, calendar_, owner_,
                              {.dataset = Datasets::IBDataSetClients,
                               .dateColumn = QStringLiteral("CLI_DOB_OR_ESTB"),
                               .question = K::ClientAnniversaryQuestion,
                               .mark = CalendarEditors::Anniversary::Client});
}

bool ClientFieldHandlers::DBEditCLI_CNT_PRSN_DOBExit()
{
    return offerCalendarEntry(dm_, calendar_, owner_,
                              {.dataset = Datasets::IBDataSetClient_PersonSlave,
                               .dateColumn = QStringLiteral("CLI_CNT_PRSN_DOB"),
                               .question = K::ContactAnniversaryQuestion,
                               .mark = CalendarEditors::Anniversary::ContactPerson});
}

bool ClientFieldHandlers::DBEditContractBiddingDateExit()
{
    return offerCalendarEntry(dm_, calendar_, owner_,
                              {.dataset = Datasets::IBDataSetContracts,
                               .dateColumn = QStringLiteral("CONT_BID_DATE"),
                               .question = K::BidReminderQuestion,
                               .editor = DateFieldOffer::Editor::StaffAppointment,
                               .resumeBeforeEditor = false});
}
