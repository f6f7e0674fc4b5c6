#pragma once

#include "invoicing/wizards/SingleRowWizard.h"

// "Para Birimi Ekle": a currency with its name, its symbol and the symbol of
// its minor unit (three characters at most each, as the columns hold) and
// notes. Coming back from the closing page to the fields stores the currency.
// A name that is missing or that another currency has already is refused
// with a message before anything is stored.
class TfrmAddCurrencyWizard : public SingleRowWizard
{
    Q_OBJECT
public:
    explicit TfrmAddCurrencyWizard(RecordWizardHost& host);

    // The action AC_AddCurrency (without the computation that follows it).
    static void open(RecordWizardHost& host);

protected:
    bool rowAcceptable() override;
};
