// The activity log the database writes: every insert, update and delete of an
// office table leaves one TBL_LOGS row naming the table, the row's key, the
// kind of write (1 insert, 2 update, 3 delete), the account and its role; an
// update that changes the key names the old key as well. Keys of new rows
// come from the tables' insert triggers, as for the program.

#include "OfficeDatabase.h"

#include "db/fb/Statement.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <string_view>

namespace {

// Expected LOG_OP_TYPE values, compared with LogRow::op.
constexpr int Inserted = 1;
constexpr int Updated = 2;
constexpr int Deleted = 3;

// One office table and a write of each kind. :ID is the row's key (empty in
// the insert: the server gives it), :TAG a text of its own where a column
// must be unique.
struct WriteCase
{
    // Table name, used in the SQL and compared with the log row's LOG_TABLE.
    const char* table;
    // Key column, used in RETURNING and in the generated key-change and delete statements.
    const char* key;
    // Insert text; insertRow never binds :ID, so the key comes from the server.
    const char* insert;
    // Update text, run with :ID bound to the key the insert returned and :TAG to the same tag.
    const char* update;
};

const std::vector<WriteCase>& writeCases()
{
    // Built once on first call; the value 900 in the inserts refers to the parent rows seedParents
    // creates with key 900.
    static const std::vector<WriteCase> all = {
        {"TBL_CLIENTS", "CLIENT_ID",
         "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1, "
         "CLI_AGREE_ID_FR) VALUES (:ID, 'Yıldız', 'Yıldız Ltd. Şti.', 'İzmir', 'Konak', '42', '0232', 900)",
         "UPDATE TBL_CLIENTS SET CLI_NOTES = 'Düzeltildi' WHERE CLIENT_ID = :ID"},
        {"TBL_CLIENT_CONTACTS", "CLIENT_CONTACT_ID",
         "INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) VALUES (:ID, 900, 'Mehmet')",
         "UPDATE TBL_CLIENT_CONTACTS SET CLI_CNT_PRSN_GSM = '0532' WHERE CLIENT_CONTACT_ID = :ID"},
        {"TBL_AGREEMENT", "AGREEMENT_ID",
         "INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) VALUES (:ID, 'Genel', 1)",
         "UPDATE TBL_AGREEMENT SET AGREEMENT_TEXT = 'Metin' WHERE AGREEMENT_ID = :ID"},
        {"TBL_CONTRACTS", "CONTRACT_ID",
         "INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO, "
         "CONT_AWARDED) VALUES (:ID, 900, 'Belediye', DATE '2024-04-02', 2500.75, 0)",
         "UPDATE TBL_CONTRACTS SET CONT_AWARDED = 1 WHERE CONTRACT_ID = :ID"},
        {"TBL_TRANSLATORS", "TRANSLATOR_ID",
         "INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_CERTIFIED, TRNSLTR_NOTARY_FR_ID, "
         "TRNSLTR_AGREE_FR_ID) VALUES (:ID, 'Zeynep', 0, 900, 900)",
         "UPDATE TBL_TRANSLATORS SET TRNSLTR_CERTIFIED = 1 WHERE TRANSLATOR_ID = :ID"},
        {"TBL_TRA_NOT", "TRA_NOT_ID",
         "INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (:ID, 900, 900)",
         "UPDATE TBL_TRA_NOT SET TRA_NOT_NOTES = 'Yeminli' WHERE TRA_NOT_ID = :ID"},
        {"TBL_TRA_LAN_PAIRS", "TRA_LAN_PAIRS_ID",
         "INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
         "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (:ID, 900, 900, 900, 12.5)",
         "UPDATE TBL_TRA_LAN_PAIRS SET TRA_LAN_P_UN_PRICE = 15 WHERE TRA_LAN_PAIRS_ID = :ID"},
        {"TBL_NOTARIES", "NOTARY_ID",
         "INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
         "VALUES (:ID, 'Çankaya 5. Noterliği', 'Ankara', '1', '2', '3')",
         "UPDATE TBL_NOTARIES SET NTRY_FAX = '4' WHERE NOTARY_ID = :ID"},
        {"TBL_LANGUAGE_PAIRS", "LANGUAGE_PAIR_ID",
         "INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (:ID, 'DE-TR')",
         "UPDATE TBL_LANGUAGE_PAIRS SET LNG_PR_NOTES = 'Almanca' WHERE LANGUAGE_PAIR_ID = :ID"},
        {"TBL_PG_STD", "PG_STD_ID",
         "INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (:ID, '1500 karakter')",
         "UPDATE TBL_PG_STD SET PG_STD_NOTES = 'Boşluklu' WHERE PG_STD_ID = :ID"},
        {"TBL_ORDERS", "ORDER_ID",
         "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CONTR_ID_FR, ORD_CLI_CONT_ID_FR, ORD_PRICE, ORD_DATE, "
         "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
         "VALUES (:ID, 900, 900, 900, 0, DATE '2024-04-02', 900, 900, 0, 0)",
         "UPDATE TBL_ORDERS SET ORD_PRICE = 30, ORD_TOT_NUM_OF_PG = 2.5, ORD_TOTAL_PRICE = 75 WHERE ORDER_ID = :ID"},
        {"TBL_ORD_FILES", "ORD_FILES_ID",
         "INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, ORD_FILE_ASSG_TR_ID_FR, ORD_FILE_NAME, "
         "ORD_FILE_SHA1_HASH) VALUES (:ID, 900, 900, 'sözleşme.docx', 'DA39A3EE5E6B4B0D3255BFEF95601890AFD80709')",
         "UPDATE TBL_ORD_FILES SET ORD_FILE_NMBR_OF_PGS = 4 WHERE ORD_FILES_ID = :ID"},
        {"TBL_ORD_ASSIGNED_TRANS", "ORD_ASSIGNED_TRANS_ID",
         "INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, ORD_ASSG_TR_ASSG_TR_ID_FR, "
         "ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN, ORD_ASSG_TR_FILE_ID_FR) "
         "VALUES (:ID, 900, 900, 900, DATE '2024-04-02', 900)",
         "UPDATE TBL_ORD_ASSIGNED_TRANS SET ORD_ASSG_TR_END_DATE = DATE '2024-04-09' WHERE ORD_ASSIGNED_TRANS_ID = :ID"},
        {"TBL_ORD_NOTARIES", "ORD_NOTARIES_ID",
         "INSERT INTO TBL_ORD_NOTARIES (ORD_NOTARIES_ID, ORD_NOT_ORD_ID_FR, ORD_NOT_NOT_ID_FR) VALUES (:ID, 900, 900)",
         "UPDATE TBL_ORD_NOTARIES SET ORD_NOT_NOTES = 'Onaylandı' WHERE ORD_NOTARIES_ID = :ID"},
        {"TBL_ORD_EXTRAS", "ORD_EXTRA_ID",
         "INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
         "VALUES (:ID, 900, DATE '2024-04-02', 40)",
         "UPDATE TBL_ORD_EXTRAS SET ORD_EXT_AMOUNT = 45 WHERE ORD_EXTRA_ID = :ID"},
        {"TBL_INVOICE", "INVOICE_ID",
         "INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_CUR_ID_FR, INV_TOTAL, INV_TAX, "
         "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING, INV_BANK_ID_FR) "
         "VALUES (:ID, 900, 'Ankara', DATE '2024-04-02', 900, 0, 0, 0, 'BİR DEĞER GİRİNİZ', 900)",
         "UPDATE TBL_INVOICE SET INV_GRAND_TOTAL = 118, INV_GRAND_TOT_IN_WRITING = 'YÜZONSEKİZ' WHERE INVOICE_ID = :ID"},
        {"TBL_INV_ITEMS", "INV_ITEMS_ID",
         "INSERT INTO TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_ORD_EXT_ID_FR, "
         "INV_ITEMS_QTY, INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_INCLUDED, "
         "INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) "
         "VALUES (:ID, 900, 900, 900, 1, 'Noter masrafı', 100, 100, 0, 18, 18, 118)",
         "UPDATE TBL_INV_ITEMS SET INV_ITEMS_CODE_NO = 'K-1' WHERE INV_ITEMS_ID = :ID"},
        {"TBL_INV_TAX_SETTINGS", "INV_TAX_SETTINGS_ID",
         "INSERT INTO TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_RATE, INV_TAX_NAME) VALUES (:ID, 18, 'KDV')",
         "UPDATE TBL_INV_TAX_SETTINGS SET INV_TAX_RATE = 20 WHERE INV_TAX_SETTINGS_ID = :ID"},
        // The program updates and deletes a currency by its name.
        {"TBL_INV_CURRENCIES", "INV_CURRENCIES_ID",
         "INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, INV_CUR_SMALL_SYMBOL) "
         "VALUES (:ID, :TAG, 'EUR', 'ct')",
         "UPDATE TBL_INV_CURRENCIES SET INV_CURRENCIES_ID = :ID, INV_CUR_NOTES = 'Avro' WHERE INV_CUR_NM = :TAG"},
        {"TBL_BANKS", "BANKS_ID",
         "INSERT INTO TBL_BANKS (BANKS_ID, BNK_NM_SHRT, BNK_INFO_FULL) VALUES (:ID, 'Ziraat', 'TR12 0001')",
         "UPDATE TBL_BANKS SET BNK_NOTES = 'Vadesiz' WHERE BANKS_ID = :ID"},
        {"TBL_SCHEDULE_ORG", "SCHDL_ORG_ID",
         "INSERT INTO TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, SCHDL_ORG_APPT_ID, "
         "SCHDL_ORG_FROM_TIME, SCHDL_ORG_FROM_DATE, SCHDL_ORG_TO_TIME, SCHDL_ORG_TO_DATE, SCHDL_ORG_ALARM, "
         "SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_ALARM_ADVANCE, SCHDL_ORG_NOTE) "
         "VALUES (:ID, 900, 900, :TAG, TIME '10:00', DATE '2024-04-02', TIME '10:15', DATE '2024-04-02', 1, 0, 15, "
         "'Teslim')",
         "UPDATE TBL_SCHEDULE_ORG SET SCHDL_ORG_ALARM_SEEN = 1 WHERE SCHDL_ORG_ID = :ID"},
        {"TBL_SCHEDULE_APPT", "SCHDL_APPT_ID",
         "INSERT INTO TBL_SCHEDULE_APPT (SCHDL_APPT_ID, SCHDL_APPT_USER_ID_FR, SCHDL_APPT_APPT_ID, SCHDL_APPT_FROM_TIME, "
         "SCHDL_APPT_FROM_DATE, SCHDL_APPT_TO_TIME, SCHDL_APPT_TO_DATE, SCHDL_APPT_NOTE) "
         "VALUES (:ID, 900, :TAG, TIME '09:00', DATE '2024-04-02', TIME '09:15', DATE '2024-04-02', 'İhale teklifi')",
         "UPDATE TBL_SCHEDULE_APPT SET SCHDL_APPT_ALARM_SEEN = 1 WHERE SCHDL_APPT_ID = :ID"},
        {"TBL_SCHEDULE_ANNV", "SCHDL_ANNV_ID",
         "INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, SCHDL_ANNV_FROM_TIME, "
         "SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_NOTE) "
         "VALUES (:ID, 900, :TAG, TIME '09:00', DATE '1970-05-05', TIME '09:15', DATE '1970-05-05', 0, 'Doğum günü')",
         "UPDATE TBL_SCHEDULE_ANNV SET SCHDL_ANNV_APPT_ALARM = 1 WHERE SCHDL_ANNV_ID = :ID"},
        // Only the server administrator writes the user table.
        {"TBL_USR", "USER_ID",
         "INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) VALUES (:ID, :TAG, 'DA39A3EE', 0)",
         "UPDATE TBL_USR SET USER_ID = :ID, USR_ADMIN = 1 WHERE USER_ID = :ID"},
    };
    return all;
}

// One TBL_LOGS row as read back by logRowsAfter.
struct LogRow
{
    qint64 logId = 0;
    // OP_TIMESTAMP; expectOneLogRow checks it is valid and close to the current time.
    QDateTime at;
    QString table;
    qint64 key = 0;
    int op = 0;
    QString user;
    QString role;
    // LOG_TABLE_OLD_ID_FR; nullopt when the column is null, which the tests expect unless the
    // write changed the key.
    std::optional<qint64> oldKey;
};

// Reads, through s's current transaction, every log row with LOG_ID above lastLogId in ascending
// order, so the result holds only what that transaction can see.
std::vector<LogRow> logRowsAfter(Session& s, qint64 lastLogId)
{
    std::vector<LogRow> rows;
    for (const Row& r : s.exec(QStringLiteral("SELECT LOG_ID, OP_TIMESTAMP, LOG_TABLE, LOG_TABLE_ID_FR, LOG_OP_TYPE, "
                                              "LOG_USR_NM, LOG_ROLE_NM, LOG_TABLE_OLD_ID_FR FROM TBL_LOGS "
                                              "WHERE LOG_ID > :LAST ORDER BY LOG_ID"),
                               {{QStringLiteral("LAST"), lastLogId}}))
        rows.push_back({r[0].toInt64(), r[1].toDateTime(), r[2].toString(), r[3].toInt64(), r[4].toInt(),
                        r[5].toString(), r[6].toString(),
                        r[7].isNull() ? std::nullopt : std::optional<qint64>(r[7].toInt64())});
    return rows;
}

// COALESCE turns the MAX of an empty log into 0 instead of NULL, so toInt64 always gets a number.
qint64 lastLogId(Session& s) { return s.scalar(QStringLiteral("SELECT COALESCE(MAX(LOG_ID), 0) FROM TBL_LOGS")).toInt64(); }

// A text no other row of the test database holds.
QString uniqueTag()
{
    // The counter is shared by all tests in the process, so successive calls return T1, T2, T3 and
    // so on.
    static int counter = 0;
    return QStringLiteral("T%1").arg(++counter);
}

void setTag(Statement& st, const QString& tag)
{
    // Only statements containing :TAG get it bound, so every write case can go through the same
    // code.
    if (st.hasParam(QStringLiteral("TAG")))
        st.setParam(QStringLiteral("TAG"), tag);
}

// Runs one statement with :ID and, where it has one, :TAG; returns the rows it wrote.
qint64 write(Session& s, const QString& sql, qint64 id, const QString& tag)
{
    // Runs in the session's current transaction without committing; committing is left to LogWatch
    // or the test.
    Statement st(s.tr(), sql);
    st.setParam(QStringLiteral("ID"), id);
    setTag(st, tag);
    st.execute();
    // The per-table test expects 1, showing the statement touched exactly the intended row.
    return st.rowsAffected();
}

// Inserts a row without a key (:ID empty) and returns the key the server gave it.
qint64 insertRow(Session& s, const QString& sql, const QString& keyColumn, const QString& tag = QString())
{
    // Appends RETURNING to the insert, e.g. "... RETURNING BANKS_ID", so executing it yields the
    // new key as a one-row result.
    Statement st(s.tr(), sql + QStringLiteral(" RETURNING ") + keyColumn);
    setTag(st, tag);
    st.execute();
    // Without a returned row or with a null key, the test fails with an exception naming the SQL.
    if (!st.next() || st.isNull(0))
        throw std::runtime_error("the server gave no key: " + sql.toStdString());
    return st.value(0).toInt64();
}

class ActivityLog : public ::testing::Test
{
public:
    // Made by the first test rather than in SetUpTestSuite, so that a failure
    // shows as a failed test instead of a skipped one.
    void SetUp() override
    {
        // The database is built once per suite; later tests of the suite reuse it and the rows
        // earlier tests left.
        if (db_)
            return;
        // Held in a unique_ptr until seeding and both accounts succeed: if either throws, the
        // object is freed, db_ stays null and the next test retries.
        auto db = std::make_unique<OfficeDatabase>(QStringLiteral("activitylog"));
        db->seedParents();
        // users_ maps a role name to the account created with that role granted.
        users_[QStringLiteral("YONETICI")] = db->createUser(QStringLiteral("YONETICI"));
        users_[QStringLiteral("KULLANICI")] = db->createUser(QStringLiteral("KULLANICI"));
        db_ = db.release();
    }
    static void TearDownTestSuite()
    {
        // Runs after each suite; deleting triggers OfficeDatabase's cleanup and the reset lets the
        // next suite, which shares these statics, build its own database.
        delete db_;
        db_ = nullptr;
        users_.clear();
    }

protected:
    // Static and shared by ActivityLog and the derived ActivityLogPerTable.
    static OfficeDatabase* db_;
    static std::map<QString, QString> users_;
};

OfficeDatabase* ActivityLog::db_ = nullptr;
std::map<QString, QString> ActivityLog::users_;

// The one new log row after a write, checked field by field.
void expectOneLogRow(Session& s, qint64& last, const QString& table, qint64 key, int op, const QString& user,
                     const QString& role, std::optional<qint64> oldKey)
{
    const std::vector<LogRow> rows = logRowsAfter(s, last);
    // ASSERT leaves only this function; callers wrap it in ASSERT_NO_FATAL_FAILURE so the test
    // stops there.
    ASSERT_EQ(rows.size(), 1u) << qPrintable(table) << " write " << op;
    const LogRow& r = rows.front();
    EXPECT_EQ(r.table.toStdString(), table.toStdString());
    EXPECT_EQ(r.key, key) << qPrintable(table);
    EXPECT_EQ(r.op, op) << qPrintable(table);
    EXPECT_EQ(r.user.toStdString(), user.toStdString()) << qPrintable(table);
    EXPECT_EQ(r.role.toStdString(), role.toStdString()) << qPrintable(table);
    // Expected to be nullopt for inserts, deletes and updates that keep the key.
    EXPECT_EQ(r.oldKey, oldKey) << qPrintable(table) << " write " << op;
    ASSERT_TRUE(r.at.isValid()) << qPrintable(table);
    // Accepts a stamp up to 300 seconds either side of now, since std::abs drops the sign of
    // secsTo.
    EXPECT_LT(std::abs(r.at.secsTo(QDateTime::currentDateTime())), 300) << qPrintable(r.at.toString(Qt::ISODate));
    // last moves to this row, so the next check sees only rows written after it.
    last = r.logId;
}

// Ordinary users may not read the log, so the checks read it as the server
// administrator: the writer commits first and the reader looks in a fresh
// snapshot.
class LogWatch
{
public:
    // reader_ is declared before last_, so it exists when last_ is initialised from it; the commit
    // ends the reader's first transaction so every later look starts a new snapshot.
    explicit LogWatch(const OfficeDatabase& db) : reader_(db.sysdba()), last_(lastLogId(*reader_)) { reader_->commit(); }

    // The rows the writer's committed work has added since the last look.
    std::vector<LogRow> newRows(Session& writer)
    {
        // The writer commits so its log rows become visible to the reader, then starts again so
        // the session stays usable for the next write.
        writer.commit();
        writer.tr().start();
        // A freshly started transaction takes a snapshot that includes the writer's commit just
        // made.
        reader_->tr().start();
        std::vector<LogRow> rows = logRowsAfter(*reader_, last_);
        reader_->commit();
        // An empty result leaves last_ unchanged.
        if (!rows.empty())
            last_ = rows.back().logId;
        return rows;
    }
    void expectOne(Session& writer, const QString& table, qint64 key, int op, const QString& user, const QString& role,
                   std::optional<qint64> oldKey = std::nullopt)
    {
        writer.commit();
        // The same order as newRows: writer commits and restarts, then the reader takes a new
        // snapshot; expectOneLogRow moves last_ forward through its reference.
        writer.tr().start();
        reader_->tr().start();
        expectOneLogRow(*reader_, last_, table, key, op, user, role, oldKey);
        reader_->commit();
    }

private:
    std::unique_ptr<Session> reader_;
    qint64 last_;
};

// Marks a RoleCase run as the server administrator instead of through a granted role.
constexpr const char* kServerAdministrator = "SYSDBA";

struct RoleCase
{
    const char* role; // or kServerAdministrator
    WriteCase write;
};

class ActivityLogPerTable : public ActivityLog, public ::testing::WithParamInterface<RoleCase>
{};

// Insert a row of the table without a key, as the program does, update it,
// change its key and delete it, as a user of the role.
TEST_P(ActivityLogPerTable, EachWriteLeavesOneRowNamingUserAndRole)
{
    // Compared by text, not by pointer.
    const bool administrator = GetParam().role == std::string_view(kServerAdministrator);
    // A session opened without a role is expected to be logged with the role name NONE.
    const QString role = administrator ? QStringLiteral("NONE") : QLatin1String(GetParam().role);
    const WriteCase& c = GetParam().write;
    const QString table = QLatin1String(c.table);
    const QString keyColumn = QLatin1String(c.key);
    const QString user = administrator ? QLatin1String(kServerAdministrator) : users_.at(role);
    const QString tag = uniqueTag();

    // The writing session is opened before LogWatch, whose constructor records the current last
    // log id so rows from earlier tests are skipped.
    auto s = administrator ? db_->sysdba() : db_->connect(user, role);
    LogWatch log(*db_);
    const qint64 id = insertRow(*s, QString::fromUtf8(c.insert), keyColumn, tag);
    ASSERT_NO_FATAL_FAILURE(log.expectOne(*s, table, id, Inserted, user, role));

    ASSERT_EQ(write(*s, QString::fromUtf8(c.update), id, tag), 1);
    ASSERT_NO_FATAL_FAILURE(log.expectOne(*s, table, id, Updated, user, role));

    // A key far from the server-given ones, e.g. id 5 becomes 1000005; the log row must then name
    // 1000005 as the key and 5 as the old key.
    const qint64 moved = id + 1000000;
    // The arg calls fill %1, %2 then %3, giving e.g. "UPDATE TBL_BANKS SET BANKS_ID = 1000005
    // WHERE BANKS_ID = :ID".
    ASSERT_EQ(write(*s, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = :ID").arg(table, keyColumn).arg(moved), id, tag),
              1);
    ASSERT_NO_FATAL_FAILURE(log.expectOne(*s, table, moved, Updated, user, role, id));

    const QString remove = QStringLiteral("DELETE FROM %1 WHERE %2 = :ID").arg(table, keyColumn);
    // The row now carries the moved key, so the delete and its log row use moved.
    ASSERT_EQ(write(*s, remove, moved, tag), 1);
    ASSERT_NO_FATAL_FAILURE(log.expectOne(*s, table, moved, Deleted, user, role));

    // Ends the transaction LogWatch restarted after the last check.
    s->commit();
}

// TBL_USR runs once, as the server administrator; each other table runs once per role, so the 24
// write cases give 47 cases.
std::vector<RoleCase> roleCases()
{
    std::vector<RoleCase> all;
    for (const WriteCase& c : writeCases()) {
        if (std::string_view(c.table) == "TBL_USR") {
            all.push_back({kServerAdministrator, c});
            continue;
        }
        for (const char* role : {"YONETICI", "KULLANICI"})
            all.push_back({role, c});
    }
    return all;
}

// Names the case in test listings (and so in CTest): ROLE_TABLE.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.role << '_' << c.write.table; }

// The cases come from roleCases, named per case by PrintTo.
INSTANTIATE_TEST_SUITE_P(Schema, ActivityLogPerTable, ::testing::ValuesIn(roleCases()));

// A statement that writes several rows leaves one log row per row.
TEST_F(ActivityLog, EveryRowOfAStatementIsLoggedOnItsOwn)
{
    const QString user = users_.at(QStringLiteral("KULLANICI"));
    auto s = db_->connect(user, QStringLiteral("KULLANICI"));
    LogWatch log(*db_);
    const qint64 a = insertRow(*s, QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_NAME) VALUES ('A')"), QStringLiteral("PG_STD_ID"));
    const qint64 b = insertRow(*s, QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_NAME) VALUES ('B')"), QStringLiteral("PG_STD_ID"));
    // Each insert adds its own log row, so two rows.
    ASSERT_EQ(log.newRows(*s).size(), 2u) << "the two inserts";

    s->exec(QStringLiteral("UPDATE TBL_PG_STD SET PG_STD_NOTES = 'ikisi' WHERE PG_STD_ID IN (:A, :B)"),
            {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}});
    std::vector<LogRow> rows = log.newRows(*s);
    ASSERT_EQ(rows.size(), 2u);
    std::set<qint64> keys;
    for (const LogRow& r : rows) {
        EXPECT_EQ(r.op, Updated);
        keys.insert(r.key);
    }
    // Compared as a set, since the test does not require an order of rows within the one
    // statement.
    EXPECT_EQ(keys, (std::set<qint64>{a, b}));
}

// The log rows belong to the write: rolled back with it, visible to others
// once it is committed.
TEST_F(ActivityLog, LogRowsShareTheTransactionOfTheirWrite)
{
    const QString user = users_.at(QStringLiteral("YONETICI"));
    auto reader = db_->sysdba();
    const qint64 before = lastLogId(*reader);
    // Ends the reader's transaction so the later starts take fresh snapshots.
    reader->commit();

    auto s = db_->connect(user, QStringLiteral("YONETICI"));
    const QString keyColumn = QStringLiteral("LANGUAGE_PAIR_ID");
    const qint64 dropped =
        insertRow(*s, QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LNG_PR_NAME) VALUES ('FR-TR')"), keyColumn);
    // Rolling back the insert must take its log row with it.
    s->tr().rollback();

    reader->tr().start();
    // Nothing after the remembered id: the rolled-back write left no log row.
    EXPECT_TRUE(logRowsAfter(*reader, before).empty());
    reader->commit();

    // The session's transaction is restarted after the rollback before writing again.
    s->tr().start();
    const qint64 id = insertRow(*s, QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LNG_PR_NAME) VALUES ('IT-TR')"), keyColumn);
    EXPECT_GT(id, dropped) << "a key is never handed out twice, even when its row was rolled back";
    s->commit();

    reader->tr().start();
    const std::vector<LogRow> rows = logRowsAfter(*reader, before);
    // Only the committed insert was logged, so exactly one row since before.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().key, id);
    EXPECT_EQ(rows.front().user.toStdString(), user.toStdString());
}

// Accounts may have longer names than the log keeps: the write still goes
// through and the log holds the first 20 characters.
TEST_F(ActivityLog, LongAccountNameIsCutNotRefused)
{
    // Asks for a 27-character account name, padded by createUser.
    const QString user = db_->createUser(QStringLiteral("KULLANICI"), 27);
    ASSERT_EQ(user.size(), 27);
    auto s = db_->connect(user, QStringLiteral("KULLANICI"));
    LogWatch log(*db_);
    const qint64 id = insertRow(*s, QStringLiteral("INSERT INTO TBL_BANKS (BNK_NM_SHRT, BNK_INFO_FULL) VALUES ('Vakıf', 'TR99')"),
                                QStringLiteral("BANKS_ID"));
    ASSERT_NO_FATAL_FAILURE(
        log.expectOne(*s, QStringLiteral("TBL_BANKS"), id, Inserted, user.left(20), QStringLiteral("KULLANICI")));
}

} // namespace
