// Detail lists under a report that walks many master rows: every list read
// with one select for all masters gives each master row the rows the screen
// shows for it, and the report's statements do not grow with the masters.

#include "db/dm/DataModuleFixture.h"

#include "db/AllDetailRows.h"
#include "db/DatasetDefinitions.h"
#include "db/dataset/DataSource.h"
#include "reports/engine/Report.h"
#include "reports/engine/TextFinder.h"
#include "reports/office/HostReportDataset.h"
#include "reports/office/OfficeReportRunner.h"
#include "reports/office/TfrmChooseDateRange.h"
#include "support/ScriptedUser.h"
#include "support/TestEnv.h"
#include "support/TestOffice.h"

#include <QCheckBox>
#include <QDateTimeEdit>

#include <functional>

namespace {

// Fills the data module's database with a known set of orders and their detail rows. It also
// provides helpers that answer the report's range prompt, build the menu's report runner and
// flatten rows into comparable text.
class DetailLists : public DataModuleTest
{
protected:
    // `orders` orders over four clients and three tenders; order i has
    // i % 3 files, i % 4 translators (each given one of its files),
    // i % 2 notaries and two extras when i % 5 == 0. Five translators with
    // t % 3 notaries and a language pair each, six invoices with k items.
    void populate(int orders)
    {
        // Rows the orders rely on: one language pair and one page standard, four clients, and five
        // notaries and translators. Client c has c − 1 contacts (client 1 none, client 4 three),
        // and only clients 1 to 3 get a tender. Translator t has one language pair priced 40 + t
        // and t mod 3 notary links (translator 3 none).
        const char* const fixed[] = {
            "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES "
            "(901, 'EN-TR')",
            "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, '1000 "
            "karakter')",
            "EXECUTE BLOCK AS DECLARE c INTEGER = 1; DECLARE k INTEGER; BEGIN "
            "WHILE (c <= 4) DO BEGIN "
            "  INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, "
            "CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
            "  VALUES (:c, 'Müşteri ' || :c, 'Müşteri ' || :c, 'Adres', 'Kadıköy', "
            "'1', '555'); "
            "  k = 1; WHILE (k < c) DO BEGIN "
            "    INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, "
            "CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
            "    VALUES (:c * 10 + :k, :c, 'Kişi ' || :c || '.' || :k); k = k + 1; "
            "END "
            "  IF (c <= 3) THEN INSERT INTO TBL_CONTRACTS (CONTRACT_ID, "
            "CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, "
            "    CONT_PRICE_QUO) VALUES (:c, :c, 'İhale ' || :c, '2026-03-01', "
            "1000); "
            "  c = c + 1; END END",
            "EXECUTE BLOCK AS DECLARE t INTEGER = 1; DECLARE k INTEGER; BEGIN "
            "WHILE (t <= 5) DO BEGIN "
            "  INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, "
            "NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
            "  VALUES (:t, 'Noter ' || :t, 'Adres', '1', '2', '3'); t = t + 1; END "
            "  t = 1; WHILE (t <= 5) DO BEGIN "
            "  INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, "
            "TRNSLTR_NOTARY_FR_ID) VALUES (:t, 'Tercüman ' || :t, 1); "
            "  INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, "
            "TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
            "    TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (:t, :t, "
            "901, 901, 40 + :t); "
            "  k = 1; WHILE (k <= MOD(t, 3)) DO BEGIN "
            "    INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, "
            "TRA_NOT_NOT_ID_FR) VALUES (:t * 10 + :k, :t, :k); "
            "    k = k + 1; END "
            "  t = t + 1; END END",
        };
        for (const char* sql : fixed)
            TestOffice::exec(*dm, QString::fromUtf8(sql));
        // Order i belongs to client i mod 4 + 1 and tender i mod 3 (none when that is 0). It has i
        // mod 3 files and i mod 4 translators numbered (i + k) mod 5 + 1. Example i = 7: client 4,
        // tender 1, file 71, translators 4, 5 and 1, each tied to file 71, and notary 3 because 7
        // is odd. It has no extras, since 7 mod 5 is not 0. Detail keys i * 10 + k stay unique
        // because k never exceeds 3.
        TestOffice::exec(*dm,
                         QString::fromUtf8("EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE k INTEGER; "
                                           "BEGIN WHILE (i <= %1) DO BEGIN "
                                           "  INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, "
                                           "ORD_CONTR_ID_FR, ORD_CLI_CONT_ID_FR, ORD_DATE, "
                                           "    ORD_PRICE, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, "
                                           "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR) "
                                           "  VALUES (:i, MOD(:i, 4) + 1, IIF(MOD(:i, 3) = 0, NULL, "
                                           "MOD(:i, 3)), NULL, DATEADD(:i DAY TO DATE '2026-01-01'), "
                                           "    7.5, 12, 90, 901, 901); "
                                           "  k = 1; WHILE (k <= MOD(i, 3)) DO BEGIN "
                                           "    INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, "
                                           "ORD_FILE_ORD_ID_FR, ORD_FILE_NAME, ORD_FILE_PATH, "
                                           "      ORD_FILE_NMBR_OF_PGS) VALUES (:i * 10 + :k, :i, "
                                           "'dosya-' || :i || '-' || :k || '.docx', '/b/', :k); "
                                           "    k = k + 1; END "
                                           "  k = 1; WHILE (k <= MOD(i, 4)) DO BEGIN "
                                           "    INSERT INTO TBL_ORD_ASSIGNED_TRANS "
                                           "(ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, "
                                           "      ORD_ASSG_TR_ASSG_TR_ID_FR, "
                                           "ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN, "
                                           "      ORD_ASSG_TR_FILE_ID_FR, ORD_ASSG_TR_AMOUNT) VALUES (:i "
                                           "* 10 + :k, :i, MOD(:i + :k, 5) + 1, 901, "
                                           "      '2026-03-02', IIF(MOD(:i, 3) = 0, NULL, :i * 10 + 1), "
                                           "100 + :k); "
                                           "    k = k + 1; END "
                                           "  IF (MOD(i, 2) = 1) THEN INSERT INTO TBL_ORD_NOTARIES "
                                           "(ORD_NOTARIES_ID, ORD_NOT_ORD_ID_FR, "
                                           "    ORD_NOT_NOT_ID_FR) VALUES (:i, :i, MOD(:i, 5) + 1); "
                                           "  IF (MOD(i, 5) = 0) THEN BEGIN "
                                           "    INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, "
                                           "ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
                                           "      VALUES (:i * 10 + 1, :i, '2026-03-03', 150); "
                                           "    INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, "
                                           "ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
                                           "      VALUES (:i * 10 + 2, :i, '2026-03-04', 75); END "
                                           "  i = i + 1; END END")
                             .arg(orders));
        // Invoice items name orders.
        TestOffice::exec(*dm,
                         QString::fromUtf8("EXECUTE BLOCK AS DECLARE v INTEGER = 1; DECLARE k INTEGER; "
                                           "BEGIN WHILE (v <= 6) DO BEGIN "
                                           "  INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, "
                                           "INV_CLI_ADDR, INV_DATE, INV_TOTAL, INV_TAX, "
                                           "    INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) VALUES (:v, "
                                           "MOD(:v, 4) + 1, 'Adres', '2026-03-04', 90, 16.2, "
                                           "    106.2, 'YÜZALTITRY'); "
                                           "  k = 1; WHILE (k < v) DO BEGIN "
                                           "    INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, "
                                           "INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_QTY, "
                                           "      INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, "
                                           "INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                                           "      INV_ITEMS_GRAND_TOTAL) VALUES (:v * 10 + :k, :v, :k, "
                                           "1, 'Kalem ' || :v || '.' || :k, 90, 90, 18, "
                                           "      16.2, 106.2); k = k + 1; END "
                                           "  v = v + 1; END END"));
        // Before this, invoice v got v − 1 items, item k naming order k (invoice 1 none, invoice 6
        // five). The inserts are committed before openAll opens the datasets that read them.
        dm->IB_TRVOXA.commitRetaining();
        openAll();
    }

    // The range the report asks for is answered with "Tamamını Raporla".
    static void answerReportAll(ScriptedUser& user)
    {
        // Ticking the report-all box and accepting leaves the orders unnarrowed by any date range.
        user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange& d) {
            d.reportAllBox()->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
    // Sixty orders, the user standing on the one at `row`: its key.
    QVariant ordersWithTheUserOn(int row)
    {
        populate(60);
        Dataset& orders = ds(Datasets::IBDataSetOrders);
        // The key of the row the user stands on, so tests can check it is still current
        // afterwards.
        orders.moveTo(row);
        return orders.value(QStringLiteral("ORDER_ID"));
    }
    // The reports of the menu with the program folder's templates, as the administrator.
    OfficeReportRunner menuRunner() const
    {
        // The runner over this data module, with the program folder and a trailing slash, no
        // parent widget, and a callback that always answers true.
        return OfficeReportRunner(*dm, TestEnv::binDir() + QLatin1Char('/'), nullptr, [] { return true; });
    }

    // Every value of every row, one text a row.
    static QStringList rowTexts(int rows, int columns, const std::function<QVariant(int, int)>& value)
    {
        // Values go through toString and are joined by |, so screen rows and report rows compare
        // as plain lists of text.
        QStringList texts;
        for (int r = 0; r < rows; ++r) {
            QStringList values;
            for (int c = 0; c < columns; ++c)
                values << value(r, c).toString();
            texts << values.join(QLatin1Char('|'));
        }
        return texts;
    }
    // What a dataset shows now, look-ups included.
    static QStringList shownRows(const Dataset& d)
    {
        return rowTexts(d.recordCount(), d.fieldCount(), [&d](int r, int c) { return d.rowValue(r, c); });
    }
    static QStringList reportRows(const HostReportDataset& d)
    {
        return rowTexts(d.rowCount(), d.columnCount(), [&d](int r, int c) { return d.value(r, c); });
    }
};

TEST_F(DetailLists, EveryMasterRowGetsTheRowsItsDetailShowsOnScreen)
{
    populate(24);
    int lists = 0;
    for (const DatasetDef& def : datasetDefinitions()) {
        // Only datasets with a detail-rows description are lists the reports read in one select;
        // all others are skipped.
        const auto how = detailRowsOf(def);
        if (!how)
            continue;
        ++lists;
        SCOPED_TRACE(def.name.toString().toStdString());
        Dataset& detail = ds(def.name);
        Dataset& master = *detail.masterSource()->dataset();
        // Rows on screen first: moving the master re-queries the detail.
        std::vector<QStringList> onScreen;
        int withRows = 0;
        // withRows counts the masters that show at least one detail row, so a list that is empty
        // for every master cannot pass unnoticed.
        for (int row = 0; row < master.recordCount(); ++row) {
            master.moveTo(row);
            onScreen.push_back(shownRows(detail));
            withRows += onScreen.back().isEmpty() ? 0 : 1;
        }

        // All masters' detail rows are read at once, and the detail is linked to the master by the
        // column index of the master's key field.
        AllDetailRows all(*dm);
        HostReportDataset masterRows(master);
        HostReportDataset detailRows(detail);
        detailRows.readFrom(all);
        Field* key = master.fieldByName(how->masterColumn);
        masterRows.addDetail(&detailRows, int(master.fields().indexOf(key)));
        // The screen walk left the master on its last row. Returning to row 0 lets the final check
        // show that setCurrentRow never moves it.
        master.first();
        // In screen order, backwards, and jumping about: the rows do not
        // depend on the order the master rows are walked in.
        const int count = master.recordCount();
        std::vector<int> walk;
        for (int row = 0; row < count; ++row)
            walk.push_back(row);
        for (int row = count - 1; row >= 0; --row)
            walk.push_back(row);
        // Steps of 7 modulo the count. With 24 rows this visits 0, 7, 14, 21, 4, 11 and so on,
        // each row once, since 24 and 7 share no factor.
        for (int step = 0; step < count; ++step)
            walk.push_back(step * 7 % count);
        for (const int row : walk) {
            masterRows.setCurrentRow(row);
            // Each report row set must equal what the screen showed for that master row.
            EXPECT_EQ(reportRows(detailRows), onScreen[std::size_t(row)]) << "master row " << row;
        }
        EXPECT_EQ(master.currentRow(), 0) << "the master stays where it was";
        EXPECT_GE(withRows, 1) << "the fixture gives masters rows of this list";
    }
    // At least twelve datasets must qualify as detail lists.
    EXPECT_GE(lists, 12) << "every detail the reports offer";
}

TEST_F(DetailLists, TheReportsStatementsDoNotGrowWithTheMasterRows)
{
    // Fills the given number of orders and runs the order report. It counts the statements run
    // from just before the run to the moment the report is shown, and notes which of four texts
    // printed.
    const auto statementsFor = [this](int orders, QStringList* printed) {
        populate(orders);
        ScriptedUser user;
        answerReportAll(user);
        OfficeReportRunner runner = menuRunner();
        const quint64 before = dm->IBDBVOXA.executedStatements();
        quint64 during = 0;
        runner.run(OfficeReport::OrderDetails, [&](Report& r) {
            during = dm->IBDBVOXA.executedStatements() - before;
            // File 1-1 belongs to the first order. File 59-2 belongs to order 59, the last of
            // sixty with files, since 60 mod 3 is 0.
            for (const char* text : {"dosya-1-1.docx", "dosya-59-2.docx", "Tercüman 1", "Noter 2"})
                if (TextFinder::first(r.prepared(), QString::fromUtf8(text)))
                    *printed << QString::fromUtf8(text);
        });
        EXPECT_TRUE(user.done());
        return during;
    };
    QStringList printed;
    const quint64 sixty = statementsFor(60, &printed);
    EXPECT_EQ(printed.join(QLatin1Char(',')), QString::fromUtf8("dosya-1-1.docx,dosya-59-2.docx,Tercüman 1,Noter 2"))
        << "the details of the first and the last orders are printed";
    // The fixture is rebuilt, because populating again would insert the same keys.
    TearDown();
    SetUp();
    QStringList again;
    const quint64 twoHundred = statementsFor(200, &again);
    // 200 orders need no more statements than 60, and 60 stay under 30. The cost follows the
    // number of lists, not the number of orders.
    EXPECT_LE(twoHundred, sixty) << "one select per detail list, not per order";
    EXPECT_LT(sixty, 30u);
}

TEST_F(DetailLists, AReportLeavesTheRowsOfTheListsItDidNotMoveUnread)
{
    populate(60); // the activity log holds a row for every one of them
    Dataset& log = ds(Datasets::IBDataSetUSERLOGS);
    log.open();
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    orders.moveTo(7);
    const QVariant order = orders.value(QStringLiteral("ORDER_ID"));
    // The log has more rows to fetch before the report runs; the check afterwards shows the run
    // left them unread.
    ASSERT_TRUE(log.canFetchMore());
    ScriptedUser user;
    answerReportAll(user);
    OfficeReportRunner runner = menuRunner();
    bool shown = false;
    runner.run(OfficeReport::OrderDetails, [&](Report&) { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(log.canFetchMore()) << "the log was not read to its end to find the row it stands on";
    // The user's order is still current after the report.
    EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")), order);
}

TEST_F(DetailLists, ADetailClosedOnScreenPrintsNoRowsAndTheOthersTheirs)
{
    populate(60);
    // Closing the files list on screen: the report prints none of its rows, while the translators
    // still print.
    ds(Datasets::IBDataSetOrdersFilesSlave).close();
    ScriptedUser user;
    answerReportAll(user);
    OfficeReportRunner runner = menuRunner();
    bool filesPrinted = true;
    bool translatorsPrinted = false;
    runner.run(OfficeReport::OrderDetails, [&](Report& r) {
        filesPrinted = TextFinder::first(r.prepared(), QStringLiteral("dosya-1-1.docx")).has_value();
        translatorsPrinted = TextFinder::first(r.prepared(), QString::fromUtf8("Tercüman 1")).has_value();
    });
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(filesPrinted);
    EXPECT_TRUE(translatorsPrinted) << "the other details print";
    // The report leaves the closed list closed.
    EXPECT_FALSE(ds(Datasets::IBDataSetOrdersFilesSlave).active());
}

TEST_F(DetailLists, CancellingThePreparationShowsNothingAndLeavesTheUsersRowsAndRange)
{
    const QVariant order = ordersWithTheUserOn(12);
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    ScriptedUser user;
    // A real date range is chosen this time, so the orders are narrowed while the report prepares.
    user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange& d) {
        d.startPicker()->setDate(QDate(2026, 1, 1));
        d.endPicker()->setDate(QDate(2026, 12, 31));
        return int(QDialog::Accepted);
    });
    OfficeReportRunner runner = menuRunner();
    int updates = 0;
    // The user presses "İptal" at the third progress update, after the details were read.
    runner.setPrepare([&updates](Report& r, QWidget*) {
        // Returns true for updates 1 and 2 and false on update 3, the moment the user cancels.
        return r.prepare([&updates](int, int, int) { return ++updates < 3; }).has_value();
    });
    bool shown = false;
    runner.run(OfficeReport::OrderDetails, [&](Report&) { shown = true; });
    EXPECT_TRUE(user.done());
    // Exactly three updates: none arrive after the cancel.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(shown);
    // The narrowing is removed and the user's order is current again, as before the run.
    EXPECT_FALSE(orders.filtered()) << "the range's narrowing is removed";
    EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")), order);
}

TEST_F(DetailLists, CancellingWhileTheListsAreReadStopsTheReadingAndShowsNothing)
{
    const QVariant order = ordersWithTheUserOn(7);
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    ScriptedUser user;
    answerReportAll(user);
    OfficeReportRunner runner = menuRunner();
    // The user presses "İptal" while the first list is read; the same window
    // then answers the preparation's next step.
    int reads = 0;
    // Returning false on the first reading report is the cancel made while the first list is read.
    runner.setReading([&reads](int rows) {
        EXPECT_GE(rows, 0);
        ++reads;
        return false;
    });
    int steps = 0;
    runner.setPrepare([&](Report& r, QWidget*) {
        // The preparation goes on only while no reading has been reported. After the cancel, reads
        // is 1, so its first step stops it.
        return r.prepare([&](int, int, int) {
                    ++steps;
                    return reads == 0;
                })
            .has_value();
    });
    bool shown = false;
    runner.run(OfficeReport::OrderDetails, [&](Report&) { shown = true; });
    EXPECT_TRUE(user.done());
    EXPECT_EQ(reads, 1) << "no list is read after the cancel";
    EXPECT_LE(steps, 2) << "the preparation stops at its next step";
    EXPECT_FALSE(shown);
    // All sixty orders remain and the user's row is unchanged: the cancelled run narrowed and
    // moved nothing that lasts.
    EXPECT_EQ(orders.recordCount(), 60);
    EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")), order);
}

} // namespace
