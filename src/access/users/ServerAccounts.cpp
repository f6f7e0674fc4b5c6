/*
 * Wraps one Connection and the SecurityService built over it, both owned by the object for its
 * lifetime. The constructor points the connection at the data module's attachment pool and fills
 * in its login, and every account call goes through service(), which attaches on first use. start
 * and stop check the connected state first, so repeated calls do nothing.
 */
#include "access/users/ServerAccounts.h"

#include "access/ConnectionData.h"
#include "db/TVOXA_DM.h"
#include "shell/ShellContext.h"

ServerAccounts::ServerAccounts(ShellContext& shell, Scope scope)
    : shell_(shell)
    , scope_(std::move(scope))
{
    connection_.setPool(&shell.dm().attachmentPool);
    setLogin();
}

ServerAccounts::~ServerAccounts()
{
    // stop can raise a server error; catching everything keeps the exception out of the
    // destructor, where it would end the program.
    try {
        stop();
    } catch (...) {
        // The session ends with the object; a server that is gone has nothing to end.
    }
}

void ServerAccounts::setLogin()
{
    const AppState& s = shell_.state();
    connection_.setDatabaseName(ConnectionData::DatabaseName(s.ServerName, s.DatabaseFilePath));
    connection_.setParams(ConnectionData::SysdbaParams(s.SysdbaPassword));
}

void ServerAccounts::start()
{
    if (!connection_.connected())
        connection_.attach();
}

void ServerAccounts::stop()
{
    if (connection_.connected())
        connection_.detach();
}

SecurityService& ServerAccounts::service()
{
    start();
    return security_;
}

QStringList ServerAccounts::listUsers()
{
    QStringList names = service().listUsers();
    // An empty std::function converts to false, so without a scope the list is returned as the
    // server gave it; with one, SYSDBA is kept whatever the scope says.
    if (const Scope& visible = scope_) {
        names.removeIf([&](const QString& name) { return name != QLatin1String(kServerAdmin) && !visible(name); });
    }
    return names;
}

std::optional<UserAccount> ServerAccounts::lookupUser(const QString& name)
{
    return service().lookupUser(name);
}

void ServerAccounts::addUser(const QString& name, const QString& password, const QString& role)
{
    service().addUser(name, password, role);
}

void ServerAccounts::modifyUser(const QString& name, const QString& password, const QString& role)
{
    service().modifyUser(name, password, role);
}

void ServerAccounts::deleteUser(const QString& name)
{
    service().deleteUser(name);
}
