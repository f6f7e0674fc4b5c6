/*
 * Test fixture for the record handlers. It seeds the office database with two clients, one
 * contact, a contract belonging to client 102, a language pair, a page standard, orders 12 and 13
 * for client 101, a translator and that translator's assignment on order 12. It then commits the
 * rows and opens every dataset, so each test starts with the orders list in browse on stored rows.
 * The locale member is built with the fixture, before SetUp, and the recording calendar collects
 * the calls the handlers under test make.
 */
#pragma once

#include "../../db/dm/DataModuleFixture.h"
#include "RecordingCalendar.h"

#include "common/RegionalFormats.h"
#include "db/fb/Statement.h"
#include "support/DefaultLocale.h"

// The data module on an office database with a few records (keys far above
// what the generators give), and a calendar that writes down its calls; the
// program's locale on a machine set to C (Turkish).
class HandlersTest : public DataModuleTest
{
protected:
    // A member initializer, so the program locale is in place before SetUp and for every test
    // body; QLocale::c() is passed as the machine's own locale.
    DefaultLocale locale_{RegionalFormats::programLocale(QLocale::c())};

    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The rows go in so that each one comes after every row its key columns name: clients
        // before the contact, contract and orders, and order 12 and translator 101 before the
        // assignment.
        for (const char* sql : {
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "VALUES (101, 'ACME', 'ACME Çeviri', 'Adres', 'Kadıköy', '1', '555')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "VALUES (102, 'BETA', 'Beta Hukuk', 'Adres', 'Beşiktaş', '2', '556')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (101, 101, 'Kerem')",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
                 "VALUES (101, 102, 'Belediye', '2026-03-01', 1000)",
                 "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (101, 'EN-TR')",
                 "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (101, 'Standart')",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) VALUES (12, 101, 10, '2026-03-10', 101, 101)",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) VALUES (13, 101, 12, '2026-03-11', 101, 101)",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (101, 'Ayşe')",
                 "INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, "
                 "ORD_ASSG_TR_ASSG_TR_ID_FR, ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN) "
                 "VALUES (101, 12, 101, 101, '2026-03-10')",
             }) {
            // fromUtf8 because several literals hold Turkish letters such as ç, ı and ş.
            Statement st(dm->IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        // Commits the seeded rows, keeping the transaction open, before openAll opens the datasets
        // over them.
        dm->IB_TRVOXA.commitRetaining();
        openAll();
    }

    // Passed to the handlers under test; tests compare its calls list against the exact sequence
    // they expect.
    RecordingCalendar calendar;
};
