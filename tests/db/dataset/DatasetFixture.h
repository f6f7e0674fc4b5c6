#pragma once

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"

#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include "SampleTables.h"

#include "common/RegionalFormats.h"
#include "support/DefaultLocale.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// A fresh database per test holding the sample tables (SampleTables.h), with
// one connection and its long transaction, the way the data module works,
// plus helpers to look at the database through a second connection (which
// sees only committed rows). Values are read and shown by the locale the
// program chooses on a machine set to C: Turkish ("12,5", "31.12.2024").
class DatasetFixture : public ::testing::Test
{
protected:
    DefaultLocale locale{RegionalFormats::programLocale(QLocale::c())};

    static QStringList sysdbaParams()
    {
        return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                QStringLiteral("lc_ctype=WIN1254")};
    }

    void SetUp() override
    {
        path = copyOf(sampleTemplate(), QStringLiteral("dataset"));
        db.attach(TestDatabase::connectString(path), sysdbaParams());
        tr = std::make_unique<Transaction>(db);
        tr->start();
    }

    // The database the tests copy: the empty office database with the sample
    // tables added, made once for the server's root. Its name carries a digest
    // of the tables' definition, so a changed definition makes a new one.
    static QString sampleTemplate()
    {
        const QString ddl = SampleTables::ddl().join(QLatin1Char(';'));
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(ddl.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
        const QString made = TestEnv::fbRoot() + QStringLiteral("/dataset-sample-") + digest + QStringLiteral(".fdb");
        if (QFile::exists(made))
            return made;
        const QString building = TestDatabase::createCopy(QStringLiteral("dataset-sample"));
        {
            Connection c;
            c.attach(TestDatabase::connectString(building), sysdbaParams());
            Transaction t(c);
            t.start();
            for (const QString& sql : SampleTables::ddl()) {
                Statement st(t, sql);
                st.execute();
                t.commitRetaining();
            }
            t.commit();
            c.detach();
        }
        // Tests running side by side may both have made one: the first one stays.
        if (!QFile::rename(building, made))
            QFile::remove(building);
        return made;
    }

    static QString copyOf(const QString& source, const QString& name)
    {
        static int counter = 0;
        const QString copy = QStringLiteral("%1/dbs/%2-%3-%4.fdb")
                                 .arg(TestEnv::fbRoot(), name)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(counter++);
        QFile::remove(copy);
        if (!QFile::copy(source, copy))
            throw std::runtime_error("cannot copy " + source.toStdString() + " to " + copy.toStdString());
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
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
    // Two people: Birinci (1) with the contacts Ayşe (10) and Barış (11),
    // İkinci (2) with Cem (20).
    void addPeopleWithContacts()
    {
        exec(SampleTables::person(1, QStringLiteral("Birinci")));
        exec(SampleTables::person(2, QStringLiteral("İkinci")));
        exec(SampleTables::contact(10, 1, QStringLiteral("Ayşe")));
        exec(SampleTables::contact(11, 1, QStringLiteral("Barış")));
        exec(SampleTables::contact(20, 2, QStringLiteral("Cem")));
    }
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
