// The record wizards' actions: each opens its wizard, which switches the
// window to its record's sheet first (see RecordWizard::run). What the
// wizards ask of the window (RecordWizardHost), and the prompts of the
// sheets' look-up fields while the list they would offer is still empty.

#include "mainwindow/TfrmMain.h"

#include "records/EmptyListPrompt.h"
#include "records/clients/TfrmAddContactForTheClientWizard.h"
#include "records/clients/TfrmAddNewAgreementWizard.h"
#include "records/clients/TfrmAddNewClientWizard.h"
#include "records/clients/TfrmAddNewContractWizard.h"
#include "records/orders/TfrmAddExtraCostToTheOrder.h"
#include "records/orders/TfrmAddFileToTheOrder.h"
#include "records/orders/TfrmAddNewOrderWizard.h"
#include "records/orders/TfrmAddNotaryToTheOrder.h"
#include "records/orders/TfrmAddTranslatorToOrder.h"
#include "records/translators/TfrmAddLanguagePairToTheTranslator.h"
#include "records/translators/TfrmAddNewLanguage.h"
#include "records/translators/TfrmAddNewNotary.h"
#include "records/translators/TfrmAddNewPageStandardWizard.h"
#include "records/translators/TfrmAddNewTranslator.h"
#include "records/translators/TfrmAddNotaryToTranslator.h"
#include "records/clients/ClientFieldHandlers.h"
#include "records/orders/OrderFieldHandlers.h"
#include "records/translators/TranslatorFieldHandlers.h"
#include "widgets/DBLookupComboBox.h"

// ---------------------------------------------------------------- clients, contacts, agreements, contracts
void TfrmMain::AC_AddNewAgreementExecute() { TfrmAddNewAgreementWizard::open(*this); }
void TfrmMain::AC_AddNewContractExecute() { TfrmAddNewContractWizard::open(*this); }
void TfrmMain::AC_AddNewClientExecute() { TfrmAddNewClientWizard::open(*this); }
void TfrmMain::AC_AddContactForTheClientExecute() { TfrmAddContactForTheClientWizard::open(*this); }

// ---------------------------------------------------------------- translators, notaries, languages, page standards
void TfrmMain::AC_AddNewPageStandardExecute() { TfrmAddNewPageStandardWizard::open(*this); }
void TfrmMain::AC_AddNewTranslatorExecute() { TfrmAddNewTranslator::open(*this); }
void TfrmMain::AC_AddNotaryToTheTranslatorExecute() { TfrmAddNotaryToTranslator::open(*this); }
void TfrmMain::AC_AddLanguagePairToTheTranslatorExecute() { TfrmAddLanguagePairToTheTranslator::open(*this); }
void TfrmMain::AC_AddNewNotaryExecute() { TfrmAddNewNotary::open(*this); }
void TfrmMain::AC_AddNewLanguageExecute() { TfrmAddNewLanguage::open(*this); }

// ---------------------------------------------------------------- orders and their details
void TfrmMain::AC_AddNewOrderExecute() { TfrmAddNewOrderWizard::open(*this); }
void TfrmMain::AC_AddTranslatorForTheOrderExecute() { TfrmAddTranslatorToOrder::open(*this); }
void TfrmMain::AC_AddFileToTheOrderExecute() { TfrmAddFileToTheOrder::open(*this); }
void TfrmMain::AC_AddNotaryToTheOrderExecute() { TfrmAddNotaryToTheOrder::open(*this); }
void TfrmMain::AC_AddExtraCostToTheOrderExecute() { TfrmAddExtraCostToTheOrder::open(*this); }

// ---------------------------------------------------------------- what the wizards ask of the window

bool TfrmMain::fieldExit(FieldExit which)
{
    // A wizard's field meets the same handler as the sheet's field of its column.
    switch (which) {
    case FieldExit::DBEditCLI_DOB_OR_ESTBExit:
        return clientFieldHandlers().DBEditCLI_DOB_OR_ESTBExit();
    case FieldExit::DBEditCLI_CNT_PRSN_DOBExit:
        return clientFieldHandlers().DBEditCLI_CNT_PRSN_DOBExit();
    case FieldExit::DBEditContractBiddingDateExit:
        return clientFieldHandlers().DBEditContractBiddingDateExit();
    case FieldExit::DBEditTRNSLTR_DOBExit:
        return translatorFieldHandlers().DBEditTRNSLTR_DOBExit();
    case FieldExit::DBEditORD_TOT_NUM_OF_PGExit:
        orderFieldHandlers().DBEditORD_TOT_NUM_OF_PGExit();
        return true;
    case FieldExit::DBEditORD_ASSG_TR_TAR_DEL_DATEExit:
        return orderFieldHandlers().DBEditORD_ASSG_TR_TAR_DEL_DATEExit();
    }
    return true;
}

// ---------------------------------------------------------------- look-ups whose list is empty

namespace {

struct LookupPrompt
{
    const char* column; // the look-up field DBLkpCmbBx<column> of a sheet
    const EmptyListPrompt& prompt;
};

const LookupPrompt kLookupPrompts[] = {
    {"CONT_CLI_ID_FR", EmptyListPrompt::NoClient},
    {"ORD_CLI_ID_FR", EmptyListPrompt::NoClient},
    {"INV_CLI_ID_FR", EmptyListPrompt::NoClient},
    {"ORD_CLI_CONT_ID_FR", EmptyListPrompt::NoContactOnMainWindow},
    {"ORD_CONTR_ID_FR", EmptyListPrompt::NoContract},
    {"ORD_LANG_PAIR_ID_FR", EmptyListPrompt::NoLanguagePair},
    {"ORD_ASSG_TR_LANG_PAIR_ID_FR", EmptyListPrompt::NoLanguagePair},
    {"TRA_LAN_P_LAN_PAIR_ID_FR", EmptyListPrompt::NoLanguagePair},
    {"ORD_PG_STD_ID_FR", EmptyListPrompt::NoPageStandard},
    {"TRA_LAN_P_PG_ST_ID_FR", EmptyListPrompt::NoPageStandard},
    {"ORD_ASSG_TR_ASSG_TR_ID_FR", EmptyListPrompt::NoTranslator},
    {"ORD_ASSG_TR_FILE_ID_FR", EmptyListPrompt::NoOrderFile},
    {"ORD_NOT_NOT_ID_FR", EmptyListPrompt::NoNotary},
    {"TRA_NOT_NOT_ID_FR", EmptyListPrompt::NoNotary},
    {"CLI_AGREE_ID_FR", EmptyListPrompt::NoClientAgreement},
    {"TRNSLTR_AGREE_FR_ID", EmptyListPrompt::NoTranslatorAgreement},
    {"INV_BANK_ID_FR", EmptyListPrompt::NoBankAccount},
    {"INV_CUR_ID_FR", EmptyListPrompt::NoCurrency},
};

} // namespace

void TfrmMain::connectLookupPrompts()
{
    for (const LookupPrompt& p : kLookupPrompts) {
        // The invoice sheet's client field comes with invoicing: a field a
        // sheet does not have yet is left out.
        const QString name = QStringLiteral("DBLkpCmbBx") + QLatin1String(p.column);
        if (auto* field = findChild<DBLookupComboBox*>(name))
            promptOnClickOrEnter(field, p.prompt, *this);
    }
}
