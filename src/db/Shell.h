#pragma once

#include "db/AppState.h"

class QWidget;
class SettingsFile;
class TVOXA_DM;

// The operations of the program's shell that call one another across its
// folders: the start-up, the connection steps, administrator mode, the users
// and login, and the main window's share. The application implements it once
// (app/VoxaShell) by delegating to the classes of access/, settings/ and
// records/; each of those classes reaches the others only through here, and
// their tests stub what they do not exercise.
class Shell
{
public:
    virtual ~Shell() = default;

    virtual TVOXA_DM& dm() = 0;
    virtual AppState& state() = 0;
    virtual SettingsFile& settings() = 0;
    // The main window: owner of the shell's message boxes and dialogs (may be null).
    virtual QWidget* mainWindow() = 0;

    // --- connection ---------------------------------------------------------
    virtual void DetermineDatabaseParameters() = 0;
    virtual void SetAndTestDatabaseParameters() = 0;
    virtual void CheckAndSetDBUserSettings() = 0;
    virtual void SettingsAvailable() = 0;
    virtual void MakeConnection() = 0;
    // The connection wizard from the menu, and the server-password dialog.
    virtual void AC_ConnectionWizardExecute() = 0;
    virtual void AC_Server_PwdExecute() = 0;

    // --- administrator mode, users and login ------------------------------------
    // Asks for the administrator password; administrator mode is on afterwards when it was right.
    virtual void BecomeAdmin() = 0;
    // First start: creates the administrator password (ends the process with 1012 on cancel).
    virtual void SetAdminPwdFirstTime() = 0;
    virtual void CheckAndCorrectUserDiscrepancies() = 0;
    // The user wizard, modal, from its welcome page.
    virtual void ShowUserWizard() = 0;
    virtual void DoLogin() = 0;
    virtual void AC_UsersExecute() = 0;

    // --- main window ------------------------------------------------------------
    // Asks to start again when a restart is due (Yes ends the process with 0).
    virtual void RestartRequiredProc() = 0;
    // The settings sheet's owner edits show state().OwnerSettings.
    virtual void ShowOwnerSettings() = 0;
    // Administrator mode changed: the administration sheet follows it.
    virtual void AdministratorModeChanged() = 0;
    // The invoice layout designer's first-run questions.
    virtual void AC_DesignInvoiceExecute() = 0;
};
