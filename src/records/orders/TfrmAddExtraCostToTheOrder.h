#pragma once

#include "records/RecordWizard.h"

// "Siparişe Ekstra Maliyet Ekleme Sihirbazı": an extra cost of the current
// order. "Bitir" posts the row when modified and closes also when that
// fails; "İptal" says nothing.
class TfrmAddExtraCostToTheOrder : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddExtraCostToTheOrder(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageExtraCost = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddExtraCostToTheOrder.
    static void open(RecordWizardHost& host);
};
