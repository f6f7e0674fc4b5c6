#pragma once

#include <functional>

class CalendarEditors;
class Dataset;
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

    // A client was chosen (list closed, or browsed with the arrow keys): when
    // the choice differs from what the invoice holds, the invoice takes the
    // client's address, tax office and tax number and is dated now (an issued
    // invoice asks first); back to the stored client, the stored data and date
    // return. A list closed without a new choice changes nothing.
    void ComboBoxChangeProcInvoiceMain();
    // Another bank was chosen: its full data are added to the invoice's notes
    // once (an issued invoice asks first), cut at the notes' width with a word.
    void DBLkpCmbBxINV_BANK_ID_FRCloseUp();
    // A currency was chosen: the grand total is written in words anew.
    void DBLkpCmbBxINV_CUR_ID_FRCloseUp();
    // The tax rate or the tax-included box was left: the item's amounts are
    // computed and the item is stored (the invoice's totals follow). Without a
    // rate the user is told and nothing is stored; an item whose amounts are
    // too large to compute is not stored either. Returns whether the item is
    // stored (or there was nothing to store).
    bool DBLkupCmbBxINV_ITEMS_TAX_RATEExit();
    // The tax-included box was left: as the tax rate's exit, except that an
    // item without a rate yet is left alone without a word; the rate is asked
    // for when its own field is left (the user may be on the way into it).
    bool DBChckBxINV_ITEMS_TAX_INCLUDEDExit();
    // The tax-rate list closed: while there is no tax rate at all, offers the
    // tax-rate wizard.
    void DBLkupCmbBxINV_ITEMS_TAX_RATECloseUp();

private:
    bool confirmChangeOfIssuedInvoice(Dataset& invoice);

    TVOXA_DM& dm_;
    CalendarEditors& calendar_;
    MainWindowLink& window_;
    std::function<bool()> pageChanging_;
};
