#include "db/dataset/TableDescription.h"

#include "db/dataset/StatementGenerator.h"

#include "db/fb/Statement.h"

namespace TableDescription {

QString everyColumn(const QString& table) { return QStringLiteral("SELECT * FROM ") + quotedIdentifier(table); }

QString primaryKey(Transaction& transaction, const QString& table)
{
    Statement st(transaction, QStringLiteral(
        "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME = :TABLE_NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    st.setParam(QStringLiteral("TABLE_NAME"), table);
    st.execute();
    const std::vector<Row> keyColumns = st.fetchAll();
    return keyColumns.size() == 1 ? keyColumns.front().front().toString() : QString();
}

} // namespace TableDescription
