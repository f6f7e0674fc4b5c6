#include "db/fb/EventListener.h"

#include "common/Cp1254.h"
#include "db/fb/Connection.h"
#include "db/fb/DbError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/FbStatus.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <mutex>
#include <utility>

namespace {

// The names one registration carries (the classic event block's limit).
constexpr int kNamesPerRegistration = 15;
constexpr unsigned char kEpbVersion1 = 1;
// Heard registrations kept before the attachment is made anew.
constexpr size_t kRecycleAfter = 500;

// The event parameter block: version, then per name its length, the name and
// the count known so far (four bytes, least significant first).
QByteArray eventBlock(const QStringList& names)
{
    QByteArray block(1, char(kEpbVersion1));
    for (const QString& name : names) {
        const QByteArray bytes = Cp1254::encode(name).left(255);
        block.append(char(bytes.size()));
        block.append(bytes);
        block.append(4, '\0');
    }
    return block;
}

// The counts of a block, in the order of its names.
std::vector<quint32> countsOf(const QByteArray& block)
{
    std::vector<quint32> counts;
    int at = 1;
    while (at < block.size()) {
        const int length = static_cast<unsigned char>(block[at]);
        at += 1 + length;
        if (at + 4 > block.size())
            break;
        quint32 c = 0;
        for (int i = 3; i >= 0; --i)
            c = (c << 8) | static_cast<unsigned char>(block[at + i]);
        counts.push_back(c);
        at += 4;
    }
    return counts;
}

} // namespace

// Where deliveries go: cut off (under the lock) before the listener stops or goes.
struct Relay
{
    std::mutex mutex;
    EventListener* target = nullptr;
};

struct EventListener::Group
{
    int index = 0;
    QStringList names;
    QByteArray block;       // the counts known so far
    bool baseline = false;  // the first delivery gives the counts to start from
    Firebird::IEvents* events = nullptr;
    std::shared_ptr<Relay> relay;
    // The callback of the registration, and the one before it (its thread may
    // still be returning from the call that delivered): both kept alive here.
    Callback* callback = nullptr;
    Callback* retired = nullptr;
};

// The object the client library calls back on its own thread. It only copies
// the counts and posts them to the listener's thread.
class EventListener::Callback final : public Firebird::IEventCallbackImpl<Callback, Firebird::ThrowStatusWrapper>
{
public:
    Callback(std::shared_ptr<Relay> relay, int group, quint64 generation)
        : relay_(std::move(relay)), group_(group), generation_(generation)
    {
    }

    void addRef() override { ++refs_; }
    int release() override
    {
        const int left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    void eventCallbackFunction(unsigned length, const unsigned char* events) override
    {
        const QByteArray counts(reinterpret_cast<const char*>(events), int(length));
        std::lock_guard<std::mutex> lock(relay_->mutex);
        EventListener* target = relay_->target;
        if (!target)
            return;
        const int group = group_;
        const quint64 generation = generation_;
        QMetaObject::invokeMethod(
            target, [target, group, generation, counts] { target->delivered(group, generation, counts); },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Relay> relay_;
    int group_;
    quint64 generation_;
    std::atomic<int> refs_{1};
};

EventListener::EventListener(Client& client, QObject* parent)
    : QObject(parent)
    , client_(client)
{
    watch_.setInterval(defaultWatchIntervalMs);
    connect(&watch_, &QTimer::timeout, this, &EventListener::check);
}

EventListener::~EventListener() { stop(); }

void EventListener::setWatchInterval(int ms) { watch_.setInterval(ms); }

bool EventListener::listening() const { return connection_ && connection_->connected() && !lost_ && !groups_.empty(); }

void EventListener::listen(const QString& databaseName, const QStringList& params, const QStringList& names)
{
    stop();
    databaseName_ = databaseName;
    params_ = params;
    names_ = names;
    connection_ = std::make_unique<Connection>(client_);
    try {
        connection_->attach(databaseName_, params_);
        registerAll();
    } catch (...) {
        stop();
        throw;
    }
    lost_ = false;
    watch_.start();
}

void EventListener::registerAll()
{
    cancelAll();
    ++generation_;
    {
        Transaction tr(*connection_);
        tr.start();
        Statement id(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        attachmentId_ = id.scalar().toInt64();
        tr.commit();
    }
    for (qsizetype first = 0; first < names_.size(); first += kNamesPerRegistration) {
        auto group = std::make_unique<Group>();
        group->index = int(groups_.size());
        group->names = names_.mid(first, kNamesPerRegistration);
        group->block = eventBlock(group->names);
        group->relay = std::make_shared<Relay>();
        group->relay->target = this;
        groups_.push_back(std::move(group));
        queue(*groups_.back());
    }
}

void EventListener::queue(Group& group)
{
    auto* callback = new Callback(group.relay, group.index, generation_);
    FbStatus status(client_);
    try {
        group.events = guarded(client_, [&] {
            return connection_->handle()->queEvents(status.wrapper(), callback, unsigned(group.block.size()),
                                                    reinterpret_cast<const unsigned char*>(group.block.constData()));
        });
    } catch (...) {
        group.events = nullptr;
        callback->release();
        throw;
    }
    if (group.retired)
        group.retired->release();
    group.retired = group.callback;
    group.callback = callback;
}

void EventListener::delivered(int index, quint64 generation, const QByteArray& counts)
{
    if (generation != generation_ || index < 0 || index >= int(groups_.size()) || !connection_)
        return;
    Group& group = *groups_[size_t(index)];
    if (group.events) {
        // A registration is heard once; its interface goes with the attachment.
        firedEvents_.push_back(group.events);
        group.events = nullptr;
    }
    const std::vector<quint32> before = countsOf(group.block);
    const std::vector<quint32> after = countsOf(counts);
    const bool report = group.baseline;
    group.baseline = true;
    if (counts.size() == group.block.size())
        group.block = counts;
    try {
        queue(group);
    } catch (const DbError&) {
        // The attachment is failing; the watch notices and registers anew.
    }
    if (firedEvents_.size() >= kRecycleAfter) {
        // The interfaces of heard registrations are released only with a
        // closed attachment (releasing them on a live one can stall the
        // client library): now and then the attachment is made anew.
        QTimer::singleShot(0, this, [this] {
            if (!connection_ || lost_)
                return;
            dropAttachment();
            if (reattach())
                emit restored();
            else {
                lost_ = true; // the watch goes on trying
                emit lost();
            }
        });
    }
    if (!report)
        return;
    for (size_t i = 0; i < after.size() && i < before.size() && i < size_t(group.names.size()); ++i)
        if (after[i] != before[i])
            emit posted(group.names[qsizetype(i)], int(after[i] - before[i]));
}

void EventListener::check()
{
    if (!connection_)
        return;
    if (!lost_) {
        FbStatus status(client_);
        try {
            guarded(client_, [&] { connection_->handle()->ping(status.wrapper()); });
            return;
        } catch (const DbError&) {
            lost_ = true;
            dropAttachment();
            emit lost();
        }
    }
    if (reattach()) {
        lost_ = false;
        emit restored();
    }
}

bool EventListener::reattach()
{
    try {
        connection_->attach(databaseName_, params_);
        registerAll();
        return true;
    } catch (const std::exception&) {
        dropAttachment();
        return false;
    }
}

void EventListener::cancelAll()
{
    for (auto& group : groups_) {
        {
            std::lock_guard<std::mutex> lock(group->relay->mutex);
            group->relay->target = nullptr;
        }
        if (group->events) {
            FbStatus status(client_);
            try {
                // A successful cancel releases the registration.
                guarded(client_, [&] { group->events->cancel(status.wrapper()); });
            } catch (const DbError&) {
                group->events->release();
            }
            group->events = nullptr;
        }
        // Released once the attachment is closed: its thread calls nothing after that.
        for (Callback* c : {group->callback, group->retired})
            if (c)
                graveyard_.push_back(c);
    }
    groups_.clear();
}

void EventListener::dropAttachment()
{
    cancelAll();
    attachmentId_ = 0;
    if (connection_) {
        try {
            connection_->detach();
        } catch (const std::exception&) {
            // Connection::detach drops an attachment that cannot be detached.
        }
    }
    for (Firebird::IEvents* e : std::exchange(firedEvents_, {}))
        e->release();
    for (Callback* c : std::exchange(graveyard_, {}))
        c->release();
}

void EventListener::stop()
{
    watch_.stop();
    dropAttachment();
    connection_.reset();
    lost_ = false;
}
