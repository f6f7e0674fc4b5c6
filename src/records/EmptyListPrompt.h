#pragma once

#include "common/Ui.h"
#include "db/ActionName.h"
#include "db/DatasetName.h"

#include <QString>

class DBLookupComboBox;
class RecordWizardHost;

// What a look-up field does when the user clicks it (on the main window also
// when the field is entered) while the list it would offer is still empty:
// it offers or forces the wizard that creates the first entry.
struct EmptyListPrompt
{
    enum class Ask {
        Nothing, // the wizard opens at once
        Ok,      // the message is shown, then the wizard opens
        YesNo,   // the wizard opens on Yes
    };

    DatasetName list;  // counted: the prompt runs only while it holds no row
    Ask ask;
    QString message{}; // caption "Dikkat"
    ActionName action;

    // The prompts, one per empty list and wording.
    static const EmptyListPrompt NoClient;
    static const EmptyListPrompt NoContactOnMainWindow;
    static const EmptyListPrompt NoContactInOrderWizard;
    static const EmptyListPrompt NoContract;
    static const EmptyListPrompt NoLanguagePair;
    static const EmptyListPrompt NoPageStandard;
    static const EmptyListPrompt NoTranslator;
    static const EmptyListPrompt NoOrderFile;
    static const EmptyListPrompt NoNotary;
    static const EmptyListPrompt NoClientAgreement;
    static const EmptyListPrompt NoTranslatorAgreement;
    static const EmptyListPrompt NoBankAccount;
    static const EmptyListPrompt NoCurrency;
    static const EmptyListPrompt NoTaxRate;

    // Counts the list's rows; when there are none, asks (if this prompt asks)
    // and runs the action. Returns whether the action ran.
    bool run(RecordWizardHost& host) const;
};

// Runs `prompt` whenever the user clicks `field`.
void promptOnClick(DBLookupComboBox* field, const EmptyListPrompt& prompt, RecordWizardHost& host);
// Runs `prompt` when the user clicks `field` or enters it from another
// control of its window (the main window's sheets); coming back to the
// window, or the click that enters it, asks once only.
void promptOnClickOrEnter(DBLookupComboBox* field, const EmptyListPrompt& prompt, RecordWizardHost& host);
