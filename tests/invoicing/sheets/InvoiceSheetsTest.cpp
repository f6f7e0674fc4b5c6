// The invoice sheets of the main window and the settings wizards: the
// client, bank and currency choices of an invoice, the tax handling of an
// item with its guards, the tax-rate, currency and bank-account wizards, and
// bad input (a currency name taken, a symbol too long, prices out of range).

#include "invoicing/sheets/InvoicingFlowFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/wizards/SingleRowWizard.h"
#include "invoicing/wizards/TfrmAddCurrencyWizard.h"
#include "invoicing/wizards/TfrmPromptForAddingOrdersandOrderItems.h"
#include "shell/CalendarEditors.h"

#include <QPushButton>

#include <optional>

namespace {

using Ui::Answer;

// Invoice 950 of client 901 for 125.50 without currency, and no items.
class InvoiceSheets : public InvoicingFlow
{
protected:
    QStringList extraRows() const override
    {
        return {QStringLiteral("INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_TOTAL, "
                               "INV_TAX, INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING, INV_NOTES) VALUES (950, 901, "
                               "'Eski adres', '2026-03-01', 125.5, 0, 125.5, '-', 'Vade 30 gün')"),
                QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                               "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_NOTES) VALUES "
                               "(907, 901, 100000000000000, '2026-03-10', 901, 901, 1, 'Büyük')"),
                QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                               "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_NOTES) VALUES "
                               "(908, 901, 1000000000000000, '2026-03-10', 901, 901, 1, 'Çok büyük')"),
                QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                               "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_NOTES) VALUES "
                               "(909, 901, -100, '2026-03-10', 901, 901, 1, 'İade')")};
    }

    void show(const char* innerTab)
    {
        frm->showSheets(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("JvPageControlInvoice"),
                        QLatin1String(innerTab));
        frm->mainTabChanged();
    }
    template <class Control>
    Control* field(const char* name)
    {
        auto* c = frm->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    Dataset& invoice() { return ds(Datasets::IBDataSetInvoice); }
};

TEST_F(InvoiceSheets, TheSheetsShowEveryColumnOfTheirRows)
{
    struct SheetColumns
    {
        const char* sheet;
        std::vector<const char*> controls;
    };
    const SheetColumns sheets[] = {
        {"TabSheetInvoiceInvoice",
         {"DBEditINVOICE_ID", "DBLkpCmbBxINV_CLI_ID_FR", "DBEditINV_CLI_ADDR", "DBEditINV_CLI_TAX_OFF",
          "DBEditINV_CLI_TAX_ID", "DBEditINV_DATE", "DBEditINV_TIME", "DBEditINV_SHIP_DATE", "DBEditINV_DLVRY_DATE",
          "DBEditINV_TOTAL", "DBEditINV_TAX", "DBEditINV_GRAND_TOTAL", "DBMemoINV_GRAND_TOT_IN_WRITING",
          "DBLkpCmbBxINV_BANK_ID_FR", "DBLkpCmbBxINV_CUR_ID_FR", "DBMemoINV_NOTES"}},
        {"TabSheetInvoiceItems",
         {"DBEditINV_ITEMS_ID", "DBEditINV_ITEMS_CODE_NO", "DBEditINV_ITEMS_DESCR", "DBEditINV_ITEMS_QTY",
          "DBEditINV_ITEMS_UNIT_PRICE", "DBLkpCmbBxINV_ITEMS_TAX_RATE", "DBChckBxINV_ITEMS_TAX_INCLUDED",
          "DBEditINV_ITEMS_GRSS_TOT", "DBEditINV_ITEMS_TAX_TOTAL", "DBEditINV_ITEMS_GRAND_TOTAL", "btnORD_EXT"}},
        {"TabSheetInvoiceTaxRates", {"DBEditINV_TAX_SETTINGS_ID", "DBEditINV_TAX_NAME", "DBEditINV_TAX_RATE"}},
        {"TabSheetInvoiceCurrencies",
         {"DBEditINV_CURRENCIES_ID", "DBEditINV_CUR_NM", "DBEditINV_CUR_SYMBOL", "DBEditINV_CUR_SMALL_SYMBOL"}},
        {"TabSheetInvoiceBanks", {"DBEditBANKS_ID", "DBEditBNK_NM_SHRT", "DBEditBNK_INFO_FULL", "DBMemoBNK_NOTES"}},
    };
    for (const SheetColumns& s : sheets) {
        QWidget* sheet = frm->sheet(QLatin1String(s.sheet));
        for (const char* name : s.controls)
            EXPECT_NE(sheet->findChild<QWidget*>(QLatin1String(name)), nullptr) << s.sheet << " " << name;
    }
    // Quantity, price and amounts are never typed; the totals neither.
    for (const char* name : {"DBEditINV_ITEMS_QTY", "DBEditINV_ITEMS_UNIT_PRICE", "DBEditINV_ITEMS_GRSS_TOT",
                             "DBEditINV_ITEMS_TAX_TOTAL", "DBEditINV_ITEMS_GRAND_TOTAL", "DBEditINV_TOTAL",
                             "DBEditINV_TAX", "DBEditINV_GRAND_TOTAL"})
        EXPECT_FALSE(field<QWidget>(name)->isEnabled()) << name;
}

TEST_F(InvoiceSheets, AClientChoiceCopiesAndDatesTheInvoiceOnlyWhenItChanges)
{
    show("TabSheetInvoiceInvoice");
    auto* client = field<DBLookupComboBox>("DBLkpCmbBxINV_CLI_ID_FR");
    const QDate stored(2026, 3, 1);
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int minute; // the clock during the step
        const char* address;
        const char* taxOffice;
        QDate date;
        int stampedAt; // the minute INV_TIME says, -1: no time
    };
    const Step steps[] = {
        {"the list closed without a choice", [&] { emit client->closeUp(); }, 0, "Eski adres", "", stored, -1},
        {"down to Beta", [&] { QTest::keyClick(client, Qt::Key_Down); }, 1, "Şişli Sok. 9", "Şişli", now().date(), 1},
        {"Beta's list closed again", [&] { emit client->closeUp(); }, 2, "Şişli Sok. 9", "Şişli", now().date(), 1},
        {"up to the stored client", [&] { QTest::keyClick(client, Qt::Key_Up); }, 3, "Eski adres", "", stored, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Clock::set([m = s.minute] { return now().addSecs(60 * m); });
        s.act();
        EXPECT_EQ(invoice().value(QStringLiteral("INV_CLI_ADDR")).toString(), QString::fromUtf8(s.address));
        EXPECT_EQ(invoice().value(QStringLiteral("INV_CLI_TAX_OFF")).toString(), QString::fromUtf8(s.taxOffice));
        EXPECT_EQ(invoice().value(QStringLiteral("INV_DATE")).toDate(), s.date);
        const QVariant time = invoice().value(QStringLiteral("INV_TIME"));
        if (s.stampedAt < 0)
            EXPECT_TRUE(time.isNull());
        else
            EXPECT_EQ(time.toTime(), now().addSecs(60 * s.stampedAt).time());
    }
    if (invoice().isEditing())
        invoice().post();
    EXPECT_EQ(invoiceValue(950, "INV_CLI_ID_FR").toInt(), 901);
    EXPECT_EQ(invoiceValue(950, "INV_CLI_ADDR").toString(), QStringLiteral("Eski adres"));
    EXPECT_EQ(invoiceValue(950, "INV_DATE").toDate(), stored);
}

TEST_F(InvoiceSheets, ABankChosenAddsItsDataToTheNotesOnceAndNeverBeyondTheirWidth)
{
    show("TabSheetInvoiceInvoice");
    auto* bank = field<DBLookupComboBox>("DBLkpCmbBxINV_BANK_ID_FR");
    const QString data = QStringLiteral("Ziraat Bankası Kadıköy TR12 0001");
    const QString once = QStringLiteral("Vade 30 gün ") + data;
    emit bank->closeUp(); // no choice
    EXPECT_EQ(invoice().value(QStringLiteral("INV_NOTES")).toString(), QStringLiteral("Vade 30 gün"));
    for (int i = 0; i < 3; ++i) {
        bank->chooseRow(bank->listModel()->rowOfKey(901));
        emit bank->closeUp();
        EXPECT_EQ(invoice().value(QStringLiteral("INV_NOTES")).toString(), once) << i;
    }

    // Notes that leave no room: the bank's data are cut at the notes' width, with a word.
    invoice().setValue(QStringLiteral("INV_NOTES"), QString(390, u'n'));
    const Field* notes = invoice().fieldByName(QStringLiteral("INV_NOTES"));
    ScriptedUser user;
    user.expectMessage(K::CopiedTextCut.arg(notes->label()).arg(400).arg(390 + 1 + data.size()), Answer::Ok);
    emit bank->closeUp();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notes->value().toString(), QString(QString(390, u'n') + u' ' + data).left(400));
    invoice().post();
    EXPECT_EQ(invoiceValue(950, "INV_NOTES").toString().size(), 400);
}

TEST_F(InvoiceSheets, ACurrencyChosenWritesTheGrandTotalWithItsSymbols)
{
    show("TabSheetInvoiceInvoice");
    auto* currency = field<DBLookupComboBox>("DBLkpCmbBxINV_CUR_ID_FR");
    const std::pair<int, const char*> choices[] = {{902, "//yüzyirmibeşEURelliCNT//"}, {901, "//yüzyirmibeşTLelliKR//"}};
    for (auto [key, words] : choices) {
        currency->chooseRow(currency->listModel()->rowOfKey(key));
        emit currency->closeUp();
        EXPECT_EQ(invoice().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QString::fromUtf8(words));
    }
    invoice().post();
    EXPECT_EQ(invoiceValue(950, "INV_GRAND_TOT_IN_WRITING").toString(), QStringLiteral("//yüzyirmibeşTLelliKR//"));
}

// The alarms as the tax handling switches them.
class AlarmRecorder final : public CalendarEditors
{
public:
    int suspended = 0;
    int resumed = 0;
    void suspendAlarms() override { ++suspended; }
    void resumeAlarms() override { ++resumed; }
    void clearAnniversaryMarks() override {}
    void setAnniversaryMark(Anniversary) override {}
    void openAnniversaryEditor() override {}
    void openStaffAppointmentEditor() override {}
    void openTranslatorAppointmentEditor() override {}
};

TEST_F(InvoiceSheets, LeavingTheTaxRateComputesAndStoresTheItemOutsideATabChangeWithTheAlarmsQuiet)
{
    struct ExitCase
    {
        const char* name;
        bool tabChanging;
        std::optional<int> rate;
        bool stored;
    };
    const ExitCase cases[] = {
        {"a tab change in progress", true, 18, false},
        {"no rate", false, std::nullopt, false},
        {"a rate", false, 18, true},
    };
    AlarmRecorder alarms;
    frm->setCalendarEditors(&alarms);
    show("TabSheetInvoiceItems");
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    auto* rate = field<DBLookupComboBox>("DBLkpCmbBxINV_ITEMS_TAX_RATE");
    auto* included = field<DBCheckBox>("DBChckBxINV_ITEMS_TAX_INCLUDED");
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        alarms.suspended = alarms.resumed = 0;
        items.append();
        items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 902);
        items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Sipariş 902"));
        items.setValue(QStringLiteral("INV_ITEMS_QTY"), 3.0);
        items.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), 100.0);
        items.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), 300.0);
        if (c.rate)
            rate->chooseRow(rate->listModel()->rowOfKey(*c.rate));
        included->click(); // the box as shown counts: tax included
        ScriptedUser user;
        if (!c.rate)
            user.expectMessage(K::NoTaxRateEntered, Answer::Ok);
        bool allow = true;
        if (c.tabChanging)
            frm->JvPageControlMainChanging(frm->JvPageControlInvoice, allow);
        emit rate->exited();
        if (c.tabChanging)
            frm->JvPageControlMainChange(frm->JvPageControlInvoice);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(alarms.suspended, 1);
        EXPECT_EQ(alarms.resumed, 1);
        EXPECT_EQ(count("TBL_INV_ITEMS"), c.stored ? 1 : 0);
        EXPECT_EQ(items.isEditing(), !c.stored);
        if (c.stored) {
            EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRSS_TOT")).toDouble(), 254.2373, 1e-9);
            EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_TAX_TOTAL")).toDouble(), 45.7627, 1e-9);
            EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRAND_TOTAL")).toDouble(), 300.0, 1e-9);
            expectTotalsFollowItems(950);
            EXPECT_EQ(items.fieldByName(QStringLiteral("INV_ITEMS_GRAND_TOTAL"))->displayText(),
                      QStringLiteral("300,00 TL"));
        } else {
            items.cancel();
        }
    }
    frm->setCalendarEditors(nullptr);
}

// Clicking from the tax-included box into the rate's list leaves the box
// first: nothing is asked then; the rate is asked for when its own field is
// left without one.
TEST_F(InvoiceSheets, LeavingTheTaxIncludedBoxBeforeARateIsChosenAsksNothing)
{
    show("TabSheetInvoiceItems");
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    auto* rate = field<DBLookupComboBox>("DBLkpCmbBxINV_ITEMS_TAX_RATE");
    auto* included = field<DBCheckBox>("DBChckBxINV_ITEMS_TAX_INCLUDED");
    items.append();
    items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 902);
    items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Sipariş 902"));
    items.setValue(QStringLiteral("INV_ITEMS_QTY"), 3.0);
    items.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), 100.0);
    {
        ScriptedUser user; // no message at all
        emit included->exited();
        EXPECT_TRUE(user.done());
    }
    EXPECT_TRUE(items.isEditing());
    EXPECT_EQ(count("TBL_INV_ITEMS"), 0);

    rate->chooseRow(rate->listModel()->rowOfKey(18));
    emit included->exited();
    EXPECT_FALSE(items.isEditing());
    EXPECT_EQ(count("TBL_INV_ITEMS"), 1);
    EXPECT_NEAR(items.value(QStringLiteral("INV_ITEMS_GRAND_TOTAL")).toDouble(), 354, 1e-9);
}

TEST_F(InvoiceSheets, PricesOutOfTheWordsOrTheMoneyRangeLeaveTheTotalsInStepWithTheStoredItems)
{
    struct PriceCase
    {
        int order;        // 1 page each
        bool stored;
        QStringList messages; // told the user, in order
        QString words;        // the invoice's words afterwards (empty: not checked)
    };
    const PriceCase cases[] = {
        {909, true, {}, QString()}, // -100: a credit; the totals follow
        {907, true, {K::AmountTooLarge}, K::AmountTooLargeResult}, // 10^14: stored, not written in words
        {908, false, {K::AmountTooLarge}, QString()},              // 10^15 × 1.18 leaves the money range
    };
    show("TabSheetInvoiceItems");
    Dataset& items = ds(Datasets::IBDataSetInvoiceItemsSlave);
    int stored = 0;
    for (const PriceCase& c : cases) {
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
            pickRate(w, 18);
            leaveTaxRate(w);
            EXPECT_EQ(items.isEditing(), !c.stored);
            w.cancel();
            return int(QDialog::Rejected);
        });
        for (const QString& m : c.messages)
            user.expectMessage(m, Answer::Ok);
        trigger(Action::AC_AddInvoiceItemsToInvoice);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        stored += c.stored ? 1 : 0;
        EXPECT_EQ(count("TBL_INV_ITEMS"), stored);
        expectTotalsFollowItems(950);
        if (!c.words.isEmpty()) {
            EXPECT_EQ(invoiceValue(950, "INV_GRAND_TOT_IN_WRITING").toString(), c.words);
        }
    }
}

TEST_F(InvoiceSheets, TheSettingsWizardsAddOneRowOnBitirAndNoneOnIptal)
{
    struct SettingsCase
    {
        ActionName action;
        const char* caption;
        const char* sheet;
        const char* table;
        std::vector<std::pair<const char*, const char*>> typed;
        int rowsBefore;
    };
    const SettingsCase cases[] = {
        {Action::AC_AddTaxRates, "Vergi Oranı Ekle", "TabSheetInvoiceTaxRates", "TBL_INV_TAX_SETTINGS",
         {{"INV_TAX_NAME", "ÖTV"}, {"INV_TAX_RATE", "8"}}, 2},
        {Action::AC_AddCurrency, "Para Birimi Ekle", "TabSheetInvoiceCurrencies", "TBL_INV_CURRENCIES",
         {{"INV_CUR_NM", "Dolar"}, {"INV_CUR_SYMBOL", "USD"}, {"INV_CUR_SMALL_SYMBOL", "CNT"}}, 2},
        {Action::AC_AddBankAccount, "Banka Hesabı Ekle", "TabSheetInvoiceBanks", "TBL_BANKS",
         {{"BNK_NM_SHRT", "Garanti"}, {"BNK_INFO_FULL", "Garanti Bankası TR99"}}, 1},
    };
    for (const SettingsCase& c : cases) {
        for (bool finish : {false, true}) {
            SCOPED_TRACE(std::string(c.caption) + (finish ? " Bitir" : " İptal"));
            ScriptedUser user;
            user.expectDialog<SingleRowWizard>([&](SingleRowWizard& w) {
                EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
                EXPECT_EQ(visibleSheet(), QLatin1String(c.sheet));
                w.nextPage();
                for (auto [column, text] : c.typed)
                    type(w, column, QString::fromUtf8(text));
                w.nextPage();
                EXPECT_EQ(w.currentPage(), w.JvWizardClosingPage);
                if (finish)
                    w.finish();
                else
                    w.cancel();
                return int(finish ? QDialog::Accepted : QDialog::Rejected);
            });
            trigger(c.action);
            EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
            // The tax-rate wizard stores on its way to the closing page.
            const bool storedEarly = c.action == Action::AC_AddTaxRates;
            EXPECT_EQ(count(c.table), c.rowsBefore + (finish || storedEarly ? 1 : 0));
            if (storedEarly && !finish)
                exec(QStringLiteral("DELETE FROM TBL_INV_TAX_SETTINGS WHERE INV_TAX_NAME = 'ÖTV'"));
        }
    }
}

TEST_F(InvoiceSheets, ACurrencyNeedsANameOfItsOwnAndSymbolsOfThreeCharactersAtMost)
{
    ScriptedUser user;
    user.expectDialog<TfrmAddCurrencyWizard>([&](TfrmAddCurrencyWizard& w) {
        w.nextPage();
        type(w, "INV_CUR_SYMBOL", QStringLiteral("USDX"));
        type(w, "INV_CUR_SMALL_SYMBOL", QStringLiteral("CENT"));
        EXPECT_EQ(ds(Datasets::IBDataSetInvoiceCurrencies).value(QStringLiteral("INV_CUR_SYMBOL")).toString(),
                  QStringLiteral("USD"));
        w.nextPage();
        w.finish(); // no name
        type(w, "INV_CUR_NM", QStringLiteral("türk lirası"));
        w.finish(); // the name of currency 901, written otherwise
        ClosedSpy closed(w);
        EXPECT_FALSE(closed.closed());
        w.priorPage();
        type(w, "INV_CUR_NM", QStringLiteral("Dolar"));
        w.nextPage();
        w.finish();
        return int(QDialog::Accepted);
    });
    user.expectMessage(K::CurrencyNameMissing, Answer::Ok, {.caption = K::Caption});
    user.expectMessage(K::CurrencyNameTaken.arg(QStringLiteral("türk lirası")), Answer::Ok);
    user.expectMessage(K::CurrencyNameTaken.arg(QStringLiteral("türk lirası")), Answer::Ok);
    trigger(Action::AC_AddCurrency);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count("TBL_INV_CURRENCIES"), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT INV_CUR_SYMBOL || '/' || INV_CUR_SMALL_SYMBOL FROM TBL_INV_CURRENCIES "
                                    "WHERE INV_CUR_NM = 'Dolar'")).toString(),
              QStringLiteral("USD/CEN"));
}

// No bank account and no currency yet.
class NoInvoiceSettings : public InvoiceSheets
{
protected:
    void SetUp() override
    {
        InvoiceSheets::SetUp();
        exec(QStringLiteral("DELETE FROM TBL_BANKS"));
        exec(QStringLiteral("DELETE FROM TBL_INV_CURRENCIES"));
        dm().reopen(Datasets::IBDataSetInvoiceBanks);
        dm().reopen(Datasets::IBDataSetInvoiceCurrencies);
    }
};

TEST_F(NoInvoiceSettings, EmptyBankAndCurrencyListsOfferTheirWizards)
{
    show("TabSheetInvoiceInvoice");
    {
        ScriptedUser user;
        user.expectMessage(K::NoBankAccountAskAdd, Answer::Yes);
        user.expectDialog<SingleRowWizard>([](SingleRowWizard& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Banka Hesabı Ekle"));
            return int(QDialog::Rejected);
        });
        emit field<DBLookupComboBox>("DBLkpCmbBxINV_BANK_ID_FR")->clicked();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
    show("TabSheetInvoiceInvoice");
    ScriptedUser user; // the currency wizard at once, without a question
    user.expectDialog<SingleRowWizard>([](SingleRowWizard& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Para Birimi Ekle"));
        return int(QDialog::Rejected);
    });
    emit field<DBLookupComboBox>("DBLkpCmbBxINV_CUR_ID_FR")->clicked();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
}

} // namespace
