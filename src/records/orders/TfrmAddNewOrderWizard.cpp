/*
 * Builds the order wizard from the order's fields page, four detail pages and a closing page. The
 * detail pages cover files, translators, notaries and extra costs, each reading its own source
 * with the shared field lists. Each interior page posts its dataset when the user goes on, so the
 * order is stored before any detail refers to it. Unit price and page count both route to the same
 * total handler, and four of the order's lookups prompt when their list is empty.
 */
#include "records/orders/TfrmAddNewOrderWizard.h"

#include "common/ConstantsUnt.h"
#include "records/EmptyListPrompt.h"
#include "records/orders/OrderDetailFields.h"

using namespace WizardFields;

namespace {

// Appended after a space to each detail page's subtitle.
const char* const NotRequired = "(Zorunlu değildir!... Daha sonra da ekleyebilirsiniz!...)";

// For example, subtitle("Lütfen siparişe noter ekleyiniz!...") gives that text, a space, then
// NotRequired. Both parts are read as UTF-8, so the Turkish letters keep their form.
QString subtitle(const char* text)
{
    return QString::fromUtf8(text) + QLatin1Char(' ') + QString::fromUtf8(NotRequired);
}

} // namespace

TfrmAddNewOrderWizard::TfrmAddNewOrderWizard(RecordWizardHost& host)
    : RecordWizard(host, QStringLiteral("Yeni Sipariş Ekleme Sihirbazı"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda sipariş ekleyiniz!.."))
{
    // The total price is disabled: the total handler sets it from page count times unit price.
    JvWizardInteriorPageOrder = addFieldsPage(
        QStringLiteral("Yeni sipariş ekle!"), QStringLiteral("Lütfen yeni sipariş giriniz!..."), Sources::DSOrders,
        {
            id("Sipariş Sıra No", "ORDER_ID"),
            lookup("Müşteri Adı", "ORD_CLI_ID_FR", Sources::DSClients, "CLIENT_ID", "CLI_SH_NM",
                   "Müşteri adı seçiniz!..."),
            lookup("Müşteri Temas Kişisi (Varsa)", "ORD_CLI_CONT_ID_FR", Sources::DSClient_PersonsSlave,
                   "CLIENT_CONTACT_ID", "CLI_CNT_PRSN_NM", "(Varsa) müşteri temas kişisinin adı seçiniz!..."),
            lookup("İhale Sıra No", "ORD_CONTR_ID_FR", Sources::DSContracts, "CONTRACT_ID", "CONT_SH_NAME",
                   "Varsa, ihale seçiniz!..."),
            edit("Birim Fiyat", "ORD_PRICE"),
            date("Siparişin Alındığı Tarih", "ORD_DATE"),
            date("Sipariş Başlangıç Tarihi", "ORD_START_DATE"),
            date("Sipariş Bitiş Tarihi", "ORD_END_DATE"),
            lookup("Sipariş Dil Çifti", "ORD_LANG_PAIR_ID_FR", Sources::DSLanguagePairs, "LANGUAGE_PAIR_ID",
                   "LNG_PR_NAME", "Dil çifti seçiniz!..."),
            lookup("Sipariş Sayfa Standardı", "ORD_PG_STD_ID_FR", Sources::DSPageStandards, "PG_STD_ID", "PG_STD_NAME",
                   "Sayfa standardını seçiniz!..."),
            edit("Sayfa Sayısı", "ORD_TOT_NUM_OF_PG"),
            disabled("Toplam Fiyat", "ORD_TOTAL_PRICE"),
            memo("Sipariş Notları", "ORD_NOTES"),
        });
    // No addQuestion is given, unlike the contacts page of the client wizard.
    JvWizardInteriorPageFiles = addDetailPage(
        QStringLiteral("Siparişe dosya ekle!..."), subtitle("Lütfen siparişin dosyalarını ekleyiniz!..."),
        Sources::DSOrdersFilesSlave, orderFileFields(),
        {.addName = "btnAddFile",
         .deleteName = "btnDeleteFile",
         .addHint = "Siparişe dosya ekle!...",
         .deleteHint = "Siparişten dosya sil!...",
         .addAction = Action::AC_AddFileToTheOrder,
         .deleteQuestion = K::DeleteOrderFileQuestion});
    // This page follows the files page, so the translator's file lookup can offer files added just
    // before.
    JvWizardInteriorPageTranslators = addDetailPage(
        QStringLiteral("Siparişe tercüman ekle!..."), subtitle("Lütfen siparişin tercümanlarını ekleyiniz!..."),
        Sources::DSOrdersTranslatorsSlave, orderTranslatorFields(),
        {.addName = "btnAddTranslator",
         .deleteName = "btnDeleteTranslator",
         .addHint = "Siparişe tercüman ekle!...",
         .deleteHint = "Siparişten tercümanı sil!...",
         .addAction = Action::AC_AddTranslatorForTheOrder,
         .deleteQuestion = K::DeleteOrderTranslatorQuestion});
    // Notaries are read from DSOrdersNotarizationIntermediate, not from a slave source like the
    // other three details.
    JvWizardInteriorPageNotaries = addDetailPage(
        QStringLiteral("Siparişe noter ekle!..."), subtitle("Lütfen siparişe noter ekleyiniz!..."),
        Sources::DSOrdersNotarizationIntermediate, orderNotaryFields(),
        {.addName = "btnAddNotary",
         .deleteName = "btnDeleteNotary",
         .addHint = "Siparişe noter ekle!...",
         .deleteHint = "Siparişten noter sil!...",
         .addAction = Action::AC_AddNotaryToTheOrder,
         .deleteQuestion = K::DeleteOrderNotaryQuestion});
    JvWizardInteriorPageExtraCosts = addDetailPage(
        QStringLiteral("Siparişe ekstra masraf ekle!..."), subtitle("Lütfen siparişe ekstra masraf ekleyiniz!..."),
        Sources::DSOrdersExtraSlave, orderExtraCostFields(),
        {.addName = "btnAddExtraCost",
         .deleteName = "btnDeleteExtraCost",
         .addHint = "Siparişe ekstra masraf ekle!...",
         .deleteHint = "Siparişten ekstra masraf sil!...",
         .addAction = Action::AC_AddExtraCostToTheOrder,
         .deleteQuestion = K::DeleteOrderExtraQuestion});
    // Closing page after the fourth detail page.
    JvWizardClosingPage = addClosingPage();

    // The order is stored on going on, so the detail rows that follow can refer to it.
    postWhenGoingOn(JvWizardInteriorPageOrder, Datasets::IBDataSetOrders);
    // Each detail page stores its current row when the user goes on from it.
    postWhenGoingOn(JvWizardInteriorPageFiles, Datasets::IBDataSetOrdersFilesSlave);
    postWhenGoingOn(JvWizardInteriorPageTranslators, Datasets::IBDataSetOrdersTranslatorsSlave);
    postWhenGoingOn(JvWizardInteriorPageNotaries, Datasets::IBDataSetOrdersNotarizationIntermediate);
    postWhenGoingOn(JvWizardInteriorPageExtraCosts, Datasets::IBDataSetOrdersExtraSlave);
    // "Bitir" posts only the order and the current translator row. Rows of the other three details
    // are stored by their going-on rules or by their own wizards.
    setFinishRule(FinishRule::PostIfModified, {Datasets::IBDataSetOrders, Datasets::IBDataSetOrdersTranslatorsSlave});
    // The translator first: an order moved away from would post its pending translator.
    setCancelRule({Datasets::IBDataSetOrdersTranslatorsSlave, Datasets::IBDataSetOrders});

    // The total follows the page count and the unit price alike.
    forwardExit(QStringLiteral("ORD_TOT_NUM_OF_PG"), FieldExit::DBEditORD_TOT_NUM_OF_PGExit);
    // The same handler runs here, so changing the price from 30 to 35 with 10 pages moves the
    // total from 300 to 350.
    forwardExit(QStringLiteral("ORD_PRICE"), FieldExit::DBEditORD_TOT_NUM_OF_PGExit);
    // The contract lookup gets no prompt, so an empty contract list is left as it is.
    promptWhenEmpty(QStringLiteral("ORD_CLI_ID_FR"), EmptyListPrompt::NoClient);
    // NoContactInOrderWizard is the contact prompt used only in this wizard.
    promptWhenEmpty(QStringLiteral("ORD_CLI_CONT_ID_FR"), EmptyListPrompt::NoContactInOrderWizard);
    promptWhenEmpty(QStringLiteral("ORD_LANG_PAIR_ID_FR"), EmptyListPrompt::NoLanguagePair);
    promptWhenEmpty(QStringLiteral("ORD_PG_STD_ID_FR"), EmptyListPrompt::NoPageStandard);
}

void TfrmAddNewOrderWizard::open(RecordWizardHost& host)
{
    TfrmAddNewOrderWizard wizard(host);
    // The wizard adds to IBDataSetOrders.
    wizard.run({"TabSheetMainOrders", "JvPageControlOrders", "TabSheetOrdersOrders"}, Datasets::IBDataSetOrders);
}
