#pragma once

#include "db/fb/Client.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class Connection;
namespace Firebird {
class IEvents;
} // namespace Firebird

// Hears the events a database posts (POST_EVENT in triggers and procedures)
// on an attachment of its own, so that the connections of the program stay
// free to work and to reconnect as they like.
//
//   EventListener events;
//   QObject::connect(&events, &EventListener::posted, [](const QString& name, int count) { ... });
//   events.listen("LOCALHOST:/srv/VOXA.FDB", params, {"VOXA_TBL_CLIENTS", "VOXA_TBL_ORDERS"});
//
// The server calls back on a thread of the client library; posted() is
// always emitted on the thread the listener lives on, once per event name and
// delivery, with how many times the event was posted since the last delivery
// (events come with commits: a transaction that posts one event a thousand
// times gives one delivery). While that thread is busy, further posts add up
// on the server and come as one delivery later: nothing piles up.
//
// Every watchInterval() the attachment is asked whether it still answers.
// When it does not (the server went away, the attachment was ended), lost()
// is emitted and the listener tries to attach and register again at the same
// interval; once it succeeds, restored() is emitted: what was posted meanwhile
// was not heard, so the receiver should read everything again. (Every few
// hundred deliveries the listener makes its attachment anew by itself, with
// the same signal: the client library frees heard registrations only with
// their attachment.)
class EventListener : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultWatchIntervalMs = 5000;

    explicit EventListener(Client& client = Client::instance(), QObject* parent = nullptr);
    ~EventListener() override;

    // Attaches with the given name and parameters and registers the names
    // (stopping what it heard before). Throws DbServerError / DbClientError
    // as Connection::attach does; nothing is listened to then.
    void listen(const QString& databaseName, const QStringList& params, const QStringList& names);
    // Cancels the registration and detaches; errors are swallowed.
    void stop();
    // Registered and attached (false after stop(), and from lost() until restored()).
    bool listening() const;
    QStringList names() const { return names_; }

    void setWatchInterval(int ms);
    int watchInterval() const { return watch_.interval(); }
    // The attachment's id on the server (CURRENT_CONNECTION); 0 when not attached.
    qint64 attachmentId() const { return attachmentId_; }

signals:
    void posted(const QString& name, int count);
    void lost();
    void restored();

private:
    struct Group;
    class Callback;
    friend class Callback;

    void registerAll();
    void queue(Group& group);
    void delivered(int group, quint64 generation, const QByteArray& counts);
    void check();
    bool reattach();
    void cancelAll();
    void dropAttachment();

    Client& client_;
    QString databaseName_;
    QStringList params_;
    QStringList names_;
    std::unique_ptr<Connection> connection_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<Callback*> graveyard_; // callbacks of cancelled registrations
    std::vector<Firebird::IEvents*> firedEvents_; // registrations that were heard
    quint64 generation_ = 0; // deliveries of an earlier registration are ignored
    bool lost_ = false;
    qint64 attachmentId_ = 0;
    QTimer watch_;
};
