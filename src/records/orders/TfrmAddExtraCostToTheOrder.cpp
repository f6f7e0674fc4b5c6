/*
 * Builds the extra cost wizard from one fields page over DSOrdersExtraSlave, using the shared
 * extra cost fields, and a closing page. open() runs it over the orders sheet's extra costs tab
 * with IBDataSetOrdersExtraSlave.
 */
#include "records/orders/TfrmAddExtraCostToTheOrder.h"

#include "records/orders/OrderDetailFields.h"

TfrmAddExtraCostToTheOrder::TfrmAddExtraCostToTheOrder(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Siparişe Ekstra Maliyet Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda siparişe ekstra maliyet ekleyiniz!.."))
{
    JvWizardInteriorPageExtraCost = addFieldsPage(QStringLiteral("Siparişe ekstra maliyet ekle!"),
                                                  QStringLiteral("Lütfen siparişe ekstra maliyet ekleyiniz!..."),
                                                  Sources::DSOrdersExtraSlave, orderExtraCostFields());
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetOrdersExtraSlave});
    // No message keys follow the dataset, unlike the client and contract wizards.
    setCancelRule({Datasets::IBDataSetOrdersExtraSlave});
}

void TfrmAddExtraCostToTheOrder::open(RecordWizardHost& host)
{
    TfrmAddExtraCostToTheOrder wizard(host);
    // The dataset is the order's extra cost detail, not the order itself.
    wizard.run({"TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersExtraCosts"},
               Datasets::IBDataSetOrdersExtraSlave);
}
