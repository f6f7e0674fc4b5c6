/*
 * Exercises Transaction against a real database: each test gets a fresh database with a table
 * T_NOTES, writes through the fixture's connection and checks what an independent reader sees. The
 * insert helper and idsSeenElsewhere form the two sides: writes go through whichever transaction a
 * test passes in, while idsSeenElsewhere attaches its own Connection and starts its own
 * transaction on every call, so it reports only rows committed before that call. The tests cover
 * retaining and full commit and rollback, destruction while active, snapshot and read-committed
 * isolation, lock timeouts and keys handed out by the server.
 */
#include "FbTestSupport.h"

#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <gtest/gtest.h>

namespace {

class FbTransactionTest : public ::testing::Test
{
protected:
    // Runs before every test, so each test starts from its own database holding an empty T_NOTES.
    void SetUp() override
    {
        database = FbTest::freshDatabase(QStringLiteral("transaction"));
        db.attach(database, FbTest::sysdbaParams());
        Transaction ddl(db);
        ddl.start();
        ddl.executeImmediate(QStringLiteral("CREATE TABLE T_NOTES (ID INTEGER, NOTE VARCHAR(20))"));
        // The table is created and committed in its own transaction, so it exists for every
        // transaction a test starts later, on this connection or another.
        ddl.commit();
    }

    void insert(Transaction& tr, int id)
    {
        // Only ID varies between rows, so the tests tell rows apart by ID alone.
        Statement st(tr, QStringLiteral("INSERT INTO T_NOTES (ID, NOTE) VALUES (:ID, 'not')"));
        st.setParam(QStringLiteral("ID"), id);
        st.execute();
    }

    // What a second workstation sees in a transaction started now.
    QList<qint64> idsSeenElsewhere()
    {
        // A new connection and transaction on each call, so the result reflects commits made up to
        // this call and not an older snapshot.
        Connection other;
        other.attach(database, FbTest::sysdbaParams());
        Transaction read(other);
        read.start();
        Statement st(read, QStringLiteral("SELECT ID FROM T_NOTES ORDER BY ID"));
        st.execute();
        QList<qint64> ids;
        while (st.next())
            ids.append(st.value(0).toInt64());
        return ids;
    }

    QString database;
    Connection db;
};

TEST_F(FbTransactionTest, CommitRetainingKeepsTheTransactionAndShowsTheDataElsewhere)
{
    Transaction tr(db);
    tr.start();
    // Prepared before the retaining commit, to show that a prepared statement stays usable after
    // it.
    Statement select(tr, QStringLiteral("SELECT ID FROM T_NOTES ORDER BY ID"));
    insert(tr, 1);
    tr.commitRetaining();
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(idsSeenElsewhere(), QList<qint64>{1});

    insert(tr, 2); // still usable, with the statements prepared before
    select.execute();
    // The transaction sees its own uncommitted row 2 as well as the committed row 1, so two rows.
    EXPECT_EQ(select.fetchAll().size(), 2u);
    EXPECT_EQ(idsSeenElsewhere(), QList<qint64>{1}); // the second row is not committed yet
    tr.commitRetaining();
    EXPECT_EQ(idsSeenElsewhere(), (QList<qint64>{1, 2}));
}

TEST_F(FbTransactionTest, RollbackAndDestructionDiscardTheWork)
{
    {
        Transaction tr(db);
        tr.start();
        insert(tr, 1);
        // Discards row 1 but leaves the transaction running, so row 2 can be inserted in it
        // without a new start.
        tr.rollbackRetaining();
        EXPECT_TRUE(tr.active());
        insert(tr, 2);
        tr.rollback();
        EXPECT_FALSE(tr.active());
    }
    {
        Transaction tr(db);
        tr.start();
        // Row 3 is never committed: the transaction goes out of scope while active, and the empty
        // result below shows rows 1, 2 and 3 all gone.
        insert(tr, 3);
    } // destroyed while active
    EXPECT_TRUE(idsSeenElsewhere().isEmpty());
}

TEST_F(FbTransactionTest, CommitEndsTheTransactionAndItCanStartAgain)
{
    Transaction tr(db);
    tr.start();
    // Starting a transaction that is already active is refused on the client side with
    // DbClientError.
    EXPECT_THROW(tr.start(), DbClientError);
    Statement select(tr, QStringLiteral("SELECT ID FROM T_NOTES"));
    insert(tr, 1);
    select.execute(); // an open cursor does not stop the commit
    tr.commit();
    EXPECT_FALSE(tr.active());
    // Committing closes the open cursor of a statement of this transaction.
    EXPECT_FALSE(select.cursorOpen());
    EXPECT_THROW(tr.commit(), DbClientError);
    // The statement stays bound to tr; with tr ended it cannot run until tr starts again.
    EXPECT_THROW(select.execute(), DbClientError);

    tr.start();
    select.execute();
    // After the restart, the same statement runs in the new transaction and sees row 1, committed
    // above.
    EXPECT_EQ(select.fetchAll().size(), 1u);
}

TEST_F(FbTransactionTest, SnapshotDoesNotSeeLaterCommitsOfOthers)
{
    Transaction reader(db);
    reader.start();
    Statement count(reader, QStringLiteral("SELECT COUNT(*) FROM T_NOTES"));
    // scalar returns the first column of the result, here the count.
    EXPECT_EQ(count.scalar().toInt64(), 0);

    Connection other;
    other.attach(database, FbTest::sysdbaParams());
    Transaction writer(other);
    writer.start();
    insert(writer, 1);
    writer.commit();

    // The writer has committed, but the reader's snapshot was taken at its start, before that
    // commit, so still 0.
    EXPECT_EQ(count.scalar().toInt64(), 0);
    reader.commitRetaining(); // a retained commit keeps the snapshot too
    EXPECT_EQ(count.scalar().toInt64(), 0);
    reader.commit();
    // A fresh start takes a new snapshot, which now includes the writer's committed row.
    reader.start();
    EXPECT_EQ(count.scalar().toInt64(), 1);
}

TEST_F(FbTransactionTest, ReadCommittedSeesLaterCommitsOfOthersWithinOneTransaction)
{
    Transaction reader(db);
    // Isolation is set before start, so it applies to the transaction being started.
    reader.setIsolation(Transaction::Isolation::ReadCommitted);
    reader.start();
    Statement count(reader, QStringLiteral("SELECT COUNT(*) FROM T_NOTES"));
    EXPECT_EQ(count.scalar().toInt64(), 0);

    Connection other;
    other.attach(database, FbTest::sysdbaParams());
    Transaction writer(other);
    writer.start();
    insert(writer, 1);
    EXPECT_EQ(count.scalar().toInt64(), 0) << "an uncommitted row is not seen";
    writer.commit();

    EXPECT_EQ(count.scalar().toInt64(), 1);
    reader.commitRetaining();
    writer.start();
    insert(writer, 2);
    writer.commit();
    EXPECT_EQ(count.scalar().toInt64(), 2) << "commit retaining keeps seeing newer commits";
}

// A row another transaction holds: a write waits no longer than the lock
// timeout, then the server reports the conflict instead of hanging.
TEST_F(FbTransactionTest, LockWaitEndsWithAConflictAfterTheTimeout)
{
    {
        // Row 1 is committed first, so the holder below has a committed row to lock.
        Transaction seed(db);
        seed.start();
        insert(seed, 1);
        seed.commit();
    }
    Connection other;
    other.attach(database, FbTest::sysdbaParams());
    Transaction holder(other);
    holder.start();
    Statement hold(holder, QStringLiteral("UPDATE T_NOTES SET NOTE = 'held' WHERE ID = 1"));
    // The holder's uncommitted update keeps row 1 locked until holder.rollback at the end of the
    // test.
    hold.execute();

    // Two lock timeouts, 0 and 1; with either, the write must end in a DbServerError instead of
    // blocking the test.
    for (const int timeout : {0, 1}) {
        SCOPED_TRACE(timeout);
        Transaction tr(db);
        tr.setIsolation(Transaction::Isolation::ReadCommitted);
        tr.setLockTimeout(timeout);
        tr.start();
        Statement write(tr, QStringLiteral("UPDATE T_NOTES SET NOTE = 'mine' WHERE ID = 1"));
        try {
            write.execute();
            ADD_FAILURE() << "the held row was written";
        } catch (const DbServerError& e) {
            // Any of three message fragments counts as the conflict; on failure the full message
            // is printed.
            EXPECT_TRUE(e.message().contains(QLatin1String("update conflicts with concurrent update")) ||
                        e.message().contains(QLatin1String("lock conflict")) ||
                        e.message().contains(QLatin1String("lock time-out")))
                << e.message().toStdString();
        }
        // Each pass rolls back its own transaction, so the next pass starts with nothing of its
        // own pending.
        tr.rollback();
    }
    holder.rollback();
}

// Keys come from the tables' insert triggers: a rolled-back insert does not
// give its key back, and another connection continues after it.
TEST_F(FbTransactionTest, KeysTheServerGivesAreNeverHandedOutTwice)
{
    // No key column is given: the insert trigger supplies LANGUAGE_PAIR_ID and RETURNING hands it
    // back.
    const QString insert = QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LNG_PR_NAME) VALUES ('EN-TR') "
                                          "RETURNING LANGUAGE_PAIR_ID");
    Transaction tr(db);
    tr.start();
    const qint64 first = Statement(tr, insert).scalar().toInt64();
    const qint64 second = Statement(tr, insert).scalar().toInt64();
    // Two inserts in one transaction receive consecutive keys.
    EXPECT_EQ(second, first + 1);
    tr.rollback();

    Connection other;
    other.attach(database, FbTest::sysdbaParams());
    Transaction tr2(other);
    tr2.start();
    // The next key on another connection follows the rolled-back ones, so their keys were not
    // given back.
    EXPECT_EQ(Statement(tr2, insert).scalar().toInt64(), second + 1);
    // TBL_PG_STD's first key is 1 regardless of the language-pair keys taken above, so each table
    // counts its keys apart.
    EXPECT_EQ(Statement(tr2, QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_NAME) VALUES ('1000') RETURNING PG_STD_ID"))
                  .scalar()
                  .toInt64(),
              1);
}

} // namespace
