#pragma once

#include "db/AppState.h"

class QWidget;
class SettingsFile;
class TVOXA_DM;

// What every part of the program's shell works on: the data module with the
// process-wide state, the settings file, and the main window that owns the
// shell's message boxes and dialogs. The application implements it once
// (app/VoxaShell); tests use a recording shell.
class ShellContext
{
public:
    virtual ~ShellContext() = default;

    virtual TVOXA_DM& dm() = 0;
    virtual AppState& state() = 0;
    virtual SettingsFile& settings() = 0;
    // The main window: owner of the shell's message boxes and dialogs (may be null).
    virtual QWidget* mainWindow() = 0;
};
