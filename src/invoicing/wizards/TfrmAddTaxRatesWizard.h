#pragma once

#include "invoicing/wizards/SingleRowWizard.h"

// "Vergi Oranı Ekle": a tax rate with its name and notes. Going on to the
// closing page stores it.
class TfrmAddTaxRatesWizard : public SingleRowWizard
{
    Q_OBJECT
public:
    explicit TfrmAddTaxRatesWizard(RecordWizardHost& host);

    // The action AC_AddTaxRates (without the computation that follows it).
    static void open(RecordWizardHost& host);
};
