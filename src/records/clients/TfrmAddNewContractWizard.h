#pragma once

#include "records/RecordWizard.h"

// "İhale Ekleme Sihirbazı": a public tender of a client. "Bitir" posts the
// contract whether it was changed or not, and a refused post keeps the
// wizard open. The client list asks for a client first while there is none.
class TfrmAddNewContractWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewContractWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageContract = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewContract.
    static void open(RecordWizardHost& host);
};
