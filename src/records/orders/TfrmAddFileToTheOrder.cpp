/*
 * Builds the order file wizard from one fields page over DSOrdersFilesSlave, using the shared file
 * fields, and a closing page. A browse button next to the path field fills the row from a chosen
 * file. open() runs it over the orders sheet's files tab.
 */
#include "records/orders/TfrmAddFileToTheOrder.h"

#include "records/orders/OrderDetailFields.h"

TfrmAddFileToTheOrder::TfrmAddFileToTheOrder(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Siparişe Dosya Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda siparişe dosya ekleyiniz!.."))
{
    JvWizardInteriorPageFile = addFieldsPage(QStringLiteral("Siparişe dosya ekle!"),
                                             QStringLiteral("Lütfen siparişe dosya ekleyiniz!..."),
                                             Sources::DSOrdersFilesSlave, orderFileFields());
    // The button is placed by ORD_FILE_PATH because the browse action writes that column along
    // with the name and digest.
    JvWizardClosingPage = addClosingPage();
    // The browse button of the main window's order files, with the same action.
    addActionButton(QStringLiteral("ORD_FILE_PATH"), QStringLiteral("btnGozAt"), QStringLiteral("&Göz At"),
                    Action::AC_File_Browse);

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetOrdersFilesSlave});
    // No message keys are passed, so a cancel only discards the row.
    setCancelRule({Datasets::IBDataSetOrdersFilesSlave});
}

void TfrmAddFileToTheOrder::open(RecordWizardHost& host)
{
    TfrmAddFileToTheOrder wizard(host);
    wizard.run({"TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersFiles"}, Datasets::IBDataSetOrdersFilesSlave);
}
