#include "db/dataset/StatementGenerator.h"

#include "db/dataset/SchemaCatalog.h"

#include <QStringList>

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

GeneratedStatements GeneratedStatements::forTable(const TableInfo& table, DatasetWrites writes, const QString& keyByName)
{
    QStringList columns, params, assignments;
    for (const ColumnInfo& c : table.columns) {
        columns << quoted(c.name);
        params << QLatin1Char(':') + c.name;
        assignments << quoted(c.name) + QStringLiteral(" = :") + c.name;
    }
    const QString rowKey = keyByName.isEmpty() ? table.keyColumn : keyByName;
    const QString from = QStringLiteral(" FROM ") + quoted(table.name);
    const QString columnList = columns.join(QStringLiteral(", "));

    GeneratedStatements s;
    s.select = QStringLiteral("SELECT ") + columnList + from + QStringLiteral(" ORDER BY ") + quoted(table.keyColumn);
    s.refresh = QStringLiteral("SELECT ") + columnList + from + QStringLiteral(" WHERE ") + quoted(rowKey)
                + QStringLiteral(" = :") + rowKey;
    if (writes == DatasetWrites::ReadOnly)
        return s;
    s.insert = QStringLiteral("INSERT INTO ") + quoted(table.name) + QStringLiteral(" (") + columnList
               + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (writes == DatasetWrites::InsertOnly)
        return s;
    s.modify = QStringLiteral("UPDATE ") + quoted(table.name) + QStringLiteral(" SET ")
               + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + quoted(rowKey)
               + QStringLiteral(" = :OLD_") + rowKey;
    s.remove = QStringLiteral("DELETE") + from + QStringLiteral(" WHERE ") + quoted(rowKey) + QStringLiteral(" = :OLD_")
               + rowKey;
    return s;
}
