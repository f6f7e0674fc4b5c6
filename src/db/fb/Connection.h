#pragma once

#include "db/fb/Client.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
} // namespace Firebird

class Transaction;

// One attachment to a database through a server.
//
// The parameters are lines "name=value" as the data module builds them before
// every connect; the names understood are user_name, password, lc_ctype and
// sql_role_name (case does not matter); any other name is refused with
// DbClientError. The database name is "SERVER:PATH" (e.g.
// "LOCALHOST:/srv/VOXA.FDB", or "localhost/3057:/tmp/x.fdb" for another port).
//
//   Connection db;
//   db.setDatabaseName("LOCALHOST:/SRV/VOXA.FDB");
//   db.setParams({"user_name=SYSDBA", "password=secret", "lc_ctype=WIN1254"});
//   db.attach();            // DbServerError with the server's text on failure
//
// Texts in the parameters must have a CP1254 form (else Cp1254Error); the
// client library is told they are UTF-8, the form the server compares with.
//
// detach() ends every transaction still active with its end action (see
// Transaction::setEndAction) and unprepares their statements, which prepare
// again after the next attach. Transactions and statements may outlive the
// Connection object; they then refuse to work with DbClientError.
class AttachmentPool;

class Connection
{
public:
    explicit Connection(Client& client = Client::instance());
    ~Connection(); // detaches when attached (errors swallowed)
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    QString databaseName() const { return databaseName_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    QStringList params() const { return params_; }

    // Attaches with databaseName() and params(). Throws DbServerError (server
    // refused, unreachable, missing file, not a database), DbClientError (no
    // client library, unknown parameter, already attached) or Cp1254Error.
    void attach();
    void attach(const QString& databaseName, const QStringList& params);
    // Creates a new database file with WIN1254 as its default character set and
    // stays attached to it. For tests and tools; the program never creates one.
    void create(const QString& databaseName, const QStringList& params, int pageSize = 16384);
    // Ends the transactions of the connection by their end action, then detaches.
    // The connection is closed afterwards in every case; a transaction whose
    // commit failed is rolled back and that error (DbServerError) is raised
    // once the attachment is closed.
    void detach();
    bool connected() const { return attachment_ != nullptr; }

    Client& client() const { return client_; }
    // With a pool, detach() leaves a healthy attachment there and attach()
    // takes one made with the same name and parameters before it logs in anew.
    void setPool(AttachmentPool* pool) { pool_ = pool; }
    AttachmentPool* pool() const { return pool_; }
    // The OO API attachment; null when not connected.
    Firebird::IAttachment* handle() const { return attachment_; }

    // How many statements were executed on this connection so far: what a
    // caller may compare before and after a step to count its round trips.
    quint64 executedStatements() const { return executed_; }

private:
    friend class Statement;
    friend class Transaction;
    void add(Transaction* t);
    void remove(Transaction* t);
    void open(const QString& databaseName, const QStringList& params, bool createNew, int pageSize);

    Client& client_;
    QString databaseName_;
    QStringList params_;
    AttachmentPool* pool_ = nullptr;
    std::pair<QString, QStringList> attachedWith_; // name and parameters of the attachment
    Firebird::IAttachment* attachment_ = nullptr;
    std::vector<Transaction*> transactions_;
    quint64 executed_ = 0;
};
