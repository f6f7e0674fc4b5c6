/*
 * Builds the wizard that links a language pair to the current translator: a fields page over the
 * translators-language-pairs intermediate dataset, then a closing page, run on the translator's
 * language sheet. Finish posts the link when modified; cancel carries its own message key.
 */
#include "records/translators/TfrmAddLanguagePairToTheTranslator.h"

#include "common/ConstantsUnt.h"
#include "records/translators/TranslatorLinkFields.h"

TfrmAddLanguagePairToTheTranslator::TfrmAddLanguagePairToTheTranslator(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Tercümana Dil Çifti Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda tercümana dil çifti ekleyiniz!.."))
{
    // The field list is shared with the language-pairs detail page of the new-translator wizard,
    // so a change here changes both.
    JvWizardInteriorPageLanguagePair = addFieldsPage(
        QStringLiteral("Tercümana dil çifti ekle!..."), QStringLiteral("Lütfen tercümana dil çifti ekleyiniz!..."),
        Sources::DSTranslatorsLanguagePairsIntermediate, translatorLanguagePairFields());
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetTranslatorsLanguagePairsIntermediate});
    // Cancel names TranslatorLanguagePairCancelled as its message key.
    setCancelRule({Datasets::IBDataSetTranslatorsLanguagePairsIntermediate}, {K::TranslatorLanguagePairCancelled});
}

void TfrmAddLanguagePairToTheTranslator::open(RecordWizardHost& host)
{
    TfrmAddLanguagePairToTheTranslator wizard(host);
    wizard.run({"TabSheetMainTranslators", "JvPageControlTranslators", "TabSheetTranslatorLanguage"},
               Datasets::IBDataSetTranslatorsLanguagePairsIntermediate);
}
