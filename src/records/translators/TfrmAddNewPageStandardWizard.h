#pragma once

#include "records/RecordWizard.h"

// "Yeni Sayfa Standardı Ekleme Sihirbazı": a page standard by which pages
// are counted and priced. "Bitir" posts it when modified; a refused post
// keeps the wizard open.
class TfrmAddNewPageStandardWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewPageStandardWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPagePageStandard = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewPageStandard.
    static void open(RecordWizardHost& host);
};
