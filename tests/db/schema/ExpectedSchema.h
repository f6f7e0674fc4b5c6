#pragma once

#include <vector>

// The office database as the program expects to find it, written out table by
// table: what the creation script must produce.
namespace ExpectedSchema {

struct Column
{
    const char* table;
    const char* column;
    const char* type; // BIGINT, INTEGER, SMALLINT, DOUBLE PRECISION, DATE, TIME, TIMESTAMP, VARCHAR
    int width;        // characters, VARCHAR only
    bool required;    // NOT NULL
};

struct Table
{
    const char* table;
    const char* key;
    const char* generator;
};

// A column holding the key of a row of another table.
struct Reference
{
    const char* table;
    const char* column;
    const char* parent;
};

const std::vector<Column>& columns();
const std::vector<Table>& tables();
const std::vector<Reference>& references();

// References kept without a foreign key (only indexed): the 32-bit notary link,
// which the server cannot tie to a 64-bit key, and the calendar's user
// references, whose user rows are written and deleted on another connection.
bool isUndeclaredReference(const char* column);

} // namespace ExpectedSchema
