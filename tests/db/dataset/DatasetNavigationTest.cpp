#include "DatasetFixture.h"
#include "OfficeRows.h"

#include "db/fb/DatabaseError.h"

namespace {

class DatasetNavigation : public DatasetFixture
{
protected:
    void SetUp() override
    {
        DatasetFixture::SetUp();
        exec(OfficeRows::client(1, QStringLiteral("IŞIK Tercüme")));
        exec(OfficeRows::client(2, QStringLiteral("İstanbul Büro")));
        exec(OfficeRows::client(3, QStringLiteral("Ilgaz Ltd")));
        exec(OfficeRows::client(4, QStringLiteral("Işıl Dil")));
        clients = &make(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
        clients->open();
    }

    QString current() const { return clients->value(QStringLiteral("CLI_SH_NM")).toString(); }

    Dataset* clients = nullptr;
};

TEST_F(DatasetNavigation, OpensOnTheFirstRowAndWalksBothWays)
{
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(clients->recordCount(), 4);
    EXPECT_EQ(clients->recNo(), 1);
    EXPECT_TRUE(clients->bof());
    EXPECT_EQ(current(), QStringLiteral("IŞIK Tercüme"));

    QStringList forward;
    for (clients->first(); !clients->eof(); clients->next())
        forward << current();
    EXPECT_EQ(forward, (QStringList{QStringLiteral("IŞIK Tercüme"), QStringLiteral("İstanbul Büro"),
                                    QStringLiteral("Ilgaz Ltd"), QStringLiteral("Işıl Dil")}));
    EXPECT_EQ(clients->recNo(), 4); // next() past the end stays on the last row

    QStringList backward;
    for (clients->last(); !clients->bof(); clients->prior())
        backward << current();
    EXPECT_EQ(backward.size(), 4);
    EXPECT_EQ(backward.first(), QStringLiteral("Işıl Dil"));

    clients->setRecNo(3);
    EXPECT_EQ(current(), QStringLiteral("Ilgaz Ltd"));
    clients->setRecNo(99);
    EXPECT_EQ(clients->recNo(), 4);
}

TEST_F(DatasetNavigation, AfterScrollFiresWhenAnotherRowBecomesCurrent)
{
    QList<int> seen;
    clients->afterScroll = [&](Dataset& ds) { seen << ds.recNo(); };
    clients->next();
    clients->next();
    clients->moveTo(2); // already there
    clients->first();
    clients->reopen();
    EXPECT_EQ(seen, (QList<int>{2, 3, 1, 1}));
}

struct LocateCase
{
    const char* typed;
    Dataset::LocateOptions options;
    const char* found; // nullptr: no row matches
};

TEST_F(DatasetNavigation, LocatesByPrefixIgnoringCaseByTurkishRules)
{
    const auto prefix = Dataset::LocateOptions(Dataset::CaseInsensitive | Dataset::PartialKey);
    const LocateCase cases[] = {
        {"işık", prefix, "IŞIK Tercüme"},      // whichever i the user typed
        {"ışık", prefix, "IŞIK Tercüme"},
        {"IŞI", prefix, "IŞIK Tercüme"},
        {"istanbul", prefix, "İstanbul Büro"},  // i is the small İ
        {"ISTANBUL", prefix, "İstanbul Büro"},
        {"ılgaz", prefix, "Ilgaz Ltd"},         // ı is the small I
        {"ışıl", prefix, "Işıl Dil"},
        {"işil d", prefix, "Işıl Dil"},
        {"ışık tercume", prefix, nullptr},      // ü is no u
        {"tercüme", prefix, nullptr},           // a prefix, not a part
        {"Ilgaz Ltd", {}, "Ilgaz Ltd"},
        {"Ilgaz", {}, nullptr},                 // exact: the whole text
        {"ılgaz ltd", Dataset::CaseInsensitive, "Ilgaz Ltd"},
        {"Ilgaz", Dataset::PartialKey, "Ilgaz Ltd"},
        {"ılgaz", Dataset::PartialKey, nullptr}, // case matters without the option
    };
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        clients->setRecNo(2);
        const bool found = clients->locate(QStringLiteral("CLI_SH_NM"), QString::fromUtf8(c.typed), c.options);
        EXPECT_EQ(found, c.found != nullptr);
        if (c.found)
            EXPECT_EQ(current(), QString::fromUtf8(c.found));
        else
            EXPECT_EQ(clients->recNo(), 2); // a failed locate leaves the row alone
    }
}

TEST_F(DatasetNavigation, LocatesNumbersByValueWhateverTheyAreGivenAs)
{
    EXPECT_TRUE(clients->locate(QStringLiteral("CLIENT_ID"), 3));
    EXPECT_EQ(current(), QStringLiteral("Ilgaz Ltd"));
    EXPECT_TRUE(clients->locate(QStringLiteral("CLIENT_ID"), QStringLiteral("2")));
    EXPECT_EQ(current(), QStringLiteral("İstanbul Büro"));
    EXPECT_TRUE(clients->locate(QStringLiteral("CLIENT_ID"), 4.0));
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));
    EXPECT_FALSE(clients->locate(QStringLiteral("CLIENT_ID"), QStringLiteral("x")));
    EXPECT_FALSE(clients->locate(QStringLiteral("CLIENT_ID"), 99));
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));
    EXPECT_THROW(clients->locate(QStringLiteral("NO_SUCH_COLUMN"), 1), DatabaseError);
}

TEST_F(DatasetNavigation, FilterNarrowsTheRowsUntilItIsRemoved)
{
    clients->setFilter([](const RecordView& r) {
        return r.value(QStringLiteral("CLI_SH_NM")).toString().startsWith(u'I');
    });
    EXPECT_TRUE(clients->filtered());
    EXPECT_EQ(clients->recordCount(), 3);
    EXPECT_EQ(current(), QStringLiteral("IŞIK Tercüme"));
    EXPECT_FALSE(clients->locate(QStringLiteral("CLIENT_ID"), 2)); // filtered out
    clients->last();
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));

    clients->clearFilter();
    EXPECT_EQ(clients->recordCount(), 4);
    EXPECT_TRUE(clients->locate(QStringLiteral("CLIENT_ID"), 2));
}

TEST_F(DatasetNavigation, ClosedDatasetRefusesWork)
{
    clients->close();
    EXPECT_EQ(clients->state(), DatasetState::Inactive);
    EXPECT_EQ(clients->recordCount(), 0);
    EXPECT_TRUE(clients->value(QStringLiteral("CLI_SH_NM")).isNull());
    for (const auto& op : std::vector<std::function<void()>>{[&] { clients->next(); }, [&] { clients->insert(); },
                                                            [&] { clients->edit(); }, [&] { clients->remove(); }}) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot perform this operation on a closed dataset"));
            EXPECT_EQ(e.className(), QStringLiteral("EDatabaseError"));
        }
    }
}

} // namespace
