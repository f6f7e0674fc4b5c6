#pragma once

#include "records/WizardFlowFixture.h"

#include "common/InvoiceCurrencyFormat.h"
#include "invoicing/wizards/TfrmAddOrderItemsToInvoiceItemsWizard.h"
#include "invoicing/wizards/TfrmAddOrderdExtrasToInvoiceItemsWizard.h"
#include "widgets/DBCheckBox.h"
#include "widgets/LookupListModel.h"

#include <functional>

// An office ready to invoice: two clients, orders of several sizes (their
// pages × unit price: 901 12 × 250, 902 3 × 100, 903 2 × 50, 904 1 × 0.5,
// 905 1 × 1.5, 906 no pages), an extra of 75 on order 901, the tax rates 18
// and 0, the currency TL/KR and a bank. The keys lie far above what the
// generators hand out.
class InvoicingFlow : public WizardFlow
{
protected:
    QStringList seedRows() const override
    {
        QStringList rows = {
            QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, 'Standart')"),
            QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (901, 'EN-TR')"),
            QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                           "CLI_PHONE_1) VALUES (901, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy Cad. 5', 'Kadıköy', "
                           "'1234567890', '0216 1')"),
            QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                           "CLI_PHONE_1) VALUES (902, 'Beta', 'Beta Hukuk', 'Şişli Sok. 9', 'Şişli', '987', '0212 2')"),
            QStringLiteral("INSERT INTO TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_RATE, INV_TAX_NAME) "
                           "VALUES (901, 18, 'KDV')"),
            QStringLiteral("INSERT INTO TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_RATE, INV_TAX_NAME) "
                           "VALUES (902, 0, 'Muaf')"),
            QStringLiteral("INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                           "INV_CUR_SMALL_SYMBOL) VALUES (901, 'Türk Lirası', 'TL', 'KR')"),
            QStringLiteral("INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                           "INV_CUR_SMALL_SYMBOL) VALUES (902, 'Euro', 'EUR', 'CNT')"),
            QStringLiteral("INSERT INTO TBL_BANKS (BANKS_ID, BNK_NM_SHRT, BNK_INFO_FULL) "
                           "VALUES (901, 'Ziraat', 'Ziraat Bankası Kadıköy TR12 0001')"),
        };
        struct Order
        {
            int id;
            const char* pages;
            const char* price;
        };
        for (const Order& o : {Order{901, "12", "250"}, Order{902, "3", "100"}, Order{903, "2", "50"},
                               Order{904, "1", "0.5"}, Order{905, "1", "1.5"}, Order{906, "0", "300"}})
            rows << QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                                   "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_NOTES) "
                                   "VALUES (%1, 901, %3, '2026-03-10', 901, 901, %2, 'Sipariş %1')")
                        .arg(o.id)
                        .arg(QLatin1String(o.pages), QLatin1String(o.price));
        rows << QStringLiteral("INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, "
                               "ORD_EXT_AMOUNT, ORD_EXT_NOTES) VALUES (901, 901, '2026-03-12', 75, 'Noter onayı')");
        return rows + extraRows();
    }
    virtual QStringList extraRows() const { return {}; }

    void SetUp() override
    {
        InvoiceCurrencyFormat::current() = InvoiceCurrencyFormat();
        WizardFlow::SetUp();
    }
    void TearDown() override
    {
        WizardFlow::TearDown();
        InvoiceCurrencyFormat::current() = InvoiceCurrencyFormat();
    }

    // The invoice's stored value of a column.
    QVariant invoiceValue(qlonglong invoice, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TBL_INVOICE WHERE INVOICE_ID = %2")
                          .arg(QLatin1String(column))
                          .arg(invoice));
    }
    // A sum over the invoice's stored items.
    double itemSum(qlonglong invoice, const char* column)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM TBL_INV_ITEMS WHERE INV_ITEMS_INV_ID_FR = %2")
                          .arg(QLatin1String(column))
                          .arg(invoice))
            .toDouble();
    }
    // The invoice's totals are the sums of its stored items.
    void expectTotalsFollowItems(qlonglong invoice)
    {
        EXPECT_NEAR(invoiceValue(invoice, "INV_TOTAL").toDouble(), itemSum(invoice, "INV_ITEMS_GRSS_TOT"), 1e-9);
        EXPECT_NEAR(invoiceValue(invoice, "INV_TAX").toDouble(), itemSum(invoice, "INV_ITEMS_TAX_TOTAL"), 1e-9);
        EXPECT_NEAR(invoiceValue(invoice, "INV_GRAND_TOTAL").toDouble(), itemSum(invoice, "INV_ITEMS_GRAND_TOTAL"),
                    1e-9);
    }

public:
    // The item page's tax controls, as the user works them.
    static void pickRate(RecordWizard& w, int rate)
    {
        DBLookupComboBox* box = w.lookupOf(QStringLiteral("INV_ITEMS_TAX_RATE"));
        ASSERT_NE(box, nullptr);
        const int row = box->listModel()->rowOfKey(rate);
        ASSERT_GE(row, 0) << rate;
        box->chooseRow(row);
    }
    static void setIncluded(RecordWizard& w, bool included)
    {
        auto* box = qobject_cast<DBCheckBox*>(w.control(QStringLiteral("INV_ITEMS_TAX_INCLUDED")));
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != included)
            box->click();
    }
    static void leaveTaxRate(RecordWizard& w) { emit w.lookupOf(QStringLiteral("INV_ITEMS_TAX_RATE"))->exited(); }

    // An order through the order wizard: chosen, given a rate (and the
    // tax-included box), the rate left (which stores the item); `stored`
    // runs then; on to the closing page and Bitir.
    static void orderThroughWizard(ScriptedUser& user, TVOXA_DM& dm, int order, int rate, bool included,
                                   std::function<void()> stored = {})
    {
        user.expectDialog<TfrmAddOrderItemsToInvoiceItemsWizard>([&dm, order, rate, included,
                                                                   stored](TfrmAddOrderItemsToInvoiceItemsWizard& w) {
            EXPECT_EQ(w.currentPage(), w.page(0));
            w.nextPage();
            EXPECT_TRUE(dm.dataset(Datasets::IBQueryOrdersForLU).locate(QStringLiteral("ORDER_ID"), order));
            w.nextPage();
            EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddOtherOrderInfo);
            pickRate(w, rate);
            setIncluded(w, included);
            leaveTaxRate(w);
            EXPECT_FALSE(dm.dataset(Datasets::IBDataSetInvoiceItemsSlave).isEditing());
            if (stored)
                stored();
            w.nextPage();
            EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSon);
            w.finish();
            return int(QDialog::Accepted);
        });
    }
};
