#pragma once

class LoginSteps;
class ShellContext;

// The login at the end of the connection step of the start-up.
//
//   LoginController(shell).DoLogin();
class LoginController
{
public:
    explicit LoginController(ShellContext& shell, LoginSteps& login);

    // Shows the login dialog over the user table; with an empty table, sends
    // the user to the user wizard instead (asking for the administrator
    // password first). Returns only when a user is logged in; otherwise the
    // process ends with 513. Afterwards the user table is read-only again.
    void DoLogin();

private:
    ShellContext& shell_;
    LoginSteps& login_;
};
