#pragma once

#include "records/RecordWizard.h"

// "Tercümana Dil Çifti Ekleme Sihirbazı": a language pair the current
// translator masters, with its unit price and page standard. "Bitir" posts
// the link when modified and closes also when that fails.
class TfrmAddLanguagePairToTheTranslator : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddLanguagePairToTheTranslator(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageLanguagePair = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddLanguagePairToTheTranslator.
    static void open(RecordWizardHost& host);
};
