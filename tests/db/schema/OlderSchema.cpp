/*
 * Turns a freshly created office database back into its older form by running three SYSDBA batches
 * in a fixed order. The first batch drops the three SP_CURRENT_USR* procedures and each table's
 * key trigger, and rewrites each log trigger in its older text. The second drops the log's old-key
 * column and the user table's password-change column. The third grants generator and user-table
 * rights to the two roles.
 */
#include "OlderSchema.h"

#include "ExpectedSchema.h"
#include "OfficeDatabase.h"

#include <QStringList>


namespace OlderSchema {

namespace {

// The log trigger as the earlier script wrote it.
QString olderLogTrigger(const QString& table, const QString& key)
{
    // CREATE OR ALTER replaces the trigger the script made, so TBL_CLIENTS with key CLIENT_ID
    // becomes TRG_TBL_CLIENTS_LOG. It logs OLD's key on delete and NEW's otherwise, writes op type
    // 1, 2 or 3 for insert, update or delete, and cuts user and role to 20 characters.
    return QStringLiteral("CREATE OR ALTER TRIGGER TRG_%1_LOG FOR %1\n"
                          "ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
                          "AS\n"
                          "BEGIN\n"
                          "  INSERT INTO TBL_LOGS (LOG_ID, OP_TIMESTAMP, LOG_TABLE, LOG_TABLE_ID_FR,\n"
                          "                        LOG_OP_TYPE, LOG_USR_NM, LOG_ROLE_NM)\n"
                          "  VALUES (NEXT VALUE FOR GEN_USER_LOGS_ID, CURRENT_TIMESTAMP, '%1',\n"
                          "          IIF(DELETING, OLD.%2, NEW.%2),\n"
                          "          IIF(INSERTING, 1, IIF(UPDATING, 2, 3)),\n"
                          "          SUBSTRING(CURRENT_USER FROM 1 FOR 20), SUBSTRING(CURRENT_ROLE FROM 1 FOR 20));\n"
                          "END")
        .arg(table, key);
}

} // namespace

void makeFrom(const OfficeDatabase& db)
{
    QStringList triggers{QStringLiteral("DROP PROCEDURE SP_CURRENT_USR"), QStringLiteral("DROP PROCEDURE SP_CURRENT_USR_PW"),
                         QStringLiteral("DROP PROCEDURE SP_SET_CURRENT_USR_PW")};
    QStringList rights{QStringLiteral("GRANT ALL ON TBL_USR TO ROLE YONETICI"),
                       QStringLiteral("GRANT USAGE ON GENERATOR GEN_USER_LOGS_ID TO ROLE YONETICI")};
    for (const ExpectedSchema::Table& t : ExpectedSchema::tables()) {
        const QString table = QLatin1String(t.table);
        // TBL_LOGS gets no key-trigger drop, log trigger or generator grant from the loop.
        // YONETICI's right on GEN_USER_LOGS_ID comes only from the fixed entry above.
        if (table == QLatin1String("TBL_LOGS"))
            continue;
        triggers << QStringLiteral("DROP TRIGGER TRG_%1_KEY").arg(table)
                 << olderLogTrigger(table, QLatin1String(t.key));
        rights << QStringLiteral("GRANT USAGE ON GENERATOR %1 TO ROLE YONETICI").arg(QLatin1String(t.generator));
        // TBL_USR's generator goes to YONETICI alone, while every other table's generator goes to
        // both roles.
        if (table != QLatin1String("TBL_USR"))
            rights << QStringLiteral("GRANT USAGE ON GENERATOR %1 TO ROLE KULLANICI").arg(QLatin1String(t.generator));
    }
    db.run(triggers);
    // Runs after the trigger batch, whose rewritten log triggers no longer name
    // LOG_TABLE_OLD_ID_FR.
    db.run({QStringLiteral("ALTER TABLE TBL_LOGS DROP LOG_TABLE_OLD_ID_FR"),
            QStringLiteral("ALTER TABLE TBL_USR DROP USR_PW_CHANGE")});
    db.run(rights);
}

} // namespace OlderSchema
