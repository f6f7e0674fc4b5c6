/*
 * Prepares a data module on a fresh copy of the database for a test, and runs statements on its
 * main transaction. attach must come before exec, scalar or count, since all three work through
 * IB_TRVOXA, which attach starts.
 */
#include "support/TestOffice.h"

#include "db/TVOXA_DM.h"
#include "db/fb/Statement.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

namespace TestOffice {

QString attach(TVOXA_DM& dm, const QString& copyName, const QStringList& rows)
{
    const QString path = TestDatabase::createCopy(copyName);
    const QStringList params = {QStringLiteral("user_name=SYSDBA"),
                                QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                                QStringLiteral("lc_ctype=WIN1254")};
    dm.IBDBVOXA.attach(TestDatabase::connectString(path), params);
    dm.IB_TRVOXA.start();
    for (const QString& sql : rows)
        exec(dm, sql);
    // Committed with the transaction kept open, so the second connection attached next reads the
    // seeded rows.
    dm.IB_TRVOXA.commitRetaining();
    dm.IBDBUSERS.attach(TestDatabase::connectString(path), params);
    dm.IB_TRUSERS.start();
    dm.DoGenericEventAssignments();
    return path;
}

void exec(TVOXA_DM& dm, const QString& sql)
{
    Statement st(dm.IB_TRVOXA, sql);
    st.execute();
}

QVariant scalar(TVOXA_DM& dm, const QString& sql)
{
    Statement st(dm.IB_TRVOXA, sql);
    st.execute();
    // A query with no row gives an invalid QVariant, which count turns into 0.
    return st.next() ? st.value(0).toVariant() : QVariant();
}

int count(TVOXA_DM& dm, const char* table)
{
    return scalar(dm, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

} // namespace TestOffice
