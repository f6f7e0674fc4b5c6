#pragma once

class CalendarEditors;
class QWidget;
class TVOXA_DM;

// The fields of the order sheets that do more than store their value (the
// order wizard and the translator-to-order wizard forward theirs here).
class OrderFieldHandlers
{
public:
    OrderFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, QWidget* owner);

    // The page count (and, on the order sheet, the unit price) was left: the
    // order's total price becomes pages × unit price (an empty one counts as 0).
    void DBEditORD_TOT_NUM_OF_PGExit();
    // A contract was chosen for the order: the order takes the contract and
    // the contract's client.
    void DBLkpCmbBxORDER_CONTRACT_ID_FORECloseUp();
    // The order translator's target delivery date was left: an empty date
    // keeps the focus (false); with a translator chosen, a reminder is offered.
    bool DBEditORD_ASSG_TR_TAR_DEL_DATEExit();

private:
    TVOXA_DM& dm_;
    CalendarEditors& calendar_;
    QWidget* owner_;
};
