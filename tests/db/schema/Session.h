#pragma once

#include "db/fb/Connection.h"
#include "db/fb/Transaction.h"
#include "db/fb/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One attachment to a test database with a started transaction, the way the
// program works: user, password, WIN1254 and optionally a role.
class Session
{
public:
    Session(const QString& database, const QString& user, const QString& password, const QString& role);
    ~Session();

    Transaction& tr() { return *transaction_; }
    Connection& connection() { return *connection_; }

    // Runs one statement; named parameters (":ID") are set from params.
    // Returns the rows of a select or the row an INSERT ... RETURNING hands
    // back (empty otherwise).
    std::vector<Row> exec(const QString& sql, const std::vector<std::pair<QString, Value>>& params = {});
    // The first value of the first row of a select.
    Value scalar(const QString& sql, const std::vector<std::pair<QString, Value>>& params = {});

    void commit() { transaction_->commit(); }

private:
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Transaction> transaction_;
};
