#pragma once

#include "db/fb/Column.h"
#include "db/fb/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Transaction;

// A prepared SQL statement on a transaction, with named parameters.
//
// Parameters are written ":NAME" (unquoted names are matched without regard to
// case) or ":\"Name\"" (quoted, exact); plain "?" placeholders are positional.
// Colons inside string literals, quoted identifiers and comments are left
// alone; statements that hold PSQL (CREATE/ALTER/RECREATE ..., EXECUTE BLOCK)
// are passed through untouched. A name may occur several times; setting it
// sets every occurrence. Unset parameters are NULL.
//
//   Statement st(tr, "SELECT ORDER_ID, ORD_NOTES FROM TBL_ORDERS WHERE ORD_CLI_ID_FR = :CLI");
//   st.setParam("CLI", 42);
//   st.execute();
//   while (st.next()) use(st.value(0).toInt64(), st.value(1).toString());
//
// Texts go to the server as CP1254 (a text without a CP1254 form throws
// Cp1254Error before anything is sent) and come back decoded to QString.
// The statement uses the transaction's current state at execute time, so a
// transaction that is restarted keeps its statements usable, and a reconnect
// prepares them again. Once the Transaction object is destroyed the statement
// refuses to work with DbClientError.
class Statement
{
public:
    // Prepares at once: DbServerError for SQL the server refuses,
    // DbClientError when the transaction is not active.
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    QString sql() const;
    // The text sent to the server, with every parameter as "?".
    QString preparedSql() const;

    // --- parameters --------------------------------------------------------
    int paramCount() const;
    // Names in order of first occurrence (unquoted ones upper-cased).
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;
    // Throws DbClientError ("Parameter \"NAME\" not found ...") for a name the statement lacks.
    void setParam(const QString& name, const Value& value);
    void setParam(int position, const Value& value); // 0-based "?" position
    void setNull(const QString& name) { setParam(name, Value()); }
    void setParamVariant(const QString& name, const QVariant& value) { setParam(name, Value::fromVariant(value)); }
    void clearParams(); // every parameter NULL

    // --- execution ---------------------------------------------------------
    // Runs the statement; a SELECT opens its cursor (closing one still open).
    void execute();
    // True for statements that return rows through a cursor.
    bool isSelect() const;
    // Rows inserted, updated or deleted by the last execute (-1 when unknown).
    qint64 rowsAffected() const;

    // --- results -----------------------------------------------------------
    const std::vector<Column>& columns() const;
    int columnCount() const;
    // Index of a column by alias, then by name (case-insensitive); -1 when absent.
    int columnIndex(const QString& name) const;

    // Moves to the next row; false (and the cursor closed) after the last one.
    bool next();
    // Values of the current row, decoded straight from the fetch buffer.
    Value value(int column) const;
    Value value(const QString& column) const; // DbClientError for an unknown column
    bool isNull(int column) const;
    Row row() const;
    void readRow(Row& into) const; // reuses into's storage
    // Fetches every remaining row.
    std::vector<Row> fetchAll();
    // Convenience: execute, fetch the first row's first value (NULL when no row), close.
    Value scalar();

    void close(); // closes an open cursor
    bool cursorOpen() const;
    // Called when the transaction is about to commit or roll back while this
    // statement's cursor is open (the end closes it): a reader that fetches
    // on demand takes its remaining rows then.
    void setBeforeTransactionEnds(std::function<void()> callback);

    struct Impl;

private:
    friend class Transaction;
    void closeQuietly();     // the transaction ends: its cursors are gone
    void unprepare();        // the attachment ends: prepare again on next use
    void transactionGone();  // the transaction object is destroyed
    void beforeTransactionEnds();

    std::unique_ptr<Impl> d_;
};
