/*
 * Builds the tender wizard from one fields page over DSContracts and a closing page. The client is
 * picked from DSClients by CLIENT_ID, showing CLI_NAME. "Bitir" and "İptal" act on
 * IBDataSetContracts only.
 */
#include "records/clients/TfrmAddNewContractWizard.h"

#include "common/ConstantsUnt.h"
#include "records/EmptyListPrompt.h"

using namespace WizardFields;

TfrmAddNewContractWizard::TfrmAddNewContractWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("İhale Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda ihale ekleyiniz!.."))
{
    // The client lookup gets no hint text, unlike the lookups of the client and order wizards.
    JvWizardInteriorPageContract = addFieldsPage(
        QStringLiteral("İhale ekle!"), QStringLiteral("Lütfen ihale ekleyiniz!..."), Sources::DSContracts,
        {
            id("İhale Sıra No", "CONTRACT_ID"),
            edit("İhalenin Kısa Adı", "CONT_SH_NAME"),
            lookup("Müşteri Adı", "CONT_CLI_ID_FR", Sources::DSClients, "CLIENT_ID", "CLI_NAME"),
            date("Teklif Tarihi", "CONT_BID_DATE"),
            timeOfDay("Teklif Saati", "CONT_BID_TIME"),
            edit("Teklif Edilen Fiyat", "CONT_PRICE_QUO"),
            check("İhaleyi Kazandın mı?", "CONT_AWARDED"),
            date("Başlangıç Tarihi", "CONT_START_DATE"),
            date("Bitiş Tarihi", "CONT_END_DATE"),
            memo("İhale Notları", "CONT_NOTES"),
        });
    JvWizardClosingPage = addClosingPage();

    // PostOrStay differs from the PostIfModified rule used by the agreement and order wizards.
    setFinishRule(FinishRule::PostOrStay, {Datasets::IBDataSetContracts});
    setCancelRule({Datasets::IBDataSetContracts}, {K::ContractCancelled});
    // Leaving the bid date runs DBEditContractBiddingDateExit.
    forwardExit(QStringLiteral("CONT_BID_DATE"), FieldExit::DBEditContractBiddingDateExit);
    // The same NoClient prompt serves the order wizard's client list.
    promptWhenEmpty(QStringLiteral("CONT_CLI_ID_FR"), EmptyListPrompt::NoClient);
}

void TfrmAddNewContractWizard::open(RecordWizardHost& host)
{
    TfrmAddNewContractWizard wizard(host);
    wizard.run({"TabSheetMainContract", "JvPageControlContracts", "TabSheetContractsContracts"},
               Datasets::IBDataSetContracts);
}
