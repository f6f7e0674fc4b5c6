/*
 * Builds the agreement wizard from one fields page over DSAgreements and a closing page, with
 * finish and cancel rules on IBDataSetAgreements only. open() creates it as a local and runs it
 * over the agreement texts tab.
 */
#include "records/clients/TfrmAddNewAgreementWizard.h"

#include "common/ConstantsUnt.h"

using namespace WizardFields;

TfrmAddNewAgreementWizard::TfrmAddNewAgreementWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Sözleşme Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda sözleşme ekleyiniz!.."))
{
    JvWizardInteriorPageAgreement = addFieldsPage(
        QStringLiteral("Sözleşme ekle!..."), QStringLiteral("Lütfen sözleşme ekleyiniz!..."), Sources::DSAgreements,
        {
            id("Sözleşme Sıra No", "AGREEMENT_ID"),
            edit("Sözleşme Metninin Adı", "AGREEMENT_SH_NM"),
            check("Tercüman Sözleşmesi mi?", "AGREEMENT_FOR_TRANSLATOR"),
            memo("Sözleşme Metni", "AGREEMENT_TEXT"),
            memo("Sözleşme Metni Notları", "AGREEMENT_NOTES"),
        });
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetAgreements});
    // Cancelling names the dataset and one message key, K::AgreementCancelled. The order detail
    // wizards pass no key here.
    setCancelRule({Datasets::IBDataSetAgreements}, {K::AgreementCancelled});
}

void TfrmAddNewAgreementWizard::open(RecordWizardHost& host)
{
    // The wizard is a local, so it is destroyed as soon as run returns.
    TfrmAddNewAgreementWizard wizard(host);
    // Every open() in these files has the same shape: the path of sheet names, outermost first,
    // then the dataset the wizard works on.
    wizard.run({"TabSheetMainWelcome", "JvPageControlWelcome", "TabSheetWelcomeAgreementTexts"},
               Datasets::IBDataSetAgreements);
}
