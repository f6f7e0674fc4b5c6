/*
 * Runs the data module's record events against a real database through the shared fixture. It
 * opens the datasets in their opening sequence, checks what new rows get by default, and follows
 * the redirects to the client and invoice wizards when a child row has no parent. It also covers
 * what posting and deleting set off: lists going back to their first row, the log being reopened,
 * and invoice totals being recomputed. Most tests call openAll first, because inserts and posts
 * act on open datasets.
 */
#include "DataModuleFixture.h"

#include "common/ConstantsUnt.h"
#include "db/DatasetDefinitions.h"

namespace {

// The date and time that the defaults and order tests expect new rows to carry.
const QDate kToday(2026, 3, 14);
const QTime kNow(9, 30, 15);

TEST_F(DataModuleTest, OpeningSequenceOpensEveryDatasetInOrder)
{
    openAll();
    // A user who is not an administrator opens everything except the user log.
    for (DatasetName name : openingSequence()) {
        if (name == Datasets::IBDataSetUSERLOGS)
            EXPECT_FALSE(dm->dataset(name).active()) << "only an administrator sees the log";
        else
            EXPECT_TRUE(dm->dataset(name).active()) << name.name();
    }
    EXPECT_FALSE(ds(Datasets::IBDataSetUsers).active()) << "the login opens the users";
    EXPECT_TRUE(window.calls.contains(QStringLiteral("invoiceDisplay")));
}

// Lists fetch their rows on demand, except those derived columns look into.
TEST_F(DataModuleTest, OpeningFetchesTheLookedUpListsWhole)
{
    openAll();
    // This adds fetchBatch + 1 clients, one more than a single fetch returns, so a list that
    // fetched on demand would stop short of the last row.
    for (int i = 0; i <= Dataset::fetchBatch; ++i)
        addClient(qPrintable(QStringLiteral("Müşteri %1").arg(i)));
    // Commits so that the reopened datasets can read the new clients.
    dm->IB_TRVOXA.commitRetaining();
    for (DatasetName name : openingSequence())
        dm->dataset(name).close();
    openAll();
    // The clients list is a lookup source, so reopening must read all of its rows instead of one
    // batch.
    EXPECT_NE(std::find(lookupSourceNames().begin(), lookupSourceNames().end(), Datasets::IBDataSetClients),
              lookupSourceNames().end());
    EXPECT_FALSE(ds(Datasets::IBDataSetClients).canFetchMore());
    EXPECT_EQ(ds(Datasets::IBDataSetClients).fetchedCount(), Dataset::fetchBatch + 1);
}

TEST_F(DataModuleTest, OpeningSequenceOpensTheLogForAnAdministrator)
{
    // Set before opening, because the opening sequence decides whether the log opens.
    dm->state().CurrentUser.IsAdmin = 1;
    openAll();
    EXPECT_TRUE(ds(Datasets::IBDataSetUSERLOGS).active());
}

TEST_F(DataModuleTest, OpeningSequenceStopsSilentlyAtTheFirstError)
{
    // Points the clients' select at a missing table so that opening it fails partway through the
    // sequence.
    ds(Datasets::IBDataSetClients).setSelectSql(QStringLiteral("SELECT * FROM \"NO_SUCH_TABLE\""));
    EXPECT_FALSE(dm->OpenDatasets());
    const std::vector<DatasetName>& order = openingSequence();
    const auto failing = std::find(order.begin(), order.end(), Datasets::IBDataSetClients) - order.begin();
    // Datasets before the failing one stay open, and it and all later ones stay closed. For
    // example, if clients sits at index 3, entries 1 and 2 are active and 3 onward are not.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(dm->dataset(order[i]).active(), std::ptrdiff_t(i) < failing) << order[i].name();
    EXPECT_TRUE(window.calls.contains(QStringLiteral("invoiceDisplay"))) << "brought up to date in either case";
}

// The defaults a new row gets, per dataset.
struct DefaultsCase
{
    DatasetName dataset;
    // Field names paired with the value a freshly inserted row must hold.
    std::vector<std::pair<const char*, QVariant>> expected;
};

class AfterInsertDefaults : public DataModuleTest, public ::testing::WithParamInterface<DefaultsCase>
{
};

TEST_P(AfterInsertDefaults, NewRowCarriesItsDefaults)
{
    openAll();
    // A client exists first, so datasets that need a parent (contracts) insert normally instead of
    // redirecting to a wizard.
    addClient("ACME");
    Dataset& d = ds(GetParam().dataset);
    d.insert();
    ASSERT_EQ(d.state(), DatasetState::Insert);
    for (const auto& [field, value] : GetParam().expected)
        EXPECT_EQ(d.value(QLatin1String(field)), value) << field;
}

// Each case is named after its dataset, so a failure shows which dataset's defaults went wrong.
INSTANTIATE_TEST_SUITE_P(
    DataModule, AfterInsertDefaults,
    ::testing::Values(
        DefaultsCase{Datasets::IBDataSetTranslators, {{"TRNSLTR_CERTIFIED", 0}}},
        DefaultsCase{Datasets::IBDataSetAgreements, {{"AGREEMENT_FOR_TRANSLATOR", 0}}},
        DefaultsCase{Datasets::IBDataSetContracts, {{"CONT_BID_DATE", kToday}, {"CONT_BID_TIME", kNow}, {"CONT_AWARDED", 0}}},
        DefaultsCase{Datasets::IBDataSetInvoice,
                     {{"INV_DATE", kToday}, {"INV_TIME", kNow}, {"INV_SHIP_DATE", kToday}, {"INV_TOTAL", 0.0},
                      {"INV_TAX", 0.0}, {"INV_GRAND_TOTAL", 0.0},
                      {"INV_GRAND_TOT_IN_WRITING", QStringLiteral("BİR DEĞER GİRİNİZ")}}}),
    [](const ::testing::TestParamInfo<DefaultsCase>& testCase) { return std::string(testCase.param.dataset.name()); });

TEST_F(DataModuleTest, ContactPersonTakesTheCurrentClient)
{
    openAll();
    addClient("BİRİNCİ");
    addClient("İKİNCİ");
    // Moves back to the first of the two clients, so the contact must take the current client, not
    // simply the last one added.
    ds(Datasets::IBDataSetClients).first();
    const QVariant firstId = ds(Datasets::IBDataSetClients).value(QStringLiteral("CLIENT_ID"));
    Dataset& contacts = ds(Datasets::IBDataSetClient_PersonSlave);
    contacts.insert();
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_CLI_FR_ID")), firstId);
}

// A new order asks whether work starts at once; the answer decides the start date.
TEST_F(DataModuleTest, NewOrderAsksWhetherWorkStartsNow)
{
    openAll();
    // Each answer gets its own scripted user, which expects exactly this question with this
    // caption and yes/no buttons. done() confirms the question was asked.
    for (const auto answer : {Answer::Yes, Answer::No}) {
        ScriptedUser user;
        user.expectMessage(K::StartWorkNow, answer, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        orders.insert();
        EXPECT_TRUE(user.done());
        EXPECT_EQ(orders.value(QStringLiteral("ORD_DATE")), QVariant(kToday));
        if (answer == Answer::Yes)
            EXPECT_EQ(orders.value(QStringLiteral("ORD_START_DATE")), QVariant(kToday));
        else
            EXPECT_TRUE(orders.fieldByName(QStringLiteral("ORD_START_DATE"))->isNull());
        // The money and page counts start at zero whatever the answer.
        for (const char* zero : {"ORD_PRICE", "ORD_TOT_NUM_OF_PG", "ORD_TOTAL_PRICE"})
            EXPECT_EQ(orders.value(QLatin1String(zero)).toDouble(), 0.0) << zero;
        // Cancelling leaves the orders in browse mode, so the next pass can insert again.
        orders.cancel();
    }
}

TEST_F(DataModuleTest, ContactWithoutClientRedirectsToTheClientWizardAndLeavesNoRow)
{
    openAll();
    // Cleared so that only the calls made by this insert are compared.
    window.calls.clear();
    Dataset& contacts = ds(Datasets::IBDataSetClient_PersonSlave);
    contacts.insert();
    // With no client, the insert shows the clients sheet, reports the tab change and fires the
    // add-client action, in that order.
    EXPECT_EQ(window.calls, (QStringList{
                                QStringLiteral("show TabSheetMainClients JvPageControlClients TabSheetClientsClients"),
                                QStringLiteral("tabChange"), Action::AC_AddNewClient.toString()}));
    // The interrupted insert leaves no row behind and clears the redirect flag, so later inserts
    // are not cancelled.
    EXPECT_EQ(contacts.state(), DatasetState::Browse);
    EXPECT_EQ(contacts.recordCount(), 0);
    EXPECT_FALSE(dm->redirectPending());
}

TEST_F(DataModuleTest, ContactInsertedInsideTheClientWizardConsumesTheRedirect)
{
    openAll();
    Dataset& contacts = ds(Datasets::IBDataSetClient_PersonSlave);
    int innerState = -1;
    // Runs while the redirect is under way, standing in for the client wizard: it adds a client
    // and tries its own contact insert.
    window.onAction = [&](const QString&) {
        addClient("YENİ");
        contacts.insert(); // the wizard's own contact: cancelled by the redirect flag
        innerState = int(contacts.state());
    };
    contacts.insert();
    // The inner insert is turned back to browse mode because a redirect is pending. That also uses
    // up the flag.
    EXPECT_EQ(innerState, int(DatasetState::Browse));
    EXPECT_FALSE(dm->redirectPending());
    // The first insert then goes on, under the client the wizard added.
    EXPECT_EQ(contacts.state(), DatasetState::Insert);
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_CLI_FR_ID")),
              ds(Datasets::IBDataSetClients).value(QStringLiteral("CLIENT_ID")));
}

TEST_F(DataModuleTest, InvoiceLineWithoutInvoiceOpensTheInvoiceWizard)
{
    openAll();
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    items.insert();
    ASSERT_FALSE(window.calls.isEmpty());
    // The add-invoice action is the last call, and the item insert is dropped.
    EXPECT_EQ(window.calls.last(), Action::AC_AddNewInvoice.toString());
    EXPECT_EQ(items.state(), DatasetState::Browse);
    EXPECT_EQ(items.recordCount(), 0);
}

TEST_F(DataModuleTest, InsertWithAParentDoesNotRedirect)
{
    openAll();
    addClient("ACME");
    ds(Datasets::IBDataSetContracts).insert();
    EXPECT_EQ(ds(Datasets::IBDataSetContracts).state(), DatasetState::Insert);
    // No wizard action of any kind is fired when the parent exists.
    EXPECT_TRUE(window.calls.filter(QStringLiteral("AC_")).isEmpty());
}

TEST_F(DataModuleTest, AfterPostEveryDependentListStartsAgainAtItsFirstRow)
{
    openAll();
    // Three agreements give the dependent list a row to move off, so a reset to row 0 can be seen.
    for (const char* name : {"GENEL", "ÖZEL", "KURUMSAL"})
        addRow(Datasets::IBDataSetAgreements, {{"AGREEMENT_SH_NM", name}, {"AGREEMENT_FOR_TRANSLATOR", 0}});
    Dataset& forClients = ds(Datasets::IBQueryAgreementsforClients);
    ASSERT_EQ(forClients.recordCount(), 3);
    // Moves to the last row (index 2) so that the reset after the next post is visible.
    forClients.last();
    ASSERT_EQ(forClients.currentRow(), 2);
    // Posting an unrelated dataset is enough to send the list back to its first row.
    addRow(Datasets::IBDataSetLanguagePairs, {{"LNG_PR_NAME", "İngilizce-Türkçe"}});
    EXPECT_EQ(forClients.currentRow(), 0);
}

TEST_F(DataModuleTest, PostReopensTheLogOnlyInAdministratorModeForAnAdministrator)
{
    dm->state().CurrentUser.IsAdmin = 1;
    openAll();
    Dataset& log = ds(Datasets::IBDataSetUSERLOGS);
    const int before = log.recordCount();
    addClient("BİR");
    // The user is an administrator, but administrator mode is off, so the log list is not reopened
    // after the post.
    EXPECT_EQ(log.recordCount(), before) << "administrator mode off: the log list stays as it was";
    dm->state().AdminSettings.IsAdmin = true;
    addClient("İKİ");
    // The count grows by two: the first insert was logged even though the list was not refreshed
    // then.
    EXPECT_EQ(log.recordCount(), before + 2) << "both inserts are in the reopened log";
}

TEST_F(DataModuleTest, SavingAndDeletingAnInvoiceLineRecomputesTheTotals)
{
    openAll();
    addClient("ACME");
    const QVariant client = ds(Datasets::IBDataSetClients).value(QStringLiteral("CLIENT_ID"));
    addRow(Datasets::IBDataSetLanguagePairs, {{"LNG_PR_NAME", "EN-TR"}});
    addRow(Datasets::IBDataSetPageStandards, {{"PG_STD_NAME", "1000 karakter"}});
    {
        // Posting the order asks whether work starts now, and the scripted user answers no so the
        // post can go on.
        ScriptedUser user;
        user.expectMessage(K::StartWorkNow, Answer::No);
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        orders.append();
        orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), client);
        orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), ds(Datasets::IBDataSetLanguagePairs).value(QStringLiteral("LANGUAGE_PAIR_ID")));
        orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), ds(Datasets::IBDataSetPageStandards).value(QStringLiteral("PG_STD_ID")));
        orders.post();
    }
    Dataset& invoices = ds(Datasets::IBDataSetInvoice);
    invoices.append();
    invoices.setValue(QStringLiteral("INV_CLI_ID_FR"), client);
    invoices.setValue(QStringLiteral("INV_CLI_ADDR"), QStringLiteral("Adres"));
    invoices.post();

    window.calls.clear();
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    items.append();
    // A new item takes the current invoice's key and starts with tax not included.
    EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_INV_ID_FR")), invoices.value(QStringLiteral("INVOICE_ID")));
    EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_TAX_INCLUDED")).toInt(), 0);
    items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), ds(Datasets::IBDataSetOrders).value(QStringLiteral("ORDER_ID")));
    items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Tercüme"));
    for (const char* money : {"INV_ITEMS_UNIT_PRICE", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_TOTAL", "INV_ITEMS_GRAND_TOTAL"})
        items.setValue(QLatin1String(money), 10.0);
    items.setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), 18);
    // Setting field values alone does not run the totals step.
    EXPECT_FALSE(window.calls.contains(QStringLiteral("totals")));
    items.post();
    // Each post and each delete of an item runs the totals step once.
    EXPECT_EQ(window.calls.count(QStringLiteral("totals")), 1);
    items.remove();
    EXPECT_EQ(window.calls.count(QStringLiteral("totals")), 2);
}

} // namespace
