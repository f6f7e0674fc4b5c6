#pragma once

#include "records/RecordWizard.h"

class InvoiceFieldHandlers;

// What the wizards that turn an order or an order extra into an invoice item
// share: a page that lists what can be chosen, the page of the new item (its
// code and description typed, its tax rate and tax-included box forwarded to
// the invoice sheet's handlers, which compute and store it; quantity, price
// and amounts only shown) and the closing page. "Bitir" stores nothing and
// closes; "İptal" discards the item not yet stored. Both leave the wizard on
// its welcome page.
class InvoiceItemWizard : public RecordWizard
{
    Q_OBJECT
public:
    InvoiceItemWizard(RecordWizardHost& host, InvoiceFieldHandlers& handlers, const QString& caption,
                      const QString& welcomeSubtitle);

    // The grid of a list page (null for other pages).
    DBGrid* listGrid(const WizardPage* page) const { return grids_.value(page); }

protected:
    // An interior page with a read-only grid over `list` and its hint.
    WizardPage* addListPage(const QString& title, const QString& subtitle, SourceName list, const QString& hint,
                            const QString& label = {});
    // The page of the item being added.
    WizardPage* addItemPage(const QString& title, const QString& subtitle);

    // A new item row. A row the items action has just started (still blank) is
    // taken as it is; an item in edit is never written over: left as it was
    // when unchanged, else computed and stored, or dropped after asking when
    // it cannot be stored. Null when the user keeps that item (nothing started).
    Dataset* startItem();
    void cancelItem();
    // Copies a text the program takes from elsewhere (an order's notes) into a
    // column of the item; a text longer than the column is cut at its width
    // and the user is told.
    void copyText(Dataset& items, const QString& column, const QString& text);
    // Whether any invoice item, of any invoice, refers to `value` in `column`.
    bool onAnyInvoice(const QString& column, const QVariant& value);
    // The tax handling of the item page, as when its tax rate is left: false
    // when the item could not be stored (the user has been told why).
    bool storeItem();

    InvoiceFieldHandlers& handlers_;

private:
    QHash<const WizardPage*, DBGrid*> grids_;
};

// Shows the item's value for a column that may be empty as the text a field shows.
QString shownText(const Dataset& ds, const QString& column);
