#pragma once

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "db/TVOXA_DM.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"
#include "support/QtPrinting.h"

#include <QHash>
#include <QStringList>

#include <functional>

// A shell for tests of one folder: it owns a data module and a settings file,
// records every cross-folder call by name in `calls`, and runs the behaviour a
// test puts into `on` for that name (nothing otherwise).
//
//   RecordingShell shell(appFolder);
//   shell.on["BecomeAdmin"] = [&] { shell.state().AdminSettings.IsAdmin = true; };
//   ... run the code under test with `shell` ...
//   EXPECT_EQ(shell.calls, QStringList({"BecomeAdmin", "SetAndTestDatabaseParameters"}));
class RecordingShell : public ShellContext,
                       public ConnectionSteps,
                       public LoginSteps,
                       public MainWindowShare
{
public:
    explicit RecordingShell(const QString& appFolder = {})
    {
        state().AppFolder = appFolder;
        if (!appFolder.isEmpty())
            settingsFile.setFileName(appFolder + QStringLiteral("VOXA2021.ini"));
    }

    QStringList calls;
    QHash<QString, std::function<void()>> on;
    TVOXA_DM dataModule;
    SettingsFile settingsFile;
    QWidget* window = nullptr;

    TVOXA_DM& dm() override { return dataModule; }
    AppState& state() override { return dataModule.state(); }
    SettingsFile& settings() override { return settingsFile; }
    QWidget* mainWindow() override { return window; }

    void DetermineDatabaseParameters() override { call(QStringLiteral("DetermineDatabaseParameters")); }
    void SetAndTestDatabaseParameters(OpenServerPage* = nullptr) override
    {
        call(QStringLiteral("SetAndTestDatabaseParameters"));
    }
    void CheckAndSetDBUserSettings() override { call(QStringLiteral("CheckAndSetDBUserSettings")); }
    void SettingsAvailable() override { call(QStringLiteral("SettingsAvailable")); }
    void MakeConnection() override { call(QStringLiteral("MakeConnection")); }
    void RestoreMainConnection() override { call(QStringLiteral("RestoreMainConnection")); }
    bool ConnectionLost() override
    {
        call(QStringLiteral("ConnectionLost"));
        return false;
    }
    void AC_ConnectionWizardExecute() override { call(QStringLiteral("AC_ConnectionWizardExecute")); }
    void AC_Server_PwdExecute() override { call(QStringLiteral("AC_Server_PwdExecute")); }
    void BecomeAdmin() override { call(QStringLiteral("BecomeAdmin")); }
    void SetAdminPwdFirstTime() override { call(QStringLiteral("SetAdminPwdFirstTime")); }
    void CheckAndCorrectUserDiscrepancies() override { call(QStringLiteral("CheckAndCorrectUserDiscrepancies")); }
    void ShowUserWizard() override { call(QStringLiteral("ShowUserWizard")); }
    void DoLogin() override { call(QStringLiteral("DoLogin")); }
    void AC_UsersExecute() override { call(QStringLiteral("AC_UsersExecute")); }
    void RestartRequiredProc() override { call(QStringLiteral("RestartRequiredProc")); }
    void ShowOwnerSettings() override { call(QStringLiteral("ShowOwnerSettings")); }
    void AdministratorModeChanged() override { call(QStringLiteral("AdministratorModeChanged")); }

protected:
    // Records the step and runs the test's replacement for it, else `real`.
    template <class F>
    void run(const QString& name, F&& real)
    {
        calls << name;
        if (auto f = on.value(name))
            f();
        else
            real();
    }

private:
    void call(const QString& name) { run(name, [] {}); }
};
