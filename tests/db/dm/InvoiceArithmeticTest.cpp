// The invoice arithmetic of the data module on a real database: the item
// amounts, the invoice totals over the posted items with the amount in words,
// and the money formats that follow the invoice's currency.

#include "DataModuleFixture.h"

#include "common/ConstantsUnt.h"
#include "common/InvoiceCurrencyFormat.h"
#include "common/RegionalFormats.h"
#include "db/fb/Statement.h"
#include "support/DefaultLocale.h"

namespace {

const QString kItems = QStringLiteral("INV_ITEMS");

// Two invoices of one client: 201 in US dollars, 202 without currency. Two
// orders to invoice, and a second currency so that the locate has to move.
class InvoiceArithmeticTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1) VALUES (201, 'ACME', 'ACME Çeviri', 'Adres', 'Kadıköy', '1', '555')",
                 "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (201, 'EN-TR')",
                 "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (201, 'Standart')",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) VALUES (201, 201, 100, '2026-03-10', 201, 201)",
                 "INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                 "INV_CUR_SMALL_SYMBOL) VALUES (201, 'Euro', 'EUR', 'CNT')",
                 "INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                 "INV_CUR_SMALL_SYMBOL) VALUES (202, 'Dolar', 'USD', 'CEN')",
                 "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_CUR_ID_FR, "
                 "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) VALUES (201, 201, 'Adres', '2026-03-12', 202, 0, "
                 "'BİR DEĞER GİRİNİZ')",
                 "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
                 "INV_GRAND_TOT_IN_WRITING) VALUES (202, 201, 'Adres', '2026-03-13', 0, 'BİR DEĞER GİRİNİZ')",
             }) {
            Statement st(dm->IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        dm->IB_TRVOXA.commitRetaining();
        InvoiceCurrencyFormat::current() = InvoiceCurrencyFormat();
        window.itemsShowing = true;
        // As the main window does: the totals step is the data module's.
        window.onTotals = [this] { dm->CalculateInvoiceTotals(); };
        openAll();
    }

    void TearDown() override
    {
        InvoiceCurrencyFormat::current() = InvoiceCurrencyFormat();
        DataModuleTest::TearDown();
    }

    Dataset& invoices() { return ds(Datasets::IBDataSetInvoice); }
    Dataset& items() { return ds(Datasets::IBDataSetInvoiceItemsSlave); }

    void goToInvoice(int id) { ASSERT_TRUE(invoices().locate(QStringLiteral("INVOICE_ID"), id)); }

    // Starts an item of the current invoice with its quantity, price and rate
    // (the wizards' provisional amounts are zero), computes it and posts it.
    void addItem(double quantity, double price, int rate, bool taxIncluded = false)
    {
        Dataset& it = items();
        it.append();
        it.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 201);
        it.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Tercüme"));
        it.setValue(QStringLiteral("INV_ITEMS_QTY"), quantity);
        it.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), price);
        it.setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), rate);
        it.setValue(QStringLiteral("INV_ITEMS_TAX_INCLUDED"), taxIncluded ? 1 : 0);
        for (const char* amount : {"INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_TOTAL", "INV_ITEMS_GRAND_TOTAL"})
            it.setValue(QLatin1String(amount), 0.0);
        dm->CalculateInvoiceItems();
        it.post();
    }

    double number(Dataset& d, const char* field) { return d.value(QLatin1String(field)).toDouble(); }

    // The invoice's three totals as the database holds them.
    std::array<double, 3> storedTotals(int invoiceId)
    {
        Statement st(dm->IB_TRVOXA, QStringLiteral("SELECT INV_TOTAL, INV_TAX, INV_GRAND_TOTAL FROM TBL_INVOICE "
                                                   "WHERE INVOICE_ID = %1").arg(invoiceId));
        st.execute();
        EXPECT_TRUE(st.next());
        return {st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toDouble()};
    }
};

struct ItemCase
{
    const char* what;
    double quantity;
    double price;
    int rate;
    bool taxIncluded;
    double gross, tax, grandTotal;
};

TEST_F(InvoiceArithmeticTest, ItemAmountsAreFixedPointRoundedOnceHalvesToEven)
{
    const ItemCase cases[] = {
        {"tax added", 3, 100, 18, false, 300, 54, 354},
        {"tax included", 3, 100, 18, true, 254.2373, 45.7627, 300},
        {"rate 0", 3, 100, 0, false, 300, 0, 300},
        {"rate 0, included", 3, 100, 0, true, 300, 0, 300},
        {"2.5 ten-thousandths", 0.5, 0.0005, 0, false, 0.0002, 0, 0.0002},
        {"1.5 ten-thousandths", 0.5, 0.0003, 0, false, 0.0002, 0, 0.0002},
        {"a rate of 8 on 12.35", 1, 12.35, 8, false, 12.35, 0.988, 13.338},
    };
    goToInvoice(201);
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        addItem(c.quantity, c.price, c.rate, c.taxIncluded);
        EXPECT_EQ(number(items(), "INV_ITEMS_GRSS_TOT"), c.gross);
        EXPECT_EQ(number(items(), "INV_ITEMS_TAX_TOTAL"), c.tax);
        EXPECT_EQ(number(items(), "INV_ITEMS_GRAND_TOTAL"), c.grandTotal);
    }
}

TEST_F(InvoiceArithmeticTest, ItemIsLeftInEditModeAndTheShownTaxBoxCounts)
{
    goToInvoice(201);
    addItem(3, 100, 18);
    // The box is shown checked but not yet posted: the unit price includes the tax.
    window.taxIncluded = true;
    dm->CalculateInvoiceItems();
    EXPECT_EQ(items().state(), DatasetState::Edit);
    EXPECT_EQ(number(items(), "INV_ITEMS_GRSS_TOT"), 254.2373);
    EXPECT_EQ(number(items(), "INV_ITEMS_GRAND_TOTAL"), 300);
    EXPECT_EQ(storedTotals(201)[0], 300) << "nothing is posted yet";
}

TEST_F(InvoiceArithmeticTest, NothingIsComputedOutsideTheItemsSheet)
{
    goToInvoice(201);
    addItem(3, 100, 18);
    window.itemsShowing = false;
    items().edit();
    items().setValue(QStringLiteral("INV_ITEMS_QTY"), 5.0);
    dm->CalculateInvoiceItems();
    EXPECT_EQ(number(items(), "INV_ITEMS_GRSS_TOT"), 300);
    items().post(); // the after-post totals step does nothing either
    EXPECT_EQ(number(invoices(), "INV_TOTAL"), 300);
    EXPECT_EQ(invoices().state(), DatasetState::Browse);
}

TEST_F(InvoiceArithmeticTest, AnItemThatCannotBeComputedKeepsItsAmounts)
{
    goToInvoice(201);
    addItem(3, 100, 18);
    items().edit();
    // Far beyond the range of fixed-point money.
    items().setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), 1e18);
    EXPECT_NO_THROW(dm->CalculateInvoiceItems());
    EXPECT_EQ(number(items(), "INV_ITEMS_GRSS_TOT"), 300);
    EXPECT_EQ(number(items(), "INV_ITEMS_GRAND_TOTAL"), 354);
    items().cancel();
}

TEST_F(InvoiceArithmeticTest, TotalsFollowEveryPostAndDeleteOfTheInvoicesItems)
{
    // Items of the other invoice must not count.
    goToInvoice(202);
    addItem(1, 1000, 18);
    goToInvoice(201);

    struct Step
    {
        double totals[3];
        const char* words;
    };
    addItem(3, 100, 18);
    const Step afterFirst{{300, 54, 354}, "//üçyüzellidörtUSD//"};
    addItem(3, 100, 18, true);
    const Step afterSecond{{554.2373, 99.7627, 654}, "//altıyüzellidörtUSD//"};
    addItem(1, 12.35, 8);
    const Step afterThird{{566.5873, 100.7507, 667.338}, "//altıyüzaltmışyediUSDotuzdörtCEN//"};

    auto expectStep = [this](const Step& s) {
        EXPECT_EQ(invoices().state(), DatasetState::Browse) << "the invoice is posted";
        EXPECT_NEAR(number(invoices(), "INV_TOTAL"), s.totals[0], 1e-9);
        EXPECT_NEAR(number(invoices(), "INV_TAX"), s.totals[1], 1e-9);
        EXPECT_NEAR(number(invoices(), "INV_GRAND_TOTAL"), s.totals[2], 1e-9);
        EXPECT_EQ(invoices().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QString::fromUtf8(s.words));
        const auto stored = storedTotals(201);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(stored[i], s.totals[i], 1e-9);
    };
    expectStep(afterThird);

    // Deleting the items one by one goes back through the same totals, then to none.
    ASSERT_EQ(items().recordCount(), 3);
    items().last();
    items().remove();
    expectStep(afterSecond);
    items().last();
    items().remove();
    expectStep(afterFirst);
    items().last();
    items().remove();
    expectStep({{0, 0, 0}, "BİR DEĞER GİRİNİZ"});

    goToInvoice(202);
    EXPECT_EQ(number(invoices(), "INV_GRAND_TOTAL"), 1180);
}

TEST_F(InvoiceArithmeticTest, PostingAnItemReturnsToItsRecord)
{
    goToInvoice(201);
    addItem(1, 10, 18);
    addItem(2, 10, 18);
    addItem(3, 10, 18);
    items().setRecNo(2);
    items().edit();
    items().setValue(QStringLiteral("INV_ITEMS_QTY"), 4.0);
    dm->CalculateInvoiceItems();
    dm->CalculateInvoiceTotals();
    EXPECT_EQ(items().recNo(), 2);
    EXPECT_EQ(items().state(), DatasetState::Browse);
    EXPECT_EQ(number(items(), "INV_ITEMS_GRSS_TOT"), 40);
    EXPECT_EQ(number(invoices(), "INV_TOTAL"), 80);
}

// One rounding everywhere: items whose grand total lies, as a double, just
// below a half kuruş (25.075 is 25.07499999…) show, word and store the kuruş
// of their fixed-point value, halves to the even neighbour; the stored
// totals are the exact fixed-point sums.
TEST_F(InvoiceArithmeticTest, AmountsJustBelowAHalfKurusShowWordAndStoreOneRounding)
{
    DefaultLocale turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    struct Case
    {
        double quantity, price;
        int rate;
        double grand;      // the stored grand total of the invoice
        const char* shown; // on screen
        const char* words;
    };
    const Case cases[] = {
        {1, 21.25, 18, 25.075, "25,08 USD", "//yirmibeşUSDsekizCEN//"},
        {1, 8.325, 0, 8.325, "8,32 USD", "//sekizUSDotuzikiCEN//"},
        {3, 0.335, 0, 1.005, "1,00 USD", "//birUSD//"},
        {1, 2.267, 18, 2.6751, "2,68 USD", "//ikiUSDaltmışsekizCEN//"},
        {2, 5.0375, 0, 10.075, "10,08 USD", "//onUSDsekizCEN//"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        goToInvoice(201);
        while (!items().isEmpty())
            items().remove();
        addItem(c.quantity, c.price, c.rate);
        EXPECT_EQ(number(invoices(), "INV_GRAND_TOTAL"), c.grand) << "the exact fixed-point sum is stored";
        EXPECT_EQ(invoices().fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->displayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(items().fieldByName(QStringLiteral("INV_ITEMS_GRAND_TOTAL"))->displayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(invoices().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QString::fromUtf8(c.words));
    }
}

TEST_F(InvoiceArithmeticTest, MoneyFieldsShowTheInvoicesCurrencyOrTheRegionalOne)
{
    DefaultLocale turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    goToInvoice(201);
    addItem(1, 1234.5, 0);
    EXPECT_EQ(InvoiceCurrencyFormat::current().majorSymbol, QStringLiteral("USD"));
    EXPECT_EQ(InvoiceCurrencyFormat::current().decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(invoices().fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->displayText(), QStringLiteral("1.234,50 USD"));
    EXPECT_EQ(items().fieldByName(QStringLiteral("INV_ITEMS_UNIT_PRICE"))->displayText(),
              QStringLiteral("1.234,50 USD"));
    for (const char* f : {"INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_TOTAL", "INV_ITEMS_GRAND_TOTAL"})
        EXPECT_EQ(items().fieldByName(QLatin1String(f))->displayFormat(), QStringLiteral("#,##0.00 USD")) << f;
    for (const char* f : {"INV_TOTAL", "INV_TAX"})
        EXPECT_EQ(invoices().fieldByName(QLatin1String(f))->displayFormat(), QStringLiteral("#,##0.00 USD")) << f;
    EXPECT_EQ(ds(Datasets::IBDataSetInvoiceCurrencies).value(QStringLiteral("INV_CUR_NM")).toString(),
              QStringLiteral("Dolar"));

    // Moving to the invoice without currency: the regional currency, both
    // symbols, on screen and in the words (nothing lingers of the last
    // currency). The lira's sign ₺ has no form in the database's code page:
    // the words, which are stored, and the screen both say "TL".
    goToInvoice(202);
    EXPECT_EQ(invoices().fieldByName(QStringLiteral("INV_TOTAL"))->displayFormat(), QStringLiteral("#,##0.00 TL"));
    addItem(1, 0.5, 0);
    EXPECT_EQ(invoices().fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->displayText(), QStringLiteral("0,50 TL"));
    EXPECT_EQ(invoices().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QStringLiteral("//elliKR//"));
    addItem(2, 1, 0);
    EXPECT_EQ(invoices().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QStringLiteral("//ikiTLelliKR//"));
}

} // namespace
