// Invoices made through the running main window: the new invoice wizard from
// the client's choice to items taken from orders and an extra, the totals and
// words after every stored or deleted item, and the questions of the item
// wizards (an invoice issued before, an order or extra on another invoice, a
// total that rounds to zero, no tax rate at all).

#include "invoicing/sheets/InvoicingFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/wizards/TfrmAddNewInvoice.h"
#include "invoicing/wizards/TfrmAddTaxRatesWizard.h"
#include "invoicing/wizards/TfrmPromptForAddingOrdersandOrderItems.h"

#include <QPushButton>

namespace {

using Ui::Answer;

// The amounts an item must get, and the invoice's words once it is stored.
struct ItemStep
{
    // The order taken as an item; also used as the trace label when the item's amounts are
    // checked.
    int order;
    // The tax rate picked in the item wizard, in percent; 0 gives a zero tax and a grand total
    // equal to the gross.
    int rate;
    // Whether the order's price already holds the tax. If true, the gross is taken back out of the
    // price: 300 / 1.18 = 254.2373, leaving 45.7627 tax.
    bool included;
    double gross;
    double tax;
    double grand;
    // The expected texts run through grand totals of 3540, 3840, 3940 and, after the extra,
    // 4028.50, so each step adds its own grand total to the ones before.
    const char* words; // the invoice's grand total so far in words
};

// Drives the whole new-invoice path from one action: the invoice wizard's add button opens the
// prompt, the prompt opens three order wizards and one extra wizard, and every check inside them
// runs while that single click is still on the call stack.
TEST_F(InvoicingFlow, ANewInvoiceOfThreeOrdersAndAnExtraTotalsAndWritesItsAmountAfterEveryItem)
{
    // With tax (18) and without, tax included and not, rate 0; the words in TL/KR.
    const ItemStep orders[] = {
        {901, 18, false, 3000, 540, 3540, "//üçbinbeşyüzkırkTL//"},
        {902, 18, true, 254.2373, 45.7627, 300, "//üçbinsekizyüzkırkTL//"},
        {903, 0, false, 100, 0, 100, "//üçbindokuzyüzkırkTL//"},
    };
    // Filled in once the wizard has stored the invoice; the item checks read it through the
    // lambda's reference capture, so they must not run before that page.
    qlonglong invoice = 0;
    Dataset& inv = ds(Datasets::IBDataSetInvoice);
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    // Checks the current item row against a step, then asks the fixture to compare the stored
    // invoice totals with the sum of its items, and finally compares the written grand total.
    auto expectItem = [&](const ItemStep& s) {
        SCOPED_TRACE(s.order);
        // A tolerance of 1e-9 is used because 254.2373 and 45.7627 come from a division and may
        // not be exact in binary.
        EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRSS_TOT")).toDouble(), s.gross, 1e-9);
        EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_TAX_TOTAL")).toDouble(), s.tax, 1e-9);
        EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRAND_TOTAL")).toDouble(), s.grand, 1e-9);
        expectTotalsFollowItems(invoice);
        EXPECT_EQ(invoiceValue(invoice, "INV_GRAND_TOT_IN_WRITING").toString(), QString::fromUtf8(s.words));
    };

    // Dialogs and messages are registered up front and answered as the code under test opens them;
    // done() later reports any that were never consumed.
    ScriptedUser user;
    user.expectDialog<TfrmAddNewInvoice>([&](TfrmAddNewInvoice& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Yeni Fatura Oluşturma Shiribazı"));
        // The invoice sheet must already be shown when the wizard opens, before any item exists.
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceInvoice"));
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddNewInvoice);
        DBLookupComboBox* client = w.lookupOf(QStringLiteral("INV_CLI_ID_FR"));
        // Selecting the row alone is not enough. The copy of the client's address and tax data
        // happens only when closeUp is emitted, as when a user closes the drop-down.
        client->chooseRow(client->listModel()->rowOfKey(901));
        emit client->closeUp();
        EXPECT_EQ(inv.value(QStringLiteral("INV_CLI_ADDR")).toString(), QStringLiteral("Kadıköy Cad. 5"));
        EXPECT_EQ(inv.value(QStringLiteral("INV_CLI_TAX_OFF")).toString(), QStringLiteral("Kadıköy"));
        EXPECT_EQ(inv.value(QStringLiteral("INV_CLI_TAX_ID")).toString(), QStringLiteral("1234567890"));
        // The new invoice is stamped with the fixture's current date and time when the client is
        // chosen.
        EXPECT_EQ(inv.value(QStringLiteral("INV_DATE")).toDate(), now().date());
        EXPECT_EQ(inv.value(QStringLiteral("INV_TIME")).toTime(), now().time());
        DBLookupComboBox* currency = w.lookupOf(QStringLiteral("INV_CUR_ID_FR"));
        currency->chooseRow(currency->listModel()->rowOfKey(901));
        DBLookupComboBox* bank = w.lookupOf(QStringLiteral("INV_BANK_ID_FR"));
        bank->chooseRow(bank->listModel()->rowOfKey(901));
        // Closing the bank lookup writes the bank's details into the invoice notes. The currency
        // lookup above gets no closeUp because nothing is copied from it.
        emit bank->closeUp();
        EXPECT_EQ(inv.value(QStringLiteral("INV_NOTES")).toString(), QStringLiteral("Ziraat Bankası Kadıköy TR12 0001"));

        w.nextPage(); // the invoice is stored before its items
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageInvoiceItems);
        // Moving to the items page posts the invoice, so the dataset is back in browse state and
        // INVOICE_ID is final.
        EXPECT_EQ(inv.state(), DatasetState::Browse);
        invoice = inv.value(QStringLiteral("INVOICE_ID")).toLongLong();
        // Before any item, the written total is the zero-amount text, not an empty string.
        EXPECT_EQ(invoiceValue(invoice, "INV_GRAND_TOT_IN_WRITING").toString(), K::AmountZero);

        EXPECT_EQ(w.addButton(w.JvWizardInteriorPageInvoiceItems)->toolTip(),
                  QStringLiteral("Faturaya fatura kalemi ekle!..."));
        // This click runs every item wizard registered below. When it returns, the slave dataset
        // holds the three orders plus the extra, hence 4.
        w.addButton(w.JvWizardInteriorPageInvoiceItems)->click();
        EXPECT_EQ(items.recordCount(), 4);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    // The items sheet is shown while the prompt is open. Each add-order click opens one order
    // wizard, so the loop clicks once per step in the table.
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceItems"));
        for (std::size_t i = 0; i < std::size(orders); ++i)
            d.BtnAddOrdertoInvoice->click();
        d.BtnAddOrderExtraToInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    for (const ItemStep& s : orders)
        orderThroughWizard(user, dm(), s.order, s.rate, s.included, [&, s] { expectItem(s); });
    // The extra wizard's pages: chosen order, chosen extra, then the page where the item is filled
    // from the extra.
    user.expectDialog<TfrmAddOrderdExtrasToInvoiceItemsWizard>([&](TfrmAddOrderdExtrasToInvoiceItemsWizard& w) {
        w.nextPage();
        // Only the orders with extras, and only the extras of the order chosen.
        EXPECT_EQ(ds(Datasets::IBQueryOrdersWithExtras).recordCount(), 1);
        w.nextPage();
        EXPECT_EQ(ds(Datasets::IBQueryOrdersExtraForLU).recordCount(), 1);
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageOrderExtrasBeingAdded);
        // The item keeps both the order and the extra it came from. Quantity, unit price and
        // description are copied from the extra.
        EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).toInt(), 901);
        EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_ORD_EXT_ID_FR")).toInt(), 901);
        EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_QTY")).toDouble(), 1.0);
        EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_UNIT_PRICE")).toDouble(), 75.0);
        EXPECT_EQ(items.value(QStringLiteral("INV_ITEMS_DESCR")).toString(), QStringLiteral("Noter onayı"));
        pickRate(w, 18);
        leaveTaxRate(w);
        // 75 × 18% = 13.5 tax, giving 88.5. The invoice total becomes 3940 + 88.5 = 4028.5, so the
        // text now carries a KR part.
        expectItem({901, 18, false, 75, 13.5, 88.5, "//dörtbinyirmisekizTLelliKR//"});
        w.nextPage();
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon);
        w.finish();
        return int(QDialog::Accepted);
    });
    // Answered inside the extra wizard when the chosen extra is confirmed; Yes lets the item be
    // created.
    user.expectMessage(K::AddChosenExtrasQuestion, Answer::Yes);

    trigger(Action::AC_AddNewInvoice);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count("TBL_INVOICE"), 1);
    EXPECT_EQ(count("TBL_INV_ITEMS"), 4);
    // An order item's description is built from the order number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT INV_ITEMS_DESCR FROM TBL_INV_ITEMS WHERE INV_ITEMS_ORD_ID_FR = 902")).toString(),
              QStringLiteral("Sipariş 902"));
    expectTotalsFollowItems(invoice);
    // Sums of the four items: gross 3000 + 254.2373 + 100 + 75, tax 540 + 45.7627 + 0 + 13.5,
    // grand 3540 + 300 + 100 + 88.5.
    EXPECT_NEAR(invoiceValue(invoice, "INV_TOTAL").toDouble(), 3429.2373, 1e-9);
    EXPECT_NEAR(invoiceValue(invoice, "INV_TAX").toDouble(), 599.2627, 1e-9);
    EXPECT_NEAR(invoiceValue(invoice, "INV_GRAND_TOTAL").toDouble(), 4028.5, 1e-9);
    // The amounts show in the invoice's currency.
    EXPECT_EQ(inv.fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->displayText(), QStringLiteral("4.028,50 TL"));
}

// Checks that the delete button asks before each removal, that a No keeps the item, and that
// removing the last item resets every total and the written amount to zero.
TEST_F(InvoicingFlow, DeletingItemsAsksFirstAndTheLastOneLeavesZeroTotalsAndTheZeroText)
{
    qlonglong invoice = 0;
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    ScriptedUser user;
    user.expectDialog<TfrmAddNewInvoice>([&](TfrmAddNewInvoice& w) {
        w.nextPage();
        // The first client row is enough here; its closeUp is still emitted so the client data is
        // copied before the invoice is stored.
        choose(w, "INV_CLI_ID_FR", 0);
        emit w.lookupOf(QStringLiteral("INV_CLI_ID_FR"))->closeUp();
        w.nextPage();
        invoice = ds(Datasets::IBDataSetInvoice).value(QStringLiteral("INVOICE_ID")).toLongLong();
        QPushButton* remove = w.deleteButton(w.JvWizardInteriorPageInvoiceItems);
        EXPECT_EQ(remove->toolTip(), QStringLiteral("Faturadan fatura kalemi sil!..."));
        // With no item yet, nothing is asked. Had a question appeared, it would have taken the
        // first queued No and thrown off every later count.
        remove->click(); // no item yet: nothing is asked
        w.addButton(w.JvWizardInteriorPageInvoiceItems)->click();
        // Two items, from the order wizards for 902 and 903 registered below.
        EXPECT_EQ(items.recordCount(), 2);

        // Each answer, then the count of items left.
        const std::pair<Answer, int> answers[] = {{Answer::No, 2}, {Answer::Yes, 1}, {Answer::No, 1}, {Answer::Yes, 0}};
        for (auto [answer, left] : answers) {
            remove->click();
            EXPECT_EQ(count("TBL_INV_ITEMS"), left);
            // The stored totals are checked after every answer, including after a No, where they
            // must stay unchanged.
            expectTotalsFollowItems(invoice);
        }
        EXPECT_EQ(invoiceValue(invoice, "INV_TOTAL").toDouble(), 0.0);
        EXPECT_EQ(invoiceValue(invoice, "INV_TAX").toDouble(), 0.0);
        EXPECT_EQ(invoiceValue(invoice, "INV_GRAND_TOTAL").toDouble(), 0.0);
        // After the last deletion the written total goes back to the zero-amount text, as on a
        // fresh invoice.
        EXPECT_EQ(invoiceValue(invoice, "INV_GRAND_TOT_IN_WRITING").toString(), K::AmountZero);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        d.BtnAddOrdertoInvoice->click();
        d.BtnAddOrdertoInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    // No item check is passed here, so only the amounts stored for the invoice are checked.
    orderThroughWizard(user, dm(), 902, 18, false);
    orderThroughWizard(user, dm(), 903, 18, false);
    for (Answer a : {Answer::No, Answer::Yes, Answer::No, Answer::Yes})
        user.expectMessage(K::DeleteInvoiceItemQuestion, a);

    trigger(Action::AC_AddNewInvoice);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count("TBL_INVOICE"), 1);
}

// An invoice issued before: invoice 950 of client 901 with one item of order 901.
class IssuedInvoice : public InvoicingFlow
{
protected:
    // Adds the rows this fixture needs on top of the base data. Item 951: 12 × 250 = 3000 gross,
    // 540 tax at 18%, 3540 grand, which matches the invoice's own totals.
    QStringList extraRows() const override
    {
        return {QStringLiteral("INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_TOTAL, "
                               "INV_TAX, INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) VALUES (950, 901, 'Kadıköy', "
                               "'2026-03-01', 3000, 540, 3540, '//üçbinbeşyüzkırkTL//')"),
                QStringLiteral("INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                               "INV_ITEMS_QTY, INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, "
                               "INV_ITEMS_TAX_INCLUDED, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                               "INV_ITEMS_GRAND_TOTAL) VALUES (951, 950, 901, 12, 'Sipariş 901', 250, 3000, 0, 18, "
                               "540, 3540)"),
                // An order whose notes are longer than an item's description.
                QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                               "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_NOTES) VALUES "
                               "(910, 901, 10, '2026-03-10', 901, 901, 1, '%1')")
                    .arg(longNotes())};
    }
    // Appends numbered words until there are at least 250 characters, then cuts to exactly 250, so
    // the notes exceed the 200-character description by 50.
    static QString longNotes()
    {
        QString notes;
        for (int i = 0; notes.size() < 250; ++i)
            notes += QStringLiteral("Not %1 ").arg(i);
        return notes.left(250);
    }

    // Shows the items sheet, then calls the tab-change handler directly so it runs as it would
    // after a user's tab switch.
    void showItems()
    {
        frm->showSheets(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("JvPageControlInvoice"),
                        QStringLiteral("TabSheetInvoiceItems"));
        frm->mainTabChanged();
    }
    // Looked up by object name and may be null, so callers assert on it before use.
    QPushButton* addButton() { return frm->findChild<QPushButton*>(QStringLiteral("btnORD_EXT")); }
};

// Checks that the items button warns first about changing an issued invoice: No stops there; Yes
// goes on to the prompt.
TEST_F(IssuedInvoice, TheItemsButtonAsksWhetherToChangeAnIssuedInvoice)
{
    showItems();
    ASSERT_NE(addButton(), nullptr);
    EXPECT_EQ(addButton()->toolTip(), QStringLiteral("Siparişi ve ekstraları seçiniz!..."));
    {
        ScriptedUser user;
        // The first warning must also carry the program's caption.
        user.expectMessage(K::InvoiceAlreadyIssued, Answer::No, {.caption = K::Caption});
        addButton()->click();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
    ScriptedUser user;
    user.expectMessage(K::InvoiceAlreadyIssued, Answer::Yes);
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        EXPECT_EQ(d.windowTitle(),
                  QStringLiteral("Sipariş ve Sipariş Ekstrasını BİRLİKTE Ekle Ya da SADECE Sipariş Ekstrası Ekle"));
        // Esc closes it, as its close button does.
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    addButton()->click();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
}

// Adding a new item while item 951 is in edit must post or keep 951 as it is and start a separate
// row. Neither its order nor its quantity may be overwritten by the new order.
TEST_F(IssuedInvoice, ANewItemNeverOverwritesTheItemInEdit)
{
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    struct Case
    {
        const char* what;
        int order;                // the order added as a new item
        // Non-null: the typed text must end up stored on item 951. Null: edit is entered without
        // any change.
        const char* description;  // typed into item 951 first; null: clicked into, nothing changed
    };
    const Case cases[] = {
        {"an item clicked into and left unchanged", 902, nullptr},
        {"an item with a description typed and not yet stored", 903, "Sipariş 901, düzeltildi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called on each pass so the handler runs again with the dataset as the previous pass left
        // it.
        showItems();
        ASSERT_TRUE(items.locate(QStringLiteral("INV_ITEMS_ID"), 951));
        items.edit();
        if (c.description)
            items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QString::fromUtf8(c.description));
        ScriptedUser user;
        user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([](TfrmPromptForAddingOrdersandOrderItems& d) {
            d.BtnAddOrdertoInvoice->click();
            d.BtnClose->click();
            return int(QDialog::Accepted);
        });
        orderThroughWizard(user, dm(), c.order, 18, false);
        trigger(Action::AC_AddInvoiceItemsToInvoice);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();

        const auto item951 = [this](const char* column) {
            return scalar(QStringLiteral("SELECT %1 FROM TBL_INV_ITEMS WHERE INV_ITEMS_ID = 951").arg(QLatin1String(column)));
        };
        EXPECT_EQ(item951("INV_ITEMS_ORD_ID_FR").toInt(), 901);
        EXPECT_EQ(item951("INV_ITEMS_QTY").toDouble(), 12);
        EXPECT_EQ(item951("INV_ITEMS_DESCR").toString(),
                  c.description ? QString::fromUtf8(c.description) : QStringLiteral("Sipariş 901"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_ITEMS WHERE INV_ITEMS_INV_ID_FR = 950 "
                                        "AND INV_ITEMS_ORD_ID_FR = %1").arg(c.order)).toInt(), 1);
        expectTotalsFollowItems(950);
    }
    // Item 951 plus one new item from each case.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_ITEMS WHERE INV_ITEMS_INV_ID_FR = 950")).toInt(), 3);
}

// Leaving either tax control while the item is in edit, with nothing changed, must end the edit,
// and the stored grand total must stay 3540.
TEST_F(IssuedInvoice, LeavingAnUnchangedTaxControlLeavesNoItemInEdit)
{
    showItems();
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    QWidget* sheet = frm->sheet(QStringLiteral("TabSheetInvoiceItems"));
    auto* rate = sheet->findChild<DBLookupComboBox*>(QStringLiteral("DBLkpCmbBxINV_ITEMS_TAX_RATE"));
    auto* included = sheet->findChild<DBCheckBox*>(QStringLiteral("DBChckBxINV_ITEMS_TAX_INCLUDED"));
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(included, nullptr);
    // Each control is left by emitting its exited signal, as focus leaving the control would.
    const std::pair<const char*, std::function<void()>> exits[] = {
        {"tax rate", [rate] { emit rate->exited(); }}, {"tax included", [included] { emit included->exited(); }}};
    for (const auto& [what, leave] : exits) {
        SCOPED_TRACE(what);
        items.edit();
        leave();
        // The edit must be ended by leaving the control; an item still in edit would block later
        // actions on the sheet.
        EXPECT_FALSE(items.isEditing());
        EXPECT_EQ(scalar(QStringLiteral("SELECT INV_ITEMS_GRAND_TOTAL FROM TBL_INV_ITEMS WHERE INV_ITEMS_ID = 951"))
                      .toDouble(), 3540);
    }
}

// Order 910's notes are 250 characters and the description field holds 200, so the user is told,
// and only the first 200 characters are stored.
TEST_F(IssuedInvoice, OrderNotesLongerThanTheDescriptionAreCutWithAWord)
{
    showItems();
    ScriptedUser user;
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([](TfrmPromptForAddingOrdersandOrderItems& d) {
        d.BtnAddOrdertoInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    orderThroughWizard(user, dm(), 910, 18, false);
    const Field* description = ds(Datasets::IBDataSetInvoiceItemsSlave).fieldByName(QStringLiteral("INV_ITEMS_DESCR"));
    // The expected message is built from the field's label and the two lengths, in that order.
    user.expectMessage(K::CopiedTextCut.arg(description->label()).arg(200).arg(250), Answer::Ok);
    trigger(Action::AC_AddInvoiceItemsToInvoice);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT INV_ITEMS_DESCR FROM TBL_INV_ITEMS WHERE INV_ITEMS_ORD_ID_FR = 910"))
                  .toString(),
              longNotes().left(200));
}

// Choosing another client on an issued invoice is asked about. No restores client 901 and its
// address; Yes takes client 902's address.
TEST_F(IssuedInvoice, ChangingTheClientOfAnIssuedInvoiceIsAskedFirst)
{
    frm->showSheets(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("JvPageControlInvoice"),
                    QStringLiteral("TabSheetInvoiceInvoice"));
    frm->mainTabChanged();
    Dataset& invoice = ds(Datasets::IBDataSetInvoice);
    auto* client = frm->findChild<DBLookupComboBox*>(QStringLiteral("DBLkpCmbBxINV_CLI_ID_FR"));
    ASSERT_NE(client, nullptr);
    const struct
    {
        Answer answer;
        int client;
        const char* address;
    } cases[] = {{Answer::No, 901, "Kadıköy"}, {Answer::Yes, 902, "Şişli Sok. 9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        ScriptedUser user;
        user.expectMessage(K::InvoiceAlreadyIssued, c.answer, {.caption = K::Caption});
        client->chooseRow(client->listModel()->rowOfKey(902));
        emit client->closeUp();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ID_FR")).toInt(), c.client);
        EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ADDR")).toString(), QString::fromUtf8(c.address));
    }
    // Posting stores the accepted change. The date read back equals the fixture's current date,
    // not the one inserted with invoice 950.
    invoice.post();
    EXPECT_EQ(invoiceValue(950, "INV_CLI_ADDR").toString(), QStringLiteral("Şişli Sok. 9"));
    EXPECT_EQ(invoiceValue(950, "INV_DATE").toDate(), now().date());
}

// A new invoice for another client takes order 901, already on invoice 950, and then that order's
// extra. Each item is started only after its warning is answered with Yes.
TEST_F(IssuedInvoice, AnOrderOrExtraOnAnotherInvoiceIsTakenOnlyAfterTheWarning)
{
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    ScriptedUser user;
    user.expectDialog<TfrmAddNewInvoice>([&](TfrmAddNewInvoice& w) {
        w.nextPage();
        // The second client row, so the new invoice does not belong to client 901.
        choose(w, "INV_CLI_ID_FR", 1);
        emit w.lookupOf(QStringLiteral("INV_CLI_ID_FR"))->closeUp();
        w.nextPage();
        w.addButton(w.JvWizardInteriorPageInvoiceItems)->click();
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        d.BtnAddOrdertoInvoice->click();
        d.BtnAddOrderExtraToInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmAddOrderItemsToInvoiceItemsWizard>([&](TfrmAddOrderItemsToInvoiceItemsWizard& w) {
        w.nextPage();
        EXPECT_TRUE(ds(Datasets::IBQueryOrdersForLU).locate(QStringLiteral("ORDER_ID"), 901));
        // The first OrderOnAnotherInvoice question is answered No, so the wizard stays on the
        // order page and no item row is started.
        w.nextPage(); // No: the wizard stays, no item is started
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem);
        EXPECT_FALSE(items.isEditing());
        w.nextPage(); // Yes
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOtherOrderInfo);
        pickRate(w, 18);
        leaveTaxRate(w);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectMessage(K::OrderOnAnotherInvoice, Answer::No);
    user.expectMessage(K::OrderOnAnotherInvoice, Answer::Yes);
    user.expectDialog<TfrmAddOrderdExtrasToInvoiceItemsWizard>([&](TfrmAddOrderdExtrasToInvoiceItemsWizard& w) {
        w.nextPage();
        w.nextPage();
        // The extra is not yet on any invoice, so the only question is whether to add it; the
        // first answer is No and the page stays.
        w.nextPage(); // the extra is on no invoice yet; not wanted after all
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOrderExtras);
        // The second AddChosenExtrasQuestion is answered Yes, which moves on to the item page.
        w.nextPage();
        pickRate(w, 0);
        leaveTaxRate(w);
        // Going back posts the extra's item. When the same extra is chosen again, it is found on
        // an invoice and the ExtraOnAnotherInvoice warning is shown.
        w.priorPage(); // back to the extras: the item is stored
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOrderExtras);
        w.nextPage(); // the same extra again: on an invoice now; No
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOrderExtras);
        // Cancelling leaves the already posted extra item in place; only one extra item is counted
        // below.
        w.cancel();
        return int(QDialog::Rejected);
    });
    user.expectMessage(K::AddChosenExtrasQuestion, Answer::No);
    user.expectMessage(K::AddChosenExtrasQuestion, Answer::Yes);
    user.expectMessage(K::ExtraOnAnotherInvoice, Answer::No);

    trigger(Action::AC_AddNewInvoice);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_ITEMS WHERE INV_ITEMS_ORD_ID_FR = 901 "
                                    "AND INV_ITEMS_ORD_EXT_ID_FR IS NULL")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_ITEMS WHERE INV_ITEMS_ORD_EXT_ID_FR = 901")).toInt(), 1);
    // The new invoice is the highest id other than 950; both invoices' totals must still match
    // their own items.
    const qlonglong second = scalar(QStringLiteral("SELECT MAX(INVOICE_ID) FROM TBL_INVOICE WHERE INVOICE_ID <> 950"))
                                 .toLongLong();
    expectTotalsFollowItems(second);
    expectTotalsFollowItems(950);
}

// An order whose quantity times price rounds to zero is asked about. No keeps the wizard on the
// order page with no item in edit; Yes, or an order that does not round to zero, moves on.
TEST_F(IssuedInvoice, AnOrderWhoseTotalRoundsToZeroIsAskedAbout)
{
    struct ZeroCase
    {
        int order;
        // The rounding named here is round-half-to-even: 0.5 → 0 and 1.5 → 2, so only some half
        // values end at zero.
        bool asked;      // 1 × 0.5 rounds (halves to even) to 0, 1 × 1.5 to 2
        Answer answer;   // when asked
        bool goesOn;
    };
    const ZeroCase cases[] = {
        {904, true, Answer::No, false},
        {904, true, Answer::Yes, true},
        {905, false, Answer::No, true},
        {906, true, Answer::No, false},
    };
    showItems();
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    for (const ZeroCase& c : cases) {
        SCOPED_TRACE(c.order);
        ScriptedUser user;
        user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
            d.BtnAddOrdertoInvoice->click();
            d.BtnClose->click();
            return int(QDialog::Accepted);
        });
        user.expectDialog<TfrmAddOrderItemsToInvoiceItemsWizard>([&](TfrmAddOrderItemsToInvoiceItemsWizard& w) {
            w.nextPage();
            EXPECT_TRUE(ds(Datasets::IBQueryOrdersForLU).locate(QStringLiteral("ORDER_ID"), c.order));
            w.nextPage();
            EXPECT_EQ(w.currentPage() == w.JvWizardInteriorPageAddOtherOrderInfo, c.goesOn);
            EXPECT_EQ(items.isEditing(), c.goesOn);
            // Cancelling discards the item row that was started, so only item 951 remains after
            // each case.
            w.cancel(); // the item not stored goes
            EXPECT_FALSE(items.isEditing());
            return int(QDialog::Rejected);
        });
        if (c.asked)
            user.expectMessage(K::OrderTotalZero, c.answer);
        trigger(Action::AC_AddInvoiceItemsToInvoice);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(count("TBL_INV_ITEMS"), 1);
    }
}

// Nothing to take a tax rate from.
class NoTaxRates : public IssuedInvoice
{
protected:
    // The base setup must run first so the data exists. The tax dataset is then reopened so the
    // lookups see an empty list.
    void SetUp() override
    {
        IssuedInvoice::SetUp();
        exec(QStringLiteral("DELETE FROM TBL_INV_TAX_SETTINGS"));
        dm().reopen(Datasets::IBDataSetInvoiceTaxSettings);
    }
};

// With no tax rate stored, an item stays in edit until it gets one. Opening the empty rate lookup
// offers the tax rate wizard; the rate added there can then be picked, and the item is stored.
TEST_F(NoTaxRates, AnItemWaitsForItsTaxRateWhichTheTaxRateWizardCanAddOnTheWay)
{
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    ScriptedUser user;
    user.expectDialog<TfrmPromptForAddingOrdersandOrderItems>([&](TfrmPromptForAddingOrdersandOrderItems& d) {
        d.BtnAddOrdertoInvoice->click();
        d.BtnClose->click();
        return int(QDialog::Accepted);
    });
    user.expectDialog<TfrmAddOrderItemsToInvoiceItemsWizard>([&](TfrmAddOrderItemsToInvoiceItemsWizard& w) {
        w.nextPage();
        EXPECT_TRUE(ds(Datasets::IBQueryOrdersForLU).locate(QStringLiteral("ORDER_ID"), 903));
        w.nextPage();
        // Leaving the empty rate control gives the first NoTaxRateEntered message, the one with
        // the caption.
        leaveTaxRate(w); // no rate: told, nothing stored
        EXPECT_TRUE(items.isEditing());
        // The second NoTaxRateEntered message; the page does not change.
        w.nextPage(); // the item cannot go on without its rate
        EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOtherOrderInfo);
        // Closing the rate lookup with no rates at all asks whether to add one. The Yes answer
        // runs the tax rate wizard below before closeUp returns.
        emit w.lookupOf(QStringLiteral("INV_ITEMS_TAX_RATE"))->closeUp(); // no rate at all: Yes, the wizard
        // After the tax rate wizard closes, the items sheet is shown again and the item is still
        // in edit.
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceItems"));
        EXPECT_TRUE(items.isEditing());
        pickRate(w, 8);
        leaveTaxRate(w);
        EXPECT_FALSE(items.isEditing());
        EXPECT_TRUE(items.locate(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 903));
        // Order 903 is 100 gross: 8% gives 8 tax and 108 grand.
        EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_TAX_TOTAL")).toDouble(), 8.0, 1e-9);
        EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRAND_TOTAL")).toDouble(), 108.0, 1e-9);
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectMessage(K::NoTaxRateEntered, Answer::Ok, {.caption = K::Caption});
    user.expectMessage(K::NoTaxRateEntered, Answer::Ok);
    user.expectMessage(K::NoTaxRateAskAdd, Answer::Yes, {.caption = K::Caption});
    user.expectDialog<TfrmAddTaxRatesWizard>([&](TfrmAddTaxRatesWizard& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Vergi Oranı Ekle"));
        // The tax rates sheet is shown while this wizard is open.
        EXPECT_EQ(visibleSheet(), QStringLiteral("TabSheetInvoiceTaxRates"));
        t.nextPage();
        type(t, "INV_TAX_NAME", QStringLiteral("KDV"));
        type(t, "INV_TAX_RATE", QStringLiteral("8"));
        // The rate is stored when moving to the closing page, not on finish, so the count is
        // already 1 here.
        t.nextPage(); // stored on the way to the closing page
        EXPECT_EQ(count("TBL_INV_TAX_SETTINGS"), 1);
        t.finish();
        return int(QDialog::Accepted);
    });
    trigger(Action::AC_AddInvoiceItemsToInvoice);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    // Item 951 plus the item for order 903.
    EXPECT_EQ(count("TBL_INV_ITEMS"), 2);
    expectTotalsFollowItems(950);
}

} // namespace
