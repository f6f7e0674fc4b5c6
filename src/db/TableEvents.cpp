#include "db/TableEvents.h"

#include "db/OfficeTables.h"
#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QSet>

namespace TableEvents {

QString eventName(const QString& table) { return QStringLiteral("VOXA_") + table; }

QString triggerName(const QString& table) { return QStringLiteral("EV_") + table; }

QStringList tables()
{
    QStringList names;
    for (const OfficeTable& t : officeTables())
        if (t.name != QLatin1String("TBL_LOGS"))
            names << t.name;
    return names;
}

QString triggerSql(const QString& table)
{
    return QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100 AS "
                          "BEGIN POST_EVENT '%3'; END")
        .arg(triggerName(table), table, eventName(table));
}

QStringList ensure(Connection& connection)
{
    Transaction tr(connection);
    tr.start();
    QSet<QString> present;
    {
        Statement st(tr, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'EV_'"));
        st.execute();
        while (st.next())
            present.insert(st.value(0).toString());
    }
    QStringList added;
    for (const QString& table : tables()) {
        if (present.contains(triggerName(table)))
            continue;
        tr.executeImmediate(triggerSql(table));
        added << table;
    }
    tr.commit();
    return added;
}

} // namespace TableEvents
