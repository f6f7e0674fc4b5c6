// The menu's reports over a data module on a populated office database: the
// templates of the program folder, the date range and its narrowing, and the
// rows every dataset stands on afterwards.

#include "db/dm/DataModuleFixture.h"

#include "reports/engine/Report.h"
#include "reports/engine/TextFinder.h"
#include "reports/office/OfficeReportCatalog.h"
#include "reports/office/OfficeReportRunner.h"
#include "reports/office/TfrmChooseDateRange.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Field.h"
#include "db/fb/Statement.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QDir>

namespace {

// The program folder of the build: the templates are copied there.
QString programFolder()
{
    // The trailing slash lets a template file name be appended straight to the folder, and each
    // runner below gets the folder in this form.
    return TestEnv::binDir() + QLatin1Char('/');
}

// Fixture for the report tests: it seeds the lookup rows that orders point at, builds order and
// detail rows on demand, and drives OfficeReportRunner with a scripted answer in place of the
// windows.
class OfficeReports : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The language pair and page standard numbered 901 must exist before any order is written,
        // because addOrders and addOneOfEverything both point their ORD_LANG_PAIR_ID_FR and
        // ORD_PG_STD_ID_FR at 901.
        for (const char* sql : {"INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (901, 'EN-TR')",
                                "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, '1000 karakter')"}) {
            Statement st(dm->IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        // Commit-retaining makes the inserted rows visible while the transaction stays open, so
        // openAll can read them without a second transaction.
        dm->IB_TRVOXA.commitRetaining();
        openAll();
    }

    // Orders dated `first` + 0, 1, 2 … days, one per day, written as another
    // workstation would (the data module's new-order question stays out).
    void addOrders(int count, QDate first)
    {
        // An order needs a client, so one is added only if none exists; otherwise the current
        // client row is used as it stands.
        if (ds(Datasets::IBDataSetClients).isEmpty())
            addClient("ACME");
        // The client is read from the dataset's current row, so with several clients the orders go
        // to whichever one the cursor is on at this point.
        const QVariant client = ds(Datasets::IBDataSetClients).value(QStringLiteral("CLIENT_ID"));
        // Each order costs 7.5 per page for 12 pages, which gives the stored total of 90. For
        // example, count 3 with first set to 1 March writes orders for 1, 2 and 3 March.
        for (int i = 0; i < count; ++i) {
            Statement st(dm->IB_TRVOXA,
                         QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_DATE, ORD_PRICE, "
                                        "ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR) "
                                        "VALUES (NEXT VALUE FOR GEN_TBL_ORDERS_ID, ?, ?, 7.5, 12, 90, 901, 901)"));
            st.setParam(0, Value::fromVariant(client));
            st.setParam(1, Value::fromVariant(first.addDays(i)));
            st.execute();
        }
        // The logs dataset is reopened along with the orders because the later tests count its
        // rows after orders are written.
        dm->IB_TRVOXA.commitRetaining();
        ds(Datasets::IBDataSetOrders).reopen();
        ds(Datasets::IBDataSetUSERLOGS).reopen();
    }

    // One of everything a report shows: a tender, an order with a file, a
    // translator, a notary and an extra cost; a translator with a notary and
    // a language pair; an invoice with an item; a contact; three calendar
    // entries. Detail bands read their columns only when they have rows.
    void addOneOfEverything()
    {
        // The shared ID 801 ties the rows together: order 801 points at client, contract and
        // contact 801, and the file, translator, notary, extra and invoice item all point back at
        // order 801.
        for (const char* sql : {
                 "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                 "CLI_PHONE_1) VALUES (801, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy', 'Kadıköy', '1', '555')",
                 "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                 "VALUES (801, 801, 'Ayşe')",
                 "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
                 "VALUES (801, 801, 'Belediye', '2026-03-01', 1000)",
                 "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                 "VALUES (801, 'Kadıköy 5. Noterliği', 'Kadıköy', '1', '2', '3')",
                 "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_NOTARY_FR_ID) VALUES (801, 'Ali', 801)",
                 "INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (801, 801, 801)",
                 "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                 "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (801, 801, 901, 901, 45.5)",
                 "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CONTR_ID_FR, ORD_CLI_CONT_ID_FR, ORD_DATE, "
                 "ORD_PRICE, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR) "
                 "VALUES (801, 801, 801, 801, '2026-03-02', 7.5, 12, 90, 901, 901)",
                 "INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, ORD_FILE_NAME, ORD_FILE_PATH, "
                 "ORD_FILE_NMBR_OF_PGS) VALUES (801, 801, 'sozlesme.docx', '/belgeler/', 12)",
                 "INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, "
                 "ORD_ASSG_TR_ASSG_TR_ID_FR, ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN, "
                 "ORD_ASSG_TR_FILE_ID_FR, ORD_ASSG_TR_AMOUNT) VALUES (801, 801, 801, 901, '2026-03-02', 801, 300)",
                 "INSERT INTO TBL_ORD_NOTARIES (ORD_NOTARIES_ID, ORD_NOT_ORD_ID_FR, ORD_NOT_NOT_ID_FR) "
                 "VALUES (801, 801, 801)",
                 "INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
                 "VALUES (801, 801, '2026-03-03', 150)",
                 "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_TOTAL, INV_TAX, "
                 "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) VALUES (801, 801, 'Kadıköy', '2026-03-04', 90, 16.2, "
                 "106.2, 'YÜZALTITRY YİRMİKR')",
                 "INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_QTY, "
                 "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
                 "INV_ITEMS_GRAND_TOTAL) VALUES (801, 801, 801, 1, 'Tercüme', 90, 90, 18, 16.2, 106.2)",
                 "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW) VALUES (801, 'AYSE', 'x')",
                 "INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, "
                 "SCHDL_APPT_FROM_TIME, SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, SCHDL_APPT_NOTE) "
                 "VALUES (801, 801, 'a1', '10:00', '2026-03-05', '10:15', '2026-03-05', 'İhale hatırlatıcısı')",
                 "INSERT INTO TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, "
                 "SCHDL_ORG_APPT_ID, SCHDL_ORG_FROM_TIME, SCHDL_ORG_FROM_DATE, SCHDL_ORG_TO_TIME, SCHDL_ORG_TO_DATE, "
                 "SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_NOTE) VALUES (801, 801, 801, 'o1', '11:00', '2026-03-06', '11:15', "
                 "'2026-03-06', 0, 'Teslim')",
                 "INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_CLIENT_ID_FR, SCHDL_ANNV_APPT_ID, "
                 "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_NOTE) "
                 "VALUES (801, 801, 'y1', '09:00', '1990-03-07', '09:15', '1990-03-07', 'Kuruluş yıldönümü')",
             }) {
            // Each statement runs on its own before the single commit that follows the loop.
            Statement st(dm->IB_TRVOXA, QString::fromUtf8(sql));
            st.execute();
        }
        dm->IB_TRVOXA.commitRetaining();
        // Every active dataset is closed first so that openAll opens all of them from scratch,
        // including detail datasets that were already open and empty.
        for (Dataset* d : dm->datasets())
            if (d->active())
                d->close();
        openAll();
    }

    // Runs a report the way the menu does, without windows: the prepared
    // report and the rows of `watched` as the report saw them.
    struct Outcome
    {
        // Stays false when the runner returns without reaching the preview, as it does for the log
        // report without the administrator.
        bool shown = false;
        QStringList warnings;
        QStringList missing;
        int pages = 0;
        // Keeps -1 when no dataset is watched or the preview is never reached, so a count of 0
        // always means an empty dataset.
        int watchedRows = -1;
        // Stays empty when the PDF export fails or the exported file cannot be read back.
        QByteArray pdf;
        bool mainRowPrinted = false; // a value of the main band's row
    };
    // The admin flag answers the runner's administrator question. mainValue is the text searched
    // for in the prepared pages to show that the main band printed a row.
    Outcome run(OfficeReport which, std::optional<DatasetName> watched = std::nullopt, bool admin = true,
                const QString& mainValue = QStringLiteral("801"))
    {
        Outcome o;
        // The lambda captures admin by reference and returns it each time the runner asks.
        OfficeReportRunner runner(*dm, programFolder(), nullptr, [&] { return admin; });
        // The callback runs where the menu would show the preview, so every reading happens while
        // the date narrowing is still in place. The tests then check separately that the narrowing
        // is gone once run returns.
        runner.run(which, [&](Report& r) {
            o.shown = true;
            o.warnings = r.warnings();
            o.missing = r.missingDatasets();
            o.pages = static_cast<int>(r.prepared().pages.size());
            o.mainRowPrinted = TextFinder::first(r.prepared(), mainValue).has_value();
            // The row count is taken inside the callback so that it reflects the narrowed dataset
            // the report actually printed from.
            if (watched)
                o.watchedRows = ds(*watched).recordCount();
            // Each report gets its own file name, built from its enum value, in the temp folder.
            // The file is left there after the test.
            const QString file = QDir::temp().filePath(QStringLiteral("voxa-report-%1.pdf").arg(int(which)));
            if (r.exportToPdf(file)) {
                QFile f(file);
                if (f.open(QIODevice::ReadOnly))
                    o.pdf = f.readAll();
            }
        });
        return o;
    }
};

TEST_F(OfficeReports, EveryTemplateLiesInTheProgramFolderAndPreparesWithoutWarnings)
{
    addOneOfEverything();
    // Opened by hand here because, in the application, the administrator's login would open it.
    ds(Datasets::IBDataSetUSERLOGS).open(); // the administrator's login opens the log
    for (OfficeReport which : allOfficeReports()) {
        SCOPED_TRACE(officeReportSpec(which).templateFile.toStdString());
        // ASSERT stops the whole test at the first missing template, since the checks that follow
        // would be meaningless without the file.
        ASSERT_TRUE(QFileInfo::exists(officeReportPath(programFolder(), which)));
        // The first column of each list: the row numbered 801 (the language pair is numbered 901)
        // or, in the calendar and the log, the entry's note or user.
        const QHash<OfficeReport, QString> shownValue = {
            {OfficeReport::LanguagePairs, QStringLiteral("EN-TR")},
            {OfficeReport::PersonnelAppointments, QStringLiteral("İhale hatırlatıcısı")},
            {OfficeReport::TranslatorAppointments, QStringLiteral("Teslim")},
            {OfficeReport::Anniversaries, QStringLiteral("Kuruluş yıldönümü")},
            {OfficeReport::UserLogs, QStringLiteral("TBL_ORDERS")},
        };
        // For the log report the dialog is answered with the report-all box checked, so the full
        // log is printed. No other report expects a dialog, so done() also confirms that no dialog
        // was raised for them.
        ScriptedUser user; // the log holds ten entries or more: the range is asked, all of it reported
        if (which == OfficeReport::UserLogs)
            user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange& d) {
                d.reportAllBox()->setChecked(true);
                return int(QDialog::Accepted);
            });
        // Reports missing from the table fall back to looking for 801, the ID shared by the rows
        // from addOneOfEverything.
        const Outcome o = run(which, std::nullopt, true, shownValue.value(which, QStringLiteral("801")));
        EXPECT_TRUE(user.done());
        EXPECT_TRUE(o.shown);
        EXPECT_EQ(o.missing, QStringList()) << "datasets the template names and nobody offers";
        EXPECT_EQ(o.warnings, QStringList()) << "what the template could not show";
        EXPECT_GE(o.pages, 1);
        // A PDF file always begins with the bytes %PDF.
        EXPECT_TRUE(o.pdf.startsWith("%PDF")) << "exported to PDF from the preview";
        EXPECT_TRUE(o.mainRowPrinted) << "the main band printed its rows";
    }
}

// Checks the threshold for asking the range: nine rows print at once, while ten rows raise the
// dialog.
TEST_F(OfficeReports, TheRangeIsAskedFromTenRows)
{
    struct Case
    {
        int rows;
        bool asked;
    };
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.rows);
        // The fixture is rebuilt for each case so the order count starts at zero and the two cases
        // do not add up.
        TearDown();
        SetUp();
        // With 10 rows starting five days back, the orders run from today-5 to today+4. The
        // default range of today to today+30 keeps today through today+4, which is 5 rows.
        addOrders(c.rows, Clock::today().addDays(-5));
        ScriptedUser user;
        if (c.asked)
            user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange& d) {
                // The defaults: from now to 30 days later.
                EXPECT_EQ(d.startPicker()->dateTime(), Clock::now());
                // The end picker's default must be exactly thirty days after the start.
                EXPECT_EQ(d.endPicker()->dateTime(), Clock::now().addDays(30));
                return int(QDialog::Accepted);
            });
        const Outcome o = run(OfficeReport::Orders, Datasets::IBDataSetOrders);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(o.shown);
        // Asked: today to today + 30 keeps the orders from today on (5 of 10).
        EXPECT_EQ(o.watchedRows, c.asked ? c.rows - 5 : c.rows);
        // After run returns, the full table must be visible again, not just the narrowed part.
        EXPECT_EQ(ds(Datasets::IBDataSetOrders).recordCount(), c.rows) << "the narrowing is gone afterwards";
    }
}

TEST_F(OfficeReports, RangesAndTheirRows)
{
    addOrders(12, QDate(2026, 3, 1)); // 1 to 12 March
    struct Case
    {
        const char* name;
        QDate start, end;
        bool all;
        int rows;
    };
    // Case one keeps 3, 4 and 5 March, which is 3 rows. Case two has its start after its end, so
    // nothing falls between them. Case three has the box checked, so the dates are ignored and all
    // 12 rows appear.
    for (const Case c : {Case{"both days included", {2026, 3, 3}, {2026, 3, 5}, false, 3},
                         Case{"a start after the end reports nothing", {2026, 3, 9}, {2026, 3, 2}, false, 0},
                         Case{"Tamamını Raporla reports every row", {2026, 3, 3}, {2026, 3, 3}, true, 12}}) {
        SCOPED_TRACE(c.name);
        ScriptedUser user;
        user.expectDialog<TfrmChooseDateRange>([&](TfrmChooseDateRange& d) {
            d.startPicker()->setDate(c.start);
            d.endPicker()->setDate(c.end);
            d.reportAllBox()->setChecked(c.all);
            return int(QDialog::Rejected); // closed any way: the days still count
        });
        const Outcome o = run(OfficeReport::Orders, Datasets::IBDataSetOrders);
        EXPECT_TRUE(user.done());
        EXPECT_EQ(o.watchedRows, c.rows);
        // Whatever range was applied, the dataset must be left without a filter.
        EXPECT_FALSE(ds(Datasets::IBDataSetOrders).filtered());
    }
}

TEST_F(OfficeReports, TheWholeEndDayOfATimestampCounts)
{
    // Every write leaves a log entry stamped by the server, at some time of its day.
    addOrders(12, QDate(2026, 3, 1));
    // Reopened so that the entries written by addOrders are counted.
    Dataset& logs = ds(Datasets::IBDataSetUSERLOGS);
    logs.reopen();
    ASSERT_GE(logs.recordCount(), 10);
    const int stamp = logs.fieldByName(QStringLiteral("OP_TIMESTAMP"))->index();
    // The last day is read from the final row, and then every entry sharing that calendar day is
    // counted, whatever time it was stamped.
    const QDate lastDay = logs.rowValue(logs.recordCount() - 1, stamp).toDateTime().date();
    int onLastDay = 0;
    for (int row = 0; row < logs.recordCount(); ++row)
        onLastDay += logs.rowValue(row, stamp).toDateTime().date() == lastDay ? 1 : 0;

    ScriptedUser user;
    user.expectDialog<TfrmChooseDateRange>([&](TfrmChooseDateRange& d) {
        // A one-day range, start and end on the same day, must still include entries stamped later
        // than midnight on that day.
        d.startPicker()->setDate(lastDay);
        d.endPicker()->setDate(lastDay);
        return int(QDialog::Accepted);
    });
    const Outcome o = run(OfficeReport::UserLogs, Datasets::IBDataSetUSERLOGS);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(o.watchedRows, onLastDay) << "every entry of the end day, whatever its time";
}

// Anniversaries keep their real dates (a birth in 1980): the range asks for
// the days they fall on, whatever their year, also across the new year.
TEST_F(OfficeReports, AnniversariesAreNarrowedByTheDaysTheyFallOn)
{
    // Two dates fall in December, three in early January, and one is a 29 February, so the cases
    // below can test the wrap across the new year and the leap day.
    const char* realDates[] = {"1980-01-02", "1975-01-09", "1990-01-15", "1985-12-25", "1970-12-10",
                               "1988-02-29", "1999-06-01", "2001-07-04", "1965-03-03", "1995-11-30"};
    int n = 0;
    // IDs run from 9000 upward, one per date, and each appointment ID is built from the same
    // number.
    for (const char* day : realDates) {
        Statement st(dm->IB_TRVOXA,
                     QStringLiteral("INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_APPT_ID, "
                                    "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                                    "SCHDL_ANNV_NOTE) VALUES (%1, 'n%1', '09:00', '%2', '09:15', '%2', 'Doğum günü')")
                         .arg(9000 + n++)
                         .arg(QLatin1String(day)));
        st.execute();
    }
    dm->IB_TRVOXA.commitRetaining();
    // Reopened so that the ten new rows join the dataset the report reads.
    ds(Datasets::IBDataSetScheduleForAnniversaries).reopen();
    struct Case
    {
        const char* name;
        QDate start, end;
        int rows;
    };
    // December 20 to January 10 keeps 25 Dec, 2 Jan and 9 Jan, which is 3 rows. 10 Dec and 15 Jan
    // fall outside. In 2027 the 1988-02-29 date lands on the 28th, but in 2028 it keeps the 29th,
    // so a range of just the 28th finds nothing.
    for (const Case c : {Case{"December into January", {2026, 12, 20}, {2027, 1, 10}, 3},
                         Case{"29 February falls on the 28th without a leap day", {2027, 2, 28}, {2027, 2, 28}, 1},
                         Case{"a leap year keeps the 29th", {2028, 2, 28}, {2028, 2, 28}, 0},
                         Case{"a whole year holds them all", {2026, 6, 1}, {2027, 5, 31}, 10},
                         Case{"a start after the end reports nothing", {2027, 1, 10}, {2026, 12, 20}, 0}}) {
        SCOPED_TRACE(c.name);
        ScriptedUser user;
        user.expectDialog<TfrmChooseDateRange>([&](TfrmChooseDateRange& d) {
            d.startPicker()->setDate(c.start);
            d.endPicker()->setDate(c.end);
            return int(QDialog::Accepted);
        });
        const Outcome o = run(OfficeReport::Anniversaries, Datasets::IBDataSetScheduleForAnniversaries);
        EXPECT_TRUE(user.done());
        EXPECT_EQ(o.watchedRows, c.rows);
    }
}

TEST_F(OfficeReports, TheUserLogReportWithoutTheAdministratorShowsNothing)
{
    addOrders(12, QDate(2026, 3, 1));
    ScriptedUser user; // nothing is asked: no range dialog
    // Without the administrator, the runner must stop before both the range dialog and the
    // preview.
    const Outcome o = run(OfficeReport::UserLogs, std::nullopt, /*admin*/ false);
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(o.shown);
    // No narrowing may be left on the log dataset even though the report never ran.
    EXPECT_FALSE(ds(Datasets::IBDataSetUSERLOGS).filtered());
}

// After any report, every dataset must be back on the row the user had chosen before.
TEST_F(OfficeReports, EveryDatasetIsBackOnTheUsersRow)
{
    addClient("ACME");
    addClient("BETA");
    addOrders(4, QDate(2026, 3, 1));
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    // The cursors are moved off the first row, so returning to the first row afterwards would fail
    // these checks.
    orders.moveTo(2);
    const QVariant order = orders.value(QStringLiteral("ORDER_ID"));
    Dataset& clients = ds(Datasets::IBDataSetClients);
    clients.moveTo(1);
    const QVariant client = clients.value(QStringLiteral("CLIENT_ID"));

    // The order price of 7.5 is expected to print as 7,50. The client report looks for BETA
    // instead, which has no contacts.
    for (OfficeReport which : {OfficeReport::OrderDetails, OfficeReport::ClientContacts, OfficeReport::Orders}) {
        SCOPED_TRACE(officeReportSpec(which).templateFile.toStdString());
        // Orders without files or translators, and a client without contacts, print all the same.
        const Outcome o = run(which, std::nullopt, true, which == OfficeReport::ClientContacts ? QStringLiteral("BETA")
                                                                                            : QStringLiteral("7,50"));
        EXPECT_TRUE(o.shown);
        EXPECT_TRUE(o.mainRowPrinted);
        // Compared by key rather than by position, so any row change during the report shows up
        // here.
        EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")), order);
        EXPECT_EQ(clients.value(QStringLiteral("CLIENT_ID")), client);
    }
}

TEST_F(OfficeReports, ThePageSetupPreparesAgainAndPutsTheRowsBack)
{
    addClient("ACME");
    addOrders(4, QDate(2026, 3, 1));
    Dataset& orders = ds(Datasets::IBDataSetOrders);
    orders.moveTo(2);
    const QVariant order = orders.value(QStringLiteral("ORDER_ID"));
    // A runner kept in a variable, so that its prepareAgain can be read both during the preview
    // and after it.
    OfficeReportRunner runner(*dm, programFolder(), nullptr, [] { return true; });
    bool preparedAgain = false;
    runner.run(OfficeReport::OrderDetails, [&](Report& r) {
        // An ASSERT failure here returns only from the lambda. The check on preparedAgain outside
        // then catches it as well.
        ASSERT_TRUE(runner.prepareAgain());
        // A second preparation, as the page setup would trigger, must walk the details again and
        // still return the orders cursor to the user's row.
        preparedAgain = runner.prepareAgain()(r, nullptr);
        EXPECT_EQ(orders.value(QStringLiteral("ORDER_ID")), order) << "the details walked, the user's row back";
    });
    EXPECT_TRUE(preparedAgain);
    // Once run returns, the preview is gone and prepareAgain must be empty again.
    EXPECT_FALSE(runner.prepareAgain()) << "nothing to prepare once the preview is gone";
}

TEST_F(OfficeReports, AMissingTemplateGivesAnEmptyReportAndTheNarrowingIsRemovedOnErrors)
{
    addOrders(12, QDate(2026, 3, 1));
    // A folder with no templates in it, so loading fails for every report.
    const QString folder = QDir::tempPath() + QStringLiteral("/voxa-no-templates/");
    OfficeReportRunner runner(*dm, folder, nullptr, [] { return true; });
    {
        ScriptedUser user;
        // The range is still asked, because the order table has twelve rows, at or above the
        // threshold of ten.
        user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange&) { return int(QDialog::Accepted); });
        bool shown = false;
        runner.run(OfficeReport::Orders, [&](Report& r) {
            shown = true;
            // The report reaches the preview with an empty template rather than raising an error
            // message.
            EXPECT_TRUE(r.reportTemplate().pages.empty());
        });
        EXPECT_TRUE(shown) << "no message; the preview shows the empty report";
        EXPECT_TRUE(user.done());
    }
    {
        ScriptedUser user;
        user.expectDialog<TfrmChooseDateRange>([](TfrmChooseDateRange&) { return int(QDialog::Accepted); });
        OfficeReportRunner real(*dm, programFolder(), nullptr, [] { return true; });
        // An exception thrown from the preview callback must pass out of run unchanged, and the
        // filter must be removed on the way out.
        EXPECT_THROW(real.run(OfficeReport::Orders, [](Report&) { throw std::runtime_error("preview failed"); }),
                     std::runtime_error);
        EXPECT_FALSE(ds(Datasets::IBDataSetOrders).filtered());
    }
}

} // namespace
