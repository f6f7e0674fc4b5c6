#pragma once

#include <QMetaType>

// Column types as the server describes a statement's result columns.
enum class FieldType {
    SmallInt,  // SMALLINT: yes/no flags (1/0), small numbers
    Integer,   // INTEGER
    BigInt,    // BIGINT: keys and references
    Double,    // DOUBLE PRECISION (and FLOAT): money, amounts
    VarChar,   // VARCHAR(width) and CHAR(width)
    Date,      // DATE
    Time,      // TIME
    Timestamp, // TIMESTAMP
    Other,     // anything else (scaled numbers, blobs), and a column not described yet
};

// Where the current row of a dataset stands.
enum class DatasetState {
    Inactive, // closed: no rows, no current row
    Browse,   // open, the current row is shown as stored
    Insert,   // a new row is being filled (not yet in the database)
    Edit,     // the current row is being changed (not yet in the database)
};

// Which write statements a dataset is given from its table.
enum class DatasetWrites {
    All,        // insert, update, delete and refresh
    ReadOnly,   // refresh only: a list that is read, never written
    InsertOnly, // insert and refresh: rows can be added, not changed or deleted
};

Q_DECLARE_METATYPE(DatasetState)
