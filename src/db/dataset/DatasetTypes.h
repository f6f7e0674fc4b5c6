#pragma once

#include <QMetaType>

// Column types as the schema declares them.
enum class FieldType {
    SmallInt,  // SMALLINT: yes/no flags (1/0), tax rates
    Integer,   // INTEGER
    BigInt,    // BIGINT: keys and references
    Double,    // DOUBLE PRECISION: money, amounts, page counts
    VarChar,   // VARCHAR(width) in WIN1254
    Date,      // DATE
    Time,      // TIME
    Timestamp, // TIMESTAMP
    Other,     // anything a custom query yields that the schema does not name (sums, blobs)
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
