// The record events of the detail datasets, one row of a table per dataset:
// where a child row goes when its parent list is empty, what a new child row
// takes from its parent, and which lists start again after posts and deletes.

#include "DataModuleFixture.h"

#include "common/ConstantsUnt.h"
#include "db/fb/Statement.h"

namespace {

// The same day and time the fixture fixes the clock at, so defaults taken from the clock compare
// equal to these.
const QDate kToday(2026, 3, 14);
const QTime kNow(9, 30, 15);

// One parameter row for the child-dataset tests: which child, which parent list it follows, and
// what the stub window must record when the parent list is empty.
struct ChildCase
{
    DatasetName child;
    DatasetName parent;
    // Column read from the current parent row; the child's reference column must equal its value.
    const char* parentKey;
    const char* reference; // the child's column that takes the parent's key
    // Together with the page control and inner tab, this forms the "show" call the stub window
    // records before the parent's wizard runs.
    const char* mainTab;
    const char* pageControl;
    const char* innerTab;
    // The wizard action expected as the third recorded call, after "tabChange".
    ActionName action;
    // Column and value pairs that a newly inserted child row must already hold. Most cases leave
    // this empty.
    std::vector<std::pair<const char*, QVariant>> defaults{};
};

const ChildCase kClients{Datasets::IBDataSetClient_PersonSlave, Datasets::IBDataSetClients, "CLIENT_ID",
                         "CLI_CNT_CLI_FR_ID", "TabSheetMainClients", "JvPageControlClients", "TabSheetClientsClients",
                         Action::AC_AddNewClient};

// All order children share the orders parent, its key, its sheets and its wizard; only the child
// dataset, its reference column and its defaults vary.
ChildCase orderChild(DatasetName child, const char* reference, std::vector<std::pair<const char*, QVariant>> defaults = {})
{
    return {child, Datasets::IBDataSetOrders, "ORDER_ID", reference, "TabSheetMainOrders", "JvPageControlOrders",
            "TabSheetOrdersOrders", Action::AC_AddNewOrder, std::move(defaults)};
}

// Same as orderChild for the translators parent; these children expect no defaults.
ChildCase translatorChild(DatasetName child, const char* reference)
{
    return {child, Datasets::IBDataSetTranslators, "TRANSLATOR_ID", reference, "TabSheetMainTranslators",
            "JvPageControlTranslators", "TabSheetTranslatorTranslator", Action::AC_AddNewTranslator};
}

// The contracts entry has no reference column, so the new-row test checks only its defaults for
// it. The invoice items entry expects the tax-included flag to start at 0.
const ChildCase kChildren[] = {
    kClients,
    {Datasets::IBDataSetContracts, Datasets::IBDataSetClients, "CLIENT_ID", nullptr, "TabSheetMainClients",
     "JvPageControlClients", "TabSheetClientsClients", Action::AC_AddNewClient,
     {{"CONT_BID_DATE", kToday}, {"CONT_BID_TIME", kNow}, {"CONT_AWARDED", 0}}},
    orderChild(Datasets::IBDataSetOrdersTranslatorsSlave, "ORD_ASSG_TR_ORD_ID_FR", {{"ORD_ASSG_TR_DATE_GIVEN", kToday}}),
    orderChild(Datasets::IBDataSetOrdersFilesSlave, "ORD_FILE_ORD_ID_FR"),
    orderChild(Datasets::IBDataSetOrdersNotarizationIntermediate, "ORD_NOT_ORD_ID_FR"),
    orderChild(Datasets::IBDataSetOrdersExtraSlave, "ORD_EXT_ORD_ID_FR"),
    translatorChild(Datasets::IBDataSetTranslatorsNotariesIntermediate, "TRA_NOT_TRA_ID_FR"),
    translatorChild(Datasets::IBDataSetTranslatorsLanguagePairsIntermediate, "TRA_LAN_P_TRA_ID_FR"),
    {Datasets::IBDataSetInvoiceItemsSlave, Datasets::IBDataSetInvoice, "INVOICE_ID", "INV_ITEMS_INV_ID_FR",
     "TabSheetMainInvoicing", "JvPageControlInvoice", "TabSheetInvoiceInvoice", Action::AC_AddNewInvoice,
     {{"INV_ITEMS_TAX_INCLUDED", 0}}},
};

// Rows every list of the office can show, two of each where a list follows
// a master, with keys far above what the generators give.
void seedOffice(TVOXA_DM& dm)
{
    // Seeds two clients, orders, translators and invoices, so each parent list's last row has key
    // 102, as the new-row test asserts. It also seeds two agreements with the translator flag at 1
    // and two with it at 0, matching the two-row lists checked after a post.
    for (const char* sql : {
             "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
             "VALUES (101, 'ACME', 'ACME Çeviri', 'Adres', 'Kadıköy', '1', '555')",
             "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
             "VALUES (102, 'BETA', 'Beta Hukuk', 'Adres', 'Beşiktaş', '2', '556')",
             "INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) VALUES (101, 'T1', 1)",
             "INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) VALUES (102, 'T2', 1)",
             "INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) VALUES (103, 'M1', 0)",
             "INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) VALUES (104, 'M2', 0)",
             "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
             "VALUES (101, 101, 'İhale', '2026-03-01', 1000)",
             "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (101, 'EN-TR')",
             "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (101, 'Standart')",
             "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CONTR_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
             "ORD_PG_STD_ID_FR) VALUES (101, 101, 101, 10, '2026-03-10', 101, 101)",
             "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CONTR_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
             "ORD_PG_STD_ID_FR) VALUES (102, 101, 101, 12, '2026-03-11', 101, 101)",
             "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (101, 'Ayşe')",
             "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (102, 'Mehmet')",
             "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
             "VALUES (101, 'Beyoğlu', 'A', '1', '2', '3')",
             "INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (101, 101, 101)",
             "INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (102, 102, 101)",
             "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
             "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (101, 101, 101, 101, 10)",
             "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
             "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (102, 102, 101, 101, 11)",
             "INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, ORD_ASSG_TR_ASSG_TR_ID_FR, "
             "ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN) VALUES (101, 101, 101, 101, '2026-03-10')",
             "INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, ORD_ASSG_TR_ASSG_TR_ID_FR, "
             "ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN) VALUES (102, 102, 101, 101, '2026-03-11')",
             "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
             "INV_GRAND_TOT_IN_WRITING) VALUES (101, 101, 'Adres', '2026-03-12', 0, 'BİR DEĞER GİRİNİZ')",
             "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
             "INV_GRAND_TOT_IN_WRITING) VALUES (102, 102, 'Adres', '2026-03-13', 0, 'BİR DEĞER GİRİNİZ')",
         }) {
        // Runs on the data module's own IB_TRVOXA connection, so the datasets opened later read
        // these rows.
        Statement st(dm.IB_TRVOXA, QString::fromUtf8(sql));
        st.execute();
    }
    // Commits the rows while keeping the transaction open, before openAll() reads them.
    dm.IB_TRVOXA.commitRetaining();
}

class ChildRecordEvents : public DataModuleTest, public ::testing::WithParamInterface<ChildCase>
{
};

// With no parent the user lands on the parent's wizard, and no child row remains.
TEST_P(ChildRecordEvents, EmptyParentListLeadsToTheParentsWizardAndLeavesNoRow)
{
    // No seed here, so every parent list opens empty; the ASSERT guards that precondition.
    const ChildCase& c = GetParam();
    openAll();
    ASSERT_TRUE(ds(c.parent).isEmpty());
    // Clearing the recorded calls first means only what insert() triggers is compared below.
    window.calls.clear();
    Dataset& child = ds(c.child);
    child.insert();
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("show %1 %2 %3")
                               .arg(QLatin1String(c.mainTab), QLatin1String(c.pageControl), QLatin1String(c.innerTab)),
                           QStringLiteral("tabChange"), c.action.toString()}));
    // After the redirect the child must be back in Browse with no row added, and no redirect may
    // stay pending to cancel a later insert.
    EXPECT_EQ(child.state(), DatasetState::Browse);
    EXPECT_EQ(child.recordCount(), 0);
    EXPECT_FALSE(dm->redirectPending());
}

// A new child row belongs to the parent that is current, and carries its defaults.
TEST_P(ChildRecordEvents, NewRowTakesTheCurrentParentAndItsDefaults)
{
    const ChildCase& c = GetParam();
    seedOffice(*dm);
    openAll();
    Dataset& parent = ds(c.parent);
    parent.last(); // not the first parent: the key must be the current one's
    const QVariant parentKey = parent.value(QLatin1String(c.parentKey));
    ASSERT_EQ(parentKey.toLongLong(), 102);
    window.calls.clear();

    Dataset& child = ds(c.child);
    child.insert();
    ASSERT_EQ(child.state(), DatasetState::Insert);
    // Filters the recorded calls for action names; any match would mean the parent's wizard ran
    // even though a parent exists.
    EXPECT_TRUE(window.calls.filter(QStringLiteral("AC_")).isEmpty()) << "a parent exists: no wizard";
    // Skipped for contracts, whose reference column is null in its case.
    if (c.reference) {
        EXPECT_EQ(child.value(QLatin1String(c.reference)), parentKey);
    }
    // Compared as QVariant, so both type and value must match, e.g. CONT_AWARDED must be the
    // integer 0.
    for (const auto& [field, value] : c.defaults)
        EXPECT_EQ(child.value(QLatin1String(field)), value) << field;
}

// Names each instance after its child dataset so a failure shows which list broke.
INSTANTIATE_TEST_SUITE_P(DataModule, ChildRecordEvents, ::testing::ValuesIn(kChildren),
                         [](const ::testing::TestParamInfo<ChildCase>& testCase) {
                             return std::string(testCase.param.child.name());
                         });

// The lists that start again at their first row after any post.
class ListsAfterPost : public DataModuleTest, public ::testing::WithParamInterface<DatasetName>
{
};

TEST_P(ListsAfterPost, StartAgainAtTheirFirstRow)
{
    seedOffice(*dm);
    openAll();
    Dataset& list = ds(GetParam());
    // Each seeded list has exactly two rows, so last() puts it on row 1 and a return to row 0
    // shows that it was reopened.
    ASSERT_EQ(list.recordCount(), 2);
    list.last();
    ASSERT_EQ(list.currentRow(), 1);
    // Posts a page standard, a table none of these lists shows. The count staying at 2 confirms
    // the lists were reopened without gaining rows.
    addRow(Datasets::IBDataSetPageStandards, {{"PG_STD_NAME", "Yeni standart"}});
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(DataModule, ListsAfterPost,
                         ::testing::Values(Datasets::IBQueryAgreementsforTranslators,
                                           Datasets::IBQueryAgreementsforClients,
                                           Datasets::IBQueryContracts_OrdersDetails,
                                           Datasets::IBQueryClientOrderDetails,
                                           Datasets::IBQueryORDERS_BY_TRANSLATOR_ID,
                                           Datasets::IBQueryNotariesTranslatorsbyNotariesDetail,
                                           Datasets::IBQueryTranslatorByLanguageDetail),
                         [](const ::testing::TestParamInfo<DatasetName>& testCase) {
                             return std::string(testCase.param.name());
                         });

// The orders look-up list (order choice when invoicing) follows the orders
// only: it shows a new order at once, and a post elsewhere leaves it alone.
TEST_F(DataModuleTest, OrdersLookUpListIsReopenedAfterAnOrderIsPostedOnly)
{
    seedOffice(*dm);
    openAll();
    Dataset& lookUp = ds(Datasets::IBQueryOrdersForLU);
    ASSERT_EQ(lookUp.recordCount(), 2);
    lookUp.last();

    // An extra cost is a child of an order, not an order, so the look-up list must keep its
    // current row.
    addRow(Datasets::IBDataSetOrdersExtraSlave, {{"ORD_EXT_DATE_SPENT", QVariant(kToday)}, {"ORD_EXT_AMOUNT", 25.0}});
    EXPECT_EQ(lookUp.currentRow(), 1) << "an extra cost is no order";

    ScriptedUser user;
    // Posting an order asks whether to start work now. The scripted answer No keeps the test off
    // that path, and user.done() confirms the question was asked.
    user.expectMessage(K::StartWorkNow, Answer::No);
    addRow(Datasets::IBDataSetOrders, {{"ORD_CLI_ID_FR", 102}, {"ORD_LANG_PAIR_ID_FR", 101}, {"ORD_PG_STD_ID_FR", 101}});
    EXPECT_TRUE(user.done());
    // Reopening puts the list back on its first row and adds the new order, 2 + 1 = 3 rows.
    EXPECT_EQ(lookUp.currentRow(), 0);
    EXPECT_EQ(lookUp.recordCount(), 3) << "the new order can be invoiced at once";
}

// Deleting a translator's language pair takes the translator out of the lists that show it.
TEST_F(DataModuleTest, DeletingALanguagePairLinkReopensTheListsThatShowIt)
{
    seedOffice(*dm);
    openAll();
    Dataset& byLanguage = ds(Datasets::IBQueryTranslatorByLanguageDetail);
    Dataset& byNotary = ds(Datasets::IBQueryNotariesTranslatorsbyNotariesDetail);
    ASSERT_EQ(byLanguage.recordCount(), 2);
    byNotary.last();

    Dataset& links = ds(Datasets::IBDataSetTranslatorsLanguagePairsIntermediate);
    // The translators list stands on its first row, translator 101, whose one language-pair link
    // is the one removed.
    ASSERT_EQ(ds(Datasets::IBDataSetTranslators).value(QStringLiteral("TRANSLATOR_ID")).toLongLong(), 101);
    ASSERT_EQ(links.recordCount(), 1);
    links.remove();

    // Only translator 102 still has a language pair, so the by-language list drops to one row
    // showing 102.
    EXPECT_EQ(byLanguage.recordCount(), 1);
    EXPECT_EQ(byLanguage.value(QStringLiteral("TRANSLATOR_ID")).toLongLong(), 102);
    EXPECT_EQ(byNotary.currentRow(), 0) << "reopened too";
}

// No other delete touches those lists.
TEST_F(DataModuleTest, DeletingANotaryLinkLeavesTheTranslatorListsAlone)
{
    seedOffice(*dm);
    openAll();
    Dataset& byLanguage = ds(Datasets::IBQueryTranslatorByLanguageDetail);
    byLanguage.last();
    // Removes the current translator's notary link. The by-language list must keep row 1, showing
    // it was not reopened.
    ds(Datasets::IBDataSetTranslatorsNotariesIntermediate).remove();
    EXPECT_EQ(byLanguage.currentRow(), 1);
}

// A parent's wizard that ends with an error abandons the child row and leaves
// no redirect behind that would cancel a later child row.
TEST_F(DataModuleTest, FailingParentWizardLeavesNoRedirectBehind)
{
    openAll();
    // Every wizard now throws, so insert() on a child whose parent list is empty propagates the
    // error.
    window.onAction = [](const QString&) { throw std::runtime_error("the wizard failed"); };
    Dataset& contacts = ds(Datasets::IBDataSetClient_PersonSlave);
    EXPECT_THROW(contacts.insert(), std::runtime_error);
    EXPECT_FALSE(dm->redirectPending());
    EXPECT_EQ(contacts.state(), DatasetState::Browse);

    // Clears the throwing wizard, then adds a client so the next contact insert has a parent.
    window.onAction = nullptr;
    addClient("ACME");
    contacts.insert();
    EXPECT_EQ(contacts.state(), DatasetState::Insert) << "the next contact is not cancelled";
}

// A translator's appointment belongs to the user chosen in the users list.
TEST_F(DataModuleTest, TranslatorAppointmentTakesTheCurrentUser)
{
    for (const char* sql : {"INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (101, 'SYSDBA', 'X', 1)",
                            "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (102, 'AYSE', 'X', 0)"}) {
        // Users are written and committed on IB_TRUSERS, not on the office connection the seed
        // uses.
        Statement st(dm->IB_TRUSERS, QString::fromUtf8(sql)); // the users have a connection of their own
        st.execute();
    }
    dm->IB_TRUSERS.commitRetaining();
    openAll();
    // The users dataset is opened here explicitly and moved to its last row, user 102, which the
    // new appointment must take.
    ds(Datasets::IBDataSetUsers).open();
    ds(Datasets::IBDataSetUsers).last();
    Dataset& appts = ds(Datasets::IBDataSetScheduleForTranslators);
    appts.insert();
    EXPECT_EQ(appts.value(QStringLiteral("SCHDL_ORG_USR_ID_FR")).toLongLong(), 102);
    // A new appointment also starts with its alarm-seen flag at 0.
    EXPECT_EQ(appts.value(QStringLiteral("SCHDL_ORG_ALARM_SEEN")).toInt(), 0);
}

} // namespace
