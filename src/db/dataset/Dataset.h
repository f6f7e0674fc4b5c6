#pragma once

#include "db/dataset/DatasetTypes.h"
#include "db/dataset/Field.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSource;
class Statement;
class Transaction;

// A column of a dataset's table as its definition names it. Its type, width
// and NOT NULL flag are the server's: the dataset takes them from the column
// description of the first statement that reads the column.
struct ColumnSpec
{
    QString name{};
    QString label{}; // grid title, report alias and the name in messages; empty: the name
    bool flag = false; // a yes/no column stored as 1/0 (Field::isFlag)
};

// Everything a dataset is made from, in one value:
//
//   Dataset people(DatasetSpec{.name = "People", .table = "PEOPLE",
//                              .columns = {{"PERSON_ID", "No"}, {"NICK", "Kısa Ad"}, {"NOTES", "Notlar"}},
//                              .keyField = "PERSON_ID", .generator = "GEN_PEOPLE_ID",
//                              .hidden = {"NOTES"}});
//   Dataset phones(DatasetSpec{.name = "Phones", .table = "PHONES",
//       .select = "SELECT * FROM \"PHONES\" WHERE \"PHONE_PERSON\" = :\"PERSON_ID\"",
//       .master = &dsPeople});
struct DatasetSpec
{
    QString name{};   // the name the dataset is known by
    // The table for which the write statements are generated. Empty for a
    // query (its fields then come from the result columns when it first opens).
    QString table{};
    // The table's columns in order (for a query: the result columns that
    // derived columns and display rules refer to before it opens). Empty: the
    // dataset takes them from the server when it first opens (their labels
    // are then their names).
    std::vector<ColumnSpec> columns{};
    // The table's key column. Empty: the table's primary key, which the
    // dataset asks the server for when it first opens.
    QString keyField{};
    // The generator from which the table's insert trigger fills the key of a
    // new row; empty: none (a new row brings its key itself). With one, a new
    // row is posted without a key and takes the one the server hands back
    // (INSERT ... RETURNING); the dataset never draws from the generator.
    QString generator{};
    // The select statement; empty: every column of the table, every row, in key order.
    // Named parameters (:NAME or :"NAME") come from the master's column of the
    // same name, else from setParam(). The table's columns it reads describe
    // their fields, the table itself those it leaves out (a select that reads
    // them from the outer side of an outer join would make them optional).
    QString select{};
    DataSource* master = nullptr;
    DatasetWrites writes = DatasetWrites::All;
    // Update, delete and refresh find the row by this column (update and delete
    // by its old value) instead of the key; empty: the key.
    QString keyByName{};
    QStringList hidden{};   // left out of grids
    QStringList money{};    // shown in the currency format
    QStringList readOnly{}; // fields the user cannot change
    QHash<QString, QString> masks{}; // column -> edit mask
    std::vector<LookupSpec> lookups{};
};

// A view of one stored row, given to filters.
class RecordView
{
public:
    RecordView(const Dataset& dataset, int storeIndex) : dataset_(dataset), index_(storeIndex) {}
    QVariant value(const QString& field) const;
    QVariant value(int fieldIndex) const;
    const Dataset& dataset() const { return dataset_; }

private:
    const Dataset& dataset_;
    int index_;
};

// An SQL-backed set of rows with a current row, the editing cycle
// insert/edit -> post/cancel, delete, and the record events of the data module.
//
// Opening fetches the first rows; the others are fetched when they are needed
// (see open()). The fields of the columns the definition names exist from the
// start, the others from the first open; their types, widths and required
// flags are the server's description of the first statement that reads them
// (a detail that has read nothing yet asks for them when a row is inserted).
// Writes go through the generated (or replaced) insert/update/delete
// statements on the dataset's transaction; after every successful post and
// delete the transaction is committed retaining its context, so nothing saved
// is lost when the process ends later at a fixed exit point or by a crash
// (autoCommitRetaining, on by default).
//
//   Dataset people(spec); // see DatasetSpec
//   people.setTransaction(&tr);
//   people.open();
//   people.insert();
//   people.fieldByName("NICK")->setValue("ACME");
//   ...
//   people.post(); // PERSON_ID from GEN_PEOPLE_ID, then INSERT, then COMMIT RETAINING
//
// Errors: DatabaseError for misuse and rule violations found before the server
// ("Field 'Kısa Ad' must have a value", "Cannot perform this operation on a
// closed dataset", "Dataset not in edit or insert mode");
// DbClientError "Cannot insert into dataset. (No insert query)" (and the update
// and delete forms) when the write statement is missing; DbServerError as the
// server reports it. A failed post leaves the row in Insert or Edit with its values.
//
// Signals are for controls and views; the record events are std::function
// members that the data module assigns and that may throw (an exception from a
// before-event abandons the operation).
class Dataset : public QObject
{
    Q_OBJECT

public:
    using Event = std::function<void(Dataset&)>;
    using RowFilter = std::function<bool(const RecordView&)>;

    enum LocateOption {
        // Turkish case rules (i/İ, ı/I), and the dot of i does not count either:
        // "işık", "ışık" and "IŞIK" find each other.
        CaseInsensitive = 0x1,
        PartialKey = 0x2,      // the column's text starts with the value
    };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit Dataset(QObject* parent = nullptr);
    explicit Dataset(const DatasetSpec& spec, QObject* parent = nullptr);
    ~Dataset() override;

    // --- definition ----------------------------------------------------------
    // Applies a whole definition (closes the dataset first). The fields are
    // made anew: configure before controls bind to the dataset.
    void configure(const DatasetSpec& spec);
    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString table() const;
    // The key column and its generator, as the definition gives them (a key it
    // leaves out is the table's primary key once the dataset has opened; both
    // are empty for a query).
    QString keyField() const;
    QString generator() const;
    void setGenerator(const QString& name);

    // The connection is the transaction's. The dataset keeps its write
    // statements prepared while it is open: close it (or destroy it) before
    // the transaction goes.
    void setTransaction(Transaction* transaction);
    Transaction* transaction() const;
    // COMMIT RETAINING after every successful post and delete (default on).
    // A post that wrote nothing (an edit without changes) commits nothing.
    void setAutoCommitRetaining(bool on);
    bool autoCommitRetaining() const;

    // --- several connections on one database ---------------------------------
    // Before a change or a delete is written, the row is read again by its key
    // and locked; when it is gone, or holds other values than this dataset
    // read (another connection saved it meanwhile), the write is refused with
    // RowConflictError; the server's own update and lock conflicts come as
    // RowConflictError too. Off by default: a snapshot transaction has the
    // server refuse such writes itself, and its errors pass unchanged.
    void setConflictCheck(bool on);
    bool conflictCheck() const;
    // Reads the rows again with the select, seeing what other connections
    // committed since, and stands on the row with the key it stood on (else on
    // the same record number), with at least as many rows fetched as before.
    // Details re-query only when the current row changed. A select that fails
    // leaves the rows as they were and raises its error. In Insert or Edit, or
    // closed, nothing happens and the result is false.
    bool requery();
    // The values the pending edit changed, applied again over the row as the
    // database holds it now; the dataset stays in Edit. False, with the edit
    // left as it was, when the row is no longer in the database.
    bool reloadKeepingChanges();

    // --- statements ----------------------------------------------------------
    QString selectSql() const;
    void setSelectSql(const QString& sql); // closes the dataset
    QString insertSql() const;
    QString modifySql() const;
    QString deleteSql() const;
    QString refreshSql() const;
    // Replace or remove (empty text) a write statement at run time.
    void setInsertSql(const QString& sql);
    void setModifySql(const QString& sql);
    void setDeleteSql(const QString& sql);
    void setRefreshSql(const QString& sql);
    // Gives back the statements generated from the table.
    void restoreWriteStatements();
    // Parameters of the select statement not taken from the master.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();

    // --- master/detail ---------------------------------------------------------
    // The detail re-queries whenever the master's current row changes and
    // whenever the master is opened; each parameter comes from the master's
    // column of the same name (else from setParam). A closed master, or one
    // without rows, leaves the detail open and empty without asking the server.
    // A pending change of the detail is posted first when modified, else
    // cancelled. A closed detail stays closed. A re-query that fails leaves
    // the detail open without rows; the error goes to whoever moved the master.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const;

    // --- fields ----------------------------------------------------------------
    // A field's values show differently (a new display pattern): its controls
    // and the grids' column take the new text.
    void showsAnew(Field* field);
    int fieldCount() const;
    Field* field(int index) const;
    // Null when absent.
    Field* findField(const QString& name) const;
    // DatabaseError "Field 'NAME' not found" when absent.
    Field* fieldByName(const QString& name) const;
    QList<Field*> fields() const;
    // Adds a derived look-up column (after the table's columns).
    Field* addLookupField(const LookupSpec& spec);
    // Shorthands for fieldByName(name)->value() / setValue().
    QVariant value(const QString& field) const { return fieldByName(field)->value(); }
    void setValue(const QString& field, const QVariant& value) { fieldByName(field)->setValue(value); }

    // --- state and navigation -------------------------------------------------
    DatasetState state() const;
    bool active() const { return state() != DatasetState::Inactive; }
    bool isEditing() const { return state() == DatasetState::Insert || state() == DatasetState::Edit; }
    // True once a field of the row being inserted or edited was changed.
    bool modified() const;

    // Executes the select, fetches the first rows, stands on the first one.
    // Further rows come from the open select as they are needed: moving past
    // the fetched rows, counting, locating, look-ups into the dataset, a grid
    // scrolled down, a write, and the commit of the transaction (which would
    // close the select) fetch them. A select that fails leaves the dataset
    // closed, without rows.
    void open();
    // Discards an unposted insert or edit, drops the rows.
    void close();
    // Close, prepare again, open: the current row becomes the first row.
    void reopen();
    // Re-reads the current row from the database with the refresh statement
    // (a row that is gone is dropped from the list). Without a refresh
    // statement the dataset is reopened and stays on the same record number.
    void refresh();

    // Rows visible through the filter (fetches the rows not fetched yet).
    int recordCount() const;
    bool isEmpty() const { return fetchedCount() == 0 && !canFetchMore(); }
    // Rows fetched so far and visible through the filter.
    int fetchedCount() const;
    // Whether the select may still give rows.
    bool canFetchMore() const;
    // Fetches up to `rows` more rows; returns how many became visible.
    int fetchMore(int rows);
    void fetchAll();
    // Rows the first fetch of an open or re-query takes (and each fetch while moving on).
    static constexpr int fetchBatch = 100;
    // 0-based index of the current row, -1 when there is none.
    int currentRow() const;
    // 1-based record number as the record navigator shows it (0: none).
    int recNo() const { return currentRow() + 1; }
    void setRecNo(int recNo) { moveTo(recNo - 1); }
    // Moves to a row (clamped to the rows there are). An unposted change is
    // posted first when modified, else cancelled.
    void moveTo(int row);
    void first();
    void prior();
    void next();
    void last();
    // True when the last move tried to go past the last (first) row, or there are no rows.
    bool eof() const;
    bool bof() const;
    // Moves to the first row whose column matches; false (row unchanged) when none does.
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});

    // --- editing ----------------------------------------------------------------
    void insert();  // a new row before the current one
    void append();  // a new row after the last one
    void edit();    // on an empty dataset, starts an insert instead
    void post();
    void cancel();
    void remove();  // deletes the current row (an unposted insert is cancelled)
    // Posts when modified, cancels otherwise; nothing in Browse state.
    void checkBrowseMode();

    // --- narrowing filter -------------------------------------------------------
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter(nullptr); }
    bool filtered() const;

    // --- row access for views ------------------------------------------------------
    // Value of any visible row (0-based) and field, derived columns included.
    QVariant rowValue(int row, int fieldIndex) const;
    // The value of `shown` in the first loaded row whose `keyField` equals key
    // (null when no loaded row matches or the dataset is closed). Indexed: cheap
    // for repeated calls while the rows do not change.
    QVariant lookupValue(const QString& keyField, const QVariant& key, const QString& shown) const;

    // --- record events (assigned by the data module) ------------------------------
    Event beforeInsert;
    Event afterInsert;
    Event beforePost;
    Event afterPost;
    Event beforeDelete;
    Event afterDelete;
    Event afterScroll; // a row became current (open, move, insert, cancel, delete)
    Event afterOpen;
    Event beforeClose;

signals:
    void stateChanged(DatasetState state);
    // A value of the current row changed (field given), or the whole current
    // row did (field null).
    void fieldChanged(Field* field);
    // Every row's value of a (derived) column may have changed: the dataset it
    // looks into changed its rows.
    void columnChanged(Field* field);
    // Row notifications for views, each pair around the change itself:
    // the rows are replaced (open, close, reopen, filter)...
    void rowsAboutToReset();
    void rowsReset();
    // ... a row appears (insert, append) or disappears (cancelled insert, delete,
    // refresh of a row that is gone) at a visible position...
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // ... fetched rows join the end of the list...
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched(int first, int last);
    // ... or values of one row changed (edit, post, cancel, refresh).
    void rowChanged(int row);
    // The current row moved (after scroll); -1 when there is none.
    void currentRowChanged(int row);
    // Emitted first by post(): bound controls write their pending text now.
    // Direct connections only; an exception a slot throws abandons the post.
    void updateRecord();

public:
    // Internals shared with Field, RecordView and DataSource.
    QVariant storedValue(int storeIndex, int fieldIndex) const;
    QVariant currentValue(int fieldIndex) const;
    QVariant currentOldValue(int fieldIndex) const;
    void writeCurrentValue(Field* field, const QVariant& value);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    friend class DataSource;

    // insert() and append(): a new row before the current one or after the last.
    void startInsert(bool atEnd);
    Field* addField(const FieldDef& def, bool stored);
    void applyDisplayRules(Field* field);
    // The table's columns, key and statements: from the definition, and what
    // it leaves out from the server when the dataset first opens.
    void generateStatements();
    void learnTable();
    // Types, widths and required flags of the defined fields from a statement's
    // result columns; a table's fields still undescribed from the table itself.
    void describeFrom(const Statement& statement);
    void describeTable();
    void describe(Field& field, const Statement& statement, int column);
    void requireActive() const;
    Transaction& requireTransaction() const;
    void setState(DatasetState state);
    void fetchInto(bool skipQuery, std::unique_ptr<Statement> executed = nullptr);
    // Before a change or delete: the row as the database holds it now, locked,
    // must still be the row this dataset read (see setConflictCheck).
    void checkRowUnchanged();
    // The key value of the current row as it was read (null without a key).
    QVariant currentKey() const;
    void fetchAllRows() const; // for const readers that need every row
    std::vector<int> readRows(int count);
    void rebuildView();
    void loadRows(bool opening);
    void scrolled();
    void notifyDetails();
    void masterChanged();
    void bindParams(Statement& statement, bool select) const;
    Statement& prepared(int which, const QString& sql);
    void removeViewRow(int row);
    void connectLookupSources();
    QVariant valueAt(int storeIndex, int fieldIndex) const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)
