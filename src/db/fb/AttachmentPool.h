#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace Firebird {
class IAttachment;
}
class Client;

// Attachments the connections of one data module closed a moment ago, kept
// for a connection that attaches again with exactly the same database name and
// parameters. The start-up closes and reopens its connections as SYSDBA
// several times within a few milliseconds; each real attachment costs the
// server a login. A kept attachment has no transactions; it is handed out only
// after it answers a ping (a server gone meanwhile makes the connection attach
// anew and report the server's own error), and it is closed for good after
// idleLife without use, when more than maxIdle are kept, on clear() (every
// change of server accounts calls it, so a changed password or role is always
// checked by a real login) and when the pool ends.
//
//   AttachmentPool pool;
//   connection.setPool(&pool); // detach() gives, attach() takes
class AttachmentPool : public QObject
{
public:
    static constexpr int defaultIdleLifeMs = 1000;
    static constexpr int maxIdle = 4;

    explicit AttachmentPool(int idleLifeMs = defaultIdleLifeMs);
    ~AttachmentPool() override;

    // An idle attachment made with this name and these parameters that still
    // answers, taken out of the pool; null when there is none.
    Firebird::IAttachment* take(Client& client, const QString& databaseName, const QStringList& params);
    // Keeps an attachment without transactions; the pool owns it from now on.
    void give(Client& client, const QString& databaseName, const QStringList& params,
              Firebird::IAttachment* attachment);
    // Closes every kept attachment.
    void clear();
    int idleCount() const { return int(idle_.size()); }

private:
    struct Idle
    {
        Client* client;
        QString key;
        Firebird::IAttachment* attachment;
        QElapsedTimer since;
    };
    static QString keyOf(const QString& databaseName, const QStringList& params);
    static void close(const Idle& idle);
    void expire();

    int idleLifeMs_;
    std::vector<Idle> idle_;
    QTimer timer_;
};
