#include "DatasetFixture.h"

#include <QSet>

namespace {

// More people than one fetch takes: the dataset opens on the first rows and
// fetches the others as they are needed.
class FetchOnDemand : public DatasetFixture
{
protected:
    static constexpr int kPeople = Dataset::fetchBatch * 2 + 50;

    void SetUp() override
    {
        DatasetFixture::SetUp();
        for (int id = 1; id <= kPeople; ++id)
            exec(SampleTables::person(id, QStringLiteral("Müşteri %1").arg(id, 3, 10, QLatin1Char('0'))));
        generatorValue("GEN_PEOPLE_ID", kPeople);
        commit();
        people = &make(SampleTables::people());
        people->open();
    }

    qint64 currentId() const { return people->value(QStringLiteral("PERSON_ID")).toLongLong(); }

    // Every fetched key, in list order.
    std::vector<qint64> fetchedIds() const
    {
        const int key = people->fieldByName(QStringLiteral("PERSON_ID"))->index();
        std::vector<qint64> ids;
        for (int row = 0; row < people->fetchedCount(); ++row)
            ids.push_back(people->rowValue(row, key).toLongLong());
        return ids;
    }

    void fillRequired()
    {
        for (const char* c : {"NICK", "FULL_NAME", "CITY"})
            people->setValue(QString::fromLatin1(c), QStringLiteral("Yeni"));
    }

    Dataset* people = nullptr;
};

TEST_F(FetchOnDemand, OpensOnTheFirstRowsAndCountsThemAll)
{
    EXPECT_EQ(people->fetchedCount(), Dataset::fetchBatch);
    EXPECT_TRUE(people->canFetchMore());
    EXPECT_FALSE(people->isEmpty());
    EXPECT_EQ(people->recordCount(), kPeople);
    EXPECT_FALSE(people->canFetchMore());
    EXPECT_EQ(currentId(), 1); // counting does not move the row
}

TEST_F(FetchOnDemand, WalkingOnFetchesEveryRowOnceInOrder)
{
    std::vector<qint64> walked;
    for (people->first(); !people->eof(); people->next())
        walked.push_back(currentId());
    ASSERT_EQ(int(walked.size()), kPeople);
    for (int i = 0; i < kPeople; ++i)
        ASSERT_EQ(walked[size_t(i)], i + 1);
    EXPECT_EQ(people->recNo(), kPeople);
}

// Each way of reaching a row not fetched yet fetches up to it.
TEST_F(FetchOnDemand, RowsBeyondTheFetchedOnesAreReached)
{
    people->setRecNo(Dataset::fetchBatch + 20);
    EXPECT_EQ(currentId(), Dataset::fetchBatch + 20);

    people->first();
    EXPECT_TRUE(people->locate(QStringLiteral("NICK"), QStringLiteral("müşteri 24"),
                                Dataset::CaseInsensitive | Dataset::PartialKey));
    EXPECT_EQ(currentId(), 240);

    EXPECT_EQ(people->lookupValue(QStringLiteral("PERSON_ID"), kPeople, QStringLiteral("NICK")).toString(),
              QStringLiteral("Müşteri %1").arg(kPeople));

    people->first();
    people->last();
    EXPECT_EQ(currentId(), kPeople);
    EXPECT_TRUE(people->eof());
}

// A look-up finds its row whatever kind of value names the key: a number of
// any type, a number written as text, or a text key.
TEST_F(FetchOnDemand, LookUpsFindTheirRowWhateverKindOfValueNamesTheKey)
{
    const QString id = QStringLiteral("PERSON_ID");
    const QString nick = QStringLiteral("NICK");
    struct Case { QString keyField; QVariant key; QString expected; };
    const Case cases[] = {
        {id, QVariant(7), QStringLiteral("Müşteri 007")},
        {id, QVariant(qlonglong(kPeople)), QStringLiteral("Müşteri %1").arg(kPeople)},
        {id, QVariant(12.0), QStringLiteral("Müşteri 012")},
        {id, QVariant(QStringLiteral(" 13 ")), QStringLiteral("Müşteri 013")},
        {id, QVariant(12.5), QString()},
        {id, QVariant(kPeople + 1), QString()},
        {id, QVariant(QStringLiteral("yedi")), QString()},
        {id, QVariant(), QString()},
        {nick, QVariant(QStringLiteral("Müşteri 042")), QStringLiteral("Müşteri 042")},
        {nick, QVariant(QStringLiteral("müşteri 042")), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(people->lookupValue(c.keyField, c.key, nick).toString(), c.expected) << c.key.toString().toStdString();
    // Keys the dataset writes afterwards are found too.
    people->append();
    fillRequired();
    people->post();
    const QVariant added = people->value(id);
    EXPECT_EQ(people->lookupValue(id, added, nick).toString(), QStringLiteral("Yeni"));
}

TEST_F(FetchOnDemand, ReopeningStartsAgainFromTheFirstRows)
{
    people->fetchAll();
    people->reopen();
    EXPECT_EQ(people->fetchedCount(), Dataset::fetchBatch);
    EXPECT_EQ(people->recordCount(), kPeople);
}

// A row this dataset writes must not come back from the open select as a second copy.
TEST_F(FetchOnDemand, PostedRowsAppearOnce)
{
    people->insert();
    fillRequired();
    people->post();
    people->append();
    fillRequired();
    people->post();
    const std::vector<qint64> ids = fetchedIds();
    EXPECT_EQ(int(ids.size()), kPeople + 2);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), qsizetype(kPeople + 2));
    EXPECT_EQ(people->recordCount(), kPeople + 2);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM PEOPLE")).toInt(), kPeople + 2);
}

// A commit closes the select: the rows it had not given are taken first.
TEST_F(FetchOnDemand, CommitTakesTheRemainingRowsFirst)
{
    ASSERT_TRUE(people->canFetchMore());
    tr->commit();
    EXPECT_FALSE(people->canFetchMore());
    EXPECT_EQ(people->fetchedCount(), kPeople);
    EXPECT_EQ(fetchedIds().back(), kPeople);
}

// A filter that lets none of the first rows through reads on until rows come.
TEST_F(FetchOnDemand, FilterReadsOnPastRowsItRefuses)
{
    people->setFilter([](const RecordView& r) { return r.value(QStringLiteral("PERSON_ID")).toInt() > 2 * Dataset::fetchBatch; });
    ASSERT_GT(people->fetchedCount(), 0);
    EXPECT_EQ(currentId(), 2 * Dataset::fetchBatch + 1);
    EXPECT_EQ(people->recordCount(), kPeople - 2 * Dataset::fetchBatch);
}

} // namespace
