/*
 * Builds the wizard that adds a language pair: a fields page with inline fields for id, name and
 * notes over the language-pairs dataset, then a closing page. Finish posts when modified and still
 * closes if that fails; cancel carries LanguagePairCancelled. open() runs it on the language-pairs
 * sheet.
 */
#include "records/translators/TfrmAddNewLanguage.h"

#include "common/ConstantsUnt.h"

using namespace WizardFields;

TfrmAddNewLanguage::TfrmAddNewLanguage(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Dil Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda yeni dil çifti ekleyiniz!.."))
{
    // LANGUAGE_PAIR_ID is the key that the translator link's lookup shows by LNG_PR_NAME, so
    // renaming either column breaks that lookup.
    JvWizardInteriorPageLanguage = addFieldsPage(QStringLiteral("Yeni dil çifti ekle!..."),
                                                 QStringLiteral("Lütfen yeni dil çifti ekleyiniz!..."),
                                                 Sources::DSLanguagePairs,
                                                 {
                                                     id("Dil Çifti Sıra No", "LANGUAGE_PAIR_ID"),
                                                     edit("Dil Çifti", "LNG_PR_NAME"),
                                                     memo("Dil Çifti Notları", "LNG_PR_NOTES"),
                                                 });
    JvWizardClosingPage = addClosingPage();

    // PostIfModified closes even when the post fails, unlike the notary and page-standard wizards.
    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetLanguagePairs});
    setCancelRule({Datasets::IBDataSetLanguagePairs}, {K::LanguagePairCancelled});
}

void TfrmAddNewLanguage::open(RecordWizardHost& host)
{
    TfrmAddNewLanguage wizard(host);
    wizard.run({"TabSheetMainLanguagePairs", "JvPageControlLanguagePairs", "TabSheetLanguagePairsLanguagePairs"},
               Datasets::IBDataSetLanguagePairs);
}
