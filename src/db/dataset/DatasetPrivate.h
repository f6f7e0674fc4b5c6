#pragma once

// The inside of a Dataset, shared by its source files (Dataset.cpp for the
// definition, opening and master/detail, DatasetNavigation.cpp, DatasetEditing.cpp).

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/RowStore.h"
#include "db/dataset/StatementGenerator.h"

#include "db/fb/Statement.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

struct Dataset::Impl
{
    using Row = RowStore::Values; // one value per stored column

    // --- definition
    DatasetSpec spec; // display rules, also for fields a query adds when it opens
    QString table, keyField, generator;
    bool tableLearnt = false; // what the definition left out was asked of the server
    DatasetWrites writes = DatasetWrites::All;
    GeneratedStatements generated;
    QString selectSql, insertSql, modifySql, deleteSql, refreshSql;
    QHash<QString, QVariant> params; // by upper-case name
    QPointer<DataSource> master;
    Transaction* transaction = nullptr;
    bool autoCommitRetaining = true;
    bool conflictCheck = false;

    // --- fields: the columns the definition names first, then derived ones,
    // then columns only a query gives; stored columns are numbered separately
    // (a derived field has none)
    std::vector<std::unique_ptr<Field>> fields;
    int definedFields = 0;         // how many fields the definition names
    std::vector<char> described;   // per field: type, width and required flag are known
    int undescribed = 0;           // defined fields no statement has described yet
    std::vector<int> storeColumn; // per field, -1 for a derived one
    std::vector<int> fieldOfColumn; // per stored column, the field
    QHash<QString, int> fieldIndex; // by name
    std::vector<QPointer<Dataset>> lookupSources; // per field, null unless derived
    std::vector<QMetaObject::Connection> lookupConnections;

    // --- rows
    RowStore rows;          // every fetched row, plus rows added since
    std::vector<int> view;  // store indices of the rows the filter lets through, in order
    RowFilter filter;
    // The select while it may give more rows, and the stored column of each of its columns (-1: none).
    std::unique_ptr<Statement> reader;
    std::vector<int> readerTarget;
    DatasetState state = DatasetState::Inactive;
    int cursor = -1;
    bool bof = true;
    bool eof = true;
    bool modified = false;
    Row original;            // Edit: the row as it was before the edit
    int cursorBeforeInsert = -1;
    quint64 generation = 0;  // changes with every change of the stored rows

    // --- data sources showing this dataset (they carry the detail links)
    std::vector<QPointer<DataSource>> sources;

    // --- prepared write statements, dropped on close
    struct Prepared
    {
        QString sql;
        std::unique_ptr<Statement> statement;
    };
    Prepared insertSt, modifySt, deleteSt;

    // --- look-up indexes into this dataset's rows: key column -> normalized key -> store index
    // (whole numbers as numbers: reports look up many thousand keys a second).
    struct Index
    {
        quint64 generation = ~quint64(0);
        QHash<qint64, int> byNumber;
        QHash<QString, int> byText;
    };
    mutable QHash<int, Index> indexes;  // by the key's field index

    int width() const { return int(fieldOfColumn.size()); }
    int currentStore() const { return view[size_t(cursor)]; }
    QVariant currentStored(int column) const { return rows.value(currentStore(), column); }
    void setCurrentStored(int column, const QVariant& v) { rows.setValue(currentStore(), column, v, width()); }
    bool hasCurrent() const { return cursor >= 0 && cursor < int(view.size()); }
    // No rows, no current row, no select reading on.
    void forgetRows()
    {
        reader.reset();
        readerTarget.clear();
        rows.clear();
        view.clear();
        original.clear();
        cursor = -1;
        bof = eof = true;
        modified = false;
        ++generation;
    }
    void dropStatements()
    {
        insertSt = {};
        modifySt = {};
        deleteSt = {};
    }
};

namespace DatasetDetail {

// The texts of the misuse errors, as the error handler expects them.
QString closedDataset();
QString notEditing();
QString readOnlyDataset();
QString emptyDataset();

// A value as a key for look-up indexes: integers and integral doubles alike.
QString keyOf(const QVariant& value);
// The whole number a value's key stands for ("#" keys), or nothing.
std::optional<qint64> wholeKeyOf(const QVariant& value);
// Equality of two stored values of one field (numbers by value).
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace DatasetDetail
