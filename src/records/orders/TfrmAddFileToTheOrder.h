#pragma once

#include "records/RecordWizard.h"

// "Siparişe Dosya Ekleme Sihirbazı": a file of the current order, chosen
// with the browse button (which digests it). "Bitir" posts the row when
// modified and closes also when that fails; "İptal" says nothing.
class TfrmAddFileToTheOrder : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddFileToTheOrder(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageFile = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddFileToTheOrder.
    static void open(RecordWizardHost& host);
};
