// The order sheet's computed and copied fields: the total price and the
// contract that brings its client.

#include "HandlersFixture.h"

#include "records/orders/OrderFieldHandlers.h"

namespace {

// One row of the total price table; pages and unit price are QVariants so that null values and
// locale-formatted text can be fed as well as numbers.
struct TotalCase
{
    QVariant pages;
    QVariant unitPrice;
    double total;
};

class TotalPrice : public HandlersTest, public ::testing::WithParamInterface<TotalCase>
{
};

// Puts the current order into edit, writes both inputs, then runs the handler that leaving the
// page count triggers; alarms must be suspended and then resumed around the work.
TEST_P(TotalPrice, IsPagesTimesUnitPrice)
{
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    orders.edit();
    orders.setValue(QStringLiteral("ORD_TOT_NUM_OF_PG"), GetParam().pages);
    orders.setValue(QStringLiteral("ORD_PRICE"), GetParam().unitPrice);
    OrderFieldHandlers(*dm, calendar, nullptr).DBEditORD_TOT_NUM_OF_PGExit();
    EXPECT_DOUBLE_EQ(orders.value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), GetParam().total);
    EXPECT_EQ(calendar.calls, (QStringList{QStringLiteral("suspend"), QStringLiteral("resume")}));
}

// Worked cases: 12 × 7.5 = 90; the text "2,5" is read with a comma decimal, so 2.5 × 4 = 10; a
// null page count or a null unit price gives 0.
INSTANTIATE_TEST_SUITE_P(Records, TotalPrice,
                         ::testing::Values(TotalCase{12.0, 7.5, 90.0}, TotalCase{QString::fromUtf8("2,5"), 4.0, 10.0},
                                           TotalCase{QVariant(), 7.5, 0.0}, TotalCase{3.0, QVariant(), 0.0}));

// A stored order in the grid is put into edit by leaving its page count.
TEST_F(HandlersTest, TotalPricePutsAStoredOrderIntoEdit)
{
    // The first order is order 12, stored and untouched, so the list starts in browse.
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    ASSERT_EQ(orders.state(), DatasetState::Browse);
    OrderFieldHandlers(*dm, calendar, nullptr).DBEditORD_TOT_NUM_OF_PGExit();
    EXPECT_EQ(orders.state(), DatasetState::Edit);
    EXPECT_DOUBLE_EQ(orders.value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 0.0) << "no pages yet";
}

// Contract 101 belongs to client 102, while order 12 belongs to client 101, so a successful choice
// visibly changes the client.
TEST_F(HandlersTest, ChoosingAContractReplacesTheOrdersClient)
{
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    ASSERT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 101);
    orders.edit();
    orders.setValue(QStringLiteral("ORD_CONTR_ID_FR"), 101); // as the contract list writes the choice
    // The close-up handler reads the contract id already written on the order and copies that
    // contract's client onto the order.
    OrderFieldHandlers(*dm, calendar, nullptr).DBLkpCmbBxORDER_CONTRACT_ID_FORECloseUp();
    EXPECT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 102) << "the contract's client";
    EXPECT_EQ(orders.value(QStringLiteral("ORD_CONTR_ID_FR")).toLongLong(), 101);
    // The contracts list is also moved to the chosen contract.
    EXPECT_EQ(ds(Datasets::IBDataSetContracts).value(QStringLiteral("CONTRACT_ID")).toLongLong(), 101);
}

// Order 12 has no contract set, so the close-up handler must neither put the order into edit nor
// touch its client.
TEST_F(HandlersTest, NoContractChosenChangesNothing)
{
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    OrderFieldHandlers(*dm, calendar, nullptr).DBLkpCmbBxORDER_CONTRACT_ID_FORECloseUp();
    EXPECT_EQ(orders.state(), DatasetState::Browse);
    EXPECT_EQ(orders.value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 101);
}

} // namespace
