#pragma once

class ConnectionSteps;
class LoginSteps;
class MainWindowShare;
class ShellContext;

// The start-up dialogue that runs while the data module is created, before
// the main window is shown: the settings are read and what is missing is
// asked for (administrator password, company data, server password and
// connection, the invoice layout question), then the connection is tested,
// made, reconciled and logged into, and every dataset is opened.
class StartUp
{
public:
    StartUp(ShellContext& shell, ConnectionSteps& connection, LoginSteps& login, MainWindowShare& window)
        : shell_(shell), connection_(connection), login_(login), window_(window)
    {
    }

    // The whole dialogue. An error ends it at that point; it reaches the
    // error handler, and the main window is shown with whatever state was reached.
    void DataModuleCreate();
    // Reads the start-up settings and asks for what is missing.
    void InitialChecks();

private:
    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    MainWindowShare& window_;
};
