#pragma once

#include "records/RecordWizard.h"

// "Yeni Tercüman Ekleme Sihirbazı": the translator on its own page, stored
// when the user goes on to the notaries page; the notaries and language
// pairs pages add links one by one through the two link wizards (each
// stored by its own "Bitir") and delete them after a question. "Bitir" posts
// the translator and the current language-pair link when they are modified
// and closes also when that fails.
class TfrmAddNewTranslator : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewTranslator(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageTranslator = nullptr;
    WizardPage* JvWizardInteriorPageNotaries = nullptr;
    WizardPage* JvWizardInteriorPageLanguagePairs = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewTranslator.
    static void open(RecordWizardHost& host);
};
