#pragma once

#include "records/RecordWizard.h"

// "Müşteriye Temas Kişisi Ekleme Sihirbazı": one contact person of the
// current client. "Bitir" posts the contact whether it was changed or not,
// and a refused post keeps the wizard open.
class TfrmAddContactForTheClientWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddContactForTheClientWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageContact = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddContactForTheClient: the contacts sheet; without any
    // client the user is told so and enters one first; then, only if a client
    // exists now, a new contact (always) and the wizard.
    static void open(RecordWizardHost& host);
};
