/*
 * Restores the main connection after it is lost. Reconnect tries again with the login parameters
 * and stops the retry timer on success. ConnectionLost tries once at once, then asks the user, and
 * otherwise starts the timer, which calls retry every kRetryMs. The asking_ flag keeps a second
 * question and the timed tries from running while a question is open.
 */
#include "access/connection/ConnectionRecovery.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "shell/ShellContext.h"

ConnectionRecovery::ConnectionRecovery(ShellContext& shell, QObject* parent)
    : QObject(parent)
    , shell_(shell)
{
    timer_.setInterval(kRetryMs);
    connect(&timer_, &QTimer::timeout, this, [this] { retry(); });
}

bool ConnectionRecovery::Reconnect()
{
    const AppState& s = shell_.state();
    if (s.LoginParams.isEmpty())
        return false; // before the login the start-up connects itself
    if (!shell_.dm().Reconnect(s.LoginParams))
        return false;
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
    // Clears asking_ on every way out of the method, including an error thrown by the dialog or by
    // Reconnect.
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
    // Started also when the user declines the question, so the automatic tries go on.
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
