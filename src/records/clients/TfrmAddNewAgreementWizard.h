#pragma once

#include "records/RecordWizard.h"

// "Yeni Sözleşme Ekleme Sihirbazı": an agreement text, offered to clients or,
// with "Tercüman Sözleşmesi mi?" ticked, to translators. "Bitir" posts it
// when changed and closes also when that fails.
class TfrmAddNewAgreementWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewAgreementWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageAgreement = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewAgreement.
    static void open(RecordWizardHost& host);
};
