#pragma once

#include <QString>

class Transaction;

// What the server tells of a table a dataset writes, for the parts its
// definition leaves out.
namespace TableDescription {

// A select of every column of the table in their order: prepared (never
// executed), it describes them.
QString everyColumn(const QString& table);

// The column of the table's primary key; empty when the key is not one column.
QString primaryKey(Transaction& transaction, const QString& table);

} // namespace TableDescription
