#pragma once

#include <QObject>
#include <QTimer>

class ShellContext;

// The main connection lost while the program runs (the server stopped or
// restarted, the network failed, an administrator cut the attachment): the
// user is told so in Turkish, what he typed stays in its form, and the
// connection is made again in his own account and role as soon as the
// server answers: at once when he asks, and by itself every few seconds.
class ConnectionRecovery : public QObject
{
public:
    static constexpr int kRetryMs = 5000;

    explicit ConnectionRecovery(ShellContext& shell, QObject* parent = nullptr);

    // After an error that says the connection is gone; true when it is back.
    bool ConnectionLost();
    // One try: the dead attachments closed, the main connection made again with
    // the login's account and role, the user-table connection again if it was
    // open, the datasets read anew (a row being edited keeps what was typed).
    // True when the main connection is back.
    bool Reconnect();
    // Whether the automatic tries are running.
    bool waiting() const { return timer_.isActive(); }
    const QTimer& timer() const { return timer_; }

private:
    void retry();

    ShellContext& shell_;
    QTimer timer_;
    bool asking_ = false;
};
