#pragma once

#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include "common/Clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

// A main window that records what the data module asks of it.
class StubMainWindow : public MainWindowLink
{
public:
    QStringList calls;
    std::function<void(const QString&)> onAction;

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
    void calculateInvoiceTotals() override { calls << QStringLiteral("totals"); }
    void refreshInvoiceDisplay() override { calls << QStringLiteral("invoiceDisplay"); }
};

// A data module on a fresh office database, connected as SYSDBA, every dataset
// opened in order, at a fixed "now".
class DataModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); });
        path = TestDatabase::createCopy(QStringLiteral("dm"));
        dm = std::make_unique<TVOXA_DM>(&window);
        const QStringList params = {QStringLiteral("user_name=SYSDBA"),
                                    QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                                    QStringLiteral("lc_ctype=WIN1254")};
        dm->IBDBVOXA.attach(TestDatabase::connectString(path), params);
        dm->IB_TRVOXA.start();
        dm->IBDBUSERS.attach(TestDatabase::connectString(path), params);
        dm->IB_TRUSERS.start();
        dm->DoGenericEventAssignments();
    }

    void TearDown() override
    {
        dm.reset();
        Clock::reset();
    }

    void openAll() { ASSERT_TRUE(dm->OpenDatasets()); }

    Dataset& ds(const char* name) { return dm->dataset(QLatin1String(name)); }

    // Posts a row with the given values into a dataset that stands in Browse.
    void addRow(const char* name, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        Dataset& d = ds(name);
        d.append();
        for (const auto& [field, value] : values)
            d.setValue(QLatin1String(field), value);
        d.post();
    }

    void addClient(const char* shortName)
    {
        addRow("IBDataSetClients", {{"CLI_SH_NM", shortName}, {"CLI_NAME", shortName}, {"CLI_ADDR", "Adres"},
                                    {"CLI_TAX_OFF", "Kadıköy"}, {"CLI_TAX_ID", "123"}, {"CLI_PHONE_1", "555"}});
    }

    StubMainWindow window;
    QString path;
    std::unique_ptr<TVOXA_DM> dm;
};
