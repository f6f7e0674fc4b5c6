/*
 * Builds the wizard that adds a page standard: a fields page with id, name and notes over the
 * page-standards dataset, then a closing page. Like the notary wizard, finish keeps the wizard
 * open when the post is refused. Cancel carries PageStandardCancelled. open() runs it on a sheet
 * under the welcome tab.
 */
#include "records/translators/TfrmAddNewPageStandardWizard.h"

#include "common/ConstantsUnt.h"

using namespace WizardFields;

TfrmAddNewPageStandardWizard::TfrmAddNewPageStandardWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Sayfa Standardı Ekleme Sihirbazı"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda sayfa standardı ekleyiniz!.."))
{
    // PG_STD_ID and PG_STD_NAME are the key and the shown column of the page-standard lookup in
    // the translator language-pair fields.
    JvWizardInteriorPagePageStandard = addFieldsPage(QStringLiteral("Sayfa standardı ekle!"),
                                                     QStringLiteral("Lütfen yeni sayfa standardı bilgilerini giriniz!..."),
                                                     Sources::DSPageStandards,
                                                     {
                                                         id("Sayfa Standardı Sıra No", "PG_STD_ID"),
                                                         edit("Sayfa Standardının Adı", "PG_STD_NAME"),
                                                         memo("Sayfa Standardı Notları", "PG_STD_NOTES"),
                                                     });
    JvWizardClosingPage = addClosingPage();

    // A refused post keeps the wizard open rather than closing it.
    setFinishRule(FinishRule::PostIfModifiedOrStay, {Datasets::IBDataSetPageStandards});
    setCancelRule({Datasets::IBDataSetPageStandards}, {K::PageStandardCancelled});
}

void TfrmAddNewPageStandardWizard::open(RecordWizardHost& host)
{
    TfrmAddNewPageStandardWizard wizard(host);
    // Page standards live under the welcome main tab, not under the translators tab.
    wizard.run({"TabSheetMainWelcome", "JvPageControlWelcome", "TabSheetWelcomePageStandards"},
               Datasets::IBDataSetPageStandards);
}
