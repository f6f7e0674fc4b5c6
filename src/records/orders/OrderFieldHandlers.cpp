/*
 * Handles the order field events forwarded from the wizards, working on the data module's
 * datasets. They compute the total price from page count and unit price, take the client and
 * contract from a chosen contract, and offer a reminder after the translator's target delivery
 * date. The first handler keeps the calendar alarms suspended for its whole run.
 */
#include "records/orders/OrderFieldHandlers.h"

#include "common/ConstantsUnt.h"
#include "common/Money.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/DateFieldOffer.h"

OrderFieldHandlers::OrderFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner)
    : dm_(dm)
    , calendar_(calendar)
    , owner_(owner)
{
}

void OrderFieldHandlers::DBEditORD_TOT_NUM_OF_PGExit()
{
    // Alarms stay off while the order row changes. The Resume guard turns them back on at every
    // exit, including the early return and any exception.
    calendar_.suspendAlarms();
    struct Resume
    {
        CalendarEditors& calendar;
        ~Resume() { calendar.resumeAlarms(); }
    } resume{calendar_};

    Dataset& orders = dm_.dataset(Datasets::IBDataSetOrders);
    // An inactive orders dataset is left untouched, and the alarms still resume.
    if (!orders.active())
        return;
    // Editing starts only when not already under way, so a pending change carries on in the same
    // edit.
    if (!orders.isEditing())
        orders.edit();
    // In fixed point, as every amount: 3 × 0.1 is 0.3, not 0.30000000000000004.
    const Money pages = Money::fromDouble(orders.fieldByName(QStringLiteral("ORD_TOT_NUM_OF_PG"))->asDouble());
    const Money price = Money::fromDouble(orders.fieldByName(QStringLiteral("ORD_PRICE"))->asDouble());
    // For example, 12 pages at a unit price of 35.50 give an ORD_TOTAL_PRICE of 426.00.
    orders.setValue(QStringLiteral("ORD_TOTAL_PRICE"), Money::product(pages, price).toDouble());
}

void OrderFieldHandlers::DBLkpCmbBxORDER_CONTRACT_ID_FORECloseUp()
{
    Dataset& orders = dm_.dataset(Datasets::IBDataSetOrders);
    Dataset& contracts = dm_.dataset(Datasets::IBDataSetContracts);
    if (!orders.active() || !contracts.active())
        return;
    const QVariant chosen = orders.value(QStringLiteral("ORD_CONTR_ID_FR"));
    // A null choice, or a contract id that is not found, changes nothing. locate also moves the
    // contracts cursor onto the chosen row, which the reads below rely on.
    if (chosen.isNull() || !contracts.locate(QStringLiteral("CONTRACT_ID"), chosen))
        return;
    const QVariant client = contracts.value(QStringLiteral("CONT_CLI_ID_FR"));
    const QVariant contract = contracts.value(QStringLiteral("CONTRACT_ID"));
    // If the order already holds this client and contract, no edit is started, so opening and
    // closing the list leaves the row unmodified.
    if (orders.value(QStringLiteral("ORD_CLI_ID_FR")) == client && chosen == contract)
        return;
    if (!orders.isEditing())
        orders.edit();
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), client);
    orders.setValue(QStringLiteral("ORD_CONTR_ID_FR"), contract);
}

bool OrderFieldHandlers::DBEditORD_ASSG_TR_TAR_DEL_DATEExit()
{
    // The reminder needs a translator in ORD_ASSG_TR_ASSG_TR_ID_FR. The result of
    // offerCalendarEntry is returned to the caller as is.
    return offerCalendarEntry(dm_, calendar_, owner_,
                              {.dataset = Datasets::IBDataSetOrdersTranslatorsSlave,
                               .dateColumn = QStringLiteral("ORD_ASSG_TR_TAR_DEL_DATE"),
                               .question = K::OrderTranslatorReminderQuestion,
                               .editor = DateFieldOffer::Editor::TranslatorAppointment,
                               .requiredKey = QStringLiteral("ORD_ASSG_TR_ASSG_TR_ID_FR"),
                               .resumeBeforeEditor = false});
}
