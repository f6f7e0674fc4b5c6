/*
 * Gives each test its own copy of the widgets database, attached as SYSDBA and seeded inside one
 * transaction that stays open for the whole test. Every dataset is made through make, which keeps
 * ownership in datasets and binds the dataset to that transaction; each then gets a DataSource,
 * and contacts takes the clients source as its master. TearDown releases all of this in dependency
 * order and rolls back whatever the test posted.
 */
#pragma once

#include "ErrorRecorder.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "widgets/FormBuilder.h"

#include "common/RegionalFormats.h"
#include "support/DefaultLocale.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A fresh office database with three clients (two of them with contact
// persons) and two contracts, and the datasets the contract screens use:
// clients, the contacts of the current client, contracts (with the date and
// time masks). A window hosts the controls under test. The tests run under
// the locale the program chooses on a machine set to C: Turkish formats
// (dates 05.01.2026, numbers 1.234,56).
class OfficeFixture : public ::testing::Test
{
protected:
    // As the first member it is built before SetUp and destroyed last, so the locale holds during
    // seeding, the test body and TearDown.
    DefaultLocale locale{RegionalFormats::programLocale(QLocale::c())};

    void SetUp() override
    {
        path = TestDatabase::createCopy(QStringLiteral("widgets"));
        // lc_ctype=WIN1254 is the connection character set that the Turkish letters of the seed
        // rows pass through.
        db.attach(TestDatabase::connectString(path),
                  {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                   QStringLiteral("lc_ctype=WIN1254")});
        tr = std::make_unique<Transaction>(db);
        tr->start();
        // Client 2 gets no contacts and client 3 gets two; contract 2 leaves CONT_BID_TIME and
        // CONT_AWARDED out of its insert.
        for (const char* sql : {
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1) VALUES (1, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy', 'Kadıköy', '1', '555')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1) VALUES (2, 'BETA', 'Beta Ltd.', 'Beşiktaş', 'Beşiktaş', '2', '556')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1) VALUES (3, 'GAMA', 'Gama Hukuk', 'Şişli', 'Şişli', '3', '557')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (10, 1, 'Ayşe')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (30, 3, 'Cem')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (31, 3, 'Cansu')",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_BID_TIME, "
                 "CONT_PRICE_QUO, CONT_AWARDED) VALUES (1, 1, 'Belediye', '2026-01-05', '10:15', 1000, 0)",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, "
                 "CONT_PRICE_QUO) VALUES (2, 2, 'Hastane', '2026-02-10', 2500)",
             }) {
            Statement st(*tr, QString::fromUtf8(sql));
            st.execute();
        }
        // commitRetaining commits the seed but keeps tr running, so the datasets bound to it below
        // see the rows and TearDown's rollback undoes only later changes.
        tr->commitRetaining();

        // dsClients must exist before contacts is made, because the contacts spec carries it as
        // master.
        clients = make({.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
        dsClients = std::make_unique<DataSource>(clients);
        contacts = make({.name = QStringLiteral("IBDataSetClient_PersonSlave"),
                         .table = QStringLiteral("TBL_CLIENT_CONTACTS"),
                         .select = QStringLiteral("SELECT * FROM TBL_CLIENT_CONTACTS WHERE CLI_CNT_CLI_FR_ID = "
                                                  ":CLIENT_ID ORDER BY CLIENT_CONTACT_ID"),
                         .master = dsClients.get()});
        dsContacts = std::make_unique<DataSource>(contacts);
        contracts = make({.name = QStringLiteral("IBDataSetContracts"),
                          .table = QStringLiteral("TBL_CONTRACTS"),
                          .hidden = {QStringLiteral("CONT_NOTES")},
                          .masks = {{QStringLiteral("CONT_BID_DATE"), FormBuilder::DateMask},
                                    {QStringLiteral("CONT_START_DATE"), FormBuilder::DateMask},
                                    {QStringLiteral("CONT_END_DATE"), FormBuilder::DateMask},
                                    {QStringLiteral("CONT_BID_TIME"), FormBuilder::TimeMask}}});
        dsContracts = std::make_unique<DataSource>(contracts);
        clients->open();
        contacts->open();
        contracts->open();
    }

    // Releases users before what they use: the window's child controls hold data sources, data
    // sources point at datasets, datasets keep a raw pointer to tr, and tr needs the attached db.
    void TearDown() override
    {
        window.reset();
        dsContracts.reset();
        dsContacts.reset();
        dsClients.reset();
        datasets.clear();
        // tr is null when SetUp stopped before creating it, as when attach throws.
        if (tr && tr->active())
            tr->rollback();
        tr.reset();
        db.detach();
    }

    // The vector holds unique_ptrs, so the returned pointer stays valid as the vector grows; call
    // this only once tr exists, since the dataset keeps tr.get().
    Dataset* make(const DatasetSpec& spec)
    {
        datasets.push_back(std::make_unique<Dataset>(spec));
        datasets.back()->setTransaction(tr.get());
        return datasets.back().get();
    }

    // Shows the host window and makes it the active one, so focus moves.
    void showWindow()
    {
        // A failing ASSERT_TRUE returns only from this helper; a caller that must stop has to
        // check HasFatalFailure itself.
        window->resize(500, 400);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QVariant contractValue(const char* column) const { return contracts->value(QString::fromLatin1(column)); }

    QString path;
    Connection db;
    std::unique_ptr<Transaction> tr;
    std::vector<std::unique_ptr<Dataset>> datasets;
    Dataset* clients = nullptr;
    Dataset* contacts = nullptr;
    Dataset* contracts = nullptr;
    std::unique_ptr<DataSource> dsClients, dsContacts, dsContracts;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ErrorRecorder recorder;
};
