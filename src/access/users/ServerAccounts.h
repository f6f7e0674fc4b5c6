#pragma once

#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ShellContext;

// The server's account administration as the user steps use it (the
// security service IBSSVOXA): a session logged in as SYSDBA with the
// server administrator password in use, on the office database (where the
// two program roles are granted). setLogin() takes the server, the database
// and the password from the current connection data; start() attaches,
// stop() detaches. The account operations start the session when it is not
// running. Server errors (wrong SYSDBA password, unreachable server, a
// refused account) are raised as DbServerError.
//
//   ServerAccounts service(shell);
//   service.setLogin();
//   service.start();
//   const QStringList names = service.listUsers();
//   service.stop();
class ServerAccounts
{
public:
    static constexpr const char* kServerAdmin = "SYSDBA";

    // Which server accounts the program manages; an empty scope takes every
    // account (SYSDBA is always seen). Several installations sharing one
    // server each give their own.
    using Scope = std::function<bool(const QString& name)>;

    explicit ServerAccounts(ShellContext& shell, Scope scope = {});
    ~ServerAccounts();
    ServerAccounts(const ServerAccounts&) = delete;
    ServerAccounts& operator=(const ServerAccounts&) = delete;

    // Server ServerName, database DatabaseFilePath, login SYSDBA with SysdbaPassword.
    void setLogin();
    void start();
    void stop();
    bool active() const { return connection_.connected(); }

    // Every account name the server lists, SYSDBA included, in the server's order.
    QStringList listUsers();
    std::optional<UserAccount> lookupUser(const QString& name);
    // role: "YONETICI", "KULLANICI" or empty (no program role).
    void addUser(const QString& name, const QString& password, const QString& role);
    void modifyUser(const QString& name, const QString& password, const QString& role);
    void deleteUser(const QString& name);

private:
    SecurityService& service();

    ShellContext& shell_;
    Scope scope_;
    Connection connection_;
    SecurityService security_{connection_};
};
