/*
 * Checks DBGrid on a contracts dataset built from the office table's own column list. SetUp seeds
 * a third contract, commits, binds the dataset to a DataSource and opens it, and each test then
 * makes its own grid on that source. The tests cover fitted column widths that user-sized columns
 * keep across a reopen, check boxes for flags, Turkish date and money texts, clicks that edit the
 * row, and a saved picture of the grid.
 */
#include "OfficeFixture.h"

#include "db/OfficeTables.h"
#include "db/dataset/DatasetTableModel.h"
#include "db/dataset/Field.h"
#include "widgets/DBGrid.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The contracts as the office's grids show them: the table's own labels and
// flags, a few more rows, under the locale a machine set to C gets.
class GridTest : public OfficeFixture
{
protected:
    void SetUp() override
    {
        OfficeFixture::SetUp();
        // Contract 2 keeps the fixture's values, so in key order the three rows carry a won flag,
        // an empty one and an unwon one. Contract 3 also brings a time, a start date in the next
        // year and an amount with a half lira.
        for (const char* sql : {
                 "UPDATE TBL_CONTRACTS SET CONT_AWARDED = 1, CONT_START_DATE = '2026-03-02', "
                 "CONT_END_DATE = '2026-12-31' WHERE CONTRACT_ID = 1",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_BID_TIME, "
                 "CONT_PRICE_QUO, CONT_AWARDED, CONT_START_DATE) VALUES (3, 3, 'Üniversite Tercüme', "
                 "'2026-11-09', '09:05', 1234567.5, 0, '2027-01-04')",
             }) {
            Statement st(*tr, QString::fromUtf8(sql));
            st.execute();
        }
        // Committed with the transaction kept open, so the dataset opened below reads both
        // statements' rows and later statements can still use tr.
        tr->commitRetaining();
        const OfficeTable* table = officeTable(QStringLiteral("TBL_CONTRACTS"));
        // CONT_NOTES is hidden and so is no grid column. CONT_PRICE_QUO is money and so shows with
        // the currency sign and two decimals.
        labelled = make({.name = QStringLiteral("LabelledContracts"), .table = table->name,
                         .columns = table->columns, .keyField = table->key,
                         .hidden = {QStringLiteral("CONT_NOTES")}, .money = {QStringLiteral("CONT_PRICE_QUO")}});
        dsLabelled = std::make_unique<DataSource>(labelled);
        labelled->open();
    }

    void TearDown() override
    {
        // Each grid was made on dsLabelled, so it is destroyed before that source, and both go
        // before the fixture tears down the transaction.
        grid.reset();
        dsLabelled.reset();
        OfficeFixture::TearDown();
    }

    // Committed at once so that a reopen of the dataset reads the change.
    void exec(const QString& sql)
    {
        Statement st(*tr, sql);
        st.execute();
        tr->commitRetaining();
    }

    // The grid's table model is asked by field name because hidden fields shift the positions; a
    // negative result means the field has no column, which the flag test asserts against.
    int column(const char* name) const { return grid->tableModel()->columnOf(QString::fromLatin1(name)); }
    QString shown(int row, const char* name) const
    {
        // The display role of the grid's own model, which is the text a person sees in the cell.
        return grid->model()->index(row, column(name)).data().toString();
    }

    Dataset* labelled = nullptr;
    std::unique_ptr<DataSource> dsLabelled;
    std::unique_ptr<DBGrid> grid;
};

TEST_F(GridTest, ColumnsFitTheirTitleAndContentsWithinAMaximum)
{
    grid = std::make_unique<DBGrid>(dsLabelled.get());
    grid->resize(900, 300);
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_EQ(header->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter) << "titles read from their start";
    EXPECT_EQ(header->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive) << "the user can still drag";

    const QFontMetrics fm = header->fontMetrics();
    QList<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        const int width = header->sectionSize(c);
        widths << width;
        EXPECT_LE(width, DBGrid::maximumColumnWidth);
        EXPECT_GE(width, DBGrid::minimumColumnWidth);
        // Only a title with 16 pixels of room to spare under the maximum must show whole; a longer
        // title may be cut off at its right end.
        if (fm.horizontalAdvance(title) + 16 <= DBGrid::maximumColumnWidth) {
            EXPECT_GE(width, fm.horizontalAdvance(title)) << "a title that fits is shown whole";
        }
        // Every cell's text must fit in its column as well, so the widest value or the title
        // decides the width.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            EXPECT_GE(width, fm.horizontalAdvance(grid->model()->index(row, c).data().toString()));
    }
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), *std::min_element(widths.begin(), widths.end()))
        << "columns are as wide as they need, not all alike";

    // Rows read again are fitted again; a column the user dragged keeps its width.
    grid->show();
    // The window must be exposed before sizing the sections so that the header handles them as
    // sizes the user chose.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    header->resizeSection(column("CONT_SH_NAME"), 77);
    const int idWidth = header->sectionSize(column("CONTRACT_ID"));
    // Moving the section to 300 and back to its fitted width still marks the column as sized by
    // the user, so it must keep that width even though it matches what a refit would give.
    header->resizeSection(column("CONTRACT_ID"), 300);
    header->resizeSection(column("CONTRACT_ID"), idWidth); // dragged back: the user's width
    const int priceWidth = header->sectionSize(column("CONT_PRICE_QUO"));
    // The dataset is closed and opened again around the update, and the reopen is what makes the
    // grid fit its columns again.
    labelled->close();
    // 123456789012.5 shows as a longer amount than contract 2's old price, so only the price
    // column should grow.
    exec(QStringLiteral("UPDATE TBL_CONTRACTS SET CONT_PRICE_QUO = 123456789012.5 WHERE CONTRACT_ID = 2"));
    labelled->open();
    EXPECT_EQ(header->sectionSize(column("CONT_SH_NAME")), 77);
    EXPECT_EQ(header->sectionSize(column("CONTRACT_ID")), idWidth);
    EXPECT_GT(header->sectionSize(column("CONT_PRICE_QUO")), priceWidth) << "a longer amount widens its column";
}

TEST_F(GridTest, FlagsAreCheckBoxesAndDatesTurkish)
{
    grid = std::make_unique<DBGrid>(dsLabelled.get());
    const int awarded = column("CONT_AWARDED");
    ASSERT_GE(awarded, 0);
    EXPECT_TRUE(labelled->fieldByName(QStringLiteral("CONT_AWARDED"))->isFlag());
    const QAbstractItemModel* model = grid->model();
    // Rows in key order: 1 (won), 2 (empty), 3 (not won).
    EXPECT_EQ(model->index(0, awarded).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(model->index(1, awarded).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(model->index(2, awarded).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_TRUE(shown(0, "CONT_AWARDED").isEmpty()) << "no digits beside the box";
    // A new grid is read-only, so its flag cells are not checkable.
    EXPECT_FALSE(model->flags(model->index(0, awarded)) & Qt::ItemIsUserCheckable) << "a read-only grid ticks nothing";

    // Dates read as dd.MM.yyyy, the month in the middle: 5 January 2026 gives 05.01.2026.
    EXPECT_EQ(shown(0, "CONT_BID_DATE"), QStringLiteral("05.01.2026"));
    EXPECT_EQ(shown(2, "CONT_START_DATE"), QStringLiteral("04.01.2027"));
    EXPECT_EQ(shown(2, "CONT_BID_TIME"), QStringLiteral("09:05"));
    // 1234567.5 as money gives the lira sign, dots between thousands, a comma and two decimals:
    // ₺1.234.567,50.
    EXPECT_EQ(shown(2, "CONT_PRICE_QUO"), QStringLiteral("₺1.234.567,50"));

    // A click on the box of an editable grid ticks it into the row as 1 or 0;
    // beside the box it only selects the cell.
    grid->setReadOnly(false);
    // Wide enough that row 3's flag cell lies inside the viewport where the clicks land.
    grid->resize(1200, 200);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    const QRect cell = grid->visualRect(model->index(2, awarded));
    // The first click moves the dataset to row 3, starts an edit and turns its 0 into 1; the
    // second turns it back to 0.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(labelled->currentRow(), 2);
    EXPECT_EQ(labelled->state(), DatasetState::Edit);
    EXPECT_EQ(labelled->value(QStringLiteral("CONT_AWARDED")).toInt(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(labelled->value(QStringLiteral("CONT_AWARDED")).toInt(), 0);
    // Two pixels in from the cell's left edge, away from the centre that the earlier clicks hit.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    EXPECT_EQ(labelled->value(QStringLiteral("CONT_AWARDED")).toInt(), 0);
    // The clicks on the box reported no error.
    EXPECT_TRUE(recorder.errors.isEmpty());
}

// The contracts grid as a person sees it on a machine set to C: dates
// dd.MM.yyyy, times HH:mm, money 1.234,56, whole titles, ticks for the flag.
// The picture goes to $VOXA_SCREENSHOT_DIR when it is set (the
// documentation's docs/screenshots), else to a temporary folder.
TEST_F(GridTest, ScreenshotOfDatesUnderTheCLocale)
{
    grid = std::make_unique<DBGrid>(dsLabelled.get());
    grid->resize(1180, 170);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    // Fitted after showing, then the window is widened to the header's full length plus the row
    // header and both frames, so the picture shows no scroll bar.
    grid->fitColumns();
    // A selected row makes the selection colours part of the picture.
    grid->selectRow(1);
    // Wide enough for every column, as a maximised window shows them.
    grid->resize(grid->horizontalHeader()->length() + grid->verticalHeader()->width() + 2 * grid->frameWidth(),
                 grid->height());

    // Each date cell must read as two digits, dot, two digits, dot, four digits; empty cells such
    // as unset end dates are skipped.
    static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    for (const char* name : {"CONT_BID_DATE", "CONT_START_DATE", "CONT_END_DATE"})
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (!shown(row, name).isEmpty()) {
                EXPECT_TRUE(date.match(shown(row, name)).hasMatch()) << shown(row, name).toStdString();
            }

    QTemporaryDir temp;
    // screenshotFolder falls back to the temporary path, which is removed together with the
    // picture when temp goes out of scope at the end of the test.
    const QString dir = TestEnv::screenshotFolder(temp.path());
    const QString file = QDir(dir).filePath(QStringLiteral("grid-dates.png"));
    const QPixmap picture = grid->grab();
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
}

} // namespace
