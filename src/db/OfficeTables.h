#pragma once

#include "db/dataset/Dataset.h"

#include <QString>

#include <vector>

// The tables of the office database as the data module knows them: what the
// server cannot tell. Each table's columns in order with their labels (grid
// titles, report aliases and the names in messages) and, for the SMALLINT
// columns that hold yes/no as 1/0, that they are flags (the server sees only
// small integers: tax rates and operation codes are SMALLINT too); its key
// column and the generator that fills the key. Types, widths and NOT NULL flags are not
// repeated here: a dataset takes them from the server's description of its
// statement (the creation script src/db/schema/voxa.sql declares them).
struct OfficeTable
{
    QString name;
    QString key;
    QString generator;
    std::vector<ColumnSpec> columns;
};

// The 25 tables of the office database.
const std::vector<OfficeTable>& officeTables();
// Null for a name that is no office table (names are matched exactly, upper case).
const OfficeTable* officeTable(const QString& name);
