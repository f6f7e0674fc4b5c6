#pragma once

class ConnectionSteps;
class ShellContext;

// The main window's connection actions of the menu "Yonetim".
//
//   ConnectionActions(shell).AC_ConnectionWizardExecute();
class ConnectionActions
{
public:
    explicit ConnectionActions(ShellContext& shell, ConnectionSteps& connection);

    // "Sunucu Şifresi": the server-password dialog, modally.
    void AC_Server_PwdExecute();
    // "Bağlantı Sihirbazını Aç": the connection wizard from its server page
    // (the welcome page is not shown, so the password page stays reachable),
    // then the connection data are reloaded and tested.
    void AC_ConnectionWizardExecute();

private:
    ShellContext& shell_;
    ConnectionSteps& connection_;
};
