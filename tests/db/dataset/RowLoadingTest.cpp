/*
 * Tests what a dataset, and a table model over its DataSource, show when reading rows fails. One
 * test covers an open that fails while fetching; the other covers a detail whose new query fails
 * as its master moves. Each select divides by zero on one chosen row, so the server raises the
 * error only when that row is fetched. QAbstractItemModelTester watches the model's signals
 * throughout, and the datasets are then reused to show they recover.
 */
#include "DatasetFixture.h"

#include "db/dataset/DatasetTableModel.h"
#include "db/fb/DbServerError.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// A select that fails while its rows are read: the division fails on the row
// of person 2.
const QString kFailsOnPersonTwo = QStringLiteral(
    "SELECT PEOPLE.*, 1 / (PERSON_ID - 2) AS RATIO FROM PEOPLE ORDER BY PERSON_ID");

class RowLoading : public DatasetFixture
{
protected:
    // Person 3 makes sure rows exist after the failing person 2.
    void SetUp() override
    {
        DatasetFixture::SetUp();
        addPeopleWithContacts();
        exec(SampleTables::person(3, QStringLiteral("Üçüncü")));
    }

    // Without rows and without a current row, whatever else the dataset holds.
    static void expectNoRows(const Dataset& ds)
    {
        // Both bof and eof must be true, and the current row must be -1.
        EXPECT_EQ(ds.fetchedCount(), 0);
        EXPECT_EQ(ds.recordCount(), 0);
        EXPECT_FALSE(ds.canFetchMore());
        EXPECT_TRUE(ds.isEmpty());
        EXPECT_EQ(ds.currentRow(), -1);
        EXPECT_TRUE(ds.bof());
        EXPECT_TRUE(ds.eof());
        EXPECT_FALSE(ds.modified());
    }
};

struct FailedOpenCase
{
    const char* what;
    QString select;
    Dataset::RowFilter filter;
};

TEST_F(RowLoading, FailedOpenLeavesTheDatasetClosedWithoutRows)
{
    // With fetchBatch + 50 people, the failing row of the second case lies beyond the first batch.
    const int later = Dataset::fetchBatch + 50;
    for (int id = 4; id <= later; ++id)
        exec(SampleTables::person(id, QStringLiteral("Kişi %1").arg(id)));
    // In the second case the filter refuses every row, so open keeps fetching until the division
    // by zero on the last person.
    const FailedOpenCase cases[] = {
        {"among the first rows", kFailsOnPersonTwo, nullptr},
        {"reading on past the first rows for a filter that lets none through",
         QStringLiteral("SELECT PEOPLE.*, 1 / (PERSON_ID - %1) AS RATIO FROM PEOPLE ORDER BY PERSON_ID").arg(later),
         [](const RecordView&) { return false; }},
    };
    for (const FailedOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        DatasetSpec spec = SampleTables::people();
        spec.select = c.select;
        Dataset& people = make(spec);
        people.setFilter(c.filter);
        DataSource& source = sourceOf(people);
        DatasetTableModel model(&source);
        {
            // (The tester fetches on its own during resets: it watches the failure only.)
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            // A failed open must still send exactly one about-to-reset and one reset, so the model
            // ends at zero rows.
            QSignalSpy aboutToReset(&people, &Dataset::rowsAboutToReset);
            QSignalSpy reset(&people, &Dataset::rowsReset);

            EXPECT_THROW(people.open(), DbServerError);
            EXPECT_EQ(people.state(), DatasetState::Inactive);
            expectNoRows(people);
            EXPECT_EQ(aboutToReset.count(), 1);
            EXPECT_EQ(reset.count(), 1);
            EXPECT_EQ(model.rowCount(), 0);
        }

        // The same dataset and model recover once the filter is cleared and the select replaced:
        // the first batch reaches the model, and all rows are counted.
        people.clearFilter();
        people.setSelectSql(QStringLiteral("SELECT * FROM PEOPLE ORDER BY PERSON_ID"));
        people.open();
        EXPECT_EQ(model.rowCount(), Dataset::fetchBatch);
        EXPECT_EQ(people.recordCount(), later);
    }
}

// A detail whose re-query fails stays open without rows, and lists its rows
// again on the master's next row.
TEST_F(RowLoading, FailedRequeryLeavesTheDetailOpenWithoutRows)
{
    Dataset& people = make(SampleTables::people());
    DatasetSpec spec = SampleTables::contacts(&sourceOf(people));
    // The query works for person 1's contacts and fails for person 2's contact.
    spec.select = QStringLiteral("SELECT CONTACTS.*, 1 / (CONTACT_PERSON - 2) AS RATIO FROM CONTACTS "
                                 "WHERE CONTACT_PERSON = :PERSON_ID ORDER BY CONTACT_ID");
    Dataset& contacts = make(spec);
    DataSource& source = sourceOf(contacts);
    DatasetTableModel model(&source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    people.open();
    contacts.open();
    ASSERT_EQ(contacts.recordCount(), 2);
    contacts.next();
    QSignalSpy rowMoved(&contacts, &Dataset::currentRowChanged);

    // Moving the master to person 2 runs the detail's new query, and that query's error comes out
    // of people.next().
    EXPECT_THROW(people.next(), DbServerError);
    EXPECT_EQ(contacts.state(), DatasetState::Browse);
    expectNoRows(contacts);
    EXPECT_TRUE(contacts.value(QStringLiteral("CONTACT_NAME")).isNull());
    ASSERT_FALSE(rowMoved.isEmpty());
    EXPECT_EQ(rowMoved.last().at(0).toInt(), -1) << "bound controls hear that no row is current";
    EXPECT_EQ(model.rowCount(), 0);

    // Back on person 1, the query succeeds, and the first contact becomes current again.
    people.first();
    EXPECT_EQ(contacts.recordCount(), 2);
    EXPECT_EQ(contacts.currentRow(), 0);
    EXPECT_FALSE(contacts.eof());
    EXPECT_EQ(model.rowCount(), 2);
}

} // namespace
