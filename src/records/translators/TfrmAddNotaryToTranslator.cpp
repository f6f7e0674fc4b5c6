/*
 * Builds the wizard that links a notary to the current translator: a fields page over the
 * translators-notaries intermediate dataset, then a closing page. Finish posts the link when
 * modified and closes even if that fails. Cancel carries TranslatorNotaryCancelled. An empty
 * notary list prompts. open() always starts a new row on the translator's notaries sheet.
 */
#include "records/translators/TfrmAddNotaryToTranslator.h"

#include "common/ConstantsUnt.h"
#include "records/EmptyListPrompt.h"
#include "records/translators/TranslatorLinkFields.h"

TfrmAddNotaryToTranslator::TfrmAddNotaryToTranslator(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Tercümana Noter Ekleme Sihirbazı"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda tercümana noter ekleyiniz!.."))
{
    // The field list is shared with the notaries detail page of the new-translator wizard.
    JvWizardInteriorPageNotary =
        addFieldsPage(QStringLiteral("Tercümana noter ekle!..."), QStringLiteral("Lütfen tercümana noter ekleyiniz!..."),
                      Sources::DSTranslatorsNotariesIntermediate, translatorNotaryFields());
    JvWizardClosingPage = addClosingPage();

    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetTranslatorsNotariesIntermediate});
    setCancelRule({Datasets::IBDataSetTranslatorsNotariesIntermediate}, {K::TranslatorNotaryCancelled});
    // The prompt is tied to the notary lookup column, TRA_NOT_NOT_ID_FR.
    promptWhenEmpty(QStringLiteral("TRA_NOT_NOT_ID_FR"), EmptyListPrompt::NoNotary);
}

void TfrmAddNotaryToTranslator::open(RecordWizardHost& host)
{
    TfrmAddNotaryToTranslator wizard(host);
    // A new link whether or not the translator has notaries already.
    wizard.run({"TabSheetMainTranslators", "JvPageControlTranslators", "TabSheetTranslatorNotaries"},
               Datasets::IBDataSetTranslatorsNotariesIntermediate, StartRow::Always);
}
