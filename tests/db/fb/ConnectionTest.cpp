#include "FbTestSupport.h"

#include "db/fb/Client.h"
#include "db/fb/Connection.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

QString currentUserAndRole(Connection& db)
{
    Transaction tr(db);
    tr.start();
    Statement st(tr, QStringLiteral("SELECT TRIM(CURRENT_USER) || '/' || TRIM(CURRENT_ROLE) FROM RDB$DATABASE"));
    return st.scalar().toString();
}

TEST(FbConnection, AttachesAsSysdbaWithTheProgramsParameterLines)
{
    Connection db;
    db.setDatabaseName(FbTest::freshDatabase(QStringLiteral("attach")));
    db.setParams(FbTest::sysdbaParams());
    EXPECT_FALSE(db.connected());
    db.attach();
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(currentUserAndRole(db), QStringLiteral("SYSDBA/NONE"));

    Transaction tr(db);
    tr.start();
    Statement st(tr, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS a "
                                    "JOIN RDB$CHARACTER_SETS c ON c.RDB$CHARACTER_SET_ID = a.MON$CHARACTER_SET_ID "
                                    "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    EXPECT_EQ(st.scalar().toString(), QStringLiteral("WIN1254"));
    tr.commit();

    db.detach();
    EXPECT_FALSE(db.connected());
}

TEST(FbConnection, AttachesAsAUserOfEachRole)
{
    const QString database = FbTest::freshDatabase(QStringLiteral("roles"));
    Connection sysdba;
    sysdba.attach(database, FbTest::sysdbaParams());
    SecurityService security(sysdba);

    struct Case { QString role; QString expected; };
    const Case cases[] = {
        {QStringLiteral("YONETICI"), QStringLiteral("YONETICI")},
        {QStringLiteral("KULLANICI"), QStringLiteral("KULLANICI")},
        {QString(), QStringLiteral("NONE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const QString name = FbTest::uniqueUserName("ROLE");
        security.addUser(name, QStringLiteral("gizli-1"), c.role);
        FbTest::AccountGuard guard(security, name);

        Connection db;
        db.attach(database, FbTest::userParams(name, QStringLiteral("gizli-1"), c.role));
        EXPECT_EQ(currentUserAndRole(db), name + QLatin1Char('/') + c.expected);
    }
}

TEST(FbConnection, ServerRefusalsCarryTheServersText)
{
    const QString copy = TestDatabase::createCopy(QStringLiteral("refusals"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString garbage = dir.filePath(QStringLiteral("GARBAGE.FDB"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64 * 1024, 'x'));
    }
    QFile::setPermissions(garbage, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    const QString missing = dir.filePath(QStringLiteral("NOT_THERE.FDB"));

    struct Case { const char* what; QString database; QStringList params; QStringList fragments; };
    const Case cases[] = {
        {"wrong password", TestDatabase::connectString(copy),
         FbTest::userParams(QStringLiteral("SYSDBA"), QStringLiteral("wrong-password")),
         {QStringLiteral("Your user name and password are not defined")}},
        {"unreachable host", QStringLiteral("localhost/1:") + copy, FbTest::sysdbaParams(),
         {QStringLiteral("Unable to complete network request to host \"localhost\"")}},
        {"missing file", TestDatabase::connectString(missing), FbTest::sysdbaParams(),
         {QStringLiteral("I/O error during \"open\" operation for file \""), missing}},
        {"not a database", TestDatabase::connectString(garbage), FbTest::sysdbaParams(),
         {QStringLiteral("is not a valid database"), garbage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection db;
        try {
            db.attach(c.database, c.params);
            ADD_FAILURE() << "attach succeeded";
        } catch (const DbServerError& e) {
            EXPECT_EQ(e.className(), QStringLiteral("EIBInterBaseError"));
            for (const QString& fragment : c.fragments)
                EXPECT_TRUE(e.message().contains(fragment)) << e.message().toStdString();
            EXPECT_NE(e.gdsCode(), 0);
            EXPECT_LT(e.sqlCode(), 0);
            EXPECT_FALSE(e.message().contains(TestEnv::sysdbaPassword()));
        }
        EXPECT_FALSE(db.connected());
    }
}

TEST(FbConnection, UnknownParameterLineIsRefusedBeforeTheServer)
{
    Connection db;
    QStringList params = FbTest::sysdbaParams();
    params.append(QStringLiteral("sql_dialect=1"));
    try {
        db.attach(FbTest::freshDatabase(QStringLiteral("badparam")), params);
        FAIL() << "attach succeeded";
    } catch (const DbClientError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBClientError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("sql_dialect")));
    }
    EXPECT_FALSE(db.connected());
}

TEST(FbConnection, MissingClientLibraryIsReportedNotCrashed)
{
    Client bogus(QStringLiteral("/nonexistent/libfbclient.so.2"));
    EXPECT_FALSE(bogus.available());
    EXPECT_TRUE(bogus.errorText().contains(QStringLiteral("/nonexistent/libfbclient.so.2")));

    Connection db(bogus);
    try {
        db.attach(FbTest::freshDatabase(QStringLiteral("noclient")), FbTest::sysdbaParams());
        FAIL() << "attach succeeded";
    } catch (const DbClientError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBClientError"));
        EXPECT_EQ(e.message(), bogus.errorText());
    }
    EXPECT_FALSE(db.connected());
    EXPECT_TRUE(Client::instance().available()) << Client::instance().errorText().toStdString();
}

TEST(FbConnection, DetachEndsAnActiveTransactionByItsEndAction)
{
    const QString database = FbTest::freshDatabase(QStringLiteral("endaction"));
    struct Case { Transaction::EndAction action; qint64 expectedRows; };
    const Case cases[] = {{Transaction::EndAction::Commit, 1}, {Transaction::EndAction::Rollback, 0}};
    for (const Case& c : cases) {
        Connection setup;
        setup.attach(database, FbTest::sysdbaParams());
        Transaction ddl(setup);
        ddl.start();
        ddl.executeImmediate(QStringLiteral("RECREATE TABLE T_END (ID INTEGER)"));
        ddl.commit();
        setup.detach();

        Connection db;
        db.attach(database, FbTest::sysdbaParams());
        Transaction tr(db);
        tr.setEndAction(c.action);
        tr.start();
        Statement insert(tr, QStringLiteral("INSERT INTO T_END (ID) VALUES (1)"));
        insert.execute();
        db.detach();
        EXPECT_FALSE(tr.active());

        Connection check;
        check.attach(database, FbTest::sysdbaParams());
        Transaction read(check);
        read.start();
        Statement count(read, QStringLiteral("SELECT COUNT(*) FROM T_END"));
        EXPECT_EQ(count.scalar().toInt64(), c.expectedRows);
    }
}

TEST(FbConnection, StatementsPrepareAgainAfterAReconnect)
{
    Connection db;
    db.attach(FbTest::freshDatabase(QStringLiteral("reconnect")), FbTest::sysdbaParams());
    Transaction tr(db);
    tr.start();
    Statement st(tr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(st.scalar().toInt64(), 1);

    db.detach();
    EXPECT_THROW(st.execute(), DbClientError); // no transaction while detached
    db.attach();
    tr.start();
    EXPECT_EQ(st.scalar().toInt64(), 1);
}

TEST(FbConnection, ObjectsLeftBehindByAClosedConnectionFailCleanly)
{
    auto db = std::make_unique<Connection>();
    db->attach(FbTest::freshDatabase(QStringLiteral("lifetime")), FbTest::sysdbaParams());
    Transaction tr(*db);
    tr.start();
    auto st = std::make_unique<Statement>(tr, QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS"));
    st->execute();
    ASSERT_TRUE(st->next());

    db.reset(); // the connection goes first, with a cursor still open
    EXPECT_FALSE(tr.active());
    EXPECT_THROW(tr.start(), DbClientError);
    EXPECT_THROW(st->execute(), DbClientError);
    EXPECT_FALSE(st->next());
    st.reset();
}

} // namespace
