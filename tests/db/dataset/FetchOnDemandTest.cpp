#include "DatasetFixture.h"
#include "OfficeRows.h"

#include <QSet>

namespace {

// More clients than one fetch takes: the dataset opens on the first rows and
// fetches the others as they are needed.
class FetchOnDemand : public DatasetFixture
{
protected:
    static constexpr int kClients = Dataset::fetchBatch * 2 + 50;

    void SetUp() override
    {
        DatasetFixture::SetUp();
        for (int id = 1; id <= kClients; ++id)
            exec(OfficeRows::client(id, QStringLiteral("Müşteri %1").arg(id, 3, 10, QLatin1Char('0'))));
        generatorValue("GEN_TBL_CLIENTS_ID", kClients);
        commit();
        clients = &make(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
        clients->open();
    }

    qint64 currentId() const { return clients->value(QStringLiteral("CLIENT_ID")).toLongLong(); }

    // Every fetched key, in list order.
    std::vector<qint64> fetchedIds() const
    {
        const int key = clients->fieldByName(QStringLiteral("CLIENT_ID"))->index();
        std::vector<qint64> ids;
        for (int row = 0; row < clients->fetchedCount(); ++row)
            ids.push_back(clients->rowValue(row, key).toLongLong());
        return ids;
    }

    void fillRequired()
    {
        for (const char* c : {"CLI_SH_NM", "CLI_NAME", "CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
            clients->setValue(QString::fromLatin1(c), QStringLiteral("Yeni"));
    }

    Dataset* clients = nullptr;
};

TEST_F(FetchOnDemand, OpensOnTheFirstRowsAndCountsThemAll)
{
    EXPECT_EQ(clients->fetchedCount(), Dataset::fetchBatch);
    EXPECT_TRUE(clients->canFetchMore());
    EXPECT_FALSE(clients->isEmpty());
    EXPECT_EQ(clients->recordCount(), kClients);
    EXPECT_FALSE(clients->canFetchMore());
    EXPECT_EQ(currentId(), 1); // counting does not move the row
}

TEST_F(FetchOnDemand, WalkingOnFetchesEveryRowOnceInOrder)
{
    std::vector<qint64> walked;
    for (clients->first(); !clients->eof(); clients->next())
        walked.push_back(currentId());
    ASSERT_EQ(int(walked.size()), kClients);
    for (int i = 0; i < kClients; ++i)
        ASSERT_EQ(walked[size_t(i)], i + 1);
    EXPECT_EQ(clients->recNo(), kClients);
}

// Each way of reaching a row not fetched yet fetches up to it.
TEST_F(FetchOnDemand, RowsBeyondTheFetchedOnesAreReached)
{
    clients->setRecNo(Dataset::fetchBatch + 20);
    EXPECT_EQ(currentId(), Dataset::fetchBatch + 20);

    clients->first();
    EXPECT_TRUE(clients->locate(QStringLiteral("CLI_SH_NM"), QStringLiteral("müşteri 24"),
                                Dataset::CaseInsensitive | Dataset::PartialKey));
    EXPECT_EQ(currentId(), 240);

    EXPECT_EQ(clients->lookupValue(QStringLiteral("CLIENT_ID"), kClients, QStringLiteral("CLI_SH_NM")).toString(),
              QStringLiteral("Müşteri %1").arg(kClients));

    clients->first();
    clients->last();
    EXPECT_EQ(currentId(), kClients);
    EXPECT_TRUE(clients->eof());
}

TEST_F(FetchOnDemand, ReopeningStartsAgainFromTheFirstRows)
{
    clients->fetchAll();
    clients->reopen();
    EXPECT_EQ(clients->fetchedCount(), Dataset::fetchBatch);
    EXPECT_EQ(clients->recordCount(), kClients);
}

// A row this dataset writes must not come back from the open select as a second copy.
TEST_F(FetchOnDemand, PostedRowsAppearOnce)
{
    clients->insert();
    fillRequired();
    clients->post();
    clients->append();
    fillRequired();
    clients->post();
    const std::vector<qint64> ids = fetchedIds();
    EXPECT_EQ(int(ids.size()), kClients + 2);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), qsizetype(kClients + 2));
    EXPECT_EQ(clients->recordCount(), kClients + 2);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENTS")).toInt(), kClients + 2);
}

// A commit closes the select: the rows it had not given are taken first.
TEST_F(FetchOnDemand, CommitTakesTheRemainingRowsFirst)
{
    ASSERT_TRUE(clients->canFetchMore());
    tr->commit();
    EXPECT_FALSE(clients->canFetchMore());
    EXPECT_EQ(clients->fetchedCount(), kClients);
    EXPECT_EQ(fetchedIds().back(), kClients);
}

// A filter that lets none of the first rows through reads on until rows come.
TEST_F(FetchOnDemand, FilterReadsOnPastRowsItRefuses)
{
    clients->setFilter([](const RecordView& r) { return r.value(QStringLiteral("CLIENT_ID")).toInt() > 2 * Dataset::fetchBatch; });
    ASSERT_GT(clients->fetchedCount(), 0);
    EXPECT_EQ(currentId(), 2 * Dataset::fetchBatch + 1);
    EXPECT_EQ(clients->recordCount(), kClients - 2 * Dataset::fetchBatch);
}

} // namespace
