#pragma once

#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "support/TestOffice.h"

#include "common/Clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// A main window that records what the data module asks of it.
class StubMainWindow : public MainWindowLink
{
public:
    QStringList calls;
    std::function<void(const QString&)> onAction;
    std::function<void()> onTotals;  // what the window's totals step runs
    bool itemsShowing = false;       // the invoice items sheet is the one shown
    std::optional<bool> taxIncluded; // the tax-included box as shown

    void showSheets(const QString& mainTab, const QString& pageControl, const QString& innerTab) override
    {
        calls << QStringLiteral("show %1 %2 %3").arg(mainTab, pageControl, innerTab);
    }
    void mainTabChanged() override { calls << QStringLiteral("tabChange"); }
    void runAction(ActionName action) override
    {
        calls << action.toString();
        if (onAction)
            onAction(action.toString());
    }
    void calculateInvoiceTotals() override
    {
        calls << QStringLiteral("totals");
        if (onTotals)
            onTotals();
    }
    void refreshInvoiceDisplay() override { calls << QStringLiteral("invoiceDisplay"); }
    bool invoiceItemsShowing() override { return itemsShowing; }
    std::optional<bool> taxIncludedShown() override { return taxIncluded; }
};

// A data module on a fresh office database, connected as SYSDBA, every dataset
// opened in order, at a fixed "now".
class DataModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); });
        dm = std::make_unique<TVOXA_DM>(&window);
        path = TestOffice::attach(*dm, QStringLiteral("dm"));
    }

    void TearDown() override
    {
        dm.reset();
        Clock::reset();
    }

    void openAll() { ASSERT_TRUE(dm->OpenDatasets()); }

    Dataset& ds(DatasetName name) { return dm->dataset(name); }

    // A column's value in addRow(): a text written as UTF-8, a number, or any QVariant.
    struct ColumnValue
    {
        ColumnValue(const char* utf8) : value(QString::fromUtf8(utf8)) {}
        ColumnValue(int v) : value(v) {}
        ColumnValue(double v) : value(v) {}
        ColumnValue(QVariant v) : value(std::move(v)) {}
        QVariant value;
    };

    // Posts a row with the given values into a dataset that stands in Browse.
    void addRow(DatasetName name, std::initializer_list<std::pair<const char*, ColumnValue>> values)
    {
        Dataset& d = ds(name);
        d.append();
        for (const auto& [field, column] : values)
            d.setValue(QLatin1String(field), column.value);
        d.post();
    }

    void addClient(const char* shortName)
    {
        addRow(Datasets::IBDataSetClients, {{"CLI_SH_NM", shortName}, {"CLI_NAME", shortName}, {"CLI_ADDR", "Adres"},
                                    {"CLI_TAX_OFF", "Kadıköy"}, {"CLI_TAX_ID", "123"}, {"CLI_PHONE_1", "555"}});
    }

    StubMainWindow window;
    QString path;
    std::unique_ptr<TVOXA_DM> dm;
};
