/*
 * Builds the notary-to-order wizard: one fields page that edits the order-notarization
 * intermediate dataset, then a closing page. The constructor fixes how finish and cancel treat
 * that dataset and which lookup prompts when its list is empty. open() builds the wizard on the
 * stack and runs it on the orders' notarization sheet.
 */
#include "records/orders/TfrmAddNotaryToTheOrder.h"

#include "records/EmptyListPrompt.h"
#include "records/orders/OrderDetailFields.h"

TfrmAddNotaryToTheOrder::TfrmAddNotaryToTheOrder(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Siparişe Noter Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda siparişe noter ekleyiniz!.."))
{
    JvWizardInteriorPageNotary = addFieldsPage(QStringLiteral("Siparişe noter ekle!"),
                                               QStringLiteral("Lütfen siparişe noter ekleyiniz!..."),
                                               Sources::DSOrdersNotarizationIntermediate, orderNotaryFields());
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetOrdersNotarizationIntermediate});
    // No message key is passed for cancel, unlike the other wizards of this kind, which is why
    // cancel says nothing here.
    setCancelRule({Datasets::IBDataSetOrdersNotarizationIntermediate});
    // Only the notary lookup column gets an empty-list prompt, and it uses the NoNotary kind.
    promptWhenEmpty(QStringLiteral("ORD_NOT_NOT_ID_FR"), EmptyListPrompt::NoNotary);
}

void TfrmAddNotaryToTheOrder::open(RecordWizardHost& host)
{
    TfrmAddNotaryToTheOrder wizard(host);
    // The wizard exists only for this call, and run gets the sheet path to show and the dataset
    // that it edits.
    wizard.run({"TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersNotarization"},
               Datasets::IBDataSetOrdersNotarizationIntermediate);
}
