// Two workstations on one database: two data modules in one program, each
// with its own connections, as two running programs would have them.

#include "DataModuleFixture.h"

#include "common/ConstantsUnt.h"
#include "db/LiveUpdates.h"
#include "db/RowConflictPrompt.h"
#include "db/TableEvents.h"
#include "db/dataset/RowConflictError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QStringList kSysdba = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                             QStringLiteral("lc_ctype=WIN1254")};

// What a saved row takes at most to show on the other workstation.
constexpr int kShowsWithinMs = 2000;

struct Workstation
{
    StubMainWindow window;
    std::unique_ptr<TVOXA_DM> dm;

    Workstation(const QString& database, bool live)
    {
        dm = std::make_unique<TVOXA_DM>(&window);
        dm->setLiveUpdates(live);
        dm->IBDBVOXA.attach(database, kSysdba);
        dm->IB_TRVOXA.start();
        dm->IBDBUSERS.attach(database, kSysdba);
        dm->IB_TRUSERS.start();
        dm->DoGenericEventAssignments();
        if (!dm->OpenDatasets())
            throw std::runtime_error("the datasets did not open");
    }

    Dataset& clients() const { return dm->dataset(Datasets::IBDataSetClients); }
    Dataset& contacts() const { return dm->dataset(Datasets::IBDataSetClient_PersonSlave); }
};

// Another transaction that changed a client and has not committed yet.
struct RowHeld
{
    RowHeld(const QString& database, const QString& shortName)
    {
        connection.attach(database, kSysdba);
        transaction.start();
        Statement hold(transaction, QStringLiteral("UPDATE TBL_CLIENTS SET CLI_PHONE_2 = 'held' WHERE CLI_SH_NM = :N"));
        hold.setParam(QStringLiteral("N"), shortName);
        hold.execute();
    }
    Connection connection;
    Transaction transaction{connection};
};

class WorkstationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); });
        database = TestDatabase::connectString(TestDatabase::createCopy(QStringLiteral("workstations")));
    }
    void TearDown() override { Clock::reset(); }

    static void addClient(Dataset& clients, const QString& shortName)
    {
        clients.append();
        for (const char* f : {"CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
            clients.setValue(QLatin1String(f), QStringLiteral("x"));
        clients.setValue(QStringLiteral("CLI_SH_NM"), shortName);
        clients.setValue(QStringLiteral("CLI_NAME"), shortName);
        clients.post();
    }

    static bool locateClient(Dataset& clients, const QString& shortName)
    {
        return clients.locate(QStringLiteral("CLI_SH_NM"), shortName);
    }

    // A column of a client as the database holds it now.
    QVariant stored(const QString& shortName, const QString& column)
    {
        Connection c;
        c.attach(database, kSysdba);
        Transaction tr(c);
        tr.start();
        Statement st(tr, QStringLiteral("SELECT %1 FROM TBL_CLIENTS WHERE CLI_SH_NM = :N").arg(column));
        st.setParam(QStringLiteral("N"), shortName);
        return st.scalar().toVariant();
    }

    // Workstations A and B on the database with clients C1..C3; B stands on C2.
    void twoWorkstations(bool liveOnB = true)
    {
        a = std::make_unique<Workstation>(database, true);
        for (const char* n : {"C1", "C2", "C3"})
            addClient(a->clients(), QLatin1String(n));
        b = std::make_unique<Workstation>(database, liveOnB);
        ASSERT_TRUE(locateClient(b->clients(), QStringLiteral("C2")));
        // B hears A from now on: its registration has given its starting counts.
        QTest::qWait(300);
    }

    QString database;
    std::unique_ptr<Workstation> a, b;
};

TEST_F(WorkstationsTest, AClientSavedOnOneShowsOnTheOtherWithoutActionKeepingItsRow)
{
    twoWorkstations();
    Dataset& seen = b->clients();
    ASSERT_EQ(seen.recordCount(), 3);
    const QVariant current = seen.value(QStringLiteral("CLIENT_ID"));

    addClient(a->clients(), QStringLiteral("NEW"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.recordCount() == 4; }, kShowsWithinMs));
    EXPECT_EQ(seen.value(QStringLiteral("CLIENT_ID")), current) << "B stays on its row";
    EXPECT_EQ(seen.recNo(), 2) << "and on its place in the grid";
    EXPECT_TRUE(seen.locate(QStringLiteral("CLI_SH_NM"), QStringLiteral("NEW")));

    // A change and a delete come the same way.
    ASSERT_TRUE(locateClient(a->clients(), QStringLiteral("C2")));
    a->clients().edit();
    a->clients().setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Changed on A"));
    a->clients().post();
    ASSERT_TRUE(locateClient(a->clients(), QStringLiteral("C3")));
    a->clients().remove();
    ASSERT_TRUE(locateClient(seen, QStringLiteral("C2")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.recordCount() == 3; }, kShowsWithinMs));
    EXPECT_EQ(seen.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("Changed on A"));
    EXPECT_EQ(seen.value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("C2"));
}

// Off: the one snapshot of the session, as before: nothing of A shows on B,
// not even when B reads its rows again.
TEST_F(WorkstationsTest, WithoutLiveUpdatesAWorkstationKeepsItsSnapshot)
{
    twoWorkstations(false);
    EXPECT_FALSE(b->dm->liveUpdater().listener().listening());
    EXPECT_EQ(b->dm->IB_TRVOXA.isolation(), Transaction::Isolation::Snapshot);
    EXPECT_EQ(b->dm->IB_TRVOXA.lockTimeout(), TVOXA_DM::kLockTimeoutSeconds);
    addClient(a->clients(), QStringLiteral("NEW"));
    QTest::qWait(600);
    b->clients().requery();
    EXPECT_EQ(b->clients().recordCount(), 3);
}

TEST_F(WorkstationsTest, AWorkstationEditingIsLeftAloneAndReadsAgainAfterItsPost)
{
    twoWorkstations();
    Dataset& mine = b->clients();
    QSignalSpy rounds(&b->dm->liveUpdater(), &LiveUpdates::refreshed);
    mine.edit();
    mine.setValue(QStringLiteral("CLI_NOTES"), QStringLiteral("typed on B"));

    addClient(a->clients(), QStringLiteral("NEW"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rounds.count() > 0; }, kShowsWithinMs));
    EXPECT_EQ(mine.state(), DatasetState::Edit);
    EXPECT_EQ(mine.value(QStringLiteral("CLI_NOTES")).toString(), QStringLiteral("typed on B"));
    EXPECT_EQ(mine.fetchedCount(), 3);

    mine.post();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mine.recordCount() == 4; }, kShowsWithinMs));
    EXPECT_EQ(mine.value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("C2"));
    EXPECT_EQ(stored(QStringLiteral("C2"), QStringLiteral("CLI_NOTES")).toString(), QStringLiteral("typed on B"));
}

// The same row changed on A, then on B. B's post is refused with the
// conflict, its typed values still in the form; the message names the record
// and B chooses.
TEST_F(WorkstationsTest, TheSecondChangeOfARowGetsTheChoiceWithItsValuesKept)
{
    struct Case
    {
        Answer answer;
        const char* nameAfter;  // in B's form after the choice
        const char* phoneAfter; // A changed the phone, B did not
        DatasetState stateAfter;
    };
    const Case cases[] = {
        {Answer::Yes, "Name from B", "999", DatasetState::Edit},  // read again, typed values over it
        {Answer::No, "Name from A", "999", DatasetState::Browse}, // typed values dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == Answer::Yes ? "reload and apply again" : "drop");
        SetUp();
        twoWorkstations();
        Dataset& other = a->clients();
        Dataset& mine = b->clients();
        const QString id = mine.value(QStringLiteral("CLIENT_ID")).toString();

        mine.edit();
        mine.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Name from B"));
        ASSERT_TRUE(locateClient(other, QStringLiteral("C2")));
        other.edit();
        other.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Name from A"));
        other.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("999"));
        other.post();

        try {
            mine.post();
            FAIL() << "B wrote over A's change";
        } catch (const RowConflictError& e) {
            EXPECT_EQ(e.kind(), RowConflictError::Kind::Changed);
            EXPECT_EQ(mine.state(), DatasetState::Edit);
            EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("Name from B"));
            EXPECT_EQ(stored(QStringLiteral("C2"), QStringLiteral("CLI_NAME")).toString(), QStringLiteral("Name from A"));

            ScriptedUser user;
            user.expectMessage(K::RowChangedByOther.arg(QStringLiteral("Müşteri Sıra No: ") + id), c.answer,
                               {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
            RowConflictPrompt::resolve(e, nullptr);
            EXPECT_TRUE(user.done());
        }
        EXPECT_EQ(mine.state(), c.stateAfter);
        EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QLatin1String(c.nameAfter));
        EXPECT_EQ(mine.value(QStringLiteral("CLI_PHONE_1")).toString(), QLatin1String(c.phoneAfter));
        if (mine.isEditing()) {
            mine.post(); // the row as it now is, with B's values: no conflict any more
            EXPECT_EQ(stored(QStringLiteral("C2"), QStringLiteral("CLI_NAME")).toString(), QStringLiteral("Name from B"));
        }
        EXPECT_EQ(stored(QStringLiteral("C2"), QStringLiteral("CLI_PHONE_1")).toString(), QStringLiteral("999"))
            << "A's saved change is never lost";
        a.reset();
        b.reset();
    }
}

// A row another workstation deleted, or holds in a transaction not yet
// committed: the save is refused at once or after the short lock wait, never
// hangs, and the typed values stay.
TEST_F(WorkstationsTest, ASaveOverADeletedOrHeldRowIsRefusedWithTheValuesKept)
{
    twoWorkstations();
    Dataset& mine = b->clients();
    b->dm->IB_TRVOXA.commit();
    b->dm->IB_TRVOXA.setLockTimeout(1);
    b->dm->IB_TRVOXA.start();

    // Held: another transaction changed C2 and has not committed yet.
    RowHeld held(database, QStringLiteral("C2"));
    Transaction& holding = held.transaction;

    ASSERT_TRUE(locateClient(mine, QStringLiteral("C2")));
    mine.edit();
    mine.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("typed"));
    try {
        mine.post();
        FAIL() << "the held row was written";
    } catch (const RowConflictError& e) {
        EXPECT_EQ(e.kind(), RowConflictError::Kind::Locked);
    }
    EXPECT_EQ(mine.state(), DatasetState::Edit);
    EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("typed"));
    holding.rollback();
    mine.post(); // free again
    EXPECT_EQ(stored(QStringLiteral("C2"), QStringLiteral("CLI_NAME")).toString(), QStringLiteral("typed"));

    // Deleted on A while B edits it.
    ASSERT_TRUE(locateClient(mine, QStringLiteral("C3")));
    const QString id = mine.value(QStringLiteral("CLIENT_ID")).toString();
    mine.edit();
    mine.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("typed again"));
    ASSERT_TRUE(locateClient(a->clients(), QStringLiteral("C3")));
    a->clients().remove();
    try {
        mine.post();
        FAIL() << "a deleted row was saved";
    } catch (const RowConflictError& e) {
        EXPECT_EQ(e.kind(), RowConflictError::Kind::Deleted);
        ScriptedUser user;
        user.expectMessage(K::RowDeletedByOther.arg(QStringLiteral("Müşteri Sıra No: ") + id), Answer::Ok);
        RowConflictPrompt::resolve(e, nullptr);
        EXPECT_TRUE(user.done());
    }
    EXPECT_EQ(mine.state(), DatasetState::Edit);
    EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("typed again"));
    mine.cancel();
}

// Without live updates too, a row another workstation holds is waited for a
// few seconds only, then refused as a conflict with the typed values kept:
// the window never freezes until the other transaction ends.
TEST_F(WorkstationsTest, WithoutLiveUpdatesAHeldRowIsRefusedAfterTheLockTimeout)
{
    twoWorkstations(false);
    RowHeld held(database, QStringLiteral("C2"));

    Dataset& mine = b->clients();
    ASSERT_TRUE(locateClient(mine, QStringLiteral("C2")));
    mine.edit();
    mine.setValue(QStringLiteral("CLI_NAME"), QStringLiteral("typed"));
    QElapsedTimer waited;
    waited.start();
    try {
        mine.post();
        FAIL() << "the held row was written";
    } catch (const RowConflictError& e) {
        EXPECT_EQ(e.kind(), RowConflictError::Kind::Locked);
    }
    EXPECT_LT(waited.elapsed(), (TVOXA_DM::kLockTimeoutSeconds + 10) * 1000);
    EXPECT_EQ(mine.state(), DatasetState::Edit);
    EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("typed"));
    held.transaction.rollback();
    mine.cancel();
}

// A delete of a row another workstation changed since it was read is refused
// too; the row as it now is shows afterwards.
TEST_F(WorkstationsTest, DeletingARowChangedElsewhereIsRefused)
{
    twoWorkstations();
    ASSERT_TRUE(locateClient(a->clients(), QStringLiteral("C2")));
    a->clients().edit();
    a->clients().setValue(QStringLiteral("CLI_NAME"), QStringLiteral("Name from A"));
    a->clients().post();

    Dataset& mine = b->clients();
    try {
        mine.remove();
        FAIL() << "a row changed elsewhere was deleted unseen";
    } catch (const RowConflictError& e) {
        EXPECT_EQ(e.kind(), RowConflictError::Kind::Changed);
        ScriptedUser user;
        user.expectMessage(K::RowChangedBeforeDelete.arg(QStringLiteral("Müşteri Sıra No: ") + e.key().toString()),
                           Answer::Ok);
        RowConflictPrompt::resolve(e, nullptr);
        EXPECT_TRUE(user.done());
    }
    EXPECT_FALSE(stored(QStringLiteral("C2"), QStringLiteral("CLIENT_ID")).isNull());
    EXPECT_EQ(mine.value(QStringLiteral("CLI_NAME")).toString(), QStringLiteral("Name from A"));
}

TEST_F(WorkstationsTest, ADetailUnderAParentDeletedElsewhereIsRefusedAndKept)
{
    twoWorkstations();
    ASSERT_TRUE(locateClient(b->clients(), QStringLiteral("C3")));
    Dataset& contact = b->contacts();
    contact.append();
    contact.setValue(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("Ayşe"));

    ASSERT_TRUE(locateClient(a->clients(), QStringLiteral("C3")));
    a->clients().remove();

    try {
        contact.post();
        FAIL() << "a contact was saved under a deleted client";
    } catch (const DbServerError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("violation of FOREIGN KEY constraint")));
        EXPECT_TRUE(e.message().contains(QLatin1String("reference target does not exist")));
    }
    EXPECT_EQ(contact.state(), DatasetState::Insert);
    EXPECT_EQ(contact.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(), QStringLiteral("Ayşe"));
}

// Hundreds of saves elsewhere, one commit each, while B goes on handling its
// events: B reads its rows again in a few rounds, and ends with every row.
TEST_F(WorkstationsTest, AStormOfSavesElsewhereIsReadInAFewRounds)
{
    twoWorkstations();
    QSignalSpy rounds(&b->dm->liveUpdater(), &LiveUpdates::refreshed);
    Connection importer;
    importer.attach(database, kSysdba);
    Transaction tr(importer);
    constexpr int kRows = 300;
    QElapsedTimer storm;
    storm.start();
    for (int i = 0; i < kRows; ++i) {
        tr.start();
        Statement st(tr, QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, "
                                        "CLI_TAX_ID, CLI_PHONE_1) VALUES (NEXT VALUE FOR GEN_TBL_CLIENTS_ID, :N, :N, "
                                        "'a', 'b', 'c', 'd')"));
        st.setParam(QStringLiteral("N"), QStringLiteral("IMP%1").arg(i));
        st.execute();
        tr.commit();
        QCoreApplication::processEvents();
    }
    Dataset& seen = b->clients();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.recordCount() == 3 + kRows; }, 5000));
    // At most one round per coalescing interval, however many saves came in it.
    EXPECT_LE(rounds.count(), storm.elapsed() / LiveUpdates::coalesceMs + 2);
    EXPECT_LT(rounds.count(), kRows / 3) << "saves close together are read together";
    EXPECT_EQ(seen.value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("C2"));
}

// A database made before the announcing triggers gets them from the program;
// one that has them is left as it is.
TEST_F(WorkstationsTest, MissingAnnouncingTriggersAreAdded)
{
    Connection admin;
    admin.attach(database, kSysdba);
    EXPECT_TRUE(TableEvents::ensure(admin).isEmpty()) << "the creation script makes every one";
    {
        Transaction tr(admin);
        tr.start();
        tr.executeImmediate(QStringLiteral("DROP TRIGGER ") + TableEvents::triggerName(QStringLiteral("TBL_CLIENTS")));
        tr.executeImmediate(QStringLiteral("DROP TRIGGER ") + TableEvents::triggerName(QStringLiteral("TBL_ORD_FILES")));
        tr.commit();
    }
    EXPECT_EQ(TableEvents::ensure(admin), (QStringList{QStringLiteral("TBL_CLIENTS"), QStringLiteral("TBL_ORD_FILES")}));
    EXPECT_TRUE(TableEvents::ensure(admin).isEmpty());
    admin.detach();

    // Made again, they announce.
    twoWorkstations();
    addClient(a->clients(), QStringLiteral("NEW"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->clients().recordCount() == 4; }, kShowsWithinMs));
}

// The listener's attachment ends (the server went away and came back): B
// keeps what it shows, registers again by itself and hears A again.
TEST_F(WorkstationsTest, AWorkstationRegistersAgainAfterItsListenerWasCutOff)
{
    twoWorkstations();
    EventListener& listener = b->dm->liveUpdater().listener();
    listener.setWatchInterval(100);
    QSignalSpy restored(&listener, &EventListener::restored);
    {
        Connection admin;
        admin.attach(database, kSysdba);
        Transaction tr(admin);
        tr.start();
        Statement end(tr, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
        end.setParam(QStringLiteral("ID"), listener.attachmentId());
        end.execute();
        tr.commit();
    }
    EXPECT_EQ(b->clients().recordCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() > 0; }, 5000));
    EXPECT_EQ(b->clients().value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("C2"));
    QTest::qWait(300);

    addClient(a->clients(), QStringLiteral("NEW"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->clients().recordCount() == 4; }, kShowsWithinMs));
}

} // namespace

// A report walking the rows holds the reading back: announcements that come
// meanwhile are read in one round once the last hold ends, not lost.
TEST(LiveUpdatesHold, AnnouncementsWaitForTheLastRelease)
{
    LiveUpdates live;
    QSignalSpy rounds(&live, &LiveUpdates::refreshed);
    live.hold();
    live.hold();
    live.tableChanged(QStringLiteral("TBL_CLIENTS"));
    live.tableChanged(QStringLiteral("TBL_ORDERS"));
    QTest::qWait(3 * LiveUpdates::coalesceMs);
    EXPECT_EQ(rounds.count(), 0) << "held: nothing is read";
    live.release();
    QTest::qWait(3 * LiveUpdates::coalesceMs);
    EXPECT_EQ(rounds.count(), 0) << "one hold is still on";
    live.release();
    ASSERT_TRUE(rounds.wait(5 * LiveUpdates::coalesceMs));
    EXPECT_EQ(rounds.at(0).at(0).toStringList(), QStringList({QStringLiteral("TBL_CLIENTS"), QStringLiteral("TBL_ORDERS")}));
}
