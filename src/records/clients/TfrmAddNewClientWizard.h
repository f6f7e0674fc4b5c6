#pragma once

#include "records/RecordWizard.h"

// "Yeni Müşteri Ekleme Sihirbazı": the client on its own page, stored when
// the user goes on to the contacts page, where contacts are added one by one
// through the contact wizard (each stored by its own "Bitir") and deleted
// after a question. "Bitir" posts nothing itself; "İptal" discards what is
// not stored and says so twice, once for the client and once for the contact.
class TfrmAddNewClientWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewClientWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageClient = nullptr;
    WizardPage* JvWizardInteriorPageContacts = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewClient: the clients sheet, a new client, the wizard.
    static void open(RecordWizardHost& host);
};
