/*
 * Decides whether a Firebird database can serve the office program. run first checks that the
 * client library is available. It then attaches as SYSDBA, reads the user table and generator
 * names from the system tables in one transaction, commits and detaches, and only then compares
 * them with the required lists. Each outcome maps to an exit code with a reason: what is missing,
 * the database error text, or the exception text.
 */
#include "DatabaseCheck.h"

#include "common/Cp1254.h"
#include "db/fb/Client.h"
#include "db/fb/Connection.h"
#include "db/fb/DbError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

namespace DatabaseCheck {

namespace {

// 1 is not used here; main returns it for bad arguments.
enum ExitCode { Passed = 0, NoClient = 2, AttachFailed = 3, SchemaIncomplete = 4, Failed = 5 };

QStringList names(Transaction& tr, const QString& sql)
{
    Statement st(tr, sql);
    st.execute();
    QStringList out;
    // Names in the system tables are space-padded CHAR columns, so each is trimmed before the
    // exact, case-sensitive comparison in missingFrom.
    while (st.next())
        out.append(st.value(0).toString().trimmed());
    return out;
}

QStringList missingFrom(const QStringList& present, const QStringList& required)
{
    // Keeps the order of required; extra names in present are ignored.
    QStringList missing;
    for (const QString& name : required)
        if (!present.contains(name))
            missing.append(name);
    return missing;
}

// "missing tables: A, B" with at most a handful of names spelled out.
QString describeMissing(const QString& what, const QStringList& missing, int total)
{
    constexpr int kShown = 5;
    // With 7 of the 25 tables missing, this gives "7 of 25 tables missing: " followed by the first
    // five names and ", ...".
    QString text = QStringLiteral("%1 of %2 %3 missing: ").arg(missing.size()).arg(total).arg(what);
    text += missing.mid(0, kShown).join(QStringLiteral(", "));
    if (missing.size() > kShown)
        text += QStringLiteral(", ...");
    return text;
}

} // namespace

const QStringList& requiredTables()
{
    // Built once, on the first call; these 25 names give the total the reason reports.
    static const QStringList tables = {
        QStringLiteral("TBL_AGREEMENT"),       QStringLiteral("TBL_BANKS"),
        QStringLiteral("TBL_CLIENTS"),         QStringLiteral("TBL_CLIENT_CONTACTS"),
        QStringLiteral("TBL_CONTRACTS"),       QStringLiteral("TBL_INVOICE"),
        QStringLiteral("TBL_INV_CURRENCIES"),  QStringLiteral("TBL_INV_ITEMS"),
        QStringLiteral("TBL_INV_TAX_SETTINGS"), QStringLiteral("TBL_LANGUAGE_PAIRS"),
        QStringLiteral("TBL_LOGS"),            QStringLiteral("TBL_NOTARIES"),
        QStringLiteral("TBL_ORDERS"),          QStringLiteral("TBL_ORD_ASSIGNED_TRANS"),
        QStringLiteral("TBL_ORD_EXTRAS"),      QStringLiteral("TBL_ORD_FILES"),
        QStringLiteral("TBL_ORD_NOTARIES"),    QStringLiteral("TBL_PG_STD"),
        QStringLiteral("TBL_SCHEDULE_ANNV"),   QStringLiteral("TBL_SCHEDULE_APPT"),
        QStringLiteral("TBL_SCHEDULE_ORG"),    QStringLiteral("TBL_TRANSLATORS"),
        QStringLiteral("TBL_TRA_LAN_PAIRS"),   QStringLiteral("TBL_TRA_NOT"),
        QStringLiteral("TBL_USR"),
    };
    return tables;
}

const QStringList& requiredGenerators()
{
    static const QStringList generators = [] {
        QStringList g;
        // Each table except TBL_LOGS gives GEN_<table>_ID, so TBL_BANKS gives GEN_TBL_BANKS_ID;
        // with the log's generator added there are 25.
        for (const QString& table : requiredTables())
            if (table != QLatin1String("TBL_LOGS"))
                g.append(QStringLiteral("GEN_%1_ID").arg(table));
        g.append(QStringLiteral("GEN_USER_LOGS_ID")); // the log's generator is named differently
        return g;
    }();
    return generators;
}

Result run(const QString& sysdbaPassword, const QString& databaseName)
{
    Client& client = Client::instance();
    // This check comes before the try block, so no attach is attempted without a client.
    if (!client.available())
        return {NoClient, client.errorText()};
    try {
        Connection db;
        db.attach(databaseName, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + sysdbaPassword,
                                 QStringLiteral("lc_ctype=WIN1254")});
        Transaction tr(db);
        tr.start();
        // Excludes system relations, and also views, which have view BLR; COALESCE counts a null
        // system flag as zero, that is, as a user object.
        const QStringList tables = names(tr, QStringLiteral(
            "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        const QStringList generators = names(tr, QStringLiteral(
            "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        // The connection is closed before the comparison, so neither the passing nor the
        // incomplete result keeps it open.
        tr.commit();
        db.detach();

        const QStringList missingTables = missingFrom(tables, requiredTables());
        const QStringList missingGenerators = missingFrom(generators, requiredGenerators());
        if (missingTables.isEmpty() && missingGenerators.isEmpty())
            return {Passed, {}};
        QStringList parts;
        if (!missingTables.isEmpty())
            parts.append(describeMissing(QStringLiteral("tables"), missingTables, int(requiredTables().size())));
        if (!missingGenerators.isEmpty())
            parts.append(describeMissing(QStringLiteral("generators"), missingGenerators,
                                         int(requiredGenerators().size())));
        return {SchemaIncomplete, parts.join(QStringLiteral("; "))};
    } catch (const DbError& e) {
        return {AttachFailed, e.message()};
    } catch (const Cp1254Error& e) {
        return {AttachFailed, QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        return {Failed, QString::fromUtf8(e.what())};
    }
}

} // namespace DatabaseCheck
