// Every record wizard as a row of one table: the sheet its action shows, its
// caption and pages, "Bitir" after valid values, and "İptal" on each page
// with what it says and what stays stored.

#include "records/OfficeRows.h"
#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "db/dataset/Field.h"

#include <QDate>

namespace {

// The expected title and subtitle of one wizard page, given as UTF-8 and compared as QStrings.
struct PageText
{
    const char* title;
    const char* subtitle;
};

// One row of the table: each parameterised test below reads everything it checks about a wizard
// from here through GetParam.
struct WizardCase
{
    // Used both as the test name suffix and by PrintTo, so it must be a valid gtest name (letters,
    // digits, underscore).
    const char* name;
    ActionName action;
    // Compared with the Qt meta-object class name of the dialog, so a case fails if another wizard
    // class opens.
    const char* className;
    const char* caption;
    std::vector<PageText> pages; // welcome, interior pages, closing
    const char* sheet;           // shown on the main window while the wizard is open
    // Compared with the main window's navigator source, as a string.
    SourceName navigator;
    DatasetName dataset;         // of the record entered
    // Rows in this table are counted before and after each test to tell whether the wizard stored
    // its row.
    const char* table;
    // Valid values on the first interior page (the wizard stands there).
    std::function<void(RecordWizard&)> fill;
    // Going on from this page stores the row: cancelling later leaves it (0: only "Bitir" stores it).
    int storedWhenLeaving = 0;
    // The messages that cancelling shows, in order, each answered Ok with the common caption and
    // Ok button; when the list is empty, the cancel shows nothing. The client wizard shows two
    // messages.
    QStringList cancelMessages{};
    // Messages the opening asks (answered No).
    QStringList openingQuestions{};
    // Values that leave a required column empty, for the wizards whose
    // "Bitir" posts; whether the refused post keeps the wizard open.
    std::function<void(RecordWizard&)> fillIncomplete{};
    // Read only by RefusedFinish: true means the wizard stays open on its closing page after the
    // refused post; false means it closes.
    bool refusedPostStaysOpen = false;
};

// Test names and failure messages show the case by its name.
void PrintTo(const WizardCase& c, std::ostream* os) { *os << c.name; }

// Lets the table literals, written in UTF-8, be passed straight to the fixture's QString type().
void type(RecordWizard& w, const char* column, const char* text)
{
    WizardFlow::type(w, column, QString::fromUtf8(text));
}

// Built once as a function-local static and shared by both instantiations. The values assume the
// office rows, where each lookup has one row, so index 0 always picks the 901 row.
const std::vector<WizardCase>& cases()
{
    static const std::vector<WizardCase> all = {
        {.name = "Agreement",
         .action = Action::AC_AddNewAgreement,
         .className = "TfrmAddNewAgreementWizard",
         .caption = "Yeni Sözleşme Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda sözleşme ekleyiniz!.."},
                   {"Sözleşme ekle!...", "Lütfen sözleşme ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetWelcomeAgreementTexts",
         .navigator = Sources::DSAgreements,
         .dataset = Datasets::IBDataSetAgreements,
         .table = "TBL_AGREEMENT",
         .fill = [](RecordWizard& w) {
             type(w, "AGREEMENT_SH_NM", "Genel");
             type(w, "AGREEMENT_TEXT", "Genel sözleşme metni");
         },
         .cancelMessages = {K::AgreementCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "AGREEMENT_TEXT", "Adı olmayan metin"); },
         .refusedPostStaysOpen = false},
        {.name = "Contract",
         .action = Action::AC_AddNewContract,
         .className = "TfrmAddNewContractWizard",
         .caption = "İhale Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda ihale ekleyiniz!.."},
                   {"İhale ekle!", "Lütfen ihale ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetContractsContracts",
         .navigator = Sources::DSContracts,
         .dataset = Datasets::IBDataSetContracts,
         .table = "TBL_CONTRACTS",
         .fill = [](RecordWizard& w) {
             type(w, "CONT_SH_NAME", "Köprü");
             // The only seeded client, ACME, is at index 0.
             WizardFlow::choose(w, "CONT_CLI_ID_FR", 0);
             type(w, "CONT_PRICE_QUO", "1500");
         },
         .cancelMessages = {K::ContractCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "CONT_SH_NAME", "Köprü"); },
         .refusedPostStaysOpen = true},
        {.name = "Client",
         .action = Action::AC_AddNewClient,
         .className = "TfrmAddNewClientWizard",
         .caption = "Yeni Müşteri Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda müşteri ekleyiniz!.."},
                   {"Müşteri ekle!", "Lütfen müşteri bilgilerini giriniz!..."},
                   {"Temas kişisi ekle!...", "Lütfen istediğiniz kadar temas kişisi ekleyiniz!... (Zorunlu değildir!...)"},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetClientsClients",
         .navigator = Sources::DSClients,
         .dataset = Datasets::IBDataSetClients,
         .table = "TBL_CLIENTS",
         .fill = [](RecordWizard& w) {
             type(w, "CLI_SH_NM", "BETA");
             type(w, "CLI_NAME", "Beta Hukuk Bürosu");
             type(w, "CLI_ADDR", "Beşiktaş");
             type(w, "CLI_TAX_OFF", "Beşiktaş");
             type(w, "CLI_TAX_ID", "987");
             type(w, "CLI_PHONE_1", "0212 2");
         },
         .storedWhenLeaving = 1,
         .cancelMessages = {K::ClientCancelled, K::ContactCancelled}},
        {.name = "Contact",
         .action = Action::AC_AddContactForTheClient,
         .className = "TfrmAddContactForTheClientWizard",
         .caption = "Müşteriye Temas Kişisi Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda müşteri için temas kişisi ekleyiniz!.."},
                   {"Müşteriye temas kişisi ekle!", "Lütfen müşteri için temas kişisi giriniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetClientsPersons",
         .navigator = Sources::DSClient_PersonsSlave,
         .dataset = Datasets::IBDataSetClient_PersonSlave,
         .table = "TBL_CLIENT_CONTACTS",
         .fill = [](RecordWizard& w) { type(w, "CLI_CNT_PRSN_NM", "Ece"); },
         .cancelMessages = {K::ContactCancelled},
         .fillIncomplete = [](RecordWizard&) {}, // the name left empty
         .refusedPostStaysOpen = true},

        {.name = "PageStandard",
         .action = Action::AC_AddNewPageStandard,
         .className = "TfrmAddNewPageStandardWizard",
         .caption = "Yeni Sayfa Standardı Ekleme Sihirbazı",
         .pages = {{"Hoşgeldiniz!", "Lütfen bu kısımda sayfa standardı ekleyiniz!.."},
                   {"Sayfa standardı ekle!", "Lütfen yeni sayfa standardı bilgilerini giriniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetWelcomePageStandards",
         .navigator = Sources::DSPageStandards,
         .dataset = Datasets::IBDataSetPageStandards,
         .table = "TBL_PG_STD",
         .fill = [](RecordWizard& w) { type(w, "PG_STD_NAME", "A4 1000 karakter"); },
         .cancelMessages = {K::PageStandardCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "PG_STD_NOTES", "Adı yok"); },
         .refusedPostStaysOpen = true},
        {.name = "Translator",
         .action = Action::AC_AddNewTranslator,
         .className = "TfrmAddNewTranslator",
         .caption = "Yeni Tercüman Ekleme Sihirbazı",
         .pages = {{"Hoşgeldiniz!", "Lütfen bu kısımda yeni tercüman ekleyiniz!.."},
                   {"Yeni tercüman ekle!...", "Lütfen yeni tercüman ekleyiniz!..."},
                   {"Tercümana noter ekle!...", "Lütfen tercümana noter ekleyiniz!... (Zorunlu değildir!...)"},
                   {"Tercümana dil çifti ekle!...", "Lütfen tercümana dil çifti ekleyiniz!...."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetTranslatorTranslator",
         .navigator = Sources::DSTranslators,
         .dataset = Datasets::IBDataSetTranslators,
         .table = "TBL_TRANSLATORS",
         .fill = [](RecordWizard& w) { type(w, "TRNSLTR_NM", "Mehmet Demir"); },
         .storedWhenLeaving = 1,
         .cancelMessages = {K::TranslatorCancelled}},
        {.name = "NotaryToTranslator",
         .action = Action::AC_AddNotaryToTheTranslator,
         .className = "TfrmAddNotaryToTranslator",
         .caption = "Tercümana Noter Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda tercümana noter ekleyiniz!.."},
                   {"Tercümana noter ekle!...", "Lütfen tercümana noter ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetTranslatorNotaries",
         .navigator = Sources::DSTranslatorsNotariesIntermediate,
         .dataset = Datasets::IBDataSetTranslatorsNotariesIntermediate,
         .table = "TBL_TRA_NOT",
         .fill = [](RecordWizard& w) { WizardFlow::choose(w, "TRA_NOT_NOT_ID_FR", 0); },
         .cancelMessages = {K::TranslatorNotaryCancelled}},
        {.name = "LanguagePairToTranslator",
         .action = Action::AC_AddLanguagePairToTheTranslator,
         .className = "TfrmAddLanguagePairToTheTranslator",
         .caption = "Tercümana Dil Çifti Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda tercümana dil çifti ekleyiniz!.."},
                   {"Tercümana dil çifti ekle!...", "Lütfen tercümana dil çifti ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetTranslatorLanguage",
         .navigator = Sources::DSTranslatorsLanguagePairsIntermediate,
         .dataset = Datasets::IBDataSetTranslatorsLanguagePairsIntermediate,
         .table = "TBL_TRA_LAN_PAIRS",
         .fill = [](RecordWizard& w) {
             WizardFlow::choose(w, "TRA_LAN_P_LAN_PAIR_ID_FR", 0);
             type(w, "TRA_LAN_P_UN_PRICE", "12");
             WizardFlow::choose(w, "TRA_LAN_P_PG_ST_ID_FR", 0);
         },
         .cancelMessages = {K::TranslatorLanguagePairCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "TRA_LAN_P_NOTES", "Fiyatı yok"); },
         .refusedPostStaysOpen = false},
        {.name = "Notary",
         .action = Action::AC_AddNewNotary,
         .className = "TfrmAddNewNotary",
         .caption = "Yeni Noter Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda noter ekleyiniz!.."},
                   {"Noter ekle!", "Lütfen yeni noter bilgilerini giriniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetNotariesNotaries",
         .navigator = Sources::DSNotaries,
         .dataset = Datasets::IBDataSetNotaries,
         .table = "TBL_NOTARIES",
         .fill = [](RecordWizard& w) {
             type(w, "NTRY_NM", "Kadıköy 3. Noterliği");
             type(w, "NTRY_ADDR", "Moda Cad. 5");
             type(w, "NTRY_PHONE_1", "0216 1");
             type(w, "NTRY_PHONE_2", "0216 2");
             type(w, "NTRY_FAX", "0216 3");
         },
         .cancelMessages = {K::NotaryCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "NTRY_NM", "Adresi yok"); },
         .refusedPostStaysOpen = true},
        {.name = "Language",
         .action = Action::AC_AddNewLanguage,
         .className = "TfrmAddNewLanguage",
         .caption = "Yeni Dil Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda yeni dil çifti ekleyiniz!.."},
                   {"Yeni dil çifti ekle!...", "Lütfen yeni dil çifti ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetLanguagePairsLanguagePairs",
         .navigator = Sources::DSLanguagePairs,
         .dataset = Datasets::IBDataSetLanguagePairs,
         .table = "TBL_LANGUAGE_PAIRS",
         .fill = [](RecordWizard& w) { type(w, "LNG_PR_NAME", "Almanca-Türkçe"); },
         .cancelMessages = {K::LanguagePairCancelled},
         .fillIncomplete = [](RecordWizard& w) { type(w, "LNG_PR_NOTES", "Adı yok"); },
         .refusedPostStaysOpen = false},

        {.name = "Order",
         .action = Action::AC_AddNewOrder,
         .className = "TfrmAddNewOrderWizard",
         .caption = "Yeni Sipariş Ekleme Sihirbazı",
         .pages = {{"Hoşgeldiniz!", "Lütfen bu kısımda sipariş ekleyiniz!.."},
                   {"Yeni sipariş ekle!", "Lütfen yeni sipariş giriniz!..."},
                   {"Siparişe dosya ekle!...", "Lütfen siparişin dosyalarını ekleyiniz!... (Zorunlu değildir!... "
                                               "Daha sonra da ekleyebilirsiniz!...)"},
                   {"Siparişe tercüman ekle!...", "Lütfen siparişin tercümanlarını ekleyiniz!... (Zorunlu değildir!... "
                                                  "Daha sonra da ekleyebilirsiniz!...)"},
                   {"Siparişe noter ekle!...", "Lütfen siparişe noter ekleyiniz!... (Zorunlu değildir!... "
                                               "Daha sonra da ekleyebilirsiniz!...)"},
                   {"Siparişe ekstra masraf ekle!...", "Lütfen siparişe ekstra masraf ekleyiniz!... (Zorunlu "
                                                       "değildir!... Daha sonra da ekleyebilirsiniz!...)"},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetOrdersOrders",
         .navigator = Sources::DSOrders,
         .dataset = Datasets::IBDataSetOrders,
         .table = "TBL_ORDERS",
         .fill = [](RecordWizard& w) {
             WizardFlow::choose(w, "ORD_CLI_ID_FR", 0);
             type(w, "ORD_PRICE", "250");
             WizardFlow::choose(w, "ORD_LANG_PAIR_ID_FR", 0);
             WizardFlow::choose(w, "ORD_PG_STD_ID_FR", 0);
             type(w, "ORD_TOT_NUM_OF_PG", "4");
         },
         .storedWhenLeaving = 1,
         .openingQuestions = {K::StartWorkNow}},
        {.name = "TranslatorToOrder",
         .action = Action::AC_AddTranslatorForTheOrder,
         .className = "TfrmAddTranslatorToOrder",
         .caption = "Siparişe tercüman ekleme sihirbazı",
         .pages = {{"Hoşgeldiniz!", "Lütfen bu kısımda sipariş için tercüman ekleyiniz!.."},
                   {"Tercüman seç ve ekle!", "Lütfen tercümanı seçiniz ve siparişe ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetOrdersTranslators",
         .navigator = Sources::DSOrdersTranslatorsSlave,
         .dataset = Datasets::IBDataSetOrdersTranslatorsSlave,
         .table = "TBL_ORD_ASSIGNED_TRANS",
         .fill = [](RecordWizard& w) {
             WizardFlow::choose(w, "ORD_ASSG_TR_ASSG_TR_ID_FR", 0);
             WizardFlow::choose(w, "ORD_ASSG_TR_LANG_PAIR_ID_FR", 0);
         },
         .storedWhenLeaving = 1,
         .cancelMessages = {K::OrderTranslatorCancelled}},
        {.name = "FileToOrder",
         .action = Action::AC_AddFileToTheOrder,
         .className = "TfrmAddFileToTheOrder",
         .caption = "Siparişe Dosya Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda siparişe dosya ekleyiniz!.."},
                   {"Siparişe dosya ekle!", "Lütfen siparişe dosya ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetOrdersFiles",
         .navigator = Sources::DSOrdersFilesSlave,
         .dataset = Datasets::IBDataSetOrdersFilesSlave,
         .table = "TBL_ORD_FILES",
         .fill = [](RecordWizard& w) {
             type(w, "ORD_FILE_PATH", "/belgeler/");
             type(w, "ORD_FILE_NMBR_OF_PGS", "3");
         }},
        {.name = "NotaryToOrder",
         .action = Action::AC_AddNotaryToTheOrder,
         .className = "TfrmAddNotaryToTheOrder",
         .caption = "Siparişe Noter Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda siparişe noter ekleyiniz!.."},
                   {"Siparişe noter ekle!", "Lütfen siparişe noter ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetOrdersNotarization",
         .navigator = Sources::DSOrdersNotarizationIntermediate,
         .dataset = Datasets::IBDataSetOrdersNotarizationIntermediate,
         .table = "TBL_ORD_NOTARIES",
         .fill = [](RecordWizard& w) { WizardFlow::choose(w, "ORD_NOT_NOT_ID_FR", 0); },
         .fillIncomplete = [](RecordWizard& w) { type(w, "ORD_NOT_NOTES", "Noteri yok"); },
         .refusedPostStaysOpen = false},
        {.name = "ExtraCostToOrder",
         .action = Action::AC_AddExtraCostToTheOrder,
         .className = "TfrmAddExtraCostToTheOrder",
         .caption = "Siparişe Ekstra Maliyet Ekleme Sihirbazı",
         .pages = {{"Hoş Geldiniz!", "Lütfen bu kısımda siparişe ekstra maliyet ekleyiniz!.."},
                   {"Siparişe ekstra maliyet ekle!", "Lütfen siparişe ekstra maliyet ekleyiniz!..."},
                   {"İşlem", "Tamam!..."}},
         .sheet = "TabSheetOrdersExtraCosts",
         .navigator = Sources::DSOrdersExtraSlave,
         .dataset = Datasets::IBDataSetOrdersExtraSlave,
         .table = "TBL_ORD_EXTRAS",
         .fill = [](RecordWizard& w) {
             // Typed as day, month and year digits, read as 13 March 2026.
             type(w, "ORD_EXT_DATE_SPENT", "13032026");
             type(w, "ORD_EXT_AMOUNT", "40");
         },
         .fillIncomplete = [](RecordWizard& w) { type(w, "ORD_EXT_NOTES", "Tutarı yok"); },
         .refusedPostStaysOpen = false},
    };
    // A reference to the static is returned, so the vector outlives every test that uses it.
    return all;
}

// Seeded with the full office so that every wizard finds its lookups filled and its parent row,
// such as the client, translator or order 901, already present.
class RecordWizardTable : public WizardFlow, public ::testing::WithParamInterface<WizardCase>
{
protected:
    QStringList seedRows() const override { return officeRows(); }

    // Scripts every question the wizard asks on opening with the answer No, so that user.done()
    // can still hold.
    void answerOpening(ScriptedUser& user) const
    {
        for (const QString& q : GetParam().openingQuestions)
            user.expectMessage(q, Answer::No);
    }
};

// Checks only the opening state: which class opened, its caption, the sheet and navigator on the
// main window, the new row in insert state, and each page's title, subtitle and kind.
TEST_P(RecordWizardTable, OpensOnItsSheetWithANewRowAndShowsItsPages)
{
    const WizardCase& c = GetParam();
    ScriptedUser user;
    answerOpening(user);
    // Guards against the dialog never opening, because the expectations inside the script would
    // then never run.
    bool played = false;
    user.expectDialog<RecordWizard>([&](RecordWizard& w) {
        played = true;
        EXPECT_STREQ(w.metaObject()->className(), c.className);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(visibleSheet(), QLatin1String(c.sheet));
        EXPECT_EQ(navigatorSource(), c.navigator.toString());
        EXPECT_EQ(ds(c.dataset).state(), DatasetState::Insert);
        EXPECT_EQ(w.currentIndex(), 0);
        EXPECT_EQ(w.pageCount(), int(c.pages.size()));
        // Bounded by both sizes, so that a page-count mismatch, already reported above, does not
        // index past either list.
        for (int i = 0; i < w.pageCount() && i < int(c.pages.size()); ++i) {
            EXPECT_EQ(w.page(i)->title(), QString::fromUtf8(c.pages[size_t(i)].title)) << i;
            EXPECT_EQ(w.page(i)->subtitle(), QString::fromUtf8(c.pages[size_t(i)].subtitle)) << i;
        }
        EXPECT_EQ(w.page(0)->kind(), WizardPage::Kind::Welcome);
        EXPECT_EQ(w.page(w.pageCount() - 1)->kind(), WizardPage::Kind::Closing);
        // Returning without finish or cancel behaves like the close box, so the wizard does not
        // end the insert.
        return int(QDialog::Rejected); // the close box: neither Finish nor Cancel
    });
    trigger(c.action);
    EXPECT_TRUE(played);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Closed by its close box, the wizard leaves its row as it was.
    EXPECT_EQ(ds(c.dataset).state(), DatasetState::Insert);
    // Nothing else ends the insert left by the close box, so the test cancels it itself.
    ds(c.dataset).cancel();
}

// Goes from the welcome page to the first interior page, fills valid values, walks to the closing
// page and finishes. The row count must grow by one and the dataset must return to browse.
TEST_P(RecordWizardTable, FinishedAfterValidValuesStoresTheRecord)
{
    const WizardCase& c = GetParam();
    const int before = count(c.table);
    ScriptedUser user;
    answerOpening(user);
    bool closed = false;
    user.expectDialog<RecordWizard>([&](RecordWizard& w) {
        ClosedSpy spy(w);
        w.nextPage();
        c.fill(w);
        // When goTo cannot reach the closing page, the errors reported along the way are printed
        // with the failure.
        EXPECT_TRUE(goTo(w, w.page(w.pageCount() - 1))) << takeErrors().join(QLatin1Char('\n')).toStdString();
        w.finish();
        closed = spy.closed() && spy.result() == QDialog::Accepted;
        // The spy's result becomes the dialog's return value, so the caller sees how the wizard
        // really closed.
        return spy.result();
    });
    trigger(c.action);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(closed);
    EXPECT_EQ(count(c.table), before + 1);
    EXPECT_EQ(ds(c.dataset).state(), DatasetState::Browse);
}

// Runs the wizard once per page and cancels it there. Page 0 is cancelled on the welcome page with
// nothing filled; later pages are filled first and then reached with goTo.
TEST_P(RecordWizardTable, CancelledOnEachPageDiscardsWhatIsNotStoredAndSaysSo)
{
    const WizardCase& c = GetParam();
    for (int page = 0; page < int(c.pages.size()); ++page) {
        SCOPED_TRACE(page);
        // Counted again on every pass, because an earlier pass may have stored a row.
        const int before = count(c.table);
        ScriptedUser user;
        answerOpening(user);
        user.expectDialog<RecordWizard>([&](RecordWizard& w) {
            ClosedSpy spy(w);
            if (page > 0) {
                w.nextPage();
                c.fill(w);
                EXPECT_TRUE(goTo(w, w.page(page)));
            }
            w.cancel();
            EXPECT_EQ(spy.result(), QDialog::Rejected);
            return spy.result();
        });
        for (const QString& m : c.cancelMessages)
            user.expectMessage(m, Answer::Ok, {.caption = K::Caption, .buttons = Ui::Buttons::Ok});
        trigger(c.action);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        // Example: the client wizard has storedWhenLeaving 1 and four pages. Cancelling on pages 0
        // and 1 stores nothing, while cancelling on pages 2 and 3 leaves one new client. With 0,
        // cancelling never stores a row.
        const bool stored = c.storedWhenLeaving > 0 && page > c.storedWhenLeaving;
        EXPECT_EQ(count(c.table), before + (stored ? 1 : 0));
        // Whatever was not stored must have been discarded, leaving the dataset out of insert and
        // edit states.
        EXPECT_FALSE(ds(c.dataset).isEditing());
    }
}

// The wizards whose "Bitir" posts the row being entered.
std::vector<WizardCase> postingOnFinish()
{
    // An empty std::function converts to false, so only cases that set fillIncomplete are kept;
    // the contact case's empty lambda counts as set.
    std::vector<WizardCase> some;
    for (const WizardCase& c : cases())
        if (c.fillIncomplete)
            some.push_back(c);
    return some;
}

// A separate suite name lets these tests run over the subset from postingOnFinish while reusing
// the same fixture and seed rows.
class RefusedFinish : public RecordWizardTable
{
};

// Each case here has three pages, so a single nextPage from the first interior page reaches the
// closing page. The refusal comes from Bitir, and exactly one "must have a value" error is
// expected.
TEST_P(RefusedFinish, ARefusedPostIsReportedAndKeepsOrClosesTheWizardAsItsRuleSays)
{
    const WizardCase& c = GetParam();
    const int before = count(c.table);
    ScriptedUser user;
    answerOpening(user);
    user.expectDialog<RecordWizard>([&](RecordWizard& w) {
        ClosedSpy spy(w);
        w.nextPage();
        c.fillIncomplete(w);
        w.nextPage();
        w.finish();
        const QStringList reported = takeErrors();
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported.value(0).contains(QStringLiteral("must have a value"))) << reported.join(QString()).toStdString();
        EXPECT_EQ(spy.closed(), !c.refusedPostStaysOpen);
        if (c.refusedPostStaysOpen) { // still on the closing page, where the user can step back
            EXPECT_EQ(w.currentPage(), w.page(w.pageCount() - 1));
        }
        // If the wizard stayed open, the script ends it like the close box, which leaves the
        // unposted row in insert state.
        return spy.closed() ? spy.result() : int(QDialog::Rejected);
    });
    trigger(c.action);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The refused post adds no row, whether the wizard stayed open or closed.
    EXPECT_EQ(count(c.table), before);
    // Either way the row stays unposted in insert state.
    EXPECT_EQ(ds(c.dataset).state(), DatasetState::Insert);
    // Ends the insert that the refused post left behind.
    ds(c.dataset).cancel();
}

// Both instantiations share the prefix Wizards; the suite names differ, so their test names do not
// clash. Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Wizards, RefusedFinish, ::testing::ValuesIn(postingOnFinish()),
                         [](const ::testing::TestParamInfo<WizardCase>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(Wizards, RecordWizardTable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<WizardCase>& p) { return std::string(p.param.name); });

} // namespace
