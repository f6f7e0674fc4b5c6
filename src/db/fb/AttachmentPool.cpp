#include "db/fb/AttachmentPool.h"

#include "db/fb/Client.h"
#include "db/fb/DbError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/FbStatus.h"

AttachmentPool::AttachmentPool(int idleLifeMs)
    : idleLifeMs_(idleLifeMs)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AttachmentPool::expire);
}

AttachmentPool::~AttachmentPool()
{
    clear();
}

QString AttachmentPool::keyOf(const QString& databaseName, const QStringList& params)
{
    return databaseName + QChar(0) + params.join(QChar(0));
}

Firebird::IAttachment* AttachmentPool::take(Client& client, const QString& databaseName, const QStringList& params)
{
    expire();
    const QString key = keyOf(databaseName, params);
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
        if (it->client != &client || it->key != key)
            continue;
        const Idle found = *it;
        idle_.erase(it);
        FbStatus status(client);
        try {
            guarded(client, [&] { found.attachment->ping(status.wrapper()); });
            return found.attachment;
        } catch (const DbError&) {
            // Lost meanwhile: the caller attaches anew and meets the reason itself.
            found.attachment->release();
            return nullptr;
        }
    }
    return nullptr;
}

void AttachmentPool::give(Client& client, const QString& databaseName, const QStringList& params,
                          Firebird::IAttachment* attachment)
{
    expire();
    idle_.push_back({&client, keyOf(databaseName, params), attachment, {}});
    idle_.back().since.start();
    while (idle_.size() > size_t(maxIdle)) {
        const Idle oldest = idle_.front();
        idle_.erase(idle_.begin());
        close(oldest);
    }
    timer_.start(idleLifeMs_);
}

void AttachmentPool::clear()
{
    timer_.stop();
    const std::vector<Idle> all = std::move(idle_);
    idle_.clear();
    for (const Idle& idle : all)
        close(idle);
}

void AttachmentPool::expire()
{
    std::vector<Idle> old;
    for (auto it = idle_.begin(); it != idle_.end();) {
        if (it->since.hasExpired(idleLifeMs_)) {
            old.push_back(*it);
            it = idle_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Idle& idle : old)
        close(idle);
    if (!idle_.empty() && !timer_.isActive())
        timer_.start(idleLifeMs_);
}

void AttachmentPool::close(const Idle& idle)
{
    FbStatus status(*idle.client);
    try {
        guarded(*idle.client, [&] { idle.attachment->detach(status.wrapper()); });
    } catch (const DbError&) {
        // Nobody waits for this attachment any more; a server gone has closed it already.
        idle.attachment->release();
    }
}
