#include "db/fb/Generator.h"

#include "db/fb/SqlText.h"
#include "db/fb/Statement.h"

qint64 Generator::next(Transaction& transaction, const QString& name, qint64 step)
{
    Statement st(transaction, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                                  .arg(SqlText::quoteIdentifier(name))
                                  .arg(step));
    return st.scalar().toInt64();
}
