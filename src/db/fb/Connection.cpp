#include "db/fb/Connection.h"

#include "common/Cp1254.h"
#include "db/fb/AttachmentPool.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/FbStatus.h"
#include "db/fb/Transaction.h"

#include <algorithm>
#include <exception>

namespace {

// The parameter names the data module writes, with their DPB tags.
struct DpbName
{
    const char* name;
    unsigned char tag;
};
constexpr DpbName kDpbNames[] = {
    {"user_name", isc_dpb_user_name},
    {"password", isc_dpb_password},
    {"lc_ctype", isc_dpb_lc_ctype},
    {"sql_role_name", isc_dpb_sql_role_name},
};

// Fills the builder from the "name=value" lines.
void addParams(Firebird::IXpbBuilder* dpb, Firebird::ThrowStatusWrapper* st, const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        const auto it = std::find_if(std::begin(kDpbNames), std::end(kDpbNames), [&](const DpbName& n) {
            return name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0;
        });
        if (it == std::end(kDpbNames))
            throw DbClientError(QStringLiteral("Unknown connection parameter \"%1\"").arg(name));
        if (value.isEmpty() && it->tag == isc_dpb_sql_role_name)
            continue;
        // Only texts the Turkish code page can hold are accepted, as everywhere at
        // this boundary; with isc_dpb_utf8_filename the client library takes every
        // string of the DPB as UTF-8, the form the server also gives SQL literals.
        if (!Cp1254::canEncode(value))
            Cp1254::encode(value); // throws Cp1254Error naming the character
        const QByteArray bytes = value.toUtf8();
        dpb->insertBytes(st, it->tag, bytes.constData(), unsigned(bytes.size()));
    }
}

} // namespace

Connection::Connection(Client& client)
    : client_(client)
{
}

Connection::~Connection()
{
    try {
        detach();
    } catch (...) {
        // Nothing can be reported from a destructor; drop the attachment anyway.
        if (attachment_)
            attachment_->release();
        attachment_ = nullptr;
    }
    for (Transaction* t : transactions_)
        t->connectionGone();
}

void Connection::attach()
{
    open(databaseName_, params_, false, 0);
}

void Connection::attach(const QString& databaseName, const QStringList& params)
{
    databaseName_ = databaseName;
    params_ = params;
    open(databaseName_, params_, false, 0);
}

void Connection::create(const QString& databaseName, const QStringList& params, int pageSize)
{
    databaseName_ = databaseName;
    params_ = params;
    open(databaseName_, params_, true, pageSize);
}

void Connection::open(const QString& databaseName, const QStringList& params, bool createNew, int pageSize)
{
    client_.ensureAvailable();
    if (connected())
        throw DbClientError(QStringLiteral("Database already connected"));
    if (databaseName.trimmed().isEmpty())
        throw DbClientError(QStringLiteral("Database name is missing"));

    if (pool_ && !createNew) {
        if ((attachment_ = pool_->take(client_, databaseName, params))) {
            attachedWith_ = {databaseName, params};
            return;
        }
    }

    FbStatus status(client_);
    auto* st = status.wrapper();
    Firebird::IXpbBuilder* dpb = nullptr;
    try {
        dpb = guarded(client_, [&] {
            return client_.util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        });
        guarded(client_, [&] {
            addParams(dpb, st, params);
            dpb->insertInt(st, isc_dpb_sql_dialect, 3);
            // The file name is handed over in UTF-8, whatever the locale.
            dpb->insertTag(st, isc_dpb_utf8_filename);
            if (createNew) {
                dpb->insertInt(st, isc_dpb_page_size, pageSize);
                dpb->insertString(st, isc_dpb_set_db_charset, "WIN1254");
            }
        });
        const QByteArray name = databaseName.toUtf8();
        attachment_ = guarded(client_, [&] {
            const auto* buffer = dpb->getBuffer(st);
            const unsigned length = dpb->getBufferLength(st);
            return createNew ? client_.provider()->createDatabase(st, name.constData(), length, buffer)
                             : client_.provider()->attachDatabase(st, name.constData(), length, buffer);
        });
    } catch (...) {
        if (dpb)
            dpb->dispose();
        throw;
    }
    dpb->dispose();
    attachedWith_ = {databaseName, params};
}

void Connection::detach()
{
    if (!attachment_)
        return;
    // Every transaction ends, even when one of them fails; the first failure
    // is reported after the attachment is closed.
    std::exception_ptr failure;
    const std::vector<Transaction*> transactions = transactions_;
    for (Transaction* t : transactions) {
        try {
            t->endByConnection();
        } catch (const DbError&) {
            if (!failure)
                failure = std::current_exception();
        }
    }

    if (pool_ && !failure) {
        pool_->give(client_, attachedWith_.first, attachedWith_.second, attachment_);
        attachment_ = nullptr;
        return;
    }

    FbStatus status(client_);
    try {
        guarded(client_, [&] { attachment_->detach(status.wrapper()); });
        attachment_ = nullptr; // a successful detach releases the interface
    } catch (const DbServerError&) {
        // The attachment is unusable (lost network, server gone): drop it anyway.
        attachment_->release();
        attachment_ = nullptr;
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Connection::add(Transaction* t)
{
    transactions_.push_back(t);
}

void Connection::remove(Transaction* t)
{
    transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t), transactions_.end());
}
