/*
 * Checks that a Connection given an AttachmentPool hands its server attachment to the pool on
 * detach and gets it back on a later attach with the same database and login lines. It also checks
 * that a kept attachment is dropped when it expires, when the pool is full, when the pool is
 * destroyed, or when the server has ended it. Each test compares the id read through
 * CURRENT_CONNECTION with MON$ATTACHMENTS rows seen by a Monitor on its own attachment outside
 * every pool, so the checks never borrow from the pool under test.
 */
#include "FbTestSupport.h"

#include "db/fb/AttachmentPool.h"
#include "db/fb/Connection.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// Two calls returning the same id on different Connection objects mean the pool handed over the
// very same server attachment, not a new login.
qint64 attachmentId(Connection& db)
{
    Transaction tr(db);
    tr.start();
    return Statement(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).scalar().toInt64();
}

// Asked on an attachment of its own, outside every pool.
class Monitor
{
public:
    explicit Monitor(const QString& database) { db_.attach(database, FbTest::sysdbaParams()); }

    bool alive(qint64 id)
    {
        Transaction tr(db_); // a fresh snapshot of the monitoring tables
        tr.start();
        Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
        st.setParam(QStringLiteral("ID"), id);
        return st.scalar().toInt() == 1;
    }
    // Deleting an attachment's row in MON$ATTACHMENTS makes the server end that attachment once
    // the delete is committed; the tests use it to cut an attachment off behind the pool's back.
    void kill(qint64 id)
    {
        Transaction tr(db_);
        tr.start();
        Statement st(tr, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
        st.setParam(QStringLiteral("ID"), id);
        st.execute();
        tr.commit();
    }
    Connection& connection() { return db_; }

private:
    Connection db_;
};

class AttachmentPoolTest : public ::testing::Test
{
protected:
    // Each test gets a fresh database and a fresh pool, so idle counts start at zero and ids come
    // from no earlier test.
    void SetUp() override { database = FbTest::freshDatabase(QStringLiteral("pool")); }

    // A connection of the pool, attached with the given lines.
    std::unique_ptr<Connection> attached(const QStringList& params, const QString& name = {})
    {
        auto c = std::make_unique<Connection>();
        c->setPool(&pool);
        c->attach(name.isEmpty() ? database : name, params);
        return c;
    }

    QString database;
    AttachmentPool pool;
};

TEST_F(AttachmentPoolTest, AConnectionAttachingAgainWithTheSameDataTakesTheKeptAttachment)
{
    Monitor monitor(database);
    auto first = attached(FbTest::sysdbaParams());
    const qint64 id = attachmentId(*first);
    first->detach();
    EXPECT_FALSE(first->connected());
    // The detach leaves exactly one idle attachment, and the monitor still sees it alive on the
    // server.
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_TRUE(monitor.alive(id)) << "kept, not closed";

    auto second = attached(FbTest::sysdbaParams());
    EXPECT_EQ(attachmentId(*second), id);
    EXPECT_EQ(pool.idleCount(), 0);

    // The same connection object attaching again takes it back as well.
    second->detach();
    // An attach() without arguments uses the database and lines of the connection's last attach,
    // so it matches the kept attachment.
    second->attach();
    EXPECT_EQ(attachmentId(*second), id);
}

TEST_F(AttachmentPoolTest, OtherDataMeanANewLogin)
{
    Monitor monitor(database);
    SecurityService security(monitor.connection());
    const QString user = FbTest::uniqueUserName("POOL");
    security.addUser(user, QStringLiteral("gizli-1"), QStringLiteral("KULLANICI"));
    FbTest::AccountGuard guard(security, user);

    struct Case
    {
        const char* what;
        QStringList params;
        QString name;
    };
    const QString otherDatabase = FbTest::freshDatabase(QStringLiteral("pool-other"));
    const Case cases[] = {
        {"another account", FbTest::userParams(user, QStringLiteral("gizli-1")), {}},
        {"another role", FbTest::userParams(user, QStringLiteral("gizli-1"), QStringLiteral("KULLANICI")), {}},
        {"another database", FbTest::sysdbaParams(), otherDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the pool first makes idleCount count only this case's kept attachment, not the
        // one the previous case left behind.
        pool.clear();
        auto kept = attached(FbTest::sysdbaParams());
        const qint64 keptId = attachmentId(*kept);
        kept->detach();

        auto other = attached(c.params, c.name);
        EXPECT_NE(attachmentId(*other), keptId);
        // The kept attachment is still idle: a different account, role or database never takes it.
        EXPECT_EQ(pool.idleCount(), 1) << "the kept one waits for its own data";
    }
}

TEST_F(AttachmentPoolTest, WorkDoneBeforeTheDetachIsCommittedForEveryone)
{
    auto db = attached(FbTest::sysdbaParams());
    Transaction tr(*db);
    tr.start();
    Statement(tr, QStringLiteral("INSERT INTO TBL_BANKS (BANKS_ID, BNK_NM_SHRT, BNK_INFO_FULL) "
                                    "VALUES (1, 'HAVUZ', 'Havuz Bankası')")).execute();
    db->detach(); // the transaction ends by its end action, commit
    EXPECT_FALSE(tr.active());

    Monitor monitor(database);
    Transaction reader(monitor.connection());
    reader.start();
    EXPECT_EQ(Statement(reader, QStringLiteral("SELECT COUNT(*) FROM TBL_BANKS WHERE BNK_NM_SHRT = 'HAVUZ'"))
                  .scalar()
                  .toInt(),
              1);
}

TEST_F(AttachmentPoolTest, KeptAttachmentsAreClosedWhenTheirTimeIsUpWhenTooManyAndAtTheEnd)
{
    Monitor monitor(database);
    std::vector<qint64> ids;
    {
        // A long keep time, so inside this block only the limit on idle attachments can close
        // anything.
        AttachmentPool small(60'000);
        std::vector<std::unique_ptr<Connection>> connections;
        // One connection more than maxIdle, so detaching them all overflows the pool by one; the
        // first detached, the oldest, is the one closed.
        for (int i = 0; i < AttachmentPool::maxIdle + 1; ++i) {
            connections.push_back(std::make_unique<Connection>());
            connections.back()->setPool(&small);
            connections.back()->attach(database, FbTest::sysdbaParams());
            ids.push_back(attachmentId(*connections.back()));
        }
        for (auto& c : connections)
            c->detach();
        EXPECT_EQ(small.idleCount(), AttachmentPool::maxIdle);
        EXPECT_FALSE(monitor.alive(ids.front())) << "the oldest goes first";
        EXPECT_TRUE(monitor.alive(ids.back()));
    }
    // Leaving the block destroyed small, and with it every attachment it still kept.
    for (qint64 id : ids)
        EXPECT_FALSE(monitor.alive(id)) << "the pool's end closes what it keeps";

    // A keep time of 1 and the 20 ms sleep below make the kept attachment expired by the time
    // attach looks for it.
    AttachmentPool shortLived(1);
    Connection c;
    c.setPool(&shortLived);
    c.attach(database, FbTest::sysdbaParams());
    const qint64 expired = attachmentId(c);
    c.detach();
    QThread::msleep(20);
    c.attach();
    EXPECT_NE(attachmentId(c), expired) << "too old to be taken";
    EXPECT_FALSE(monitor.alive(expired));
}

TEST_F(AttachmentPoolTest, AnAttachmentLostMeanwhileIsReplacedByANewLogin)
{
    Monitor monitor(database);
    auto db = attached(FbTest::sysdbaParams());
    const qint64 lost = attachmentId(*db);
    db->detach();
    // The server ends the kept attachment; the next attach has to notice that, log in anew and
    // leave nothing idle.
    monitor.kill(lost);

    db->attach();
    EXPECT_NE(attachmentId(*db), lost);
    EXPECT_EQ(pool.idleCount(), 0);
}

TEST_F(AttachmentPoolTest, AChangedPasswordIsCheckedByARealLogin)
{
    auto admin = attached(FbTest::sysdbaParams());
    SecurityService security(*admin);
    const QString user = FbTest::uniqueUserName("POOLPW");
    security.addUser(user, QStringLiteral("eski-1"), QStringLiteral("KULLANICI"));
    FbTest::AccountGuard guard(security, user);

    auto userConnection = attached(FbTest::userParams(user, QStringLiteral("eski-1")));
    userConnection->detach();
    ASSERT_EQ(pool.idleCount(), 1);

    security.modifyUser(user, QStringLiteral("yeni-2"), QStringLiteral("KULLANICI"));
    // Changing the password empties the pool, so the old lines cannot reuse a kept attachment; the
    // attach() right after must log in for real and is refused.
    EXPECT_EQ(pool.idleCount(), 0);
    EXPECT_THROW(userConnection->attach(), DbServerError) << "the old password no longer opens anything";
    userConnection->attach(database, FbTest::userParams(user, QStringLiteral("yeni-2")));
    EXPECT_TRUE(userConnection->connected());
}

} // namespace
