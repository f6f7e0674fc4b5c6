/*
 * Builds the SQL text a dataset uses for one table from its column list: a select ordered by the
 * key, a single-row refresh and, as far as the writes mode allows, insert, update and delete
 * statements. Identifiers are double-quoted, and each value is a named parameter that carries its
 * column's name.
 */
#include "db/dataset/StatementGenerator.h"

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b".
QString quotedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

GeneratedStatements GeneratedStatements::forTable(const QString& table, const QStringList& columnNames,
                                                  const QString& keyColumn, DatasetWrites writes,
                                                  const QString& keyByName)
{
    QStringList columns, params, assignments;
    for (const QString& c : columnNames) {
        columns << quotedIdentifier(c);
        params << QLatin1Char(':') + c;
        assignments << quotedIdentifier(c) + QStringLiteral(" = :") + c;
    }
    // Rows are matched on keyByName when it is given, otherwise on keyColumn; the select always
    // orders by keyColumn.
    const QString rowKey = keyByName.isEmpty() ? keyColumn : keyByName;
    const QString from = QStringLiteral(" FROM ") + quotedIdentifier(table);
    const QString columnList = columns.join(QStringLiteral(", "));

    GeneratedStatements s;
    s.select = QStringLiteral("SELECT ") + columnList + from + QStringLiteral(" ORDER BY ") + quotedIdentifier(keyColumn);
    s.refresh = QStringLiteral("SELECT ") + columnList + from + QStringLiteral(" WHERE ") + quotedIdentifier(rowKey)
                + QStringLiteral(" = :") + rowKey;
    if (writes == DatasetWrites::ReadOnly)
        return s;
    s.insert = QStringLiteral("INSERT INTO ") + quotedIdentifier(table) + QStringLiteral(" (") + columnList
               + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (writes == DatasetWrites::InsertOnly)
        return s;
    // The WHERE clause binds :OLD_ plus the key, a parameter separate from the SET clause's own,
    // so the key's old and new values are bound independently.
    s.modify = QStringLiteral("UPDATE ") + quotedIdentifier(table) + QStringLiteral(" SET ")
               + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + quotedIdentifier(rowKey)
               + QStringLiteral(" = :OLD_") + rowKey;
    s.remove = QStringLiteral("DELETE") + from + QStringLiteral(" WHERE ") + quotedIdentifier(rowKey)
               + QStringLiteral(" = :OLD_") + rowKey;
    return s;
}
