#pragma once

#include "records/RecordWizard.h"

// "Yeni Dil Ekleme Sihirbazı": a language pair. "Bitir" posts it when
// modified and closes also when that fails.
class TfrmAddNewLanguage : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewLanguage(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageLanguage = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewLanguage.
    static void open(RecordWizardHost& host);
};
