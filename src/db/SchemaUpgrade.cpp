#include "db/SchemaUpgrade.h"

#include "db/OfficeTables.h"
#include "db/fb/Connection.h"
#include "db/fb/SqlText.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QSet>

#include <vector>

namespace SchemaUpgrade {

namespace {

const QString kLogTable = QStringLiteral("TBL_LOGS");
const QString kOldKeyColumn = QStringLiteral("LOG_TABLE_OLD_ID_FR");
const QString kPasswordChangeColumn = QStringLiteral("USR_PW_CHANGE");
const QString kUserTable = QStringLiteral("TBL_USR");
const QStringList kRoles = {QStringLiteral("YONETICI"), QStringLiteral("KULLANICI")};

// RDB$USER_PRIVILEGES.RDB$USER_TYPE of the grantees that are people: a user
// (PUBLIC included) or a role. Triggers and procedures keep their grants.
constexpr int kUserGrantee = 8;
constexpr int kRoleGrantee = 13;

QString logGenerator() { return officeTable(kLogTable)->generator; }

// The first column of every row of a query, as text.
QStringList firstColumn(Transaction& tr, const QString& sql)
{
    Statement st(tr, sql);
    st.execute();
    QStringList values;
    while (st.next())
        values << st.value(0).toString();
    return values;
}

// "ROLE X", "PUBLIC" or "USER X": whom a REVOKE names.
QString grantee(const QString& name, int type)
{
    if (type == kRoleGrantee)
        return QStringLiteral("ROLE ") + SqlText::quoteIdentifier(name);
    if (name == QLatin1String("PUBLIC"))
        return name;
    return QStringLiteral("USER ") + SqlText::quoteIdentifier(name);
}

// Columns added at the end of their tables: the log's old key and the user
// table's must-change flag.
void addColumns(Connection& sysdba, QStringList& done)
{
    struct Column
    {
        QString table, name, type;
    };
    const Column columns[] = {{kLogTable, kOldKeyColumn, QStringLiteral("BIGINT")},
                              {kUserTable, kPasswordChangeColumn, QStringLiteral("SMALLINT")}};
    Transaction tr(sysdba);
    tr.start();
    for (const Column& c : columns) {
        const QStringList present = firstColumn(
            tr, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                               "AND RDB$FIELD_NAME = '%2'")
                    .arg(c.table, c.name));
        if (present.isEmpty()) {
            tr.executeImmediate(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(c.table, c.name, c.type));
            done << c.table + QLatin1Char('.') + c.name;
        }
    }
    // Triggers and procedures may name the columns only once they are committed.
    tr.commit();
}

// Key triggers that are missing and log triggers that do not yet keep the
// old key, with the rights each needs of its own.
void writeTriggers(Transaction& tr, QStringList& done)
{
    QSet<QString> present;
    QSet<QString> current; // log triggers that fill the old key column
    {
        Statement st(tr, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), "
                                        "IIF(RDB$TRIGGER_SOURCE CONTAINING '%1', 1, 0) FROM RDB$TRIGGERS "
                                        "WHERE RDB$TRIGGER_NAME STARTING WITH 'TRG_'")
                             .arg(kOldKeyColumn));
        st.execute();
        while (st.next()) {
            present.insert(st.value(0).toString());
            if (st.value(1).toInt() == 1)
                current.insert(st.value(0).toString());
        }
    }
    for (const OfficeTable& t : officeTables()) {
        if (t.name == kLogTable)
            continue;
        const QString key = keyTriggerName(t.name);
        if (!present.contains(key)) {
            tr.executeImmediate(keyTriggerSql(t));
            tr.executeImmediate(QStringLiteral("GRANT USAGE ON GENERATOR %1 TO TRIGGER %2").arg(t.generator, key));
            done << key;
        }
        const QString log = logTriggerName(t.name);
        if (!current.contains(log)) {
            tr.executeImmediate(logTriggerSql(t));
            tr.executeImmediate(QStringLiteral("GRANT INSERT ON %1 TO TRIGGER %2").arg(kLogTable, log));
            tr.executeImmediate(QStringLiteral("GRANT USAGE ON GENERATOR %1 TO TRIGGER %2").arg(logGenerator(), log));
            done << log;
        }
    }
}

struct Grant
{
    QString object;
    QString user;
    int type;
};

std::vector<Grant> grants(Transaction& tr, const QString& sql)
{
    std::vector<Grant> found;
    Statement st(tr, sql);
    st.execute();
    while (st.next())
        found.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toInt()});
    return found;
}

// USAGE on a generator, held by anyone but its owner and the triggers.
void withdrawGeneratorRights(Transaction& tr, QStringList& done)
{
    const std::vector<Grant> held = grants(
        tr, QStringLiteral("SELECT DISTINCT TRIM(p.RDB$RELATION_NAME), TRIM(p.RDB$USER), p.RDB$USER_TYPE "
                           "FROM RDB$USER_PRIVILEGES p JOIN RDB$GENERATORS g ON g.RDB$GENERATOR_NAME = p.RDB$RELATION_NAME "
                           "WHERE p.RDB$PRIVILEGE = 'G' AND p.RDB$USER_TYPE IN (%1, %2) "
                           "AND COALESCE(g.RDB$SYSTEM_FLAG, 0) = 0 AND p.RDB$USER IS DISTINCT FROM g.RDB$OWNER_NAME")
                .arg(kUserGrantee)
                .arg(kRoleGrantee));
    for (const Grant& g : held) {
        tr.executeImmediate(QStringLiteral("REVOKE USAGE ON GENERATOR %1 FROM %2")
                                .arg(SqlText::quoteIdentifier(g.object), grantee(g.user, g.type)));
        done << QStringLiteral("USAGE ON %1 FROM %2").arg(g.object, g.user);
    }
}

// Every right on the user table, held by anyone but its owner and the
// procedure that shows a user his own row.
void withdrawUserTableRights(Transaction& tr, QStringList& done)
{
    const std::vector<Grant> held = grants(
        tr, QStringLiteral("SELECT DISTINCT TRIM(p.RDB$RELATION_NAME), TRIM(p.RDB$USER), p.RDB$USER_TYPE "
                           "FROM RDB$USER_PRIVILEGES p JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = p.RDB$RELATION_NAME "
                           "WHERE p.RDB$RELATION_NAME = '%1' AND p.RDB$USER_TYPE IN (%2, %3) "
                           "AND p.RDB$USER IS DISTINCT FROM r.RDB$OWNER_NAME")
                .arg(kUserTable)
                .arg(kUserGrantee)
                .arg(kRoleGrantee));
    for (const Grant& g : held) {
        tr.executeImmediate(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(kUserTable, grantee(g.user, g.type)));
        done << QStringLiteral("%1 FROM %2").arg(kUserTable, g.user);
    }
}

QString currentUserProcedureSql()
{
    return QStringLiteral("CREATE PROCEDURE %1\n"
                          "RETURNS (USER_ID BIGINT, USR_NM VARCHAR(20), USR_ADMIN SMALLINT)\n"
                          "AS\n"
                          "BEGIN\n"
                          "  FOR SELECT USER_ID, USR_NM, USR_ADMIN FROM %2\n"
                          "      WHERE USR_NM = CURRENT_USER\n"
                          "      INTO :USER_ID, :USR_NM, :USR_ADMIN\n"
                          "  DO SUSPEND;\n"
                          "END")
        .arg(kCurrentUserProcedure, kUserTable);
}

bool procedurePresent(Transaction& tr, const QString& name)
{
    return !firstColumn(tr, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                           "WHERE RDB$PROCEDURE_NAME = '%1'")
                                .arg(name))
                .isEmpty();
}

// The user's own digest: read at the login, replaced when he changes his
// password or his digest is of an earlier form.
void addPasswordProcedures(Transaction& tr, QStringList& done)
{
    struct Procedure
    {
        QString name, sql, update;
    };
    const Procedure procedures[] = {
        {kCurrentPasswordProcedure,
         QStringLiteral("CREATE PROCEDURE %1\n"
                        "RETURNS (USR_PW VARCHAR(100), USR_PW_CHANGE SMALLINT)\n"
                        "AS\n"
                        "BEGIN\n"
                        "  FOR SELECT USR_PW, COALESCE(USR_PW_CHANGE, 0) FROM %2\n"
                        "      WHERE USR_NM = CURRENT_USER\n"
                        "      INTO :USR_PW, :USR_PW_CHANGE\n"
                        "  DO SUSPEND;\n"
                        "END")
             .arg(kCurrentPasswordProcedure, kUserTable),
         QString()},
        {kSetCurrentPasswordProcedure,
         QStringLiteral("CREATE PROCEDURE %1 (USR_PW VARCHAR(100))\n"
                        "AS\n"
                        "BEGIN\n"
                        "  UPDATE %2 SET USR_PW = :USR_PW, USR_PW_CHANGE = 0\n"
                        "      WHERE USR_NM = CURRENT_USER;\n"
                        "END")
             .arg(kSetCurrentPasswordProcedure, kUserTable),
         QStringLiteral("USR_PW, USR_PW_CHANGE")},
    };
    for (const Procedure& p : procedures) {
        if (procedurePresent(tr, p.name))
            continue;
        tr.executeImmediate(p.sql);
        tr.executeImmediate(QStringLiteral("GRANT SELECT ON %1 TO PROCEDURE %2").arg(kUserTable, p.name));
        if (!p.update.isEmpty())
            tr.executeImmediate(QStringLiteral("GRANT UPDATE (%1) ON %2 TO PROCEDURE %3").arg(p.update, kUserTable, p.name));
        for (const QString& role : kRoles)
            tr.executeImmediate(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO ROLE %2").arg(p.name, role));
        done << p.name;
    }
}

void addCurrentUserProcedure(Transaction& tr, QStringList& done)
{
    const QStringList present = firstColumn(
        tr, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                .arg(kCurrentUserProcedure));
    if (!present.isEmpty())
        return;
    tr.executeImmediate(currentUserProcedureSql());
    tr.executeImmediate(QStringLiteral("GRANT SELECT ON %1 TO PROCEDURE %2").arg(kUserTable, kCurrentUserProcedure));
    for (const QString& role : kRoles)
        tr.executeImmediate(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO ROLE %2").arg(kCurrentUserProcedure, role));
    done << kCurrentUserProcedure;
}

} // namespace

QString keyTriggerName(const QString& table) { return QStringLiteral("TRG_%1_KEY").arg(table); }

QString logTriggerName(const QString& table) { return QStringLiteral("TRG_%1_LOG").arg(table); }

QString keyTriggerSql(const OfficeTable& table)
{
    return QStringLiteral("CREATE TRIGGER %1 FOR %2\n"
                          "ACTIVE BEFORE INSERT POSITION 0\n"
                          "AS\n"
                          "BEGIN\n"
                          "  IF (NEW.%3 IS NULL) THEN\n"
                          "    NEW.%3 = NEXT VALUE FOR %4;\n"
                          "END")
        .arg(keyTriggerName(table.name), table.name, table.key, table.generator);
}

QString logTriggerSql(const OfficeTable& table)
{
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2\n"
                          "ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
                          "AS\n"
                          "BEGIN\n"
                          "  INSERT INTO %4 (LOG_ID, OP_TIMESTAMP, LOG_TABLE, LOG_TABLE_ID_FR, %5,\n"
                          "                        LOG_OP_TYPE, LOG_USR_NM, LOG_ROLE_NM)\n"
                          "  VALUES (NEXT VALUE FOR %6, CURRENT_TIMESTAMP, '%2',\n"
                          "          IIF(DELETING, OLD.%3, NEW.%3),\n"
                          "          IIF(UPDATING AND OLD.%3 IS DISTINCT FROM NEW.%3, OLD.%3, NULL),\n"
                          "          IIF(INSERTING, 1, IIF(UPDATING, 2, 3)),\n"
                          "          SUBSTRING(CURRENT_USER FROM 1 FOR 20), SUBSTRING(CURRENT_ROLE FROM 1 FOR 20));\n"
                          "END")
        .arg(logTriggerName(table.name), table.name, table.key, kLogTable, kOldKeyColumn, logGenerator());
}

QStringList apply(Connection& sysdba)
{
    QStringList done;
    addColumns(sysdba, done);
    Transaction tr(sysdba);
    tr.start();
    writeTriggers(tr, done);
    withdrawGeneratorRights(tr, done);
    withdrawUserTableRights(tr, done);
    addCurrentUserProcedure(tr, done);
    addPasswordProcedures(tr, done);
    tr.commit();
    return done;
}

} // namespace SchemaUpgrade
