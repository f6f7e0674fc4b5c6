#pragma once

#include "records/RecordWizard.h"

// "Yeni Noter Ekleme Sihirbazı": a notary. "Bitir" posts it when
// modified; a refused post keeps the wizard open.
class TfrmAddNewNotary : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewNotary(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageNotary = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewNotary.
    static void open(RecordWizardHost& host);
};
