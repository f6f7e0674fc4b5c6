#pragma once

#include "records/RecordWizard.h"

// "Siparişe tercüman ekleme sihirbazı": a translator assigned to the current
// order. Going on to the closing page posts the row when modified; "Bitir"
// posts it when modified and closes also when that fails.
class TfrmAddTranslatorToOrder : public RecordWizard
{
    Q_OBJECT
public:
    explicit TfrmAddTranslatorToOrder(RecordWizardHost& host);

    WizardPage* JvWizardInteriorPageTranslator = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

    // The action AC_AddTranslatorForTheOrder.
    static void open(RecordWizardHost& host);
};
