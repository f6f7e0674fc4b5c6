#pragma once

#include <QString>

#include <vector>

namespace Firebird {
class ITransaction;
} // namespace Firebird

class Connection;
class Statement;

// A read-write transaction on one connection: by default a snapshot
// (concurrency) that waits for rows other transactions hold locked. The
// isolation and the lock wait apply from the next start(). The object can be
// started again after it ended. When the object is destroyed
// while active it rolls back; when its connection detaches while it is active
// it ends by its end action (commit unless set otherwise).
//
//   Transaction tr(db);
//   tr.start();
//   Statement st(tr, "UPDATE ...");  st.execute();
//   tr.commitRetaining();           // still active, same snapshot
class Transaction
{
public:
    enum class EndAction { Commit, Rollback };
    // Snapshot: one view of the database for the whole transaction (commit
    // retaining keeps it). ReadCommitted (record version): every statement
    // sees what other transactions committed before it ran.
    enum class Isolation { Snapshot, ReadCommitted };
    // lockTimeout(): wait for ever for a row another transaction holds.
    static constexpr int waitForever = -1;

    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbClientError when already active or the connection is closed.
    void start();
    // Commit and rollback close every open cursor of the transaction's statements.
    void commit();
    void rollback();
    // Keep the transaction and its snapshot; open cursors stay open.
    void commitRetaining();
    void rollbackRetaining();
    bool active() const { return transaction_ != nullptr; }

    // What detaching the connection does with a transaction still active.
    void setEndAction(EndAction a) { endAction_ = a; }
    EndAction endAction() const { return endAction_; }

    void setIsolation(Isolation isolation) { isolation_ = isolation; }
    Isolation isolation() const { return isolation_; }
    // Seconds a write waits for a row another transaction holds before the
    // server reports a lock conflict: waitForever, 0 (no wait) or more.
    void setLockTimeout(int seconds) { lockTimeout_ = seconds; }
    int lockTimeout() const { return lockTimeout_; }

    // Runs one statement without parameters or results (DDL, GRANT, ...).
    void executeImmediate(const QString& sql);

    // DbClientError when the connection object no longer exists.
    Connection& connection() const;
    // The OO API transaction; null when not active.
    Firebird::ITransaction* handle() const { return transaction_; }

private:
    friend class Connection;
    friend class Statement;
    void add(Statement* s);
    void remove(Statement* s);
    void closeCursors(bool committing);
    void endByConnection(); // the connection detaches
    void connectionGone();  // the connection object is destroyed
    void requireActive() const;
    void release();         // drops the interface after the server lost it

    Connection* connection_;
    Firebird::ITransaction* transaction_ = nullptr;
    EndAction endAction_ = EndAction::Commit;
    Isolation isolation_ = Isolation::Snapshot;
    int lockTimeout_ = waitForever;
    std::vector<Statement*> statements_;
};
