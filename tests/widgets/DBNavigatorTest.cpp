/*
 * Checks DBNavigator and DBGrid against the fixture's client and contact datasets. The navigator
 * is made unbound and is bound with setDataSource in each test, and enabledButtons sums up which
 * buttons are on. The tests follow how the buttons track position and state, how presses move and
 * edit the dataset, how a failed post and a delete question are handled, how a grid and its
 * dataset share the current row, and how long selects are fetched in batches.
 */
#include "OfficeFixture.h"

#include "common/ConstantsUnt.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"

#include "support/ScriptedUser.h"

#include <QSignalSpy>
#include <QToolButton>

#include <map>

namespace {

using Button = DBNavigator::Button;

class NavigatorTest : public OfficeFixture
{
protected:
    // The buttons that are enabled, in their order, as one text ("First Prior ...").
    QString enabledButtons() const
    {
        // Listed in the navigator's order, so that the joined names compare as one string; a
        // button missing here would never be checked.
        static const std::pair<Button, const char*> names[] = {
            {Button::First, "First"}, {Button::Prior, "Prior"}, {Button::Next, "Next"},
            {Button::Last, "Last"}, {Button::Insert, "Insert"}, {Button::Delete, "Delete"},
            {Button::Edit, "Edit"}, {Button::Post, "Post"}, {Button::Cancel, "Cancel"},
            {Button::Refresh, "Refresh"},
        };
        QStringList on;
        for (const auto& [which, name] : names) {
            if (nav.button(which)->isEnabled())
                on << QString::fromLatin1(name);
        }
        return on.join(QLatin1Char(' '));
    }

    // Member of the fixture and therefore made again for every test.
    DBNavigator nav;
};

TEST_F(NavigatorTest, ButtonsFollowStateAndPosition)
{
    // With no data source bound, every button is off.
    EXPECT_EQ(enabledButtons(), QString()) << "unbound";

    nav.setDataSource(dsClients.get());
    // On the first row First and Prior are off, and in browse state Post and Cancel are off.
    EXPECT_EQ(enabledButtons(), QStringLiteral("Next Last Insert Delete Edit Refresh")) << "on the first of three";
    clients->next();
    EXPECT_EQ(enabledButtons(), QStringLiteral("First Prior Next Last Insert Delete Edit Refresh"));
    clients->last();
    EXPECT_EQ(enabledButtons(), QStringLiteral("First Prior Insert Delete Edit Refresh")) << "on the last";

    clients->edit();
    // While the row is edited, moves that would leave it (Next, Last) are off along with Edit and
    // Refresh, and Post and Cancel come on.
    EXPECT_EQ(enabledButtons(), QStringLiteral("First Prior Insert Delete Post Cancel")) << "editing";
    clients->cancel();

    // A data source that is switched off shows nothing to act on.
    dsClients->setEnabled(false);
    // A disabled source turns every button off even though the dataset is still open.
    EXPECT_EQ(enabledButtons(), QString());
    dsClients->setEnabled(true);

    clients->close();
    EXPECT_EQ(enabledButtons(), QString()) << "closed";
}

TEST_F(NavigatorTest, EmptyAndReadOnlyDatasets)
{
    nav.setDataSource(dsContacts.get());
    // Moving the clients dataset to its second row makes the contacts follow that client, which
    // has none.
    clients->next(); // BETA has no contacts
    ASSERT_EQ(contacts->recordCount(), 0);
    // With no rows, Delete and every move are off, while Edit stays on because on an empty list it
    // starts an insert.
    EXPECT_EQ(enabledButtons(), QStringLiteral("Insert Edit")) << "edit on an empty list starts an insert";

    // A dataset that takes no writes offers only moves and Refresh; it stands on the first row, so
    // First and Prior are off.
    Dataset* logs = make({.name = QStringLiteral("IBDataSetClientsRO"), .table = QStringLiteral("TBL_CLIENTS"),
                          .writes = DatasetWrites::ReadOnly});
    DataSource dsLogs(logs);
    logs->open();
    nav.setDataSource(&dsLogs);
    EXPECT_EQ(enabledButtons(), QStringLiteral("Next Last Refresh"));
}

TEST_F(NavigatorTest, ButtonsMoveAndEditTheDataset)
{
    nav.setDataSource(dsClients.get());
    QSignalSpy clicked(&nav, &DBNavigator::clicked);

    // A mouse click and press both count as clicked: Last, Prior, First, Edit, Post, Insert and
    // Cancel give the seven signals checked below.
    QTest::mouseClick(nav.button(Button::Last), Qt::LeftButton);
    EXPECT_EQ(clients->currentRow(), 2);
    nav.press(Button::Prior);
    EXPECT_EQ(clients->currentRow(), 1);
    nav.press(Button::First);
    EXPECT_EQ(clients->currentRow(), 0);

    nav.press(Button::Edit);
    EXPECT_EQ(clients->state(), DatasetState::Edit);
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("ACME2"));
    nav.press(Button::Post);
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")), QVariant(QStringLiteral("ACME2")));

    nav.press(Button::Insert);
    EXPECT_EQ(clients->state(), DatasetState::Insert);
    nav.press(Button::Cancel);
    // Cancelling the insert drops the new row, so the three clients are all that remain.
    EXPECT_EQ(clients->recordCount(), 3);
    EXPECT_EQ(clicked.count(), 7);
}

TEST_F(NavigatorTest, FailedPostIsReportedAndTheRowStaysInInsert)
{
    nav.setDataSource(dsClients.get());
    nav.press(Button::Insert);
    // The post fails on a required column; the error is recorded rather than thrown out of press,
    // with its class name first.
    nav.press(Button::Post); // every required column is still empty
    ASSERT_EQ(recorder.errors.size(), 1);
    EXPECT_TRUE(recorder.errors[0].startsWith(QStringLiteral("EDatabaseError: Field '")));
    EXPECT_TRUE(recorder.errors[0].endsWith(QStringLiteral("' must have a value")));
    EXPECT_EQ(clients->state(), DatasetState::Insert);
    // The row stays in insert state and Post stays on, so the user can fill the fields and try
    // again.
    EXPECT_TRUE(nav.button(Button::Post)->isEnabled());
}

TEST_F(NavigatorTest, DeleteAsksFirst)
{
    // ScriptedUser answers each expected message box in turn; done reports whether all were used.
    ScriptedUser user;
    nav.setDataSource(dsContacts.get());
    ASSERT_EQ(contacts->recordCount(), 1);

    // The first answer is Cancel, and the box must also carry the program's caption, the question
    // icon and OK and Cancel buttons.
    user.expectMessage(DBNavigator::DeleteQuestion, Answer::Cancel,
                       {.caption = K::Caption, .icon = Ui::Icon::Question, .buttons = Ui::Buttons::OkCancel});
    nav.press(Button::Delete);
    EXPECT_EQ(contacts->recordCount(), 1) << "declined: nothing deleted";

    user.expectMessage(DBNavigator::DeleteQuestion, Answer::Ok);
    nav.press(Button::Delete);
    EXPECT_EQ(contacts->recordCount(), 0);
    EXPECT_TRUE(user.done());
    // Once the only contact is gone, the buttons are those of an empty list.
    EXPECT_EQ(enabledButtons(), QStringLiteral("Insert Edit"));
}

TEST_F(NavigatorTest, GridAndDatasetShareTheCurrentRow)
{
    DBGrid grid(dsClients.get());
    grid.resize(600, 300);
    grid.show();
    // The first argument of cellClicked is the column, which is why a click on column 1 gives 1.
    QSignalSpy clicked(&grid, &DBGrid::cellClicked);
    EXPECT_TRUE(grid.isReadOnly());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.model()->rowCount(), 3);

    const QModelIndex third = grid.model()->index(2, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(third).center());
    EXPECT_EQ(clients->currentRow(), 2);
    // The third client has two contacts, so a click in the grid moves the master row and the
    // details follow it.
    EXPECT_EQ(contacts->recordCount(), 2) << "details follow a row clicked in the grid";
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);

    clients->first();
    // Moving the dataset from code also moves the grid's current index.
    EXPECT_EQ(grid.currentIndex().row(), 0);

    grid.setReadOnly(false);
    // An editable grid gets edit triggers back.
    EXPECT_NE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Cancelling a new row that the grid stands on discards it: the grid's move
// off the dropped row is no move of the user's that would post it first.
TEST_F(NavigatorTest, CancellingANewRowTheGridStandsOnDiscardsIt)
{
    DBGrid grid(dsClients.get());
    grid.resize(600, 300);
    grid.show();
    clients->insert();
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("YENİ"));
    // The grid follows the insert onto the new row before it is cancelled.
    ASSERT_EQ(grid.currentIndex().row(), clients->currentRow());
    clients->cancel();
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(clients->recordCount(), 3);
    // A post on the grid's move away from the dropped row would fail on the empty required columns
    // and be recorded here.
    EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(grid.currentIndex().row(), clients->currentRow());
}

// A long list: the grid scrolled to its end fetches more rows, and the
// navigator's Next and Last stay usable while the select has rows left.
TEST_F(NavigatorTest, LongListsAreReachedFromTheGridAndTheNavigator)
{
    // The fixture's 3 clients plus ids 4 to total, so the select holds two full batches beyond the
    // first, and 3 rows more.
    const int total = 3 + 2 * Dataset::fetchBatch;
    for (int id = 4; id <= total; ++id) {
        Statement st(*tr, QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, "
                                         "CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                                         "VALUES (%1, 'M%1', 'Müşteri %1', 'Adres', 'Kadıköy', '1', '555')")
                              .arg(id));
        st.execute();
    }
    // Reopened on the same transaction so that the select takes in the inserted rows.
    clients->reopen();

    nav.setDataSource(dsClients.get());
    // moveTo counts from 0 and recNo from 1, so this row is recNo fetchBatch and the press of Next
    // below must reach fetchBatch + 1 by fetching the next batch.
    clients->moveTo(Dataset::fetchBatch - 1); // the last row fetched so far
    ASSERT_TRUE(clients->canFetchMore());
    EXPECT_TRUE(nav.button(Button::Next)->isEnabled()) << "rows remain on the server";
    nav.press(Button::Next);
    EXPECT_EQ(clients->recNo(), Dataset::fetchBatch + 1);
    // Last fetches every remaining row, and then nothing lies past it, so Next goes off.
    nav.press(Button::Last);
    EXPECT_EQ(clients->recNo(), total);
    EXPECT_FALSE(nav.button(Button::Next)->isEnabled());

    clients->reopen();
    DBGrid grid(dsClients.get());
    grid.resize(600, 300);
    grid.show();
    QApplication::processEvents();
    // A fresh open holds only the first batch, and that is all the grid's model shows.
    ASSERT_EQ(grid.model()->rowCount(), Dataset::fetchBatch);
    grid.scrollToBottom();
    QApplication::processEvents();
    // Scrolling to the bottom fetches exactly one more batch.
    EXPECT_EQ(grid.model()->rowCount(), 2 * Dataset::fetchBatch) << "the view asks for more at its end";
    clients->last();
    // The dataset's Last fetches the rest, and the grid's row count and current row follow it.
    EXPECT_EQ(grid.model()->rowCount(), total);
    EXPECT_EQ(grid.currentIndex().row(), total - 1);
}

} // namespace
