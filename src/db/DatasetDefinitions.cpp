/*
 * Holds the one table of dataset definitions and turns its entries into DatasetSpec and LookupSpec
 * values. build() runs once, on the first datasetDefinitions() call. While it builds each detail
 * select through detailOf or linkedRowsOf, it records in a static hash the matching select that
 * reads every master's rows; detailRowsOf() looks a definition's select up in that hash, which is
 * why it first forces the build. openingSequence fixes an order over most datasets,
 * lookupSourceNames collects the datasets that look-ups read from, and editMaskFor gives input
 * masks for date and time columns.
 */
#include "db/DatasetDefinitions.h"

#include "db/OfficeTables.h"
#include "db/fb/DatabaseError.h"

#include <QHash>

#include <algorithm>

namespace {

using L = LookupDef;

// The column a detail list's all-masters select adds when the master's key
// lies in another table than its rows.
const QString kMasterKeyColumn = QStringLiteral("REPORT_MASTER_KEY");

// The detail selects by their text, with the select that reads the rows of
// every master at once.
QHash<QString, DetailRowsDef>& detailRowsBySelect()
{
    // A function-local static, so the hash exists before build() first fills it, whatever the
    // order of static initialisation. Keys are the exact select texts, so definitions built from
    // the same detailOf or linkedRowsOf arguments produce one text and share one entry, as the two
    // TBL_TRA_LAN_PAIRS detail datasets do.
    static QHash<QString, DetailRowsDef> rows;
    return rows;
}

// Returns the detail select unchanged, so the call can stand where a definition's select is
// written. Inserting a text that is already present replaces its entry with the new value, which
// here is identical.
QString detailSelect(QString select, DetailRowsDef allRows)
{
    detailRowsBySelect().insert(select, std::move(allRows));
    return select;
}

// Example: detailOf("TBL_ORD_FILES", "ORD_FILE_ORD_ID_FR", "ORDER_ID", "ORD_FILES_ID") gives
// SELECT * FROM "TBL_ORD_FILES" WHERE "ORD_FILE_ORD_ID_FR" = :"ORDER_ID" ORDER BY "ORD_FILES_ID".
// It registers SELECT * FROM "TBL_ORD_FILES" ORDER BY "ORD_FILE_ORD_ID_FR", "ORD_FILES_ID"
// together with ORD_FILE_ORD_ID_FR and ORDER_ID. Sorting by the link column and then by the key
// keeps each master's rows together and in the detail select's own order. Names pass through
// QLatin1String, so only ASCII names arrive intact.
QString detailOf(const char* table, const char* column, const char* param, const char* key)
{
    const QString t = QLatin1String(table);
    const QString c = QLatin1String(column);
    const QString k = QLatin1String(key);
    return detailSelect(QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = :\"%3\" ORDER BY \"%4\"")
                            .arg(t, c, QLatin1String(param), k),
                        {QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\", \"%3\"").arg(t, c, k), c,
                         QLatin1String(param)});
}

// Rows of `table` found through a link table: the link's `linkColumn` holds
// the row's key and `masterLink` the master's. The plain "KEY IN (subselect)"
// form walks every row of the table and takes seconds on a large office
// database; joining the link's rows found by their index does not.
QString linkedRowsOf(const char* table, const char* key, const char* link, const char* linkColumn,
                     const char* masterLink, const char* param)
{
    const QString t = QLatin1String(table);
    const QString k = QLatin1String(key);
    const QString l = QLatin1String(link);
    const QString lc = QLatin1String(linkColumn);
    const QString ml = QLatin1String(masterLink);
    // Example with ordersOfTranslator: the detail select joins TBL_ORDERS to the distinct
    // ORD_ASSG_TR_ORD_ID_FR values whose ORD_ASSG_TR_ASSG_TR_ID_FR equals :TRANSLATOR_ID, so an
    // order assigned twice to one translator still comes once. The all-masters select pairs each
    // order with every distinct translator linked to it, as REPORT_MASTER_KEY. An order with two
    // translators is therefore read twice, once under each, sorted by that key (ORDER BY 1) and
    // then by ORDER_ID, and grouped by REPORT_MASTER_KEY.
    return detailSelect(
        QStringLiteral("SELECT \"%1\".* FROM \"%1\" JOIN (SELECT DISTINCT \"%3\" FROM \"%4\" WHERE \"%5\" = :\"%6\") "
                       "\"LINKED\" ON \"%1\".\"%2\" = \"LINKED\".\"%3\" ORDER BY \"%1\".\"%2\"")
            .arg(t, k, lc, l, ml, QLatin1String(param)),
        {QStringLiteral("SELECT \"LINKED\".\"%5\" AS \"%6\", \"%1\".* FROM \"%1\" JOIN (SELECT DISTINCT \"%3\", "
                        "\"%5\" FROM \"%4\") \"LINKED\" ON \"%1\".\"%2\" = \"LINKED\".\"%3\" ORDER BY 1, \"%1\".\"%2\"")
             .arg(t, k, lc, l, ml, kMasterKeyColumn),
         kMasterKeyColumn, QLatin1String(param)});
}

// The orders a translator is assigned to.
QString ordersOfTranslator()
{
    // Shared by IBDataSetTranslatorsOrderDetail and IBQueryORDERS_BY_TRANSLATOR_ID; both calls
    // yield the same text and so a single detail-rows entry.
    return linkedRowsOf("TBL_ORDERS", "ORDER_ID", "TBL_ORD_ASSIGNED_TRANS", "ORD_ASSG_TR_ORD_ID_FR",
                        "ORD_ASSG_TR_ASSG_TR_ID_FR", "TRANSLATOR_ID");
}

QString totalOf(const char* column)
{
    // SUM over no rows is NULL in SQL, so an invoice with no items yields a null TOTAL rather than
    // 0.
    return QStringLiteral("SELECT SUM(\"%1\") AS \"TOTAL\" FROM \"TBL_INV_ITEMS\" "
                          "WHERE \"INV_ITEMS_INV_ID_FR\" = :\"INVOICE_ID\"")
        .arg(QLatin1String(column));
}

// The calendar entries that touch the days D1 to D2: an entry over several
// days is read by every batch it reaches into.
QString batchOf(const char* table, const char* prefix)
{
    // Example: for D1 to D2 being the 10th to the 12th, an entry from the 8th to the 10th is read
    // (8th <= 12th and 10th >= 10th), but one from the 13th to the 14th is not.
    return QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2_FROM_DATE\" <= :\"D2\" "
                          "AND \"%2_TO_DATE\" >= :\"D1\" ORDER BY \"%2_FROM_DATE\"")
        .arg(QLatin1String(table), QLatin1String(prefix));
}

// Goes into DatasetSpec::hidden for each order dataset and query. It holds the five foreign keys
// that the order look-ups show by name, plus ORD_NOTES.
const QStringList kOrderHidden = {
    QStringLiteral("ORD_CLI_ID_FR"), QStringLiteral("ORD_CONTR_ID_FR"), QStringLiteral("ORD_CLI_CONT_ID_FR"),
    QStringLiteral("ORD_LANG_PAIR_ID_FR"), QStringLiteral("ORD_PG_STD_ID_FR"), QStringLiteral("ORD_NOTES")};

// The same for translators: the notary and agreement keys that the translator look-ups show by
// name, plus the notes.
const QStringList kTranslatorHidden = {
    QStringLiteral("TRNSLTR_NOTARY_FR_ID"), QStringLiteral("TRNSLTR_AGREE_FR_ID"), QStringLiteral("TRNSLTR_NOTES")};

const QStringList kLanguagePairLinkHidden = {
    QStringLiteral("TRA_LAN_P_TRA_ID_FR"), QStringLiteral("TRA_LAN_P_PG_ST_ID_FR"),
    QStringLiteral("TRA_LAN_P_LAN_PAIR_ID_FR"), QStringLiteral("TRA_LAN_P_NOTES")};

// Passed to DatasetSpec::money for the invoice and its items; the three total queries mark their
// TOTAL column the same way.
const QStringList kInvoiceMoney = {QStringLiteral("INV_TOTAL"), QStringLiteral("INV_TAX"),
                                   QStringLiteral("INV_GRAND_TOTAL")};
const QStringList kItemMoney = {QStringLiteral("INV_ITEMS_UNIT_PRICE"), QStringLiteral("INV_ITEMS_GRSS_TOT"),
                                QStringLiteral("INV_ITEMS_TAX_TOTAL"), QStringLiteral("INV_ITEMS_GRAND_TOTAL")};

// The look-ups every order dataset and query carries; two queries name two of them differently.
std::vector<LookupDef> orderLookups(bool tender, const char* clientName, const char* langPairName,
                                    const char* pageStdName)
{
    // Every set starts with the client-name look-up under the caller's name. tender adds the
    // contract name, and only IBQueryORDERS_BY_TRANSLATOR_ID passes false. The contact person,
    // language pair and page standard look-ups always follow, in that order.
    std::vector<LookupDef> l{
        {QLatin1String(clientName), QStringLiteral("ORD_CLI_ID_FR"), Datasets::IBDataSetClients,
         QStringLiteral("CLI_SH_NM"), QStringLiteral("Müşteri Adı")},
    };
    if (tender)
        l.push_back({QStringLiteral("ORD_CONT_NAME_LU"), QStringLiteral("ORD_CONTR_ID_FR"),
                     Datasets::IBDataSetContracts, QStringLiteral("CONT_SH_NAME"),
                     QStringLiteral("Siparişin İlgili Olduğu İhalenin Adı")});
    // The contact-person look-up reads IBDataSetClient_PersonSlave, which is itself a detail list,
    // so under AllDetailRows it reads all contact rows rather than only the current client's.
    l.push_back({QStringLiteral("ORD_CLI_CONT_NM_LU"), QStringLiteral("ORD_CLI_CONT_ID_FR"),
                 Datasets::IBDataSetClient_PersonSlave, QStringLiteral("CLI_CNT_PRSN_NM"),
                 QStringLiteral("Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Adı")});
    l.push_back({QLatin1String(langPairName), QStringLiteral("ORD_LANG_PAIR_ID_FR"),
                 Datasets::IBDataSetLanguagePairs, QStringLiteral("LNG_PR_NAME"),
                 QStringLiteral("Siparişin Dil Çifti")});
    l.push_back({QLatin1String(pageStdName), QStringLiteral("ORD_PG_STD_ID_FR"),
                 Datasets::IBDataSetPageStandards, QStringLiteral("PG_STD_NAME"),
                 QStringLiteral("Siparişin Sayfa Standardı")});
    return l;
}

std::vector<LookupDef> standardOrderLookups()
{
    // Used by the order table, the translator order detail, and the contract, orders-for-look-up
    // and orders-with-extras queries. IBQueryClientOrderDetails uses different language-pair and
    // page-standard names.
    return orderLookups(true, "ORD_CLIENT_NAME_LU", "ORD_LANG_PAIR_NM_LU", "ORD_PAG_ST_NAME_LU");
}

// These are look-ups shared by several definitions, one copy each. kTranslatorNotary serves the
// translator table and the two translator queries, and kTranslatorAgreementName serves only those
// two queries. kLanguagePairLinkName serves the two language-pair links, and kClientName serves
// the client contacts and IBQueryClientPersonsLU.
const L kTranslatorNotary{QStringLiteral("TRNSLTR_NOTARY_NM_LU"), QStringLiteral("TRNSLTR_NOTARY_FR_ID"),
                          Datasets::IBDataSetNotaries, QStringLiteral("NTRY_NM"),
                          QStringLiteral("Tercümanın Yeminli Olduğu Noterin Adı")};
const L kTranslatorAgreementName{QStringLiteral("TRNSLTR_AGREE_NM_LU"), QStringLiteral("TRNSLTR_AGREE_FR_ID"),
                                 Datasets::IBDataSetAgreements, QStringLiteral("AGREEMENT_SH_NM"),
                                 QStringLiteral("Tercümanın Kabul Ettiği Sözleşme")};
const L kLanguagePairLinkName{QStringLiteral("TRA_LAN_P_LAN_PAIR_NM_LU"), QStringLiteral("TRA_LAN_P_LAN_PAIR_ID_FR"),
                              Datasets::IBDataSetLanguagePairs, QStringLiteral("LNG_PR_NAME"),
                              QStringLiteral("Tercüman Dil Çifti Adı")};
const L kClientName{QStringLiteral("CLIENT_NAME_LU"), QStringLiteral("CLI_CNT_CLI_FR_ID"),
                    Datasets::IBDataSetClients, QStringLiteral("CLI_SH_NM"), QStringLiteral("Müşteri Adı")};

std::vector<DatasetDef> build()
{
    using K = DatasetKind;
    // DatasetDef fields are given by position: name, source, table, select, master, kind,
    // connection, hidden, money, look-ups and keyByName, as specOf and the query lambda bear out.
    // An empty select or master is written as {}.
    std::vector<DatasetDef> d;
    // Returns a reference to the element just pushed. A later push_back may move the vector's
    // storage and leave that reference dangling, so each q1 to q8 and each chained .hidden or
    // .money assignment is finished before the next add.
    auto add = [&d](DatasetDef def) -> DatasetDef& { d.push_back(std::move(def)); return d.back(); };
    // Text written through S is read as UTF-8, which the Turkish labels need; QLatin1String, used
    // for the names passed as const char*, would misread any non-ASCII letter.
    auto S = [](const char* s) { return QString::fromUtf8(s); };

    // Clients, agreements and tenders.
    add({Datasets::IBDataSetClients, Sources::DSClients, S("TBL_CLIENTS"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("CLI_NOTES"), S("CLI_AGREE_ID_FR")}, {},
         {{S("CLI_AGREE_TEXT_LU"), S("CLI_AGREE_ID_FR"), Datasets::IBDataSetAgreements, S("AGREEMENT_TEXT"),
           S("Müşterinin Seçtiği Sözleşmenin Metni")}}, {}});
    // Client contacts, a detail of DSClients through CLI_CNT_CLI_FR_ID, read per client with
    // :CLIENT_ID.
    add({Datasets::IBDataSetClient_PersonSlave, Sources::DSClient_PersonsSlave, S("TBL_CLIENT_CONTACTS"),
         detailOf("TBL_CLIENT_CONTACTS", "CLI_CNT_CLI_FR_ID", "CLIENT_ID", "CLIENT_CONTACT_ID"), Sources::DSClients,
         K::Editable, DatasetConnection::Main, {S("CLI_CNT_CLI_FR_ID"), S("CLI_CNT_PRSN_NOTES")}, {}, {kClientName}, {}});
    add({Datasets::IBDataSetAgreements, Sources::DSAgreements, S("TBL_AGREEMENT"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("AGREEMENT_FOR_TRANSLATOR"), S("AGREEMENT_TEXT"), S("AGREEMENT_NOTES")}, {}, {}, {}});
    add({Datasets::IBDataSetContracts, Sources::DSContracts, S("TBL_CONTRACTS"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("CONT_NOTES")}, {}, {}, {}});

    // Orders and their details.
    add({Datasets::IBDataSetOrders, Sources::DSOrders, S("TBL_ORDERS"), {}, {}, K::Editable, DatasetConnection::Main,
         kOrderHidden, {S("ORD_PRICE"), S("ORD_TOTAL_PRICE")}, standardOrderLookups(), {}});
    // Each of the four order details is read per order through :ORDER_ID and registers its
    // all-orders select.
    add({Datasets::IBDataSetOrdersFilesSlave, Sources::DSOrdersFilesSlave, S("TBL_ORD_FILES"),
         detailOf("TBL_ORD_FILES", "ORD_FILE_ORD_ID_FR", "ORDER_ID", "ORD_FILES_ID"), Sources::DSOrders, K::Editable,
         DatasetConnection::Main, {S("ORD_FILE_ORD_ID_FR"), S("ORD_FILE_ASSG_TR_ID_FR"), S("ORD_FILE_NOTES")}, {},
         {{S("ORD_FILE_ASSG_TR_NM_LU"), S("ORD_FILE_ASSG_TR_ID_FR"), Datasets::IBDataSetTranslators, S("TRNSLTR_NM"),
           S("Sipariş Dosyasının Verildiği Tercümanın Adı")}}, {}});
    add({Datasets::IBDataSetOrdersTranslatorsSlave, Sources::DSOrdersTranslatorsSlave, S("TBL_ORD_ASSIGNED_TRANS"),
         detailOf("TBL_ORD_ASSIGNED_TRANS", "ORD_ASSG_TR_ORD_ID_FR", "ORDER_ID", "ORD_ASSIGNED_TRANS_ID"),
         Sources::DSOrders, K::Editable, DatasetConnection::Main,
         {S("ORD_ASSG_TR_ORD_ID_FR"), S("ORD_ASSG_TR_ASSG_TR_ID_FR"), S("ORD_ASSG_TR_LANG_PAIR_ID_FR"),
          S("ORD_ASSG_TR_FILE_ID_FR"), S("ORD_ASSG_TR_NOTES")}, {},
         {{S("ORD_ASSG_TR_ASSG_TR_NM_LU"), S("ORD_ASSG_TR_ASSG_TR_ID_FR"), Datasets::IBDataSetTranslators, S("TRNSLTR_NM"),
           S("Siparişte Görevlendirilen Tercümanın Adı")},
          {S("ORD_ASSG_TR_LANG_PAIR_NM_LU"), S("ORD_ASSG_TR_LANG_PAIR_ID_FR"), Datasets::IBDataSetLanguagePairs,
           S("LNG_PR_NAME"), S("Siparişte Görevlendirilen Tercümanın Dil Çiftİ")},
          {S("ORD_ASSG_TR_FILE_NM_LU"), S("ORD_ASSG_TR_FILE_ID_FR"), Datasets::IBDataSetOrdersFilesSlave,
           S("ORD_FILE_NAME"), S("Siparişte Tercümana Verilen Dosya Adı")}}, {}});
    add({Datasets::IBDataSetOrdersNotarizationIntermediate, Sources::DSOrdersNotarizationIntermediate, S("TBL_ORD_NOTARIES"),
         detailOf("TBL_ORD_NOTARIES", "ORD_NOT_ORD_ID_FR", "ORDER_ID", "ORD_NOTARIES_ID"), Sources::DSOrders,
         K::Editable, DatasetConnection::Main, {S("ORD_NOT_NOT_ID_FR"), S("ORD_NOT_NOTES")}, {},
         {{S("ORD_NOT_NOT_NM_LU"), S("ORD_NOT_NOT_ID_FR"), Datasets::IBDataSetNotaries, S("NTRY_NM"),
           S("Siparişte Görevli Noterin Adı")}}, {}});
    add({Datasets::IBDataSetOrdersExtraSlave, Sources::DSOrdersExtraSlave, S("TBL_ORD_EXTRAS"),
         detailOf("TBL_ORD_EXTRAS", "ORD_EXT_ORD_ID_FR", "ORDER_ID", "ORD_EXTRA_ID"), Sources::DSOrders, K::Editable,
         DatasetConnection::Main, {S("ORD_EXT_NOTES")}, {}, {}, {}});

    // Translators, notaries, languages, page standards.
    add({Datasets::IBDataSetTranslators, Sources::DSTranslators, S("TBL_TRANSLATORS"), {}, {}, K::Editable,
         DatasetConnection::Main, kTranslatorHidden, {},
         {kTranslatorNotary,
          {S("TRNSLTR_AGREE_TXT_LU"), S("TRNSLTR_AGREE_FR_ID"), Datasets::IBDataSetAgreements, S("AGREEMENT_TEXT"),
           S("Tercümanın Kabul Ettiği Sözleşme Metni")}}, {}});
    // Here the table's own key, TRA_NOT_ID, is hidden along with its two link keys.
    add({Datasets::IBDataSetTranslatorsNotariesIntermediate, Sources::DSTranslatorsNotariesIntermediate, S("TBL_TRA_NOT"),
         detailOf("TBL_TRA_NOT", "TRA_NOT_TRA_ID_FR", "TRANSLATOR_ID", "TRA_NOT_ID"), Sources::DSTranslators,
         K::Editable, DatasetConnection::Main, {S("TRA_NOT_ID"), S("TRA_NOT_TRA_ID_FR"), S("TRA_NOT_NOT_ID_FR")}, {},
         {{S("TRA_NOT_NOT_NM_LU"), S("TRA_NOT_NOT_ID_FR"), Datasets::IBDataSetNotaries, S("NTRY_NM"),
           S("Tercümanın Yeminli Olduğu Kurum")}}, {}});
    add({Datasets::IBDataSetTranslatorsLanguagePairsIntermediate, Sources::DSTranslatorsLanguagePairsIntermediate,
         S("TBL_TRA_LAN_PAIRS"), detailOf("TBL_TRA_LAN_PAIRS", "TRA_LAN_P_TRA_ID_FR", "TRANSLATOR_ID", "TRA_LAN_PAIRS_ID"),
         Sources::DSTranslators, K::Editable, DatasetConnection::Main, kLanguagePairLinkHidden, {}, {kLanguagePairLinkName}, {}});
    // Uses the same table, hidden columns, money and look-ups as IBDataSetOrders, but its rows are
    // the orders linked to the current translator through the assignments table.
    add({Datasets::IBDataSetTranslatorsOrderDetail, Sources::DSTranslatorsOrderDetail, S("TBL_ORDERS"), ordersOfTranslator(),
         Sources::DSTranslators, K::Editable, DatasetConnection::Main, kOrderHidden, {S("ORD_PRICE"), S("ORD_TOTAL_PRICE")},
         standardOrderLookups(), {}});
    add({Datasets::IBDataSetNotaries, Sources::DSNotaries, S("TBL_NOTARIES"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("NTRY_NOTES")}, {}, {}, {}});
    // Has the same select text as IBDataSetTranslatorsLanguagePairsIntermediate, so both share one
    // detail-rows entry. Its master, though, is the source of
    // IBQueryNotariesTranslatorsbyNotariesDetail, and its kind is InsertOnly, which specOf turns
    // into DatasetWrites::InsertOnly.
    add({Datasets::IBDataSetTranslatorsLanguagePairsIntermediateforNotaries,
         Sources::DSTranslatorsLanguagePairsIntermediateforNotaries, S("TBL_TRA_LAN_PAIRS"),
         detailOf("TBL_TRA_LAN_PAIRS", "TRA_LAN_P_TRA_ID_FR", "TRANSLATOR_ID", "TRA_LAN_PAIRS_ID"),
         Sources::DSNotariesTranslatorsbyNotariesDetail, K::InsertOnly, DatasetConnection::Main, kLanguagePairLinkHidden,
         {}, {kLanguagePairLinkName}, {}});
    add({Datasets::IBDataSetLanguagePairs, Sources::DSLanguagePairs, S("TBL_LANGUAGE_PAIRS"), {}, {}, K::Editable,
         DatasetConnection::Main, {}, {}, {}, {}});
    add({Datasets::IBDataSetPageStandards, Sources::DSPageStandards, S("TBL_PG_STD"), {}, {}, K::Editable,
         DatasetConnection::Main, {S("PG_STD_NOTES")}, {}, {}, {}});

    // Invoicing.
    add({Datasets::IBDataSetInvoice, Sources::DSInvoice, S("TBL_INVOICE"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("INV_CLI_ID_FR"), S("INV_CUR_ID_FR"), S("INV_BANK_ID_FR"), S("INV_NOTES")}, kInvoiceMoney,
         {{S("INV_CLI_NA_LOKUP"), S("INV_CLI_ID_FR"), Datasets::IBDataSetClients, S("CLI_NAME"), S("Müşteri Adı")}}, {}});
    add({Datasets::IBDataSetInvoiceItemsSlave, Sources::DSInvoiceItemsSlave, S("TBL_INV_ITEMS"),
         detailOf("TBL_INV_ITEMS", "INV_ITEMS_INV_ID_FR", "INVOICE_ID", "INV_ITEMS_ID"), Sources::DSInvoice, K::Editable,
         DatasetConnection::Main, {}, kItemMoney, {}, {}});
    add({Datasets::IBDataSetInvoiceTaxSettings, Sources::DSInvoiceTaxSettings, S("TBL_INV_TAX_SETTINGS"), {}, {}, K::Editable,
         DatasetConnection::Main, {}, {}, {}, {}});
    // The only definition with a keyByName value, INV_CUR_NM, which specOf copies into the spec.
    add({Datasets::IBDataSetInvoiceCurrencies, Sources::DSInvoiceCurrencies, S("TBL_INV_CURRENCIES"), {}, {}, K::Editable,
         DatasetConnection::Main, {S("INV_CUR_NOTES")}, {}, {}, S("INV_CUR_NM")});
    add({Datasets::IBDataSetInvoiceBanks, Sources::DSInvoiceBanks, S("TBL_BANKS"), {}, {}, K::Editable, DatasetConnection::Main,
         {S("BNK_NOTES")}, {}, {}, {}});

    // Calendar.
    add({Datasets::IBDataSetScheduleForTranslators, Sources::DSScheduleForTranslators, S("TBL_SCHEDULE_ORG"),
         S("SELECT * FROM \"TBL_SCHEDULE_ORG\" ORDER BY \"SCHDL_ORG_FROM_DATE\""), {}, K::Editable,
         DatasetConnection::Main, {S("SCHDL_ORG_USR_ID_FR"), S("SCHDL_ORG_TRA_ID_FR")}, {}, {}, {}});
    // Like the translator schedule before it, these tables are read whole in start-date order; the
    // batch queries further down read only the entries that touch a range of days.
    add({Datasets::IBDataSetScheduleForPersonnel, Sources::DSScheduleForPersonnel, S("TBL_SCHEDULE_APPT"),
         S("SELECT * FROM \"TBL_SCHEDULE_APPT\" ORDER BY \"SCHDL_APPT_FROM_DATE\""), {}, K::Editable,
         DatasetConnection::Main, {}, {}, {}, {}});
    add({Datasets::IBDataSetScheduleForAnniversaries, Sources::DSScheduleForAnniversaries, S("TBL_SCHEDULE_ANNV"),
         S("SELECT * FROM \"TBL_SCHEDULE_ANNV\" ORDER BY \"SCHDL_ANNV_FROM_DATE\""), {}, K::Editable,
         DatasetConnection::Main, {}, {}, {}, {}});

    // Users (second connection) and the activity log.
    add({Datasets::IBDataSetUsers, Sources::DSUsers, S("TBL_USR"), {}, {}, K::Editable, DatasetConnection::Users,
         {S("USR_PW"), S("USR_PW_CHANGE")}, {}, {}, {}});
    // The users table before it is the only definition on DatasetConnection::Users; the log is
    // read-only.
    add({Datasets::IBDataSetUSERLOGS, Sources::DSUSERLOGS, S("TBL_LOGS"), {}, {}, K::ReadOnly, DatasetConnection::Main,
         {}, {}, {}, {}});

    // Read-only queries.
    auto query = [&](DatasetName name, SourceName source, const char* table, QString select,
                     std::optional<SourceName> master = std::nullopt) -> DatasetDef& {
        // Every query is read-only on the main connection and has no hidden, money or look-up
        // columns until the caller assigns them through the returned reference; master defaults to
        // none.
        return add({name, source, QLatin1String(table), std::move(select), master, K::ReadOnly,
                    DatasetConnection::Main, {}, {}, {}, {}});
    };
    // Orders per contract through :CONTRACT_ID, grouped by ORD_CONTR_ID_FR when read for all
    // contracts.
    auto& q1 = query(Datasets::IBQueryContracts_OrdersDetails, Sources::DSContracts_OrdersDetails, "TBL_ORDERS",
                     detailOf("TBL_ORDERS", "ORD_CONTR_ID_FR", "CONTRACT_ID", "ORDER_ID"), Sources::DSContracts);
    q1.hidden = kOrderHidden; q1.lookups = standardOrderLookups();
    auto& q2 = query(Datasets::IBQueryClientOrderDetails, Sources::DSClientOrderDetails, "TBL_ORDERS",
                     detailOf("TBL_ORDERS", "ORD_CLI_ID_FR", "CLIENT_ID", "ORDER_ID"), Sources::DSClients);
    q2.hidden = kOrderHidden;
    q2.lookups = orderLookups(true, "ORD_CLIENT_NAME_LU", "ORD_LANG_PAIR_NAME_LU", "ORD_PG_STD_NAME_LU");
    // Has the same select text as IBDataSetTranslatorsOrderDetail. It lacks the contract look-up,
    // yet ORD_CONTR_ID_FR stays hidden, and its client-name look-up is named ORD_CLI_NAME_LU.
    auto& q3 = query(Datasets::IBQueryORDERS_BY_TRANSLATOR_ID, Sources::DSORDERS_BY_TRANSLATOR_ID, "TBL_ORDERS", ordersOfTranslator(), Sources::DSTranslators);
    q3.hidden = kOrderHidden;
    q3.lookups = orderLookups(false, "ORD_CLI_NAME_LU", "ORD_LANG_PAIR_NM_LU", "ORD_PG_STD_NAME_LU");
    // Translators linked to a notary through TBL_TRA_NOT; this query is also the master of the
    // notaries' language-pair link dataset.
    auto& q4 = query(Datasets::IBQueryNotariesTranslatorsbyNotariesDetail, Sources::DSNotariesTranslatorsbyNotariesDetail, "TBL_TRANSLATORS",
                     linkedRowsOf("TBL_TRANSLATORS", "TRANSLATOR_ID", "TBL_TRA_NOT", "TRA_NOT_TRA_ID_FR",
                                  "TRA_NOT_NOT_ID_FR", "NOTARY_ID"),
                     Sources::DSNotaries);
    q4.hidden = kTranslatorHidden; q4.lookups = {kTranslatorNotary, kTranslatorAgreementName};
    auto& q5 = query(Datasets::IBQueryTranslatorByLanguageDetail, Sources::DSTranslatorByLanguageDetail, "TBL_TRANSLATORS",
                     linkedRowsOf("TBL_TRANSLATORS", "TRANSLATOR_ID", "TBL_TRA_LAN_PAIRS", "TRA_LAN_P_TRA_ID_FR",
                                  "TRA_LAN_P_LAN_PAIR_ID_FR", "LANGUAGE_PAIR_ID"),
                     Sources::DSLanguagePairs);
    q5.hidden = kTranslatorHidden; q5.lookups = {kTranslatorNotary, kTranslatorAgreementName};
    // Agreements are split by AGREEMENT_FOR_TRANSLATOR, 1 here and 0 in the next query, so a row
    // holding NULL or any other value appears in neither.
    query(Datasets::IBQueryAgreementsforTranslators, Sources::DSAgreementsforTranslators, "TBL_AGREEMENT",
          S("SELECT * FROM \"TBL_AGREEMENT\" WHERE \"AGREEMENT_FOR_TRANSLATOR\" = 1 ORDER BY \"AGREEMENT_ID\""))
        .hidden = {S("AGREEMENT_TEXT"), S("AGREEMENT_NOTES")};
    query(Datasets::IBQueryAgreementsforClients, Sources::DSAgreementsforClients, "TBL_AGREEMENT",
          S("SELECT * FROM \"TBL_AGREEMENT\" WHERE \"AGREEMENT_FOR_TRANSLATOR\" = 0 ORDER BY \"AGREEMENT_ID\""))
        .hidden = {S("AGREEMENT_TEXT"), S("AGREEMENT_NOTES")};
    // Has neither a select nor a master, so its spec gets an empty select.
    auto& q6 = query(Datasets::IBQueryOrdersForLU, Sources::DSOrdersForLU, "TBL_ORDERS", {});
    q6.hidden = kOrderHidden; q6.lookups = standardOrderLookups();
    // Each order with at least one row in TBL_ORD_EXTRAS, listed once because DISTINCT collapses
    // an order's several rows; it is the master of the next query.
    auto& q7 = query(Datasets::IBQueryOrdersWithExtras, Sources::DSOrdersWithExtras, "TBL_ORDERS",
                     S("SELECT \"TBL_ORDERS\".* FROM \"TBL_ORDERS\" JOIN (SELECT DISTINCT \"ORD_EXT_ORD_ID_FR\" "
                       "FROM \"TBL_ORD_EXTRAS\") \"EXTRAS\" ON \"TBL_ORDERS\".\"ORDER_ID\" = "
                       "\"EXTRAS\".\"ORD_EXT_ORD_ID_FR\" ORDER BY \"TBL_ORDERS\".\"ORDER_ID\""));
    q7.hidden = kOrderHidden; q7.lookups = standardOrderLookups();
    // Has the same select text as IBDataSetOrdersExtraSlave, so the two share a detail-rows entry.
    query(Datasets::IBQueryOrdersExtraForLU, Sources::DSOrdersExtraForLU, "TBL_ORD_EXTRAS",
          detailOf("TBL_ORD_EXTRAS", "ORD_EXT_ORD_ID_FR", "ORDER_ID", "ORD_EXTRA_ID"), Sources::DSOrdersWithExtras)
        .hidden = {S("ORD_EXT_NOTES")};
    query(Datasets::IBQueryInvoiceItemsSlaveforLU, Sources::DSInvoiceItemsSlaveforLU, "TBL_INV_ITEMS", {});
    // Each total query returns one TOTAL row for :INVOICE_ID, marked as money.
    query(Datasets::IBQueryInvoiceGrossTotal, Sources::DSInvoiceGrossTotal, "TBL_INV_ITEMS", totalOf("INV_ITEMS_GRSS_TOT")).money = {S("TOTAL")};
    query(Datasets::IBQueryInvoiceTaxTotal, Sources::DSInvoiceTaxTotal, "TBL_INV_ITEMS", totalOf("INV_ITEMS_TAX_TOTAL")).money = {S("TOTAL")};
    query(Datasets::IBQueryInvoiceTaxIncludedTotal, Sources::DSInvoiceTaxIncludedTotal, "TBL_INV_ITEMS", totalOf("INV_ITEMS_GRAND_TOTAL")).money = {S("TOTAL")};
    // These read the schedule entries that touch the days :D1 to :D2, with no master.
    query(Datasets::IBQueryLoadBatchForTranslators, Sources::DSLoadBatchForTranslators, "TBL_SCHEDULE_ORG", batchOf("TBL_SCHEDULE_ORG", "SCHDL_ORG"));
    query(Datasets::IBQueryLoadBatchForPersonnel, Sources::DSLoadBatchForPersonnel, "TBL_SCHEDULE_APPT", batchOf("TBL_SCHEDULE_APPT", "SCHDL_APPT"));
    query(Datasets::IBQueryLoadBatchForAnniversaries, Sources::DSIBQueryLoadBatchForAnniversaries, "TBL_SCHEDULE_ANNV", batchOf("TBL_SCHEDULE_ANNV", "SCHDL_ANNV"));
    // Finds order files by their stored hash and returns the order each one belongs to.
    query(Datasets::IBQueryFindSha1Hash, Sources::DSFindSha1Hash, "TBL_ORD_FILES",
          S("SELECT \"ORD_FILE_SHA1_HASH\", \"ORD_FILE_ORD_ID_FR\" FROM \"TBL_ORD_FILES\" "
            "WHERE \"ORD_FILE_SHA1_HASH\" = :\"ARANAN_HASH\""));
    // CONTAINING is Firebird's substring match, so every contact whose name includes the parameter
    // is returned with its client key.
    query(Datasets::IBQueryFindClientFromContactPerson, Sources::DSFindClientFromContactPerson, "TBL_CLIENT_CONTACTS",
          S("SELECT \"CLI_CNT_PRSN_NM\", \"CLI_CNT_CLI_FR_ID\" FROM \"TBL_CLIENT_CONTACTS\" "
            "WHERE \"CLI_CNT_PRSN_NM\" CONTAINING :\"ARANANKISI\""));
    // Hides CLI_CNT_CLI_FR_ID and shows the client by name through kClientName.
    auto& q8 = query(Datasets::IBQueryClientPersonsLU, Sources::DSClientPersonsLU, "TBL_CLIENT_CONTACTS", {});
    q8.hidden = {S("CLI_CNT_CLI_FR_ID"), S("CLI_CNT_PRSN_NOTES")}; q8.lookups = {kClientName};
    return d;
}

} // namespace

// The first call runs build(). C++ makes that initialisation happen once even when first calls run
// concurrently, and the same run fills the detail-rows hash.
const std::vector<DatasetDef>& datasetDefinitions()
{
    static const std::vector<DatasetDef> defs = build();
    return defs;
}

DatasetSpec specOf(const DatasetDef& def)
{
    // Columns, key field and generator come from the office table, not from the definition; a
    // table unknown to officeTable throws DatabaseError.
    const OfficeTable* table = officeTable(def.table);
    if (!table)
        throw DatabaseError(QStringLiteral("Table '%1' is not part of the office database").arg(def.table));
    DatasetSpec spec;
    spec.name = def.name.toString();
    spec.table = def.table;
    spec.columns = table->columns;
    spec.keyField = table->key;
    spec.generator = table->generator;
    spec.select = def.select;
    // Editable gives DatasetWrites::All, InsertOnly gives InsertOnly, and ReadOnly or any other
    // kind gives ReadOnly.
    spec.writes = def.kind == DatasetKind::Editable     ? DatasetWrites::All
                  : def.kind == DatasetKind::InsertOnly ? DatasetWrites::InsertOnly
                                                       : DatasetWrites::ReadOnly;
    spec.keyByName = def.keyByName;
    spec.hidden = def.hidden;
    spec.money = def.money;
    return spec;
}

// The spec stores only the address of source, so source must outlive any dataset the spec is added
// to. AllDetailRows passes either a data-module dataset or another list's all-rows Dataset.
LookupSpec lookupSpecOf(const LookupDef& lookup, Dataset& source)
{
    LookupSpec spec;
    spec.name = lookup.name;
    spec.label = lookup.label;
    spec.reference = lookup.reference;
    spec.source = &source;
    spec.shown = lookup.shown;
    return spec;
}

// Returns a copy of the registered entry, or nothing for a definition without a master or whose
// select was never registered. Every definition here that has a master uses detailOf or
// linkedRowsOf, so each one has an entry.
std::optional<DetailRowsDef> detailRowsOf(const DatasetDef& def)
{
    datasetDefinitions(); // the detail selects are known once the definitions are built
    if (!def.master)
        return std::nullopt;
    const auto it = detailRowsBySelect().constFind(def.select);
    if (it == detailRowsBySelect().constEnd())
        return std::nullopt;
    return *it;
}

const std::vector<DatasetName>& lookupSourceNames()
{
    // Lists each look-up source once, in order of first use. The clients' agreement look-up comes
    // first, so the list starts with IBDataSetAgreements and IBDataSetClients, followed by the
    // order look-ups' Contracts, Client_PersonSlave, LanguagePairs and PageStandards.
    static const std::vector<DatasetName> names = [] {
        std::vector<DatasetName> list;
        for (const DatasetDef& def : datasetDefinitions())
            for (const LookupDef& l : def.lookups)
                if (std::find(list.begin(), list.end(), l.dataset) == list.end())
                    list.push_back(l.dataset);
        return list;
    }();
    return names;
}

const std::vector<DatasetName>& openingSequence()
{
    // Each master comes before its details, for example IBQueryNotariesTranslatorsbyNotariesDetail
    // before the language-pair link it is master of, and IBQueryOrdersWithExtras before
    // IBQueryOrdersExtraForLU. The users table, the total, batch and find queries, and
    // IBQueryClientPersonsLU are not in it.
    static const std::vector<DatasetName> order = {
        Datasets::IBDataSetUSERLOGS,
        Datasets::IBDataSetContracts,
        Datasets::IBDataSetAgreements,
        Datasets::IBQueryAgreementsforTranslators,
        Datasets::IBQueryAgreementsforClients,
        Datasets::IBQueryContracts_OrdersDetails,
        Datasets::IBDataSetPageStandards,
        Datasets::IBDataSetClients,
        Datasets::IBDataSetClient_PersonSlave,
        Datasets::IBQueryClientOrderDetails,
        Datasets::IBDataSetOrders,
        Datasets::IBDataSetOrdersTranslatorsSlave,
        Datasets::IBDataSetOrdersFilesSlave,
        Datasets::IBDataSetOrdersNotarizationIntermediate,
        Datasets::IBDataSetOrdersExtraSlave,
        Datasets::IBDataSetTranslators,
        Datasets::IBDataSetTranslatorsNotariesIntermediate,
        Datasets::IBDataSetTranslatorsLanguagePairsIntermediate,
        Datasets::IBQueryORDERS_BY_TRANSLATOR_ID,
        Datasets::IBDataSetTranslatorsOrderDetail,
        Datasets::IBDataSetNotaries,
        Datasets::IBQueryNotariesTranslatorsbyNotariesDetail,
        Datasets::IBDataSetTranslatorsLanguagePairsIntermediateforNotaries,
        Datasets::IBDataSetLanguagePairs,
        Datasets::IBQueryTranslatorByLanguageDetail,
        Datasets::IBDataSetInvoice,
        Datasets::IBDataSetInvoiceItemsSlave,
        Datasets::IBDataSetInvoiceTaxSettings,
        Datasets::IBDataSetInvoiceCurrencies,
        Datasets::IBDataSetInvoiceBanks,
        Datasets::IBQueryOrdersForLU,
        Datasets::IBQueryOrdersWithExtras,
        Datasets::IBQueryOrdersExtraForLU,
        Datasets::IBQueryInvoiceItemsSlaveforLU,
        Datasets::IBDataSetScheduleForTranslators,
        Datasets::IBDataSetScheduleForPersonnel,
        Datasets::IBDataSetScheduleForAnniversaries,
    };
    return order;
}

QString editMaskFor(const QString& column)
{
    // Any column not listed gets an empty text, since QHash::value returns a default QString. The
    // listed date columns share one mask, and CONT_BID_TIME has its own.
    static const QHash<QString, QString> masks = [] {
        QHash<QString, QString> m;
        const QString date = QStringLiteral("!99/99/0000;1;_");
        for (const char* c : {"CONT_BID_DATE", "CONT_START_DATE", "CONT_END_DATE", "CLI_DOB_OR_ESTB", "CLI_CNT_PRSN_DOB",
                              "ORD_DATE", "ORD_START_DATE", "ORD_END_DATE", "ORD_ASSG_TR_DATE_GIVEN",
                              "ORD_ASSG_TR_TAR_DEL_DATE", "ORD_ASSG_TR_END_DATE", "ORD_EXT_DATE_SPENT", "TRNSLTR_DOB",
                              "SCHDL_ORG_FROM_DATE", "SCHDL_ORG_TO_DATE", "SCHDL_APPT_FROM_DATE", "SCHDL_APPT_TO_DATE",
                              "SCHDL_ANNV_FROM_DATE", "SCHDL_ANNV_TO_DATE"})
            m.insert(QLatin1String(c), date);
        m.insert(QStringLiteral("CONT_BID_TIME"), QStringLiteral("!90:00;1;_"));
        return m;
    }();
    return masks.value(column);
}
