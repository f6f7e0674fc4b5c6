#include "FbTestSupport.h"

#include "db/fb/DbError.h"
#include "db/fb/EventListener.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

class FbEventListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = FbTest::freshDatabase(QStringLiteral("events"));
        writer.attach(database, FbTest::sysdbaParams());
        QObject::connect(&listener, &EventListener::posted, [this](const QString& name, int count) { heard[name] += count; });
    }

    // Posts the events in one transaction, each as often as given.
    void post(std::initializer_list<std::pair<const char*, int>> events)
    {
        Transaction tr(writer);
        tr.start();
        for (const auto& [name, times] : events)
            for (int i = 0; i < times; ++i)
                tr.executeImmediate(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT '%1'; END").arg(QLatin1String(name)));
        tr.commit();
    }

    // Many names: more than one registration carries them.
    static QStringList names()
    {
        QStringList n;
        for (int i = 0; i < 20; ++i)
            n << QStringLiteral("EV_%1").arg(i);
        return n;
    }

    bool waitForHeard(const QString& name, int count)
    {
        return QTest::qWaitFor([&] { return heard[name] >= count; }, 5000);
    }

    QString database;
    Connection writer;
    EventListener listener;
    std::map<QString, int> heard;
};

TEST_F(FbEventListenerTest, CommittedEventsArriveOnTheListenersThreadWithTheirCounts)
{
    listener.listen(database, FbTest::sysdbaParams(), names());
    ASSERT_TRUE(listener.listening());
    QTest::qWait(200); // the registration's first answer only gives the counts to start from
    EXPECT_TRUE(heard.empty());

    post({{"EV_1", 3}, {"EV_19", 1}, {"NOT_LISTENED", 2}});
    ASSERT_TRUE(waitForHeard(QStringLiteral("EV_19"), 1));
    ASSERT_TRUE(waitForHeard(QStringLiteral("EV_1"), 3));
    QTest::qWait(200);
    EXPECT_EQ(heard[QStringLiteral("EV_1")], 3) << "one transaction, one delivery with the count";
    EXPECT_EQ(heard[QStringLiteral("EV_19")], 1);
    EXPECT_EQ(heard.count(QStringLiteral("NOT_LISTENED")), 0u);

    // A rolled back transaction announces nothing; the next commit is heard again.
    {
        Transaction tr(writer);
        tr.start();
        tr.executeImmediate(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'EV_2'; END"));
        tr.rollback();
    }
    post({{"EV_1", 1}});
    ASSERT_TRUE(waitForHeard(QStringLiteral("EV_1"), 4));
    EXPECT_EQ(heard.count(QStringLiteral("EV_2")), 0u);

    listener.stop();
    EXPECT_FALSE(listener.listening());
    post({{"EV_1", 1}});
    QTest::qWait(300);
    EXPECT_EQ(heard[QStringLiteral("EV_1")], 4) << "nothing is heard after stop()";
}

// The server ends the listener's attachment (as when the server goes away):
// the listener says so, attaches and registers again by itself, and hears on.
TEST_F(FbEventListenerTest, AnEndedAttachmentIsNoticedAndMadeAgain)
{
    listener.setWatchInterval(100);
    QSignalSpy lost(&listener, &EventListener::lost);
    QSignalSpy restored(&listener, &EventListener::restored);
    listener.listen(database, FbTest::sysdbaParams(), names());
    const qint64 first = listener.attachmentId();
    ASSERT_GT(first, 0);

    {
        Transaction tr(writer);
        tr.start();
        Statement end(tr, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
        end.setParam(QStringLiteral("ID"), first);
        end.execute();
        tr.commit();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() > 0; }, 5000));
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(listener.listening());
    EXPECT_NE(listener.attachmentId(), first);

    QTest::qWait(200);
    post({{"EV_7", 2}});
    EXPECT_TRUE(waitForHeard(QStringLiteral("EV_7"), 2));
}

TEST_F(FbEventListenerTest, ADatabaseThatCannotBeReachedIsReportedAndNothingIsListened)
{
    EXPECT_THROW(listener.listen(database + QStringLiteral(".missing"), FbTest::sysdbaParams(), names()), DbError);
    EXPECT_FALSE(listener.listening());
}

} // namespace
