/*
 * Tests DatasetTableModel, a Qt item model that shows a Dataset's rows through a DataSource. SetUp
 * inserts two people, moves the key generator on, hides two columns and makes the dataset without
 * opening it, so a test can attach the model and a QAbstractItemModelTester first. ModelWarnings
 * gathers the tester's complaints, so a test fails when the model's signals disagree with its
 * counts. The tests cover row counts through every kind of dataset change, columns and headers,
 * display formats under two locales, flag columns shown as check boxes, edits written through the
 * model, and rows fetched in batches.
 */
#include "DatasetFixture.h"

#include "db/dataset/DatasetTableModel.h"

#include <QAbstractItemModelTester>
#include <QLocale>

#include "support/DefaultLocale.h"

namespace {

// Collects what QAbstractItemModelTester reports (it warns in its own category).
class ModelWarnings
{
public:
    // Only one instance should be alive at a time. The destructor puts back the handler that was
    // there before, and the list is shared by all instances.
    ModelWarnings() { previous_ = qInstallMessageHandler(&ModelWarnings::handle); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& messages()
    {
        // The handler is a plain function with no context, so the list lives in a function-local
        // static that it can reach.
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Only warnings and worse from categories starting with "qt.modeltest" are kept. Every
        // other message is dropped here.
        if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
            messages() << message;
    }
    QtMessageHandler previous_;
};

class DatasetTableModelTest : public DatasetFixture
{
protected:
    void SetUp() override
    {
        DatasetFixture::SetUp();
        exec(SampleTables::person(1, QStringLiteral("Bir")));
        exec(SampleTables::person(2, QStringLiteral("İki")));
        // The ids 1 and 2 came in by SQL, so moving the generator on by 10 keeps the key drawn for
        // a row appended later from colliding with them.
        generatorValue("GEN_PEOPLE_ID", 10);
        DatasetSpec spec = SampleTables::people();
        // PEOPLE has 7 columns, so the model shows 5.
        spec.hidden = {QStringLiteral("NOTES"), QStringLiteral("TERMS_FR")};
        people = &make(spec);
        // The list outlives each test, so it is emptied here to stop one test's warnings from
        // failing the next.
        ModelWarnings::messages().clear();
    }

    Dataset* people = nullptr;
};

TEST_F(DatasetTableModelTest, StaysConsistentThroughEveryChangeOfTheDataset)
{
    ModelWarnings warnings;
    DataSource& ds = sourceOf(*people);
    DatasetTableModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    // The model exists before open(), so it must go from 0 rows to 2 with consistent signals.
    EXPECT_EQ(model.rowCount(), 0);
    people->open();
    EXPECT_EQ(model.rowCount(), 2);
    people->next();
    // After next() the current row is the second, so the new row takes index 1 and pushes İki
    // down.
    people->insert(); // in the middle
    EXPECT_EQ(model.rowCount(), 3);
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Orta"));
    EXPECT_EQ(model.data(model.index(1, model.columnOf(QStringLiteral("NICK")))).toString(),
              QStringLiteral("Orta"));
    // cancel() drops the unposted row, so the count goes back to 2.
    people->cancel();
    EXPECT_EQ(model.rowCount(), 2);
    // The appended Üç is posted and Bir is removed, which leaves İki and Üç.
    people->append();
    for (const char* c : {"NICK", "FULL_NAME", "CITY"})
        people->setValue(QString::fromLatin1(c), QStringLiteral("Üç"));
    people->post();
    people->first();
    people->remove();
    EXPECT_EQ(model.rowCount(), 2);
    people->setFilter([](const RecordView& r) { return r.value(QStringLiteral("NICK")) == QStringLiteral("Üç"); });
    EXPECT_EQ(model.rowCount(), 1);
    people->clearFilter();
    // A disabled DataSource empties the model, and enabling it again with reopen() shows the 2
    // rows again.
    ds.setEnabled(false);
    EXPECT_EQ(model.rowCount(), 0);
    ds.setEnabled(true);
    people->reopen();
    EXPECT_EQ(model.rowCount(), 2);
    people->close();
    EXPECT_EQ(model.rowCount(), 0);

    // On failure, the gathered warnings are shown one per line.
    EXPECT_TRUE(ModelWarnings::messages().isEmpty()) << ModelWarnings::messages().join(u'\n').toStdString();
}

TEST_F(DatasetTableModelTest, ColumnsAreTheVisibleFieldsTitledWithTheirLabels)
{
    DataSource& ds = sourceOf(*people);
    DatasetTableModel model(&ds);
    people->open();
    EXPECT_EQ(model.columnCount(), 5); // 7 columns, two hidden
    EXPECT_EQ(model.columnOf(QStringLiteral("NOTES")), -1);
    // Headers come from the column labels, not from the column names.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kişi No"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kısa Ad"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("İki"));
    // ValueRole gives the stored id, 2, instead of the shown text.
    EXPECT_EQ(model.data(model.index(1, 0), DatasetTableModel::ValueRole).toLongLong(), 2);
    // By default the model cannot be edited.
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    people->fieldByName(QStringLiteral("NOTES"))->setVisible(true);
    // NOTES becomes a column only after setColumnsFromFields() rebuilds the columns, which makes
    // 6.
    model.setColumnsFromFields();
    EXPECT_EQ(model.columnCount(), 6);
}

TEST_F(DatasetTableModelTest, MoneyDatesAndTimesInTheirDisplayFormats)
{
    // The raw values used below are price 1234.5 and deposit 0.5.
    exec(QStringLiteral("INSERT INTO BIDS (BID_ID, BID_NAME, BID_DATE, BID_TIME, BID_PRICE, BID_DEPOSIT, BID_SEATS) "
                        "VALUES (1, 'Belediye', '2024-12-31', '14:05:00', 1234.5, 0.5, 3)"));
    DatasetSpec spec = SampleTables::bids();
    spec.money = {QStringLiteral("BID_PRICE"), QStringLiteral("BID_DEPOSIT")};
    Dataset& bids = make(spec);
    DataSource& ds = sourceOf(bids);
    DatasetTableModel model(&ds);
    bids.open();
    // Gives the shown text of row 0 in the named column.
    auto shown = [&](const char* column) {
        return model.data(model.index(0, model.columnOf(QString::fromLatin1(column)))).toString();
    };
    // Turkish formats: the program's choice on a machine set to C.
    EXPECT_EQ(shown("BID_PRICE"), QStringLiteral("₺1.234,50"));
    EXPECT_EQ(shown("BID_DATE"), QStringLiteral("31.12.2024"));
    EXPECT_EQ(shown("BID_TIME"), QStringLiteral("14:05"));

    // A currency format of its own: two decimals, no zero before the separator, the symbol.
    bids.fieldByName(QStringLiteral("BID_PRICE"))->setDisplayFormat(QStringLiteral("#.00 TL"));
    // "#.00 TL" gives two decimals and no grouping, so 1234.5 shows as "1234,50 TL". 0.5 shows as
    // ",50 TL" because # prints no zero before the separator.
    bids.fieldByName(QStringLiteral("BID_DEPOSIT"))->setDisplayFormat(QStringLiteral("#.00 TL"));
    EXPECT_EQ(shown("BID_PRICE"), QStringLiteral("1234,50 TL"));
    EXPECT_EQ(shown("BID_DEPOSIT"), QStringLiteral(",50 TL"));

    // A machine set to US English keeps its own formats.
    const DefaultLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    // The US locale holds until the test ends. The date becomes month/day/year and the time
    // becomes 12-hour. The custom money format keeps "TL" but uses '.' as the separator.
    EXPECT_EQ(shown("BID_DATE"), QStringLiteral("12/31/2024"));
    EXPECT_EQ(shown("BID_TIME"), QStringLiteral("2:05 PM"));
    EXPECT_EQ(shown("BID_PRICE"), QStringLiteral("1234.50 TL"));
    // Money is aligned to the right.
    EXPECT_EQ(model.data(model.index(0, model.columnOf(QStringLiteral("BID_PRICE"))), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

// A yes/no column declared as a flag shows a check box instead of its digits:
// 1 ticked, 0 and empty not; a value that is neither keeps its digits. An
// editable model writes a tick as 1 and 0.
TEST_F(DatasetTableModelTest, FlagColumnsAreCheckBoxes)
{
    // BID_WON holds 1, 0, nothing and 2 on the four rows, which covers ticked, unticked, empty and
    // neither.
    for (const char* sql : {"INSERT INTO BIDS (BID_ID, BID_NAME, BID_DATE, BID_PRICE, BID_SEATS, BID_WON) "
                            "VALUES (1, 'A', '2024-01-01', 1, 1, 1)",
                            "INSERT INTO BIDS (BID_ID, BID_NAME, BID_DATE, BID_PRICE, BID_SEATS, BID_WON) "
                            "VALUES (2, 'B', '2024-01-01', 1, 1, 0)",
                            "INSERT INTO BIDS (BID_ID, BID_NAME, BID_DATE, BID_PRICE, BID_SEATS) "
                            "VALUES (3, 'C', '2024-01-01', 1, 1)",
                            "INSERT INTO BIDS (BID_ID, BID_NAME, BID_DATE, BID_PRICE, BID_SEATS, BID_WON) "
                            "VALUES (4, 'D', '2024-01-01', 1, 1, 2)"})
        exec(QString::fromLatin1(sql));
    DatasetSpec spec = SampleTables::bids();
    // Only BID_WON is declared a flag.
    for (ColumnSpec& c : spec.columns)
        c.flag = c.name == QLatin1String("BID_WON");
    Dataset& bids = make(spec);
    DatasetTableModel model(&sourceOf(bids));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    bids.open();
    const int won = model.columnOf(QStringLiteral("BID_WON"));
    const int seats = model.columnOf(QStringLiteral("BID_SEATS"));
    const struct
    {
        QVariant check;
        const char* text;
    } rows[] = {{Qt::Checked, ""}, {Qt::Unchecked, ""}, {Qt::Unchecked, ""}, {QVariant(), "2"}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(model.data(model.index(r, won), Qt::CheckStateRole), rows[r].check);
        EXPECT_EQ(model.data(model.index(r, won)).toString(), QString::fromLatin1(rows[r].text));
        // Flag cells are centred, whatever their value.
        EXPECT_EQ(model.data(model.index(r, won), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    }
    // BID_SEATS is not declared a flag, so it has no check state even though it holds 1.
    EXPECT_FALSE(model.data(model.index(0, seats), Qt::CheckStateRole).isValid()) << "a number is no flag";

    // A read-only model refuses to tick the box.
    EXPECT_FALSE(model.setData(model.index(1, won), Qt::Checked, Qt::CheckStateRole)) << "read-only";
    model.setEditable(true);
    // An editable model lets the box be ticked but not typed into.
    EXPECT_TRUE(model.flags(model.index(1, won)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(1, won)) & Qt::ItemIsEditable);
    // Ticking row 1 makes that row current in the dataset (currentRow counts from 0) and stores 1
    // as a qlonglong. Unticking it stores 0.
    EXPECT_TRUE(model.setData(model.index(1, won), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(bids.currentRow(), 1);
    EXPECT_EQ(bids.value(QStringLiteral("BID_WON")), QVariant(qlonglong(1)));
    EXPECT_TRUE(model.setData(model.index(1, won), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(bids.value(QStringLiteral("BID_WON")), QVariant(qlonglong(0)));
}

TEST_F(DatasetTableModelTest, EditableModelWritesThroughTheDataset)
{
    DataSource& ds = sourceOf(*people);
    DatasetTableModel model(&ds);
    model.setEditable(true);
    people->open();
    // Row 1 is İki, the second row, so recNo() after the edit is 2.
    const QModelIndex cell = model.index(1, model.columnOf(QStringLiteral("NICK")));
    ASSERT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    // setData puts the dataset into Edit on that row. After post(), a second connection reads the
    // new nick, so the post was committed without a call to commit().
    EXPECT_TRUE(model.setData(cell, QStringLiteral("Değişen")));
    EXPECT_EQ(people->state(), DatasetState::Edit);
    EXPECT_EQ(people->recNo(), 2);
    people->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT NICK FROM PEOPLE WHERE PERSON_ID = 2")).toString(),
              QStringLiteral("Değişen"));
}

// A long list shows its first rows; a view at their end fetches more, and
// rows fetched by a move of the dataset join the model too.
TEST_F(DatasetTableModelTest, LongListsGrowAsTheyAreFetched)
{
    // The ids run from 1 to total without gaps, so there are two full batches plus 5 rows.
    const int total = Dataset::fetchBatch * 2 + 5;
    for (int id = 3; id <= total; ++id)
        exec(SampleTables::person(id, QStringLiteral("Müşteri %1").arg(id)));
    ModelWarnings warnings;
    DataSource& ds = sourceOf(*people);
    DatasetTableModel model(&ds);
    people->open();
    // open() reads only one batch.
    EXPECT_EQ(model.rowCount(), Dataset::fetchBatch);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2 * Dataset::fetchBatch);
    // The last row of two batches holds id 2 × fetchBatch, because the ids start at 1.
    EXPECT_EQ(model.data(model.index(2 * Dataset::fetchBatch - 1, 0), DatasetTableModel::ValueRole).toLongLong(),
              2 * Dataset::fetchBatch);
    // last() fetches the remaining rows, and the model grows to match, with nothing left to fetch.
    people->last();
    EXPECT_EQ(model.rowCount(), total);
    EXPECT_FALSE(model.canFetchMore({}));
    // reopen() starts over with a single batch.
    people->reopen();
    EXPECT_EQ(model.rowCount(), Dataset::fetchBatch);

    // The tester fetches to the end itself (it asks for more on every change).
    // It is not there during resets: it fetches while its own bookkeeping of
    // the reset is still open and would report the rows as inserted inside it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The tester asks for more rows after each change, so by this point the model holds every row.
    EXPECT_EQ(model.rowCount(), total);
    EXPECT_TRUE(ModelWarnings::messages().isEmpty()) << ModelWarnings::messages().join(u'\n').toStdString();
}

} // namespace
