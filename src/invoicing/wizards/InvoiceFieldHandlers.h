#pragma once

#include <functional>

class CalendarEditors;
class MainWindowLink;
class TVOXA_DM;

// The fields of the invoice sheets that do more than store their value. The
// invoice and item wizards forward their fields of the same columns here, so
// a choice made in a wizard has the same effect as on the main window.
class InvoiceFieldHandlers
{
public:
    // pageChanging: whether a tab change of the main window is in progress.
    InvoiceFieldHandlers(TVOXA_DM& dm, CalendarEditors& calendar, MainWindowLink& window,
                         std::function<bool()> pageChanging);

    // A client was chosen (list closed, or browsed with the arrow keys): the
    // invoice takes the client's address, tax office and tax number and is
    // dated now.
    void ComboBoxChangeProcInvoiceMain();
    // A bank was chosen: its full data are added to the invoice's notes.
    void DBLkpCmbBxINV_BANK_ID_FRCloseUp();
    // A currency was chosen: the grand total is written in words anew.
    void DBLkpCmbBxINV_CUR_ID_FRCloseUp();
    // The tax rate or the tax-included box was left: the item's amounts are
    // computed and the item is stored (the invoice's totals follow). Without a
    // rate the user is told and nothing is stored; an item whose amounts are
    // too large to compute is not stored either. Returns whether the item is
    // stored (or there was nothing to store).
    bool DBLkupCmbBxINV_ITEMS_TAX_RATEExit();
    // The tax-rate list closed: while there is no tax rate at all, offers the
    // tax-rate wizard.
    void DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp();

private:
    TVOXA_DM& dm_;
    CalendarEditors& calendar_;
    MainWindowLink& window_;
    std::function<bool()> pageChanging_;
};
