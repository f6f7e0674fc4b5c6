#include "DatasetFixture.h"
#include "OfficeRows.h"

#include "db/dataset/DatasetTableModel.h"

#include <QAbstractItemModelTester>
#include <QLocale>

namespace {

// Collects what QAbstractItemModelTester reports (it warns in its own category).
class ModelWarnings
{
public:
    ModelWarnings() { previous_ = qInstallMessageHandler(&ModelWarnings::handle); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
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
        exec(OfficeRows::client(1, QStringLiteral("Bir")));
        exec(OfficeRows::client(2, QStringLiteral("İki")));
        generatorValue("GEN_TBL_CLIENTS_ID", 10);
        clients = &make(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS"),
                                    .hidden = {QStringLiteral("CLI_NOTES"), QStringLiteral("CLI_AGREE_ID_FR")}});
        ModelWarnings::messages().clear();
    }

    Dataset* clients = nullptr;
};

TEST_F(DatasetTableModelTest, StaysConsistentThroughEveryChangeOfTheDataset)
{
    ModelWarnings warnings;
    DataSource& ds = sourceOf(*clients);
    DatasetTableModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    EXPECT_EQ(model.rowCount(), 0);
    clients->open();
    EXPECT_EQ(model.rowCount(), 2);
    clients->next();
    clients->insert(); // in the middle
    EXPECT_EQ(model.rowCount(), 3);
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Orta"));
    EXPECT_EQ(model.data(model.index(1, model.columnOf(QStringLiteral("CLI_SH_NM")))).toString(),
              QStringLiteral("Orta"));
    clients->cancel();
    EXPECT_EQ(model.rowCount(), 2);
    clients->append();
    for (const char* c : {"CLI_SH_NM", "CLI_NAME", "CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
        clients->setValue(QString::fromLatin1(c), QStringLiteral("Üç"));
    clients->post();
    clients->first();
    clients->remove();
    EXPECT_EQ(model.rowCount(), 2);
    clients->setFilter([](const RecordView& r) { return r.value(QStringLiteral("CLI_SH_NM")) == QStringLiteral("Üç"); });
    EXPECT_EQ(model.rowCount(), 1);
    clients->clearFilter();
    ds.setEnabled(false);
    EXPECT_EQ(model.rowCount(), 0);
    ds.setEnabled(true);
    clients->reopen();
    EXPECT_EQ(model.rowCount(), 2);
    clients->close();
    EXPECT_EQ(model.rowCount(), 0);

    EXPECT_TRUE(ModelWarnings::messages().isEmpty()) << ModelWarnings::messages().join(u'\n').toStdString();
}

TEST_F(DatasetTableModelTest, ColumnsAreTheVisibleFieldsTitledWithTheirLabels)
{
    DataSource& ds = sourceOf(*clients);
    DatasetTableModel model(&ds);
    clients->open();
    EXPECT_EQ(model.columnCount(), 13); // 15 columns, two hidden
    EXPECT_EQ(model.columnOf(QStringLiteral("CLI_NOTES")), -1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Müşteri Sıra No"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Müşterinin Kısa Adı"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("İki"));
    EXPECT_EQ(model.data(model.index(1, 0), DatasetTableModel::ValueRole).toLongLong(), 2);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    clients->fieldByName(QStringLiteral("CLI_NOTES"))->setVisible(true);
    model.setColumnsFromFields();
    EXPECT_EQ(model.columnCount(), 14);
}

TEST_F(DatasetTableModelTest, MoneyDatesAndTimesInTheirDisplayFormats)
{
    exec(QStringLiteral("INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_TIME, "
                        "INV_TOTAL, INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) "
                        "VALUES (1, 1, 'Adres', '2024-12-31', '14:05:00', 1234.5, 0.5, 'yazı')"));
    Dataset& invoices = make(DatasetSpec{.name = QStringLiteral("IBDataSetInvoice"), .table = QStringLiteral("TBL_INVOICE"),
                                         .money = {QStringLiteral("INV_TOTAL"), QStringLiteral("INV_GRAND_TOTAL")}});
    DataSource& ds = sourceOf(invoices);
    DatasetTableModel model(&ds);
    invoices.open();
    const QLocale system = QLocale::system();
    auto shown = [&](const char* column) {
        return model.data(model.index(0, model.columnOf(QString::fromLatin1(column)))).toString();
    };
    EXPECT_EQ(shown("INV_TOTAL"), system.toCurrencyString(1234.5));
    EXPECT_EQ(shown("INV_DATE"), system.toString(QDate(2024, 12, 31), QLocale::ShortFormat));
    EXPECT_EQ(shown("INV_TIME"), system.toString(QTime(14, 5), QLocale::ShortFormat));

    // The invoice currency format: two decimals, no zero before the separator, the symbol.
    invoices.fieldByName(QStringLiteral("INV_TOTAL"))->setDisplayFormat(QStringLiteral("#.00 TL"));
    invoices.fieldByName(QStringLiteral("INV_GRAND_TOTAL"))->setDisplayFormat(QStringLiteral("#.00 TL"));
    const QString sep = system.decimalPoint();
    EXPECT_EQ(shown("INV_TOTAL"), QStringLiteral("1234") + sep + QStringLiteral("50 TL"));
    EXPECT_EQ(shown("INV_GRAND_TOTAL"), sep + QStringLiteral("50 TL"));
    EXPECT_EQ(model.data(model.index(0, model.columnOf(QStringLiteral("INV_TOTAL"))), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(DatasetTableModelTest, EditableModelWritesThroughTheDataset)
{
    DataSource& ds = sourceOf(*clients);
    DatasetTableModel model(&ds);
    model.setEditable(true);
    clients->open();
    const QModelIndex cell = model.index(1, model.columnOf(QStringLiteral("CLI_SH_NM")));
    ASSERT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(cell, QStringLiteral("Değişen")));
    EXPECT_EQ(clients->state(), DatasetState::Edit);
    EXPECT_EQ(clients->recNo(), 2);
    clients->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_SH_NM FROM TBL_CLIENTS WHERE CLIENT_ID = 2")).toString(),
              QStringLiteral("Değişen"));
}

// A long list shows its first rows; a view at their end fetches more, and
// rows fetched by a move of the dataset join the model too.
TEST_F(DatasetTableModelTest, LongListsGrowAsTheyAreFetched)
{
    const int total = Dataset::fetchBatch * 2 + 5;
    for (int id = 3; id <= total; ++id)
        exec(OfficeRows::client(id, QStringLiteral("Müşteri %1").arg(id)));
    ModelWarnings warnings;
    DataSource& ds = sourceOf(*clients);
    DatasetTableModel model(&ds);
    clients->open();
    EXPECT_EQ(model.rowCount(), Dataset::fetchBatch);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2 * Dataset::fetchBatch);
    EXPECT_EQ(model.data(model.index(2 * Dataset::fetchBatch - 1, 0), DatasetTableModel::ValueRole).toLongLong(),
              2 * Dataset::fetchBatch);
    clients->last();
    EXPECT_EQ(model.rowCount(), total);
    EXPECT_FALSE(model.canFetchMore({}));
    clients->reopen();
    EXPECT_EQ(model.rowCount(), Dataset::fetchBatch);

    // The tester fetches to the end itself (it asks for more on every change).
    // It is not there during resets: it fetches while its own bookkeeping of
    // the reset is still open and would report the rows as inserted inside it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), total);
    EXPECT_TRUE(ModelWarnings::messages().isEmpty()) << ModelWarnings::messages().join(u'\n').toStdString();
}

} // namespace
