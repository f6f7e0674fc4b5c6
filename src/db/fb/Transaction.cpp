#include "db/fb/Transaction.h"

#include "common/Cp1254.h"
#include "db/fb/Connection.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/FbStatus.h"
#include "db/fb/Statement.h"

#include <algorithm>

Transaction::Transaction(Connection& connection)
    : connection_(&connection)
{
    connection_->add(this);
}

Transaction::~Transaction()
{
    if (active()) {
        try {
            rollback();
        } catch (...) {
            release();
        }
    }
    for (Statement* s : statements_)
        s->transactionGone();
    if (connection_)
        connection_->remove(this);
}

Connection& Transaction::connection() const
{
    if (!connection_)
        throw DbClientError(QStringLiteral("The transaction's database connection no longer exists"));
    return *connection_;
}

void Transaction::start()
{
    if (active())
        throw DbClientError(QStringLiteral("Transaction is already active"));
    Connection& db = connection();
    if (!db.connected())
        throw DbClientError(QStringLiteral("Database not connected"));
    Client& client = db.client();
    FbStatus status(client);
    auto* st = status.wrapper();
    Firebird::IXpbBuilder* tpb = guarded(client, [&] {
        return client.util()->getXpbBuilder(st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    });
    try {
        transaction_ = guarded(client, [&] {
            if (isolation_ == Isolation::ReadCommitted) {
                tpb->insertTag(st, isc_tpb_read_committed);
                tpb->insertTag(st, isc_tpb_rec_version);
            } else {
                tpb->insertTag(st, isc_tpb_concurrency);
            }
            tpb->insertTag(st, isc_tpb_write);
            if (lockTimeout_ == 0) {
                tpb->insertTag(st, isc_tpb_nowait);
            } else {
                tpb->insertTag(st, isc_tpb_wait);
                if (lockTimeout_ > 0)
                    tpb->insertInt(st, isc_tpb_lock_timeout, lockTimeout_);
            }
            return db.handle()->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        });
    } catch (...) {
        tpb->dispose();
        throw;
    }
    tpb->dispose();
}

void Transaction::requireActive() const
{
    if (!active())
        throw DbClientError(QStringLiteral("Transaction is not active"));
}

void Transaction::commit()
{
    requireActive();
    closeCursors(true);
    Client& client = connection().client();
    FbStatus status(client);
    guarded(client, [&] { transaction_->commit(status.wrapper()); });
    transaction_ = nullptr; // released by the successful commit
}

void Transaction::rollback()
{
    requireActive();
    closeCursors(false);
    Client& client = connection().client();
    FbStatus status(client);
    try {
        guarded(client, [&] { transaction_->rollback(status.wrapper()); });
    } catch (const DbServerError&) {
        // A rollback that fails (connection lost) leaves nothing to roll back later.
        release();
        throw;
    }
    transaction_ = nullptr;
}

void Transaction::commitRetaining()
{
    requireActive();
    Client& client = connection().client();
    FbStatus status(client);
    guarded(client, [&] { transaction_->commitRetaining(status.wrapper()); });
}

void Transaction::rollbackRetaining()
{
    requireActive();
    Client& client = connection().client();
    FbStatus status(client);
    guarded(client, [&] { transaction_->rollbackRetaining(status.wrapper()); });
}

void Transaction::executeImmediate(const QString& sql)
{
    requireActive();
    Connection& db = connection();
    Client& client = db.client();
    const QByteArray text = Cp1254::encode(sql);
    FbStatus status(client);
    guarded(client, [&] {
        db.handle()->execute(status.wrapper(), transaction_, unsigned(text.size()), text.constData(), 3,
                             nullptr, nullptr, nullptr, nullptr);
    });
}

void Transaction::add(Statement* s)
{
    statements_.push_back(s);
}

void Transaction::remove(Statement* s)
{
    statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

void Transaction::closeCursors(bool committing)
{
    // Before a commit, readers that fetch on demand take their remaining rows;
    // what they do may add or drop statements, so each is looked up again.
    // A rollback (often after the connection failed) leaves them where they are.
    if (committing) {
        const std::vector<Statement*> before = statements_;
        for (Statement* s : before)
            if (std::find(statements_.begin(), statements_.end(), s) != statements_.end())
                s->beforeTransactionEnds();
    }
    for (Statement* s : statements_)
        s->closeQuietly();
}

void Transaction::endByConnection()
{
    // The server forgets prepared statements with the attachment; they prepare
    // again on next use.
    struct Unprepare
    {
        std::vector<Statement*>& statements;
        ~Unprepare()
        {
            for (Statement* s : statements)
                s->unprepare();
        }
    } unprepare{statements_};
    if (!active())
        return;
    if (endAction_ == EndAction::Rollback) {
        rollback();
        return;
    }
    try {
        commit();
    } catch (const DbServerError&) {
        // The connection closes anyway; what could not be committed is rolled
        // back, and the caller hears why.
        try {
            rollback();
        } catch (const DbServerError&) {
        }
        release();
        throw;
    }
}

void Transaction::connectionGone()
{
    release();
    for (Statement* s : statements_)
        s->unprepare();
    connection_ = nullptr;
}

void Transaction::release()
{
    if (transaction_)
        transaction_->release();
    transaction_ = nullptr;
}
