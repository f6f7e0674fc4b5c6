#pragma once

#include "db/fb/Column.h"

#include <QString>

#include <vector>

class Transaction;

// What the server tells of a table a dataset writes, for the parts its
// definition leaves out.
namespace TableDescription {

// The table's columns in their order, as a select of all of them describes
// them (prepared, never executed).
std::vector<Column> columns(Transaction& transaction, const QString& table);

// The column of the table's primary key; empty when the key is not one column.
QString primaryKey(Transaction& transaction, const QString& table);

} // namespace TableDescription
