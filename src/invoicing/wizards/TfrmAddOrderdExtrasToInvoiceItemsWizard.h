#pragma once

#include "invoicing/wizards/InvoiceItemWizard.h"

// "Sipariş Ekstralarını Faturaya Ekle": among the orders that have extras,
// one is chosen; each pass through its extras page turns the extra chosen
// there into an item of the current invoice (quantity 1, the extra's amount
// as unit price, its notes as description), after a question, and a further
// one when some invoice has that extra already. Leaving the item page stores
// the item; going back to the orders discards an item not stored.
class TfrmAddOrderdExtrasToInvoiceItemsWizard : public InvoiceItemWizard
{
    Q_OBJECT
public:
    TfrmAddOrderdExtrasToInvoiceItemsWizard(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

    WizardPage* JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem = nullptr;
    WizardPage* JvWizardInteriorPageAddOrderExtras = nullptr;
    WizardPage* JvWizardInteriorPageOrderExtrasBeingAdded = nullptr;
    WizardPage* JvWizardWelcomePageSon = nullptr;

    // Shown from the welcome page, with the lists read anew.
    static void open(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

private:
    // Going on from the extras list: false keeps the wizard there.
    bool takeChosenExtra();
};
