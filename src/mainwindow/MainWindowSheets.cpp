// The main window's tab tree: ten main sheets, each with a page control of
// its own, and the record sheets inside them, built from the tables below. A
// record sheet has its fields above and its grid at the bottom. The other
// sheets are built by hand (MainWindowOtherSheets.cpp, MainWindowCalendar.cpp).

#include "mainwindow/TfrmMain.h"

#include "db/TVOXA_DM.h"
#include "mainwindow/GridCaption.h"
#include "mainwindow/PageControl.h"
#include "shell/ShellContext.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"
#include "widgets/FormBuilder.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

using Kind = FormRow::Kind;

// One field above a grid.
struct SheetField
{
    const char* column;
    Kind kind = Kind::Edit;
    const char* label = nullptr;
    // Lookups: the list's data source, its key and the column shown.
    std::optional<SourceName> list{};
    const char* key = nullptr;
    const char* shown = nullptr;
    bool enabled = true;
    bool readOnly = false;
};

SheetField id(const char* c) { return {.column = c, .enabled = false}; }
SheetField edit(const char* c) { return {.column = c}; }
// Shown, changed only by a handler (the order file's name comes from the browse button).
SheetField shown(const char* c) { return {.column = c, .kind = Kind::ReadOnly}; }
SheetField disabled(const char* c, const char* label = nullptr) { return {.column = c, .label = label, .enabled = false}; }
SheetField date(const char* c) { return {.column = c, .kind = Kind::Date}; }
SheetField timeOf(const char* c) { return {.column = c, .kind = Kind::Time}; }
SheetField memo(const char* c) { return {.column = c, .kind = Kind::Memo}; }
SheetField shownMemo(const char* c) { return {.column = c, .kind = Kind::Memo, .readOnly = true}; }
SheetField check(const char* c, const char* label) { return {.column = c, .kind = Kind::CheckBox, .label = label}; }
SheetField lookup(const char* c, SourceName list, const char* key, const char* shown)
{
    return {.column = c, .kind = Kind::Lookup, .list = list, .key = key, .shown = shown};
}

SheetField clients(const char* c, const char* shown) { return lookup(c, Sources::DSClients, "CLIENT_ID", shown); }
SheetField languagePairs(const char* c) { return lookup(c, Sources::DSLanguagePairs, "LANGUAGE_PAIR_ID", "LNG_PR_NAME"); }
SheetField pageStandards(const char* c) { return lookup(c, Sources::DSPageStandards, "PG_STD_ID", "PG_STD_NAME"); }
SheetField translators(const char* c) { return lookup(c, Sources::DSTranslators, "TRANSLATOR_ID", "TRNSLTR_NM"); }
SheetField notaries(const char* c) { return lookup(c, Sources::DSNotaries, "NOTARY_ID", "NTRY_NM"); }

// A further labelled grid beside the fields.
struct SideGrid
{
    const char* name;
    const char* label;
    SourceName source;
};

// A sheet with records: fields above, its grid at the bottom.
struct RecordSheet
{
    const char* pageControl;
    const char* name;
    const char* caption;
    SourceName grid;            // the grid's data source
    bool gridReadOnly = true;
    bool readOnlySheet = false; // every field disabled, with the read-only hint
    const char* hint = nullptr;
    std::vector<SheetField> fields{};
    std::vector<SideGrid> sideGrids{};
};

const char* const kReadOnlyHint = "Bu kart salt okunurdur!...";

std::vector<SheetField> orderDetailFields(const char* masterKey, const char* langPairName, const char* pageStdName)
{
    return {id("ORDER_ID"),       disabled(masterKey),     edit("ORD_CLIENT_NAME_LU"), edit("ORD_PRICE"),
            date("ORD_DATE"),     date("ORD_START_DATE"),  date("ORD_END_DATE"),       edit(langPairName),
            edit(pageStdName),    memo("ORD_NOTES")};
}

const std::vector<RecordSheet>& recordSheets()
{
    static const std::vector<RecordSheet> sheets = {
        {.pageControl = "JvPageControlWelcome", .name = "TabSheetWelcomePageStandards", .caption = "Sayfa Standartları",
         .grid = Sources::DSPageStandards,
         .fields = {id("PG_STD_ID"), edit("PG_STD_NAME"), memo("PG_STD_NOTES")}},
        {.pageControl = "JvPageControlWelcome", .name = "TabSheetWelcomeAgreementTexts", .caption = "Sözleşme Metinleri",
         .grid = Sources::DSAgreements,
         .fields = {id("AGREEMENT_ID"), edit("AGREEMENT_SH_NM"), memo("AGREEMENT_NOTES"), memo("AGREEMENT_TEXT"),
                    check("AGREEMENT_FOR_TRANSLATOR", "Tercüman Sözleşmesi mi?")}},

        {.pageControl = "JvPageControlContracts", .name = "TabSheetContractsContracts",
         .caption = "İhale Genel Bilgileri", .grid = Sources::DSContracts,
         .fields = {id("CONTRACT_ID"), edit("CONT_SH_NAME"), clients("CONT_CLI_ID_FR", "CLI_NAME"),
                    date("CONT_BID_DATE"), timeOf("CONT_BID_TIME"), edit("CONT_PRICE_QUO"),
                    check("CONT_AWARDED", "İhaleyi Kazandın mı?"), date("CONT_START_DATE"), date("CONT_END_DATE"),
                    memo("CONT_NOTES")}},
        {.pageControl = "JvPageControlContracts", .name = "TabSheetContractsOrderDetails",
         .caption = "İhalenin Sipariş Ayrıntıları", .grid = Sources::DSContracts_OrdersDetails, .readOnlySheet = true,
         .fields = orderDetailFields("ORD_CONTR_ID_FR", "ORD_LANG_PAIR_NM_LU", "ORD_PAG_ST_NAME_LU")},

        {.pageControl = "JvPageControlClients", .name = "TabSheetClientsClients", .caption = "Müşteri Genel Bilgileri",
         .grid = Sources::DSClients,
         .fields = {id("CLIENT_ID"), edit("CLI_SH_NM"), edit("CLI_NAME"), edit("CLI_ADDR"), edit("CLI_TAX_OFF"),
                    edit("CLI_TAX_ID"), edit("CLI_PHONE_1"), edit("CLI_PHONE_2"), edit("CLI_GSM"), edit("CLI_FAX"),
                    edit("CLI_EMAIL"), edit("CLI_WEB"), memo("CLI_NOTES"),
                    lookup("CLI_AGREE_ID_FR", Sources::DSAgreementsforClients, "AGREEMENT_ID", "AGREEMENT_SH_NM"),
                    shownMemo("CLI_AGREE_TEXT_LU"), date("CLI_DOB_OR_ESTB")}},
        {.pageControl = "JvPageControlClients", .name = "TabSheetClientsPersons", .caption = "Temas Kişileri",
         .grid = Sources::DSClient_PersonsSlave,
         .fields = {id("CLIENT_CONTACT_ID"), edit("CLI_CNT_PRSN_NM"), edit("CLI_CNT_PRSN_PHN_1"),
                    edit("CLI_CNT_PRSN_PHN_2"), edit("CLI_CNT_PRSN_FAX"), edit("CLI_CNT_PRSN_GSM"),
                    edit("CLI_CNT_PRSN_EMAIL"), date("CLI_CNT_PRSN_DOB"), memo("CLI_CNT_PRSN_NOTES")}},
        {.pageControl = "JvPageControlClients", .name = "TabSheetClientsOrderDetails", .caption = "Sipariş Ayrıntıları",
         .grid = Sources::DSClientOrderDetails, .readOnlySheet = true,
         .fields = orderDetailFields("ORD_CLI_ID_FR", "ORD_LANG_PAIR_NAME_LU", "ORD_PG_STD_NAME_LU")},

        {.pageControl = "JvPageControlOrders", .name = "TabSheetOrdersOrders", .caption = "Siparişler",
         .grid = Sources::DSOrders, .hint = "Gelen siparişleri buradan girebilirsiniz!...",
         .fields = {id("ORDER_ID"), clients("ORD_CLI_ID_FR", "CLI_SH_NM"),
                    lookup("ORD_CONTR_ID_FR", Sources::DSContracts, "CONTRACT_ID", "CONT_SH_NAME"),
                    lookup("ORD_CLI_CONT_ID_FR", Sources::DSClient_PersonsSlave, "CLIENT_CONTACT_ID", "CLI_CNT_PRSN_NM"),
                    edit("ORD_PRICE"), date("ORD_DATE"), date("ORD_START_DATE"), date("ORD_END_DATE"),
                    languagePairs("ORD_LANG_PAIR_ID_FR"), pageStandards("ORD_PG_STD_ID_FR"),
                    edit("ORD_TOT_NUM_OF_PG"), disabled("ORD_TOTAL_PRICE"), memo("ORD_NOTES")}},
        {.pageControl = "JvPageControlOrders", .name = "TabSheetOrdersFiles", .caption = "Siparişin Dosyaları",
         .grid = Sources::DSOrdersFilesSlave,
         .fields = {id("ORD_FILES_ID"), id("ORD_FILE_ORD_ID_FR"), shown("ORD_FILE_NAME"), edit("ORD_FILE_PATH"),
                    edit("ORD_FILE_NMBR_OF_PGS"), memo("ORD_FILE_NOTES"),
                    disabled("ORD_FILE_SHA1_HASH", "Dosyanın SHA1 İmzası")}},
        {.pageControl = "JvPageControlOrders", .name = "TabSheetOrdersTranslators", .caption = "Siparişin Tercümanları",
         .grid = Sources::DSOrdersTranslatorsSlave,
         .fields = {id("ORD_ASSIGNED_TRANS_ID"), id("ORD_ASSG_TR_ORD_ID_FR"), translators("ORD_ASSG_TR_ASSG_TR_ID_FR"),
                    languagePairs("ORD_ASSG_TR_LANG_PAIR_ID_FR"), date("ORD_ASSG_TR_DATE_GIVEN"),
                    date("ORD_ASSG_TR_TAR_DEL_DATE"), date("ORD_ASSG_TR_END_DATE"),
                    lookup("ORD_ASSG_TR_FILE_ID_FR", Sources::DSOrdersFilesSlave, "ORD_FILES_ID", "ORD_FILE_NAME"),
                    edit("ORD_ASSG_TR_FROM_PAGE"), edit("ORD_ASSG_TR_TO_PAGE"), edit("ORD_ASSG_TR_NMBR_OF_PGS"),
                    edit("ORD_ASSG_TR_AMOUNT"), memo("ORD_ASSG_TR_NOTES")}},
        {.pageControl = "JvPageControlOrders", .name = "TabSheetOrdersNotarization",
         .caption = "Siparişin Noter Bilgileri", .grid = Sources::DSOrdersNotarizationIntermediate,
         .fields = {id("ORD_NOTARIES_ID"), id("ORD_NOT_ORD_ID_FR"), notaries("ORD_NOT_NOT_ID_FR"),
                    memo("ORD_NOT_NOTES")}},
        {.pageControl = "JvPageControlOrders", .name = "TabSheetOrdersExtraCosts",
         .caption = "Siparişin Ekstra Masrafları", .grid = Sources::DSOrdersExtraSlave,
         .fields = {id("ORD_EXTRA_ID"), id("ORD_EXT_ORD_ID_FR"), date("ORD_EXT_DATE_SPENT"), edit("ORD_EXT_AMOUNT"),
                    memo("ORD_EXT_NOTES")}},

        {.pageControl = "JvPageControlTranslators", .name = "TabSheetTranslatorTranslator",
         .caption = "Tercüman Bilgileri", .grid = Sources::DSTranslators,
         .fields = {id("TRANSLATOR_ID"), edit("TRNSLTR_NM"), edit("TRNSLTR_ADDR"), edit("TRNSLTR_PHONE_1"),
                    edit("TRNSLTR_PHONE_2"), edit("TRNSLTR_GSM"), edit("TRNSLTR_EMAIL_1"), edit("TRNSLTR_EMAIL_2"),
                    edit("TRNSLTR_CHAT_1"), edit("TRNSLTR_CHAT_2"), check("TRNSLTR_CERTIFIED", "Yeminli mi?"),
                    memo("TRNSLTR_NOTES"),
                    lookup("TRNSLTR_AGREE_FR_ID", Sources::DSAgreementsforTranslators, "AGREEMENT_ID", "AGREEMENT_SH_NM"),
                    shownMemo("TRNSLTR_AGREE_TXT_LU"), date("TRNSLTR_DOB")},
         .sideGrids = {{"DBGridTranslatorSwornAt", "Yeminli Olduğu Kurumlar", Sources::DSTranslatorsNotariesIntermediate},
                       {"DBGridTranslatorKnownLanguages", "Bildiği Diller", Sources::DSTranslatorsLanguagePairsIntermediate}}},
        {.pageControl = "JvPageControlTranslators", .name = "TabSheetTranslatorNotaries",
         .caption = "Tercümanın Yeminli Olduğu Noterler", .grid = Sources::DSTranslatorsNotariesIntermediate,
         .gridReadOnly = false,
         .fields = {id("TRA_NOT_ID"), id("TRA_NOT_TRA_ID_FR"), notaries("TRA_NOT_NOT_ID_FR"), memo("TRA_NOT_NOTES")}},
        {.pageControl = "JvPageControlTranslators", .name = "TabSheetTranslatorLanguage",
         .caption = "Tercümanın Bildiği Diller", .grid = Sources::DSTranslatorsLanguagePairsIntermediate,
         .gridReadOnly = false,
         .fields = {id("TRA_LAN_PAIRS_ID"), id("TRA_LAN_P_TRA_ID_FR"), languagePairs("TRA_LAN_P_LAN_PAIR_ID_FR"),
                    edit("TRA_LAN_P_UN_PRICE"), memo("TRA_LAN_P_NOTES"), pageStandards("TRA_LAN_P_PG_ST_ID_FR")}},
        {.pageControl = "JvPageControlTranslators", .name = "TabSheetTranslatorOrdersDetail",
         .caption = "Yaptığı Siparişler", .grid = Sources::DSTranslatorsOrderDetail, .readOnlySheet = true,
         .fields = orderDetailFields("ORD_CONTR_ID_FR", "ORD_LANG_PAIR_NM_LU", "ORD_PAG_ST_NAME_LU")},

        {.pageControl = "JvPageControlNotaries", .name = "TabSheetNotariesNotaries", .caption = "Noterler",
         .grid = Sources::DSNotaries, .gridReadOnly = false,
         .fields = {id("NOTARY_ID"), edit("NTRY_NM"), edit("NTRY_ADDR"), edit("NTRY_PHONE_1"), edit("NTRY_PHONE_2"),
                    edit("NTRY_FAX"), memo("NTRY_NOTES")}},

        {.pageControl = "JvPageControlLanguagePairs", .name = "TabSheetLanguagePairsLanguagePairs",
         .caption = "Dil Çiftleri", .grid = Sources::DSLanguagePairs,
         .fields = {id("LANGUAGE_PAIR_ID"), edit("LNG_PR_NAME"), memo("LNG_PR_NOTES")}},

        // The invoice: the client's data are copied into it when a client is
        // chosen; the totals and the words are computed from its items.
        {.pageControl = "JvPageControlInvoice", .name = "TabSheetInvoiceInvoice", .caption = "Fatura",
         .grid = Sources::DSInvoice,
         .fields = {id("INVOICE_ID"), clients("INV_CLI_ID_FR", "CLI_NAME;CLI_SH_NM"), edit("INV_CLI_ADDR"),
                    edit("INV_CLI_TAX_OFF"), edit("INV_CLI_TAX_ID"), date("INV_DATE"), timeOf("INV_TIME"),
                    date("INV_SHIP_DATE"), date("INV_DLVRY_DATE"), disabled("INV_TOTAL", "Ara Toplam"),
                    disabled("INV_TAX", "Toplam KDV"), disabled("INV_GRAND_TOTAL", "Fatura Genel Toplamı"),
                    shownMemo("INV_GRAND_TOT_IN_WRITING"),
                    lookup("INV_BANK_ID_FR", Sources::DSInvoiceBanks, "BANKS_ID", "BNK_NM_SHRT"),
                    lookup("INV_CUR_ID_FR", Sources::DSInvoiceCurrencies, "INV_CURRENCIES_ID",
                           "INV_CUR_NM;INV_CUR_SYMBOL"),
                    memo("INV_NOTES")}},
        // An item: quantity and prices come from its order or extra and are
        // never typed; the amounts follow the tax rate and the tax-included box.
        {.pageControl = "JvPageControlInvoice", .name = "TabSheetInvoiceItems", .caption = "Fatura Kalemleri",
         .grid = Sources::DSInvoiceItemsSlave,
         .fields = {id("INV_ITEMS_ID"), id("INV_ITEMS_INV_ID_FR"), id("INV_ITEMS_ORD_ID_FR"),
                    id("INV_ITEMS_ORD_EXT_ID_FR"), edit("INV_ITEMS_CODE_NO"), edit("INV_ITEMS_DESCR"),
                    disabled("INV_ITEMS_QTY"), disabled("INV_ITEMS_UNIT_PRICE"),
                    lookup("INV_ITEMS_TAX_RATE", Sources::DSInvoiceTaxSettings, "INV_TAX_RATE",
                           "INV_TAX_NAME;INV_TAX_RATE"),
                    check("INV_ITEMS_TAX_INCLUDED", "Vergi Dahil"), disabled("INV_ITEMS_GRSS_TOT"),
                    disabled("INV_ITEMS_TAX_TOTAL", "KDV Tutarı"),
                    disabled("INV_ITEMS_GRAND_TOTAL", "Net Toplam (+KDV)")}},
        {.pageControl = "JvPageControlInvoice", .name = "TabSheetInvoiceTaxRates", .caption = "Vergi Oranları",
         .grid = Sources::DSInvoiceTaxSettings,
         .fields = {id("INV_TAX_SETTINGS_ID"), edit("INV_TAX_NAME"), edit("INV_TAX_RATE"), memo("INV_TAX_NOTES")}},
        {.pageControl = "JvPageControlInvoice", .name = "TabSheetInvoiceCurrencies", .caption = "Para Birimleri",
         .grid = Sources::DSInvoiceCurrencies,
         .fields = {id("INV_CURRENCIES_ID"), edit("INV_CUR_NM"), edit("INV_CUR_SYMBOL"), edit("INV_CUR_SMALL_SYMBOL"),
                    memo("INV_CUR_NOTES")}},
        {.pageControl = "JvPageControlInvoice", .name = "TabSheetInvoiceBanks", .caption = "Banka Hesapları",
         .grid = Sources::DSInvoiceBanks,
         .fields = {id("BANKS_ID"), edit("BNK_NM_SHRT"), edit("BNK_INFO_FULL"), memo("BNK_NOTES")}},
    };
    return sheets;
}

// The main sheets, each with its page control; the sheets inside follow in
// the order their builders add them.
struct MainSheet
{
    const char* name;
    const char* caption;
    const char* pageControl;
};

const MainSheet kMainSheets[] = {
    {"TabSheetMainWelcome", "Hoşgeldiniz", "JvPageControlWelcome"},
    {"TabSheetMainContract", "İhaleler", "JvPageControlContracts"},
    {"TabSheetMainClients", "Müşteriler", "JvPageControlClients"},
    {"TabSheetMainOrders", "Siparişler", "JvPageControlOrders"},
    {"TabSheetMainTranslators", "Tercümanlar", "JvPageControlTranslators"},
    {"TabSheetMainNotary", "Noterler", "JvPageControlNotaries"},
    {"TabSheetMainLanguagePairs", "Dil Çiftleri", "JvPageControlLanguagePairs"},
    {"TabSheetMainInvoicing", "Fatura", "JvPageControlInvoice"},
    {"TabSheetMainScheduleForTranslatorsandPersonnel", "Takvim", "JvPageControlScheduleForTranslatorsAndPersonnel"},
    {"TabSheetMainAdmin", "Yönetim Araçları", "JvPageControlAdmin"},
};

QString S(const char* text) { return QString::fromUtf8(text); }

// A column of fields of a record sheet.
FormControls buildFields(QWidget* target, DataSource* source, const std::vector<SheetField>& fields, size_t from,
                         size_t to, TVOXA_DM& dm, bool readOnlySheet)
{
    QList<FormRow> rows;
    for (size_t i = from; i < to; ++i) {
        const SheetField& f = fields[i];
        FormRow row{.label = f.label ? S(f.label) : QString(), .column = S(f.column), .kind = f.kind};
        if (f.kind == Kind::Lookup) {
            row.listSource = &dm.dataSource(*f.list);
            row.keyField = S(f.key);
            // Several shown columns are given as "A;B".
            row.shownFields = S(f.shown).split(QLatin1Char(';'));
        }
        row.enabled = f.enabled && !readOnlySheet;
        rows.append(row);
    }
    FormControls controls = FormBuilder::build(target, source, rows);
    // Long labels go above their field when the sheet is narrow.
    controls.layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (size_t i = from; i < to; ++i) {
        if (DBMemo* m = controls.memo(S(fields[i].column))) {
            m->setMaximumHeight(64);
            if (fields[i].readOnly)
                m->setReadOnly(true);
        }
    }
    return controls;
}

} // namespace

void TfrmMain::buildSheets()
{
    JvPageControlMain = addPageControl(QStringLiteral("JvPageControlMain"), JvScrollBoxForPageControls);
    JvScrollBoxForPageControls->setWidget(JvPageControlMain);
    for (const MainSheet& m : kMainSheets) {
        QWidget* s = addSheet(JvPageControlMain, S(m.name), S(m.caption));
        auto* layout = new QVBoxLayout(s);
        layout->setContentsMargins(2, 2, 2, 2);
        PageControl* pc = addPageControl(S(m.pageControl), s);
        layout->addWidget(pc, 1);
        inner_.insert(s, pc);
    }
    JvPageControlWelcome = pageControl(QStringLiteral("JvPageControlWelcome"));
    JvPageControlContracts = pageControl(QStringLiteral("JvPageControlContracts"));
    JvPageControlClients = pageControl(QStringLiteral("JvPageControlClients"));
    JvPageControlOrders = pageControl(QStringLiteral("JvPageControlOrders"));
    JvPageControlTranslators = pageControl(QStringLiteral("JvPageControlTranslators"));
    JvPageControlNotaries = pageControl(QStringLiteral("JvPageControlNotaries"));
    JvPageControlLanguagePairs = pageControl(QStringLiteral("JvPageControlLanguagePairs"));
    JvPageControlInvoice = pageControl(QStringLiteral("JvPageControlInvoice"));
    JvPageControlScheduleForTranslatorsAndPersonnel =
        pageControl(QStringLiteral("JvPageControlScheduleForTranslatorsAndPersonnel"));
    JvPageControlAdmin = pageControl(QStringLiteral("JvPageControlAdmin"));
    TabSheetMainWelcome = sheet(QStringLiteral("TabSheetMainWelcome"));
    TabSheetMainScheduleForTranslatorsandPersonnel = sheet(QStringLiteral("TabSheetMainScheduleForTranslatorsandPersonnel"));
    TabSheetMainAdmin = sheet(QStringLiteral("TabSheetMainAdmin"));

    // Within each page control the sheets follow in the order added here.
    TabSheetWelcomeWelcome = addSheet(JvPageControlWelcome, QStringLiteral("TabSheetWelcomeWelcome"),
                                      QStringLiteral("Hoşgeldiniz"));
    buildRecordSheets();
    buildWelcomeSheets();
    buildSpecialSheets();
    buildCalendar();
    buildAdminSheets();
}

void TfrmMain::buildRecordSheets()
{
    TVOXA_DM& dm = shell_.dm();
    for (const RecordSheet& def : recordSheets()) {
        PageControl* pc = pageControl(S(def.pageControl));
        QWidget* s = addSheet(pc, S(def.name), S(def.caption));
        const QString hint = def.readOnlySheet ? S(kReadOnlyHint) : def.hint ? S(def.hint) : QString();
        if (!hint.isEmpty()) {
            s->setToolTip(hint);
            pc->setTabToolTip(pc->indexOf(s), hint);
        }

        auto* layout = new QVBoxLayout(s);
        layout->setContentsMargins(4, 4, 4, 4);

        DataSource* source = &dm.dataSource(def.grid);
        if (!def.fields.empty() || !def.sideGrids.empty()) {
            auto* top = new QWidget(s);
            // A long form does not widen the page controls (every page of a
            // stack counts): its long labels go above their fields instead.
            top->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            auto* row = new QHBoxLayout(top);
            row->setContentsMargins(0, 0, 0, 0);
            // Long forms take two columns.
            const size_t n = def.fields.size();
            const size_t firstColumn = n > 6 ? (n + 1) / 2 : n;
            for (auto [from, to] : {std::pair{size_t(0), firstColumn}, std::pair{firstColumn, n}}) {
                if (from == to)
                    continue;
                auto* column = new QWidget(top);
                buildFields(column, source, def.fields, from, to, dm, def.readOnlySheet);
                row->addWidget(column, 3, Qt::AlignTop);
            }
            if (!def.sideGrids.empty()) { // one above the other, beside the fields
                auto* box = new QWidget(top);
                auto* v = new QVBoxLayout(box);
                v->setContentsMargins(0, 0, 0, 0);
                for (const SideGrid& side : def.sideGrids) {
                    v->addWidget(gridCaption(S(side.label), box));
                    v->addWidget(addGrid(box, S(side.name), side.source), 1);
                }
                row->addWidget(box, 2);
            }
            layout->addWidget(top);
        }
        // The grid fills the rest of the sheet, at its bottom.
        layout->addWidget(addGrid(s, QStringLiteral("DBGrid") + S(def.name).mid(8), def.grid, def.gridReadOnly), 1);
    }

    // The browse button of the order files, after the path.
    if (auto* path = findChild<QWidget*>(QStringLiteral("DBEditORD_FILE_PATH"))) {
        auto* form = qobject_cast<QFormLayout*>(path->parentWidget()->layout());
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getWidgetPosition(path, &row, &role);
        auto* browse = new QPushButton(path->parentWidget());
        browse->setObjectName(QStringLiteral("btnGozAt"));
        QAction* act = action(Action::AC_File_Browse);
        browse->setText(act->text());
        connect(browse, &QPushButton::clicked, act, &QAction::trigger);
        form->insertRow(row + 1, QString(), browse);
    }
}
