#pragma once

#include "records/RecordWizard.h"

// "Siparişe Noter Ekleme Sihirbazı": a notary who certified the current
// order. "Bitir" posts the row when modified and closes also when that
// fails; "İptal" says nothing.
class TfrmAddNotaryToTheOrder : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNotaryToTheOrder(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageNotary = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNotaryToTheOrder.
    static void open(RecordWizardHost& host);
};
