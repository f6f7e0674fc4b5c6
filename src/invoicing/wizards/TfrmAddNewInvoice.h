#pragma once

#include "records/RecordWizard.h"

class InvoiceFieldHandlers;

// "Yeni Fatura Oluşturma Shiribazı": the invoice on its own page (the client
// chosen there brings its address and tax data, the bank its data into the
// notes), stored when the user goes on, so that items can be added to it on
// the next page (through the items' dialog) or deleted after a question.
// "Bitir" stores the invoice and the current item when modified; "İptal"
// discards what is not stored.
class TfrmAddNewInvoice : public RecordWizard
{
    Q_OBJECT
public:
    TfrmAddNewInvoice(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

    WizardPage* JvWizardWelcomePagePageStandards = nullptr;
    WizardPage* JvWizardInteriorPageAddNewInvoice = nullptr;
    WizardPage* JvWizardInteriorPageInvoiceItems = nullptr;
    WizardPage* JvWizardWelcomePageSonAddNewInvoice = nullptr;

    // Deletes the current item after a question (when the invoice has one).
    void BitBtn2Click();

    // The action AC_AddNewInvoice.
    static void open(RecordWizardHost& host, InvoiceFieldHandlers& handlers);

private:
    InvoiceFieldHandlers& handlers_;
};
