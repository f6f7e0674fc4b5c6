#pragma once

#include "invoicing/wizards/InvoiceItemWizard.h"

// "Siparişleri Faturaya Ekle": an order chosen from all orders becomes an
// item of the current invoice (its pages as quantity, its unit price, its
// notes as description). An order that some invoice has already, and an
// order whose total rounds to zero, are taken only after a question. Going
// back from the item page discards the item.
class TfrmAddOrderItemsToInvoiceItemsWizard : public InvoiceItemWizard
{
    Q_OBJECT
public:
    TfrmAddOrderItemsToInvoiceItemsWizard(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

    WizardPage* JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem = nullptr;
    WizardPage* JvWizardInteriorPageAddOtherOrderInfo = nullptr;
    WizardPage* JvWizardWelcomePageSon = nullptr;

    // Shown from the welcome page, with the lists read anew.
    static void open(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

private:
    // Going on from the order list: false keeps the wizard there.
    bool takeChosenOrder();
};
