#pragma once

#include "common/Clock.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Statement.h"
#include "mainwindow/TfrmMain.h"
#include "support/RecordingShell.h"
#include "support/TestOffice.h"
#include "widgets/DBNavigator.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window over a data module on a fresh office database (connected
// as SYSDBA, every dataset open), with a few rows in it, in a folder of its
// own, at a fixed "now" and in the Turkish locale. Errors that reach the
// application's error handler are collected and fail the test.
class MainWindowTest : public ::testing::Test
{
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        Clock::set([] { return now(); });
        WidgetErrors::setHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(folder.isValid());
        shell = std::make_unique<RecordingShell>(folder.path() + QLatin1Char('/'));

        TVOXA_DM& dm = shell->dm();
        TestOffice::attach(dm, QStringLiteral("records"), seedRows());
        dm.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        ASSERT_TRUE(dm.OpenDatasets());
        dm.dataset(Datasets::IBDataSetUsers).open();

        frm = std::make_unique<TfrmMain>(*shell, *shell, *shell, *shell);
        shell->window = frm.get();
    }

    void TearDown() override
    {
        frm.reset();
        shell.reset();
        Clock::reset();
        WidgetErrors::setHandler(nullptr);
        QLocale::setDefault(QLocale::system());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    // Two clients, three translators of two language pairs, a notary, an order and a user.
    static QStringList seedRows()
    {
        QStringList rows;
        for (const char* sql : {
                 "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME, PG_STD_NOTES) VALUES (1, 'Standart', '1000 karakter')",
                 "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'İngilizce-Türkçe')",
                 "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (2, 'Almanca-Türkçe')",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_GSM, TRNSLTR_CERTIFIED) "
                 "VALUES (1, 'Ayşe Yılmaz', '0532 111 22 33', 1)",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_GSM, TRNSLTR_CERTIFIED) "
                 "VALUES (2, 'Mehmet Demir', '0533 444 55 66', 0)",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_GSM, TRNSLTR_CERTIFIED) "
                 "VALUES (3, 'Zeynep Kaya', '0535 777 88 99', 1)",
                 "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                 "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (1, 1, 1, 1, 10)",
                 "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                 "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (2, 3, 1, 1, 12)",
                 "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                 "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (3, 2, 1, 2, 11)",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1, CLI_EMAIL) VALUES (1, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy, İstanbul', 'Kadıköy', "
                 "'1234567890', '0216 555 10 10', 'info@acme.com.tr')",
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1, CLI_EMAIL) VALUES (2, 'BETA', 'Beta Hukuk Bürosu', 'Beşiktaş, İstanbul', 'Beşiktaş', "
                 "'9876543210', '0212 555 20 20', 'beta@hukuk.av.tr')",
                 "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                 "VALUES (1, 'Beyoğlu 12. Noterliği', 'İstiklal Cad. 1', '0212 1', '0212 2', '0212 3')",
                 "INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (1, 1, 1)",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_NOTES) "
                 "VALUES (1, 1, 250, '2026-03-10', 1, 1, 12, 3000, 'Noter onaylı')",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
                 "VALUES (2, 2, 180, '2026-03-12', 2, 1, 4, 720)",
                 "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (1, 'SYSDBA', 'X', 1)",
             })
            rows << QString::fromUtf8(sql);
        return rows;
    }

    // Shows the window and makes it the active one (keys and focus need it).
    void showActive()
    {
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    TVOXA_DM& dm() { return shell->dm(); }
    Dataset& ds(DatasetName name) { return dm().dataset(name); }
    // The data source the record navigator is bound to ("" when unbound).
    QString navigatorSource() const
    {
        DataSource* s = frm->DBNavigatorMain->dataSource();
        return s ? s->name() : QString();
    }

    QTemporaryDir folder;
    std::unique_ptr<RecordingShell> shell;
    std::unique_ptr<TfrmMain> frm;
    QStringList errors;
};
