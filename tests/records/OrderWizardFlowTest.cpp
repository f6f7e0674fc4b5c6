// The order family's wizards beyond the table: the order wizard through all
// five detail pages, its delete buttons, and the empty lists that open
// other wizards from inside the order wizards.

#include "records/WizardFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "records/clients/TfrmAddContactForTheClientWizard.h"
#include "records/orders/TfrmAddExtraCostToTheOrder.h"
#include "records/orders/TfrmAddFileToTheOrder.h"
#include "records/orders/TfrmAddNewOrderWizard.h"
#include "records/orders/TfrmAddNotaryToTheOrder.h"
#include "records/orders/TfrmAddTranslatorToOrder.h"
#include "records/translators/TfrmAddNewLanguage.h"
#include "records/translators/TfrmAddNewTranslator.h"

#include <QPushButton>

namespace {

// Each seed row uses key 901, and the order row and the chosen links refer to that key; every
// fixture below seeds only the rows its tests need.
const QString PageStandardRow = QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, 'Standart')");
const QString LanguagePairRow =
    QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (901, 'İngilizce-Türkçe')");
const QString ClientRow = QStringLiteral(
    "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
    "VALUES (901, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy', 'Kadıköy', '123', '0216 1')");
const QString NotaryRow = QStringLiteral(
    "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
    "VALUES (901, 'Beyoğlu 12. Noterliği', 'İstiklal Cad. 1', '0212 1', '0212 2', '0212 3')");
const QString TranslatorRow =
    QStringLiteral("INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_CERTIFIED) VALUES (901, 'Ayşe', 1)");
// The order row points at client, language pair and page standard 901, so any fixture that seeds
// it must also seed those three rows, as NoTranslator does; it has no page count or total price.
const QString OrderRow = QStringLiteral(
    "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR) "
    "VALUES (901, 901, 250, '2026-03-10', 901, 901)");

// What an order needs, a notary and a translator; no order yet.
class OrderResources : public WizardFlow
{
protected:
    // Every lookup the order wizard and its detail wizards choose from holds a single seeded row,
    // so choosing index 0 selects the 901 row; the order table itself starts empty.
    QStringList seedRows() const override { return {PageStandardRow, LanguagePairRow, ClientRow, NotaryRow, TranslatorRow}; }
};

// A client and a page standard: no language pair, no contact.
class NoLanguagePair : public WizardFlow
{
protected:
    // With no language pair and no contact, both of those order lookups open empty, which the
    // nested-wizard test relies on; the page standard exists so its lookup opens nothing.
    QStringList seedRows() const override { return {PageStandardRow, ClientRow}; }
};

// An order, and no translator.
class NoTranslator : public WizardFlow
{
protected:
    // The translator table is empty, so the translator lookup of the assignment wizard has nothing
    // to show when clicked.
    QStringList seedRows() const override { return {PageStandardRow, LanguagePairRow, ClientRow, OrderRow}; }
};

// Fills every value the order page requires before going on: client, language pair and page
// standard at index 0, a price of 7 and 12 pages. Leaving the page standard out is how the refusal
// test makes going on fail.
void fillOrder(RecordWizard& w)
{
    WizardFlow::choose(w, "ORD_CLI_ID_FR", 0);
    WizardFlow::type(w, "ORD_PRICE", QStringLiteral("7"));
    WizardFlow::choose(w, "ORD_LANG_PAIR_ID_FR", 0);
    WizardFlow::choose(w, "ORD_PG_STD_ID_FR", 0);
    WizardFlow::type(w, "ORD_TOT_NUM_OF_PG", QStringLiteral("12"));
}

// Leaving the order page posts the order, then each detail page's add button opens its own wizard
// in turn. The scripted dialogs are set in that same order: files, translators, notaries, extra
// costs.
TEST_F(OrderResources, AnOrderWithAFileATranslatorANotaryAndAnExtraCostThroughAllFiveDetailPages)
{
    // Set inside the order wizard's script and read afterwards to count the detail rows linked to
    // the new order.
    qlonglong order = 0;
    ScriptedUser user;
    // The order table is empty: the first value typed starts the order.
    user.expectDialog<TfrmAddNewOrderWizard>([&](TfrmAddNewOrderWizard& w) {
        EXPECT_EQ(ds(Datasets::IBDataSetOrders).state(), DatasetState::Browse);
        w.nextPage();
        fillOrder(w);
        // Going on from the order page posts the order. The dataset is back in browse and ORDER_ID
        // holds the new key, which is read here before any detail rows are added against it.
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageFiles);
        order = ds(Datasets::IBDataSetOrders).value(QStringLiteral("ORDER_ID")).toLongLong();
        EXPECT_GT(order, 0);
        EXPECT_EQ(ds(Datasets::IBDataSetOrders).state(), DatasetState::Browse);

        // One detail page, the dataset its add button fills, and the tooltips expected on its add
        // and delete buttons.
        struct DetailStep
        {
            WizardPage* page;
            DatasetName rows;
            const char* addHint;
            const char* deleteHint;
        };
        // Kept in page order, because the loop moves to the next page after each step. Four steps
        // starting from the files page end on the closing page.
        const DetailStep steps[] = {
            {w.JvWizardInteriorPageFiles, Datasets::IBDataSetOrdersFilesSlave, "Siparişe dosya ekle!...",
             "Siparişten dosya sil!..."},
            {w.JvWizardInteriorPageTranslators, Datasets::IBDataSetOrdersTranslatorsSlave, "Siparişe tercüman ekle!...",
             "Siparişten tercümanı sil!..."},
            {w.JvWizardInteriorPageNotaries, Datasets::IBDataSetOrdersNotarizationIntermediate,
             "Siparişe noter ekle!...", "Siparişten noter sil!..."},
            {w.JvWizardInteriorPageExtraCosts, Datasets::IBDataSetOrdersExtraSlave, "Siparişe ekstra masraf ekle!...",
             "Siparişten ekstra masraf sil!..."},
        };
        for (const DetailStep& step : steps) {
            // The page title names the failing step in any expectation failure inside the loop.
            SCOPED_TRACE(step.page->title().toStdString());
            EXPECT_EQ(w.currentPage(), step.page);
            EXPECT_EQ(w.addButton(step.page)->toolTip(), QString::fromUtf8(step.addHint));
            EXPECT_EQ(w.deleteButton(step.page)->toolTip(), QString::fromUtf8(step.deleteHint));
            // The click runs the matching scripted detail wizard, which is accepted. It returns
            // with one row in that page's dataset and leaves the order wizard on the same page.
            w.addButton(step.page)->click();
            EXPECT_EQ(ds(step.rows).recordCount(), 1);
            EXPECT_EQ(w.currentPage(), step.page);
            w.nextPage();
        }
        EXPECT_EQ(w.currentPage(), w.JvWizardClosingPage);
        w.finish();
        return int(QDialog::Accepted);
    });
    // Answered Yes, which makes the order record a start date; that date is checked after all the
    // wizards close.
    user.expectMessage(K::StartWorkNow, Answer::Yes);
    // While the file wizard is open, the main window shows the order files sheet and the wizard
    // offers a browse button. Only the path and the page count are typed.
    user.expectDialog<TfrmAddFileToTheOrder>([&](TfrmAddFileToTheOrder& f) {
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetOrdersFiles"));
        EXPECT_NE(f.findChild<QPushButton*>(QStringLiteral("btnGozAt")), nullptr);
        f.nextPage();
        type(f, "ORD_FILE_PATH", QStringLiteral("/belgeler/"));
        type(f, "ORD_FILE_NMBR_OF_PGS", QStringLiteral("12"));
        f.nextPage();
        f.finish();
        return int(QDialog::Accepted);
    });
    // The file chosen at index 0 is the one the file wizard has just added, so the assignment
    // links to it; this is checked against the file row's key at the end.
    user.expectDialog<TfrmAddTranslatorToOrder>([&](TfrmAddTranslatorToOrder& t) {
        t.nextPage();
        choose(t, "ORD_ASSG_TR_ASSG_TR_ID_FR", 0);
        choose(t, "ORD_ASSG_TR_LANG_PAIR_ID_FR", 0);
        choose(t, "ORD_ASSG_TR_FILE_ID_FR", 0);
        t.nextPage();
        t.finish();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmAddNotaryToTheOrder>([&](TfrmAddNotaryToTheOrder& n) {
        n.nextPage();
        choose(n, "ORD_NOT_NOT_ID_FR", 0);
        n.nextPage();
        n.finish();
        return int(QDialog::Accepted);
    });
    // The date is typed as day, month and year digits, and is read back as 13 March 2026.
    user.expectDialog<TfrmAddExtraCostToTheOrder>([&](TfrmAddExtraCostToTheOrder& e) {
        e.nextPage();
        type(e, "ORD_EXT_DATE_SPENT", QStringLiteral("13032026"));
        type(e, "ORD_EXT_AMOUNT", QStringLiteral("40"));
        e.nextPage();
        e.finish();
        return int(QDialog::Accepted);
    });
    // One action drives the whole chain of nested wizards. done() is true only if every scripted
    // dialog and message was used; otherwise the unused ones are printed.
    trigger(Action::AC_AddNewOrder);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT ORD_START_DATE FROM TBL_ORDERS")).toDate(), QDate(2026, 3, 14));
    // Each detail table holds exactly one row linked to the new order; %1 is replaced by the order
    // key captured in the wizard.
    for (const char* sql : {"SELECT COUNT(*) FROM TBL_ORD_FILES WHERE ORD_FILE_ORD_ID_FR = %1",
                            "SELECT COUNT(*) FROM TBL_ORD_ASSIGNED_TRANS WHERE ORD_ASSG_TR_ORD_ID_FR = %1",
                            "SELECT COUNT(*) FROM TBL_ORD_NOTARIES WHERE ORD_NOT_ORD_ID_FR = %1",
                            "SELECT COUNT(*) FROM TBL_ORD_EXTRAS WHERE ORD_EXT_ORD_ID_FR = %1"})
        EXPECT_EQ(scalar(QString::fromLatin1(sql).arg(order)).toInt(), 1) << sql;
    // The translator assignment refers to the file row created on the files page.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORD_ASSG_TR_FILE_ID_FR FROM TBL_ORD_ASSIGNED_TRANS")),
              scalar(QStringLiteral("SELECT ORD_FILES_ID FROM TBL_ORD_FILES")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORD_EXT_DATE_SPENT FROM TBL_ORD_EXTRAS")).toDate(), QDate(2026, 3, 13));
}

// Without a page standard, going on from the order page is refused. The refusal is reported once,
// the wizard stays on the order page, and the order stays unposted in insert state.
TEST_F(OrderResources, LeavingTheOrderPageWithoutAPageStandardKeepsTheWizardThereUnstored)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewOrderWizard>([&](TfrmAddNewOrderWizard& w) {
        w.nextPage();
        choose(w, "ORD_CLI_ID_FR", 0);
        type(w, "ORD_PRICE", QStringLiteral("7"));
        choose(w, "ORD_LANG_PAIR_ID_FR", 0);
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageOrder);
        const QStringList reported = takeErrors();
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported.value(0).contains(QStringLiteral("must have a value"))) << reported.join(QString()).toStdString();
        // Refused by a required column, the order is neither posted nor cancelled, so the dataset
        // is still inserting.
        EXPECT_EQ(ds(Datasets::IBDataSetOrders).state(), DatasetState::Insert);
        w.cancel(); // the order wizard's cancel says nothing
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::StartWorkNow, Answer::No);
    trigger(Action::AC_AddNewOrder);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The cancel discards the unposted order and returns the dataset to browse.
    EXPECT_EQ(count("TBL_ORDERS"), 0);
    EXPECT_EQ(ds(Datasets::IBDataSetOrders).state(), DatasetState::Browse);
}

TEST_F(OrderResources, TheDeleteButtonsOfTheOrderWizardAskFirstAndRemoveOnlyTheLink)
{
    // The page is held as a pointer to a member because the wizard object exists only inside the
    // dialog script; each case resolves it with w.*c.page there.
    struct DeleteCase
    {
        WizardPage* TfrmAddNewOrderWizard::*page;
        ActionName add;
        QString question;
        DatasetName rows;
    };
    // Cases go translators, notaries, extras, then files. After the first three the wizard stands
    // past the files page, so reaching it needs the step-back loop.
    const DeleteCase cases[] = {
        {&TfrmAddNewOrderWizard::JvWizardInteriorPageTranslators, Action::AC_AddTranslatorForTheOrder,
         K::DeleteOrderTranslatorQuestion, Datasets::IBDataSetOrdersTranslatorsSlave},
        {&TfrmAddNewOrderWizard::JvWizardInteriorPageNotaries, Action::AC_AddNotaryToTheOrder,
         K::DeleteOrderNotaryQuestion, Datasets::IBDataSetOrdersNotarizationIntermediate},
        {&TfrmAddNewOrderWizard::JvWizardInteriorPageExtraCosts, Action::AC_AddExtraCostToTheOrder,
         K::DeleteOrderExtraQuestion, Datasets::IBDataSetOrdersExtraSlave},
        {&TfrmAddNewOrderWizard::JvWizardInteriorPageFiles, Action::AC_AddFileToTheOrder, K::DeleteOrderFileQuestion,
         Datasets::IBDataSetOrdersFilesSlave},
    };
    ScriptedUser user;
    user.expectDialog<TfrmAddNewOrderWizard>([&](TfrmAddNewOrderWizard& w) {
        w.nextPage();
        fillOrder(w);
        w.nextPage();
        for (const DeleteCase& c : cases) {
            SCOPED_TRACE(c.question.toStdString());
            WizardPage* page = w.*c.page;
            // Steps back while the wizard is beyond the target page and a previous page is
            // enabled; goTo then moves forward to the target when needed.
            while (w.currentIndex() > w.indexOf(page) && w.priorEnabledPage())
                w.priorPage();
            EXPECT_TRUE(goTo(w, page));
            // A row made outside the wizard's add button, then deleted through its delete button.
            Dataset& rows = ds(c.rows);
            // The row is entered straight into the detail dataset with only the values each table
            // needs before posting; the file row gets no values.
            rows.insert();
            if (c.rows == Datasets::IBDataSetOrdersTranslatorsSlave) {
                rows.setValue(QStringLiteral("ORD_ASSG_TR_ASSG_TR_ID_FR"), 901);
                rows.setValue(QStringLiteral("ORD_ASSG_TR_LANG_PAIR_ID_FR"), 901);
            } else if (c.rows == Datasets::IBDataSetOrdersNotarizationIntermediate) {
                rows.setValue(QStringLiteral("ORD_NOT_NOT_ID_FR"), 901);
            } else if (c.rows == Datasets::IBDataSetOrdersExtraSlave) {
                rows.setValue(QStringLiteral("ORD_EXT_DATE_SPENT"), QDate(2026, 3, 13));
                rows.setValue(QStringLiteral("ORD_EXT_AMOUNT"), 40.0);
            }
            rows.post();
            // The two clicks are answered by the case's No and Yes messages, scripted in that
            // order below, so the first leaves the row and the second removes it.
            w.deleteButton(page)->click(); // No
            EXPECT_EQ(rows.recordCount(), 1);
            w.deleteButton(page)->click(); // Yes
            EXPECT_EQ(rows.recordCount(), 0);
        }
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::StartWorkNow, Answer::No);
    for (const DeleteCase& c : cases) {
        // The No answer also checks that the question uses the common caption and Yes/No buttons.
        user.expectMessage(c.question, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        user.expectMessage(c.question, Answer::Yes);
    }
    trigger(Action::AC_AddNewOrder);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The translator and the notary the links pointed to stay.
    EXPECT_EQ(count("TBL_TRANSLATORS"), 1);
    EXPECT_EQ(count("TBL_NOTARIES"), 1);
    // The order was posted on leaving the order page, so cancelling the wizard afterwards keeps
    // it.
    EXPECT_EQ(count("TBL_ORDERS"), 1);
}

// An empty language list opens the language wizard at once, while an empty contact list asks
// first. Through both nested wizards the order stays in insert state with its chosen client kept.
TEST_F(NoLanguagePair, TheOrdersEmptyListsOpenTheirWizardsAndReturnToTheOrderStillBeingEntered)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddNewOrderWizard>([&](TfrmAddNewOrderWizard& w) {
        w.nextPage();
        choose(w, "ORD_CLI_ID_FR", 0);
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        // Choosing the client is enough to put the order dataset into insert state.
        EXPECT_EQ(orders.state(), DatasetState::Insert);

        click(w, "ORD_LANG_PAIR_ID_FR"); // the language wizard at once
        EXPECT_EQ(orders.state(), DatasetState::Insert);
        EXPECT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toInt(), 901);
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageOrder);
        // After the nested wizard, the lookup is refreshed and lists the new language pair.
        EXPECT_EQ(w.lookupOf(QStringLiteral("ORD_LANG_PAIR_ID_FR"))->count(), 1);

        // Unlike the language lookup, the empty contact lookup asks before opening anything; its
        // answers are scripted as No, then Yes.
        click(w, "ORD_CLI_CONT_ID_FR"); // No
        click(w, "ORD_CLI_CONT_ID_FR"); // Yes: the contact wizard
        EXPECT_EQ(orders.state(), DatasetState::Insert);
        EXPECT_EQ(w.lookupOf(QStringLiteral("ORD_CLI_CONT_ID_FR"))->count(), 1);

        click(w, "ORD_PG_STD_ID_FR");   // a page standard exists: nothing opens
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::StartWorkNow, Answer::No);
    // While the language wizard is open, the main window shows the language pairs sheet.
    user.expectDialog<TfrmAddNewLanguage>([&](TfrmAddNewLanguage& l) {
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetLanguagePairsLanguagePairs"));
        l.nextPage();
        type(l, "LNG_PR_NAME", QStringLiteral("Fransızca-Türkçe"));
        l.nextPage();
        l.finish();
        return int(QDialog::Accepted);
    });
    // The first answer also checks the caption and the Yes/No buttons of the question.
    user.expectMessage(K::AddContactForNewClient, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    user.expectMessage(K::AddContactForNewClient, Answer::Yes);
    user.expectDialog<TfrmAddContactForTheClientWizard>([&](TfrmAddContactForTheClientWizard& c) {
        c.nextPage();
        type(c, "CLI_CNT_PRSN_NM", QStringLiteral("Deniz"));
        c.nextPage();
        c.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddNewOrder);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // The order was never stored; what the nested wizards entered was.
    EXPECT_EQ(count("TBL_ORDERS"), 0);
    // The nested wizards posted their own rows even though the order they were opened from was
    // discarded.
    EXPECT_EQ(count("TBL_LANGUAGE_PAIRS"), 1);
    EXPECT_EQ(count("TBL_CLIENT_CONTACTS"), 1);
}

// Clicking the empty translator lookup opens the new-translator wizard without asking. Its new row
// then becomes the only choice, and going on posts the assignment before the cancel.
TEST_F(NoTranslator, AnEmptyTranslatorListOpensTheTranslatorWizardAtOnce)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddTranslatorToOrder>([&](TfrmAddTranslatorToOrder& w) {
        w.nextPage();
        choose(w, "ORD_ASSG_TR_LANG_PAIR_ID_FR", 0);
        click(w, "ORD_ASSG_TR_ASSG_TR_ID_FR");
        Dataset& rows = ds(Datasets::IBDataSetOrdersTranslatorsSlave);
        EXPECT_EQ(rows.state(), DatasetState::Insert);
        choose(w, "ORD_ASSG_TR_ASSG_TR_ID_FR", 0);
        // The assignment row must already be stored here, which is why the later cancel cannot
        // discard it.
        w.nextPage(); // going on stores the row
        EXPECT_EQ(rows.state(), DatasetState::Browse);
        w.cancel();
        return int(QDialog::Rejected);
    });
    // Only the name is typed, then the wizard steps past its notary and language pair pages
    // without adding anything and finishes on its closing page.
    user.expectDialog<TfrmAddNewTranslator>([&](TfrmAddNewTranslator& t) {
        t.nextPage();
        type(t, "TRNSLTR_NM", QStringLiteral("Mehmet Demir"));
        t.nextPage();
        t.nextPage();
        t.nextPage();
        t.finish();
        return int(QDialog::Accepted);
    });
    // This message is what the cancel of the assignment wizard shows; it is answered Ok.
    user.expectMessage(K::OrderTranslatorCancelled, Answer::Ok);
    trigger(Action::AC_AddTranslatorForTheOrder);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Cancelled after going on: the assignment stays stored.
    EXPECT_EQ(count("TBL_ORD_ASSIGNED_TRANS"), 1);
}

} // namespace
