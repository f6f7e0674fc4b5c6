#pragma once

#include "db/dataset/DatasetTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

// One column of an office table as the database declares it.
struct ColumnInfo
{
    QString name;
    FieldType type;
    int width;     // characters of a VARCHAR, 0 otherwise
    bool required; // NOT NULL: must have a value when a row is posted
    QString label; // grid title, report alias and the name in messages
};

// One office table: its key, the generator that fills the key, its columns in order.
struct TableInfo
{
    QString name;
    QString keyColumn;
    QString generator;
    std::vector<ColumnInfo> columns;

    const ColumnInfo* column(const QString& name) const;
};

// The 25 tables of the office database: the one place the program takes
// column types, widths, required flags and labels from.
namespace SchemaCatalog {

const std::vector<TableInfo>& tables();
// Null when the table is unknown (names are matched exactly, upper case).
const TableInfo* table(const QString& name);
const ColumnInfo* column(const QString& table, const QString& column);
// The first table (in catalogue order) with a column of that name; null when none.
// Column names carry their table's prefix, so a query's result column finds its
// definition without knowing the table.
const ColumnInfo* findColumn(const QString& column);
// The column's label, or the column name itself when the catalogue lacks it.
QString label(const QString& table, const QString& column);

} // namespace SchemaCatalog
