/*
 * Builds the wizard that adds a notary: a fields page with the notary's id, name, address, phones,
 * fax and notes over the notaries dataset, then a closing page. Finish posts when modified but
 * keeps the wizard open if the post is refused. Cancel carries NotaryCancelled. open() runs it on
 * the notaries sheet.
 */
#include "records/translators/TfrmAddNewNotary.h"

#include "common/ConstantsUnt.h"

using namespace WizardFields;

TfrmAddNewNotary::TfrmAddNewNotary(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Noter Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda noter ekleyiniz!.."))
{
    // NOTARY_ID and NTRY_NM are the key and the shown column of the notary lookups in the
    // translator-notary link fields.
    JvWizardInteriorPageNotary = addFieldsPage(QStringLiteral("Noter ekle!"),
                                               QStringLiteral("Lütfen yeni noter bilgilerini giriniz!..."),
                                               Sources::DSNotaries,
                                               {
                                                   id("Noter Sıra No", "NOTARY_ID"),
                                                   edit("Noterin Adı", "NTRY_NM"),
                                                   edit("Noterin Adresi", "NTRY_ADDR"),
                                                   edit("Noterin Telefon Numarası 1", "NTRY_PHONE_1"),
                                                   edit("Noterin Telefon Numarası 2", "NTRY_PHONE_2"),
                                                   edit("Noterin Faks Numarası", "NTRY_FAX"),
                                                   memo("Noterin Notları", "NTRY_NOTES"),
                                               });
    JvWizardClosingPage = addClosingPage();

    // PostIfModifiedOrStay keeps the wizard open on a refused post, so the user can correct the
    // row instead of losing it.
    setFinishRule(FinishRule::PostIfModifiedOrStay, {Datasets::IBDataSetNotaries});
    setCancelRule({Datasets::IBDataSetNotaries}, {K::NotaryCancelled});
}

void TfrmAddNewNotary::open(RecordWizardHost& host)
{
    TfrmAddNewNotary wizard(host);
    // The dataset passed to run is the same one that the finish and cancel rules name.
    wizard.run({"TabSheetMainNotary", "JvPageControlNotaries", "TabSheetNotariesNotaries"}, Datasets::IBDataSetNotaries);
}
