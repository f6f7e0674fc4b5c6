#pragma once

#include "db/dataset/DatasetTypes.h"

#include <QString>
#include <QStringList>

// The five statements of a table's dataset, made by one rule from its columns:
//   select  every column, every row, in key order;
//   insert  every column, the key included;
//   update  every column, the key included, of the row whose key equals its old value;
//   delete  the row whose key equals its old value;
//   refresh every column of the row whose key equals its current value.
// Parameters are named after the columns, old values with the prefix OLD_.
// A dataset that finds its rows by another column (keyByName) uses that column
// in place of the key in update, delete and refresh. Read-only datasets get
// select and refresh only, insert-only ones select, insert and refresh.
struct GeneratedStatements
{
    QString select;
    QString insert;
    QString modify;
    QString remove;
    QString refresh;

    static GeneratedStatements forTable(const QString& table, const QStringList& columns, const QString& keyColumn,
                                        DatasetWrites writes, const QString& keyByName = {});
};

// A table or column name as a quoted SQL identifier ("NAME", inner quotes doubled).
QString quotedIdentifier(const QString& name);
