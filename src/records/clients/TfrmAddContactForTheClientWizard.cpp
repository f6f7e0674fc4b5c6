#include "records/clients/TfrmAddContactForTheClientWizard.h"

#include "common/ConstantsUnt.h"
#include "db/MainWindowLink.h"
#include "db/dataset/Dataset.h"
#include "records/EmptyListPrompt.h"
#include "records/clients/ContactFields.h"

TfrmAddContactForTheClientWizard::TfrmAddContactForTheClientWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Müşteriye Temas Kişisi Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda müşteri için temas kişisi ekleyiniz!.."))
{
    JvWizardInteriorPageContact = addFieldsPage(QStringLiteral("Müşteriye temas kişisi ekle!"),
                                                QStringLiteral("Lütfen müşteri için temas kişisi giriniz!..."),
                                                Sources::DSClient_PersonsSlave, contactFields());
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostOrStay, {Datasets::IBDataSetClient_PersonSlave});
    setCancelRule({Datasets::IBDataSetClient_PersonSlave}, {K::ContactCancelled});
    forwardExit(QStringLiteral("CLI_CNT_PRSN_DOB"), FieldExit::DBEditCLI_CNT_PRSN_DOBExit);
}

void TfrmAddContactForTheClientWizard::open(RecordWizardHost& host)
{
    TfrmAddContactForTheClientWizard wizard(host);
    wizard.showSheet({"TabSheetMainClients", "JvPageControlClients", "TabSheetClientsPersons"});
    // The client wizard comes first when there is no client at all.
    EmptyListPrompt::NoClient.run(host);
    if (wizard.dataset(Datasets::IBDataSetClients).isEmpty())
        return;
    wizard.startRow(Datasets::IBDataSetClient_PersonSlave, StartRow::Always);
    wizard.execModal();
}
