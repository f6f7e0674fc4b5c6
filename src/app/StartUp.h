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

    // The steps of the dialogue after the preparation, in their order.
    enum class Step { InitialChecks, SetAndTestDatabaseParameters, SettingsAvailable, MakeConnection, Done };

    // The whole dialogue: Prepare(), then every step. An error ends it at that
    // point and goes on to the caller (the program's start, VoxaProgram, hands
    // it to the error handler and decides whether the step runs again).
    void DataModuleCreate();
    // Forgets the reconciliation's lists, finds the program's folder, closes
    // both connections and attaches the record events.
    void Prepare();
    // Runs the steps from `next` on; `next` moves past each step that ends,
    // so after an error it names the step that raised it.
    void Run(Step& next);
    // Reads the start-up settings and asks for what is missing.
    void InitialChecks();

private:
    ShellContext& shell_;
    ConnectionSteps& connection_;
    LoginSteps& login_;
    MainWindowShare& window_;
};
