#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A fresh office database per test with one connection and its long
// transaction, the way the data module works, plus helpers to look at the
// database through a second connection (which sees only committed rows).
class DatasetFixture : public ::testing::Test
{
protected:
    static QStringList sysdbaParams()
    {
        return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                QStringLiteral("lc_ctype=WIN1254")};
    }

    void SetUp() override
    {
        path = TestDatabase::createCopy(QStringLiteral("dataset"));
        db.attach(TestDatabase::connectString(path), sysdbaParams());
        tr = std::make_unique<Transaction>(db);
        tr->start();
    }

    void TearDown() override
    {
        sources.clear();
        datasets.clear();
        if (tr && tr->active())
            tr->rollback();
        tr.reset();
        db.detach();
    }

    // A dataset on the fixture's transaction, destroyed before the transaction.
    Dataset& make(const DatasetSpec& spec)
    {
        datasets.push_back(std::make_unique<Dataset>(spec));
        datasets.back()->setTransaction(tr.get());
        return *datasets.back();
    }
    DataSource& sourceOf(Dataset& ds)
    {
        sources.push_back(std::make_unique<DataSource>(&ds));
        return *sources.back();
    }

    // Runs SQL on the fixture's transaction (rows for a test's starting point).
    void exec(const QString& sql)
    {
        Statement st(*tr, sql);
        st.execute();
    }
    void commit() { tr->commitRetaining(); }
    // The generator's value after adding step to it (rows inserted by SQL
    // with keys of their own push the generator past them).
    qint64 generatorValue(const char* name, int step = 0)
    {
        Statement st(*tr, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(QLatin1String(name)).arg(step));
        return st.scalar().toInt64();
    }

    // A value read through a second connection: only what was committed.
    QVariant committedScalar(const QString& sql) const
    {
        Connection other;
        other.attach(TestDatabase::connectString(path), sysdbaParams());
        Transaction t(other);
        t.start();
        Statement st(t, sql);
        const QVariant v = st.scalar().toVariant();
        t.commit();
        return v;
    }

    QString path;
    Connection db;
    std::unique_ptr<Transaction> tr;
    // Data sources go before the datasets they show, both before the transaction.
    std::vector<std::unique_ptr<Dataset>> datasets;
    std::vector<std::unique_ptr<DataSource>> sources;
};
