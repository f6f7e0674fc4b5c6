#include "MainWindowFixture.h"

#include "common/ConstantsUnt.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"
#include "widgets/DBGrid.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace {

// A second workstation beside the fixture's: its own shell, data module (live
// updates on) and main window on the same database.
class TwoWorkstationsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        otherShell = std::make_unique<RecordingShell>(folder.path() + QStringLiteral("/other/"));
        TVOXA_DM& other = otherShell->dm();
        other.setLiveUpdates(true);
        const QStringList params = dm().IBDBVOXA.params();
        other.IBDBVOXA.attach(dm().IBDBVOXA.databaseName(), params);
        other.IB_TRVOXA.start();
        other.IBDBUSERS.attach(dm().IBDBVOXA.databaseName(), params);
        other.IB_TRUSERS.start();
        other.DoGenericEventAssignments();
        other.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        ASSERT_TRUE(other.OpenDatasets());
        other.dataset(Datasets::IBDataSetUsers).open();
        otherFrm = std::make_unique<TfrmMain>(*otherShell, *otherShell, *otherShell, *otherShell);
        otherShell->window = otherFrm.get();
    }

    void TearDown() override
    {
        otherFrm.reset();
        otherShell.reset();
        MainWindowTest::TearDown();
    }

    static void showOrders(TfrmMain& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.JvTimerMainTimer();
        w.showSheets(QStringLiteral("TabSheetMainOrders"), QStringLiteral("JvPageControlOrders"),
                     QStringLiteral("TabSheetOrdersOrders"));
        w.mainTabChanged();
    }

    // The grid of the window that shows the orders.
    static DBGrid* ordersGrid(TfrmMain& w)
    {
        for (DBGrid* g : w.findChildren<DBGrid*>())
            if (g->dataSource() && g->dataSource()->name() == Sources::DSOrders.toString())
                return g;
        return nullptr;
    }

    std::unique_ptr<RecordingShell> otherShell;
    std::unique_ptr<TfrmMain> otherFrm;
};

// An order saved in one window shows in the other's grid by itself, the other
// window's current order kept. The picture of both windows goes to
// $VOXA_SCREENSHOT_DIR when it is set, else to the test's folder.
TEST_F(TwoWorkstationsTest, AnOrderSavedInOneWindowShowsInTheOthersGrid)
{
    showOrders(*frm);
    showOrders(*otherFrm);
    DBGrid* grid = ordersGrid(*otherFrm);
    ASSERT_NE(grid, nullptr);
    Dataset& seen = otherShell->dm().dataset(Datasets::IBDataSetOrders);
    seen.last();
    const QVariant current = seen.value(QStringLiteral("ORDER_ID"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QTest::qWait(300); // the other window's registration gives its starting counts

    {
        // The seeded orders took their keys by hand.
        dm().IB_TRVOXA.executeImmediate(QStringLiteral("SET GENERATOR GEN_TBL_ORDERS_ID TO 100"));
        ScriptedUser user;
        user.expectMessage(K::StartWorkNow, Answer::No);
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        orders.append();
        orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), 2);
        orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
        orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
        orders.setValue(QStringLiteral("ORD_PRICE"), 300.0);
        orders.setValue(QStringLiteral("ORD_NOTES"), QStringLiteral("Diğer istasyondan"));
        orders.post();
        EXPECT_TRUE(user.done());
    }

    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == 3; }, 2000));
    EXPECT_EQ(seen.value(QStringLiteral("ORDER_ID")), current);
    EXPECT_EQ(grid->currentIndex().row(), seen.currentRow());
    QTest::qWait(50);

    const QPixmap left = frm->grab();
    const QPixmap right = otherFrm->grab();
    QPixmap both(left.width() + right.width(), std::max(left.height(), right.height()));
    both.fill(Qt::white);
    {
        QPainter p(&both);
        p.drawPixmap(0, 0, left);
        p.drawPixmap(left.width(), 0, right);
    }
    const QString dir = TestEnv::screenshotFolder(folder.path());
    EXPECT_TRUE(both.save(QDir(dir).filePath(QStringLiteral("two-workstations.png"))));
}

} // namespace
