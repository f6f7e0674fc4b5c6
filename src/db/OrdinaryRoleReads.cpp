#include "db/OrdinaryRoleReads.h"

#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QStringList>

namespace OrdinaryRoleReads {

int withdraw(Connection& sysdba)
{
    Transaction tr(sysdba);
    tr.start();
    QStringList tables;
    {
        Statement granted(tr, QStringLiteral("SELECT DISTINCT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                                             "WHERE RDB$USER = 'KULLANICI' AND RDB$PRIVILEGE = 'S' "
                                             "AND RDB$RELATION_NAME IN ('TBL_USR', 'TBL_LOGS')"));
        granted.execute();
        while (granted.next())
            tables << granted.value(0).toString();
    }
    // The names come from the fixed list above, never from outside.
    for (const QString& table : tables)
        tr.executeImmediate(QStringLiteral("REVOKE SELECT ON %1 FROM KULLANICI").arg(table));
    tr.commit();
    return int(tables.size());
}

} // namespace OrdinaryRoleReads
