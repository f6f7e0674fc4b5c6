/*
 * Builds the translator-to-order wizard: a fields page over the order-translators slave dataset,
 * then a closing page. Compared with the notary wizard, it also posts when the user leaves the
 * fields page. It forwards the delivery-date field's exit to a shared handler and prompts on two
 * empty lookups. open() runs it on the orders' translators sheet.
 */
#include "records/orders/TfrmAddTranslatorToOrder.h"

#include "common/ConstantsUnt.h"
#include "records/EmptyListPrompt.h"
#include "records/orders/OrderDetailFields.h"

TfrmAddTranslatorToOrder::TfrmAddTranslatorToOrder(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Siparişe tercüman ekleme sihirbazı"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda sipariş için tercüman ekleyiniz!.."))
{
    JvWizardInteriorPageTranslator = addFieldsPage(QStringLiteral("Tercüman seç ve ekle!"),
                                                   QStringLiteral("Lütfen tercümanı seçiniz ve siparişe ekleyiniz!..."),
                                                   Sources::DSOrdersTranslatorsSlave, orderTranslatorFields());
    JvWizardClosingPage = addClosingPage();

    // Leaving the translator page stores the row before the closing page is reached, so the later
    // finish rule only posts changes made after that point.
    postWhenGoingOn(JvWizardInteriorPageTranslator, Datasets::IBDataSetOrdersTranslatorsSlave);
    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetOrdersTranslatorsSlave});
    // Cancel names OrderTranslatorCancelled as its message key.
    setCancelRule({Datasets::IBDataSetOrdersTranslatorsSlave}, {K::OrderTranslatorCancelled});
    // Leaving the delivery-date editor goes to the named FieldExit handler, which the wizard does
    // not handle itself.
    forwardExit(QStringLiteral("ORD_ASSG_TR_TAR_DEL_DATE"), FieldExit::DBEditORD_ASSG_TR_TAR_DEL_DATEExit);
    // There are two lookups, translator and language pair, and each has its own empty-list prompt.
    promptWhenEmpty(QStringLiteral("ORD_ASSG_TR_ASSG_TR_ID_FR"), EmptyListPrompt::NoTranslator);
    promptWhenEmpty(QStringLiteral("ORD_ASSG_TR_LANG_PAIR_ID_FR"), EmptyListPrompt::NoLanguagePair);
}

void TfrmAddTranslatorToOrder::open(RecordWizardHost& host)
{
    TfrmAddTranslatorToOrder wizard(host);
    wizard.run({"TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersTranslators"},
               Datasets::IBDataSetOrdersTranslatorsSlave);
}
