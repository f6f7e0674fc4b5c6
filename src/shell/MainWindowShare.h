#pragma once

// What the start-up, access and settings steps ask of the main window, which
// sits above them: the restart question, the owner data on the settings
// sheet, and the administration sheet following administrator mode.
class MainWindowShare
{
public:
    virtual ~MainWindowShare() = default;

    // Asks to start again when a restart is due (Yes ends the process with 0).
    virtual void RestartRequiredProc() = 0;
    // The settings sheet's owner edits show state().OwnerSettings.
    virtual void ShowOwnerSettings() = 0;
    // Administrator mode changed: the administration sheet follows it.
    virtual void AdministratorModeChanged() = 0;
};
