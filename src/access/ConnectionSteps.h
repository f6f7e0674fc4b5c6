#pragma once

// The connection wizard open on its server page while the connection test it
// started runs: a failed test sends the user back to that page to correct the
// data, instead of opening a second wizard.
class OpenServerPage
{
public:
    virtual ~OpenServerPage() = default;
    virtual void stayOnServerPage() = 0;
};

// The connection steps (access/connection), as the users half, the main
// window and the error handler reach them.
class ConnectionSteps
{
public:
    virtual ~ConnectionSteps() = default;

    virtual void DetermineDatabaseParameters() = 0;
    // openWizard: the wizard whose server page started the test, if any.
    virtual void SetAndTestDatabaseParameters(OpenServerPage* openWizard = nullptr) = 0;
    virtual void CheckAndSetDBUserSettings() = 0;
    virtual void SettingsAvailable() = 0;
    virtual void MakeConnection() = 0;
    // After a step that may have ended or changed the main connection (the
    // user wizard, the connection wizard, the connection test): a logged-in
    // user's main connection is made again with his own account and role, and
    // the datasets are read anew. Before the login it does nothing.
    virtual void RestoreMainConnection() = 0;
    // After an error that says the main connection is gone while a user is
    // logged in: told in Turkish, the connection made again in his account
    // and role when the server answers. True when it is back at once.
    virtual bool ConnectionLost() = 0;
    // The connection wizard from the menu, and the server-password dialog.
    virtual void AC_ConnectionWizardExecute() = 0;
    virtual void AC_Server_PwdExecute() = 0;
};
