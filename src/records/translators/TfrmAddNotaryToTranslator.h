#pragma once

#include "records/RecordWizard.h"

// "Tercümana Noter Ekleme Sihirbazı": a notary before whom the current
// translator is sworn. Its action always starts a new link. "Bitir" posts
// the link when modified and closes also when that fails.
class TfrmAddNotaryToTranslator : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNotaryToTranslator(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageNotary = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNotaryToTheTranslator.
    static void open(RecordWizardHost& host);
};
