#pragma once

#include "records/RecordWizard.h"

// The pattern of the small wizards that add one row of invoicing settings (a
// tax rate, a currency, a bank account): a welcome page, one page of fields
// and the closing page. Entering the fields page from the welcome page starts
// the new row; going back from it discards what is not stored; "Bitir" stores
// what is modified (a failed store keeps the wizard open, the error reported)
// and closes; "İptal" discards what is not stored and closes.
class SingleRowWizard : public RecordWizard
{
    Q_OBJECT
public:
    struct Texts
    {
        const char* caption;
        const char* welcomeSubtitle;
        const char* fieldsTitle;
        const char* closingSubtitle;
    };

    SingleRowWizard(RecordWizardHost& host, const Texts& texts, SourceName source, DatasetName rows,
                    const std::vector<WizardField>& fields);

    WizardPage* JvWizardInteriorPage = nullptr;
    WizardPage* JvWizardClosingPage = nullptr;

protected:
    // Shows the sheet of the rows, runs the wizard modally.
    void openOn(const SheetPath& sheet);
    // Stores the row when it is modified; a subclass may check it first and
    // refuse (false: it has told the user why, nothing is stored).
    bool storeRow();
    virtual bool rowAcceptable() { return true; }

    DatasetName rows_;
};
