#pragma once

class Shell;

// The start-up dialogue that runs while the data module is created, before
// the main window is shown: the settings are read and what is missing is
// asked for (administrator password, company data, server password and
// connection, the invoice layout question), then the connection is tested,
// made, reconciled and logged into, and every dataset is opened.
class StartUp
{
public:
    explicit StartUp(Shell& shell) : shell_(shell) {}

    // The whole dialogue. An error ends it at that point; it reaches the
    // error handler, and the main window is shown with whatever state was reached.
    void DataModuleCreate();
    // Reads the start-up settings and asks for what is missing.
    void InitialChecks();

private:
    Shell& shell_;
};
