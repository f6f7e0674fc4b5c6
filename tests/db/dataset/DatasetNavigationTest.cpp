#include "DatasetFixture.h"

#include "db/fb/DatabaseError.h"

namespace {

class DatasetNavigation : public DatasetFixture
{
protected:
    void SetUp() override
    {
        DatasetFixture::SetUp();
        // The walk in the first test expects the rows in this order, ids 1 to 4.
        exec(SampleTables::person(1, QStringLiteral("IŞIK Tercüme")));
        exec(SampleTables::person(2, QStringLiteral("İstanbul Büro")));
        exec(SampleTables::person(3, QStringLiteral("Ilgaz Ltd")));
        exec(SampleTables::person(4, QStringLiteral("Işıl Dil")));
        // The fixture owns the dataset and destroys it in TearDown before the transaction is
        // rolled back, so this raw pointer is good only for the length of one test.
        people = &make(SampleTables::people());
        people->open();
    }

    QString current() const { return people->value(QStringLiteral("NICK")).toString(); }

    Dataset* people = nullptr;
};

TEST_F(DatasetNavigation, OpensOnTheFirstRowAndWalksBothWays)
{
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(people->recordCount(), 4);
    EXPECT_EQ(people->recNo(), 1);
    EXPECT_TRUE(people->bof());
    EXPECT_EQ(current(), QStringLiteral("IŞIK Tercüme"));

    QStringList forward;
    // The loop ends because eof() turns true after next() on the last row, while recNo() stays at
    // 4 and is not moved past the end.
    for (people->first(); !people->eof(); people->next())
        forward << current();
    EXPECT_EQ(forward, (QStringList{QStringLiteral("IŞIK Tercüme"), QStringLiteral("İstanbul Büro"),
                                    QStringLiteral("Ilgaz Ltd"), QStringLiteral("Işıl Dil")}));
    EXPECT_EQ(people->recNo(), 4); // next() past the end stays on the last row

    QStringList backward;
    // This is the mirror of the forward walk: prior() on the first row sets bof() and ends the
    // loop.
    for (people->last(); !people->bof(); people->prior())
        backward << current();
    EXPECT_EQ(backward.size(), 4);
    EXPECT_EQ(backward.first(), QStringLiteral("Işıl Dil"));

    people->setRecNo(3);
    EXPECT_EQ(current(), QStringLiteral("Ilgaz Ltd"));
    // A row number past the count is clamped to the last row, so 99 lands on 4.
    people->setRecNo(99);
    EXPECT_EQ(people->recNo(), 4);
}

TEST_F(DatasetNavigation, AfterScrollFiresWhenAnotherRowBecomesCurrent)
{
    QList<int> seen;
    // Two next() calls report rows 2 and 3. moveTo(2) names the row that is already current, so
    // nothing fires. first() reports 1, and reopen() reports 1 again, even though the first row
    // was already current.
    people->afterScroll = [&](Dataset& ds) { seen << ds.recNo(); };
    people->next();
    people->next();
    people->moveTo(2); // already there
    people->first();
    people->reopen();
    EXPECT_EQ(seen, (QList<int>{2, 3, 1, 1}));
}

// One locate probe: the text typed, the options, and the NICK expected to become current.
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
    // Each case starts on row 2, so a miss can be checked to leave row 2 current.
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        people->setRecNo(2);
        const bool found = people->locate(QStringLiteral("NICK"), QString::fromUtf8(c.typed), c.options);
        EXPECT_EQ(found, c.found != nullptr);
        if (c.found)
            EXPECT_EQ(current(), QString::fromUtf8(c.found));
        else
            EXPECT_EQ(people->recNo(), 2); // a failed locate leaves the row alone
    }
}

// The value is compared with the column by number, so int 3, string "2" and double 4.0 all match.
// A non-numeric string or a missing id finds nothing and leaves the row alone. An unknown column
// throws instead of returning false.
TEST_F(DatasetNavigation, LocatesNumbersByValueWhateverTheyAreGivenAs)
{
    EXPECT_TRUE(people->locate(QStringLiteral("PERSON_ID"), 3));
    EXPECT_EQ(current(), QStringLiteral("Ilgaz Ltd"));
    EXPECT_TRUE(people->locate(QStringLiteral("PERSON_ID"), QStringLiteral("2")));
    EXPECT_EQ(current(), QStringLiteral("İstanbul Büro"));
    EXPECT_TRUE(people->locate(QStringLiteral("PERSON_ID"), 4.0));
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));
    EXPECT_FALSE(people->locate(QStringLiteral("PERSON_ID"), QStringLiteral("x")));
    EXPECT_FALSE(people->locate(QStringLiteral("PERSON_ID"), 99));
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));
    EXPECT_THROW(people->locate(QStringLiteral("NO_SUCH_COLUMN"), 1), DatabaseError);
}

TEST_F(DatasetNavigation, FilterNarrowsTheRowsUntilItIsRemoved)
{
    people->setFilter([](const RecordView& r) {
        return r.value(QStringLiteral("NICK")).toString().startsWith(u'I');
    });
    EXPECT_TRUE(people->filtered());
    EXPECT_EQ(people->recordCount(), 3);
    EXPECT_EQ(current(), QStringLiteral("IŞIK Tercüme"));
    EXPECT_FALSE(people->locate(QStringLiteral("PERSON_ID"), 2)); // filtered out
    people->last();
    EXPECT_EQ(current(), QStringLiteral("Işıl Dil"));

    people->clearFilter();
    EXPECT_EQ(people->recordCount(), 4);
    EXPECT_TRUE(people->locate(QStringLiteral("PERSON_ID"), 2));
}

TEST_F(DatasetNavigation, ClosedDatasetRefusesWork)
{
    // Once the dataset is closed, reads give empty results, but each of next, insert, edit and
    // remove must throw a DatabaseError with this message and class name. ADD_FAILURE catches an
    // operation that returns normally.
    people->close();
    EXPECT_EQ(people->state(), DatasetState::Inactive);
    EXPECT_EQ(people->recordCount(), 0);
    EXPECT_TRUE(people->value(QStringLiteral("NICK")).isNull());
    for (const auto& op : std::vector<std::function<void()>>{[&] { people->next(); }, [&] { people->insert(); },
                                                            [&] { people->edit(); }, [&] { people->remove(); }}) {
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
