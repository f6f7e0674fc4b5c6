#pragma once

#include "records/RecordWizard.h"

// "Yeni Sipariş Ekleme Sihirbazı": the order on its own page, stored when the
// user goes on, so that its files, translators, notaries and extra costs can
// be linked to it on the four detail pages that follow (each added through
// its own wizard, deleted after a question). Going on from a detail page
// posts its current row when modified. "Bitir" posts the order and the
// current order translator when modified and closes also when that fails;
// "İptal" discards what is not stored and says nothing.
class TfrmAddNewOrderWizard : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddNewOrderWizard(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageOrder = nullptr;
    WizardPage* JvWizardInteriorPageFiles = nullptr;
    WizardPage* JvWizardInteriorPageTranslators = nullptr;
    WizardPage* JvWizardInteriorPageNotaries = nullptr;
    WizardPage* JvWizardInteriorPageExtraCosts = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddNewOrder.
    static void open(RecordWizardHost& host);
};
