#pragma once

#include "db/DatasetName.h"
#include "db/dataset/Dataset.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The data module's datasets and queries, declared once as data: the data
// module builds every dataset, its data source, master link, display rules and
// derived columns from these rows.

// A column shown from another dataset, found there by that dataset's key.
struct LookupDef
{
    QString name;      // derived column, e.g. "ORD_CLIENT_NAME_LU"
    QString reference; // reference column of this dataset
    DatasetName dataset; // dataset looked into
    QString shown;     // column shown from the row found there
    QString label;
};

enum class DatasetKind {
    Editable,    // the four write statements of the table
    ReadOnly,    // select (and refresh) only
    InsertOnly,  // insert and refresh, no update or delete
};

enum class DatasetConnection { Main, Users };

struct DatasetDef
{
    DatasetName name;      // Datasets::IBDataSetOrders
    SourceName dataSource; // Sources::DSOrders
    QString table;      // the office table (OfficeTables.h) read and written
    QString select;     // empty: every row of the table in key order
    std::optional<SourceName> master; // data source of the master, if any
    DatasetKind kind = DatasetKind::Editable;
    DatasetConnection connection = DatasetConnection::Main;
    QStringList hidden;
    QStringList money;
    std::vector<LookupDef> lookups;
    QString keyByName;  // update/delete/refresh select the row by this column (old value)
};

// How every row of a detail list is read at once, for all its masters: the
// select (without the master's parameter, ordered by the column that holds
// the master's key), that column, and the master's column the detail's
// parameter comes from.
struct DetailRowsDef
{
    QString select;
    QString groupColumn;
    QString masterColumn;
};

// Every dataset and query of the data module, in declaration order.
const std::vector<DatasetDef>& datasetDefinitions();

// What a dataset is built from: its row and the facts of its table
// (OfficeTables.h: the columns with their labels, the key, the generator).
// Master links and derived columns name other datasets and are left to the
// data module. DatabaseError for a table that is no office table.
DatasetSpec specOf(const DatasetDef& def);

// The look-up column a definition names, looking into `source`.
LookupSpec lookupSpecOf(const LookupDef& lookup, Dataset& source);

// How the rows of a detail list are read for all its masters at once; none
// for a dataset that is no detail.
std::optional<DetailRowsDef> detailRowsOf(const DatasetDef& def);

// The names of the datasets in the order the opening sequence opens them.
const std::vector<DatasetName>& openingSequence();
// The datasets that derived columns look into, each once.
const std::vector<DatasetName>& lookupSourceNames();

// The edit mask a column takes wherever the user types into it (empty: none).
QString editMaskFor(const QString& column);
