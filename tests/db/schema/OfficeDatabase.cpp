/*
 * Manages one copy of the office database for a test suite and the server accounts made for it.
 * The constructor copies the database file via TestDatabase; sysdba and connect open Sessions on
 * that copy, as the administrator or as a created account with a role. createUser records every
 * account it makes so the destructor can drop them before deleting the file. seedParents inserts
 * the rows with key 900 that the tests' writes refer to.
 */
#include "OfficeDatabase.h"

#include "db/fb/SqlText.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>

// path_ names the file that connectString points at and that the destructor removes.
OfficeDatabase::OfficeDatabase(const QString& name) : path_(TestDatabase::createCopy(name)) {}

OfficeDatabase::~OfficeDatabase()
{
    // A destructor must not throw, so any failure in dropping accounts is swallowed and the file
    // removal below still runs.
    try {
        auto s = sysdba();
        for (const QString& user : users_)
            s->tr().executeImmediate(QStringLiteral("DROP USER ") + SqlText::quoteIdentifier(user));
        s->commit();
    } catch (...) {
        // the server's accounts go with the test server's root folder anyway
    }
    // The session lives only inside the try block, so it is destroyed before the file is removed.
    QFile::remove(path_);
}

QString OfficeDatabase::connectString() const { return TestDatabase::connectString(path_); }

std::unique_ptr<Session> OfficeDatabase::sysdba() const
{
    // The empty role makes the administrator session roleless.
    return std::make_unique<Session>(connectString(), QStringLiteral("SYSDBA"), TestEnv::sysdbaPassword(), QString());
}

std::unique_ptr<Session> OfficeDatabase::connect(const QString& user, const QString& role) const
{
    // Every account createUser makes is given this one shared password, so connect needs only the
    // name and role.
    return std::make_unique<Session>(connectString(), user, QString::fromLatin1(password), role);
}

QString OfficeDatabase::createUser(const QString& role, int nameLength)
{
    static int counter = 0;
    // Name from process id and a counter, e.g. process 4321 on its third call gives "VXS4321_3";
    // with nameLength 27 it gets 18 X appended to reach 27 characters.
    QString name = QStringLiteral("VXS%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (nameLength > name.size())
        name += QString(nameLength - name.size(), QLatin1Char('X'));
    auto s = sysdba();
    s->tr().executeImmediate(QStringLiteral("CREATE USER %1 PASSWORD %2")
                                 .arg(SqlText::quoteIdentifier(name), SqlText::quoteString(QString::fromLatin1(password))));
    // The account is committed and recorded before any grant, so the destructor drops it even if
    // the grant fails.
    s->commit();
    users_ << name;
    // An empty role creates the account with no grant.
    if (!role.isEmpty()) {
        s->tr().start();
        s->tr().executeImmediate(QStringLiteral("GRANT %1 TO %2").arg(role, SqlText::quoteIdentifier(name)));
        s->commit();
    }
    return name;
}

void OfficeDatabase::run(const QStringList& statements) const
{
    // All statements run in one administrator transaction and are committed once, so a failing
    // statement throws before anything is committed.
    auto s = sysdba();
    for (const QString& sql : statements)
        s->exec(sql);
    s->commit();
}

void OfficeDatabase::seedParents() const
{
    // Parents come before the rows that refer to them: the agreement before the client, the client
    // before its contact, contract and order, and the order before its files and extras.
    run({
        QStringLiteral("INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR) "
                       "VALUES (900, 'Standart', 0)"),
        QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                       "CLI_PHONE_1, CLI_AGREE_ID_FR) VALUES (900, 'ACME', 'Acme Ltd', 'Ankara', 'Kavaklıdere', '1', '2', 900)"),
        QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                       "VALUES (900, 900, 'Ayşe')"),
        QStringLiteral("INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, CONT_PRICE_QUO) "
                       "VALUES (900, 900, 'İhale', DATE '2024-03-01', 1000)"),
        QStringLiteral("INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                       "VALUES (900, 'Noter', 'Adres', '1', '2', '3')"),
        QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (900, 'EN-TR')"),
        QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (900, '1000 vuruş')"),
        QStringLiteral("INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_NOTARY_FR_ID, TRNSLTR_AGREE_FR_ID) "
                       "VALUES (900, 'Tercüman', 900, 900)"),
        QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                       "ORD_PG_STD_ID_FR) VALUES (900, 900, 0, DATE '2024-03-01', 900, 900)"),
        QStringLiteral("INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR) VALUES (900, 900)"),
        QStringLiteral("INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
                       "VALUES (900, 900, DATE '2024-03-01', 25)"),
        QStringLiteral("INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, INV_CUR_SMALL_SYMBOL) "
                       "VALUES (900, 'Türk Lirası', 'TL', 'Kr')"),
        QStringLiteral("INSERT INTO TBL_BANKS (BANKS_ID, BNK_NM_SHRT, BNK_INFO_FULL) VALUES (900, 'Banka', 'TR00 0000')"),
        QStringLiteral("INSERT INTO TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
                       "INV_GRAND_TOT_IN_WRITING) VALUES (900, 900, 'Ankara', DATE '2024-03-01', 0, 'BİR DEĞER GİRİNİZ')"),
        QStringLiteral("INSERT INTO TBL_USR (USER_ID, USR_NM, USR_PW) VALUES (900, 'ALI', 'DIGEST')"),
    });
}
