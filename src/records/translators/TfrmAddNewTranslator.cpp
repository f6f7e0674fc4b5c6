/*
 * Builds the largest wizard, which adds a translator. The first page edits the translator row,
 * including a certification check, an agreement lookup with its shown text, and a birth date. Two
 * detail pages follow, listing the translator's notary and language-pair links, each with add and
 * delete buttons. The translator row is posted on leaving its page. Finish posts the translator
 * and language-pair datasets, while cancel covers only the translator.
 */
#include "records/translators/TfrmAddNewTranslator.h"

#include "common/ConstantsUnt.h"
#include "records/translators/TranslatorLinkFields.h"

using namespace WizardFields;

TfrmAddNewTranslator::TfrmAddNewTranslator(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Tercüman Ekleme Sihirbazı"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda yeni tercüman ekleyiniz!.."))
{
    JvWizardInteriorPageTranslator = addFieldsPage(
        QStringLiteral("Yeni tercüman ekle!..."), QStringLiteral("Lütfen yeni tercüman ekleyiniz!..."),
        Sources::DSTranslators,
        {
            id("Tercüman Sıra No", "TRANSLATOR_ID"),
            edit("Tercümanın Adı", "TRNSLTR_NM"),
            edit("Tercümanın Adresi", "TRNSLTR_ADDR"),
            edit("Tercümanın Telefon Numarası 1", "TRNSLTR_PHONE_1"),
            edit("Tercümanın Telefon Numarası 2", "TRNSLTR_PHONE_2"),
            edit("Tercümanın Cep Telefonu", "TRNSLTR_GSM"),
            edit("Tercümanın Emaili 1", "TRNSLTR_EMAIL_1"),
            edit("Tercümanın Emaili 2", "TRNSLTR_EMAIL_2"),
            edit("Tercüman Sohbet 1", "TRNSLTR_CHAT_1"),
            edit("Tercüman Sohbet 2", "TRNSLTR_CHAT_2"),
            check("Yeminli mi?", "TRNSLTR_CERTIFIED"),
            lookup("Tercümanın Sözleşme Metni", "TRNSLTR_AGREE_FR_ID", Sources::DSAgreementsforTranslators,
                   "AGREEMENT_ID", "AGREEMENT_SH_NM", "Sözleşme metni seçiniz!..."),
            shownMemo("Tercümanın Sözleşme Metni", "TRNSLTR_AGREE_TXT_LU"),
            memo("Tercümanın Notları", "TRNSLTR_NOTES"),
            date("Tercümanın Doğum Tarihi", "TRNSLTR_DOB"),
        });
    // The add button runs AC_AddNotaryToTheTranslator, which opens the notary link wizard. Delete
    // first asks the DeleteTranslatorNotaryQuestion.
    JvWizardInteriorPageNotaries = addDetailPage(
        QStringLiteral("Tercümana noter ekle!..."),
        QStringLiteral("Lütfen tercümana noter ekleyiniz!... (Zorunlu değildir!...)"),
        Sources::DSTranslatorsNotariesIntermediate, translatorNotaryFields(),
        {.addName = "btnAddNotary",
         .deleteName = "btnDeleteNotary",
         .addHint = "Tercümana noter ekle!...",
         .deleteHint = "Tercümandan noter  sil!...",
         .addAction = Action::AC_AddNotaryToTheTranslator,
         .deleteQuestion = K::DeleteTranslatorNotaryQuestion});
    // The add button runs AC_AddLanguagePairToTheTranslator. Delete first asks the
    // DeleteTranslatorLanguagePairQuestion.
    JvWizardInteriorPageLanguagePairs = addDetailPage(
        QStringLiteral("Tercümana dil çifti ekle!..."), QStringLiteral("Lütfen tercümana dil çifti ekleyiniz!...."),
        Sources::DSTranslatorsLanguagePairsIntermediate, translatorLanguagePairFields(),
        {.addName = "btnAddLanguagePair",
         .deleteName = "btnDeleteLanguagePair",
         .addHint = "Tercümana dil çifti ekle!...",
         .deleteHint = "Tercümandan dil çifti sil!...",
         .addAction = Action::AC_AddLanguagePairToTheTranslator,
         .deleteQuestion = K::DeleteTranslatorLanguagePairQuestion});
    JvWizardClosingPage = addClosingPage();

    // Posting on leaving the first page stores the translator before any link is added on the two
    // detail pages.
    postWhenGoingOn(JvWizardInteriorPageTranslator, Datasets::IBDataSetTranslators);
    // The notaries intermediate dataset is not in this list, so finish leaves notary links to
    // their own wizard.
    setFinishRule(FinishRule::PostIfModified,
                  {Datasets::IBDataSetTranslators, Datasets::IBDataSetTranslatorsLanguagePairsIntermediate});
    // Only the translator dataset is cancelled, so links already posted by the link wizards stay.
    setCancelRule({Datasets::IBDataSetTranslators}, {K::TranslatorCancelled});
    // The birth-date exit goes to DBEditTRNSLTR_DOBExit, which returns whether the field may be
    // left.
    forwardExit(QStringLiteral("TRNSLTR_DOB"), FieldExit::DBEditTRNSLTR_DOBExit);
}

void TfrmAddNewTranslator::open(RecordWizardHost& host)
{
    TfrmAddNewTranslator wizard(host);
    wizard.run({"TabSheetMainTranslators", "JvPageControlTranslators", "TabSheetTranslatorTranslator"},
               Datasets::IBDataSetTranslators);
}
