#pragma once

#include "invoicing/wizards/SingleRowWizard.h"

// "Banka Hesabı Ekle": a bank account with its short name, the full data an
// invoice's notes take when the bank is chosen, and notes.
class TfrmAddBankAccount : public SingleRowWizard
{
    Q_OBJECT
public:
    explicit TfrmAddBankAccount(RecordWizardHost& host);

    // The action AC_AddBankAccount (without the computation that follows it).
    static void open(RecordWizardHost& host);
};
