#include "access/connection/ConnectionRecovery.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "shell/ShellContext.h"

namespace {

// Closes a connection that may already be dead; its errors say nothing new.
void closeQuietly(Connection& c)
{
    try {
        if (c.connected())
            c.detach();
    } catch (const std::exception&) {
        // A dead attachment is closed all the same.
    }
}

} // namespace

ConnectionRecovery::ConnectionRecovery(ShellContext& shell, QObject* parent)
    : QObject(parent)
    , shell_(shell)
{
    timer_.setInterval(kRetryMs);
    connect(&timer_, &QTimer::timeout, this, [this] { retry(); });
}

bool ConnectionRecovery::Reconnect()
{
    TVOXA_DM& dm = shell_.dm();
    const AppState& s = shell_.state();
    if (s.LoginParams.isEmpty())
        return false; // before the login the start-up connects itself
    const bool users = dm.IBDBUSERS.connected();
    closeQuietly(dm.IBDBVOXA);
    try {
        dm.IBDBVOXA.setParams(s.LoginParams); // the same account and role
        dm.IBDBVOXA.attach();
        dm.IB_TRVOXA.start();
    } catch (const std::exception&) {
        closeQuietly(dm.IBDBVOXA);
        return false;
    }
    if (users) {
        closeQuietly(dm.IBDBUSERS);
        try {
            dm.IBDBUSERS.attach();
            dm.IB_TRUSERS.start();
        } catch (const std::exception&) {
            // The user table waits for its next use; the office's work goes on.
        }
    }
    dm.ReopenDatasets();
    timer_.stop();
    return true;
}

bool ConnectionRecovery::ConnectionLost()
{
    // Cut while the server runs (an attachment ended from outside): back at once.
    if (Reconnect()) {
        Ui::message(shell_.mainWindow(), K::Caption, K::ConnectionBack, Ui::Icon::Information);
        return true;
    }
    if (asking_)
        return false;
    asking_ = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{asking_};
    if (Ui::ask(shell_.mainWindow(), K::ConnectionLost, Ui::Icon::Warning)) {
        if (Reconnect()) {
            Ui::message(shell_.mainWindow(), K::Caption, K::ConnectionBack, Ui::Icon::Information);
            return true;
        }
        Ui::message(shell_.mainWindow(), K::Caption, K::ConnectionStillLost, Ui::Icon::Warning);
    }
    timer_.start();
    return false;
}

void ConnectionRecovery::retry()
{
    if (asking_)
        return;
    if (Reconnect())
        Ui::message(shell_.mainWindow(), K::Caption, K::ConnectionBack, Ui::Icon::Information);
}
