#pragma once

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "access/connection/ConnectionActions.h"
#include "access/connection/ConnectionRecovery.h"
#include "access/connection/DatabaseConnector.h"
#include "access/users/AdminMode.h"
#include "access/users/LoginController.h"
#include "access/users/UserManager.h"
#include "app/ErrorReporter.h"
#include "db/TVOXA_DM.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowShare.h"
#include "shell/ShellContext.h"

#include <memory>

class TfrmMain;

// The program's shell: it owns the data module, the settings file and the
// main window, and answers every cross-folder call by handing it to the class
// of the folder that does the work (connection steps, administrator mode,
// users and login, the main window's share).
class VoxaShell final : public ShellContext,
                        public ConnectionSteps,
                        public LoginSteps,
                        public MainWindowShare
{
public:
    // appFolder: the executable's folder with a trailing separator;
    // accounts: the server accounts the program manages (empty: all).
    explicit VoxaShell(const QString& appFolder, ServerAccounts::Scope accounts = {});
    ~VoxaShell() override;

    TVOXA_DM& dm() override { return dm_; }
    AppState& state() override { return dm_.state(); }
    SettingsFile& settings() override { return settings_; }
    QWidget* mainWindow() override;
    TfrmMain& frmMain() { return *main_; }
    ErrorReporter& errors() { return errors_; }

    void DetermineDatabaseParameters() override { connector_.DetermineDatabaseParameters(); }
    void SetAndTestDatabaseParameters(OpenServerPage* openWizard = nullptr) override
    {
        connector_.SetAndTestDatabaseParameters(openWizard);
    }
    void CheckAndSetDBUserSettings() override { connector_.CheckAndSetDBUserSettings(); }
    void SettingsAvailable() override { connector_.SettingsAvailable(); }
    void MakeConnection() override { connector_.MakeConnection(); }
    void RestoreMainConnection() override { connector_.RestoreMainConnection(); }
    bool ConnectionLost() override { return recovery_.ConnectionLost(); }
    ConnectionRecovery& recovery() { return recovery_; }
    void AC_ConnectionWizardExecute() override { connectionActions_.AC_ConnectionWizardExecute(); }
    void AC_Server_PwdExecute() override { connectionActions_.AC_Server_PwdExecute(); }

    void BecomeAdmin() override { admin_.BecomeAdmin(); }
    void SetAdminPwdFirstTime() override { admin_.SetAdminPwdFirstTime(); }
    void CheckAndCorrectUserDiscrepancies() override { users_.CheckAndCorrectUserDiscrepancies(); }
    void ShowUserWizard() override { users_.ShowUserWizard(); }
    void DoLogin() override { login_.DoLogin(); }
    void AC_UsersExecute() override { users_.AC_UsersExecute(); }

    void RestartRequiredProc() override;
    void ShowOwnerSettings() override;
    void AdministratorModeChanged() override;

private:
    TVOXA_DM dm_;
    SettingsFile settings_;
    DatabaseConnector connector_{*this, *this, *this, *this};
    ConnectionActions connectionActions_{*this, *this};
    AdminMode admin_{*this, *this, *this};
    LoginController login_{*this, *this};
    UserManager users_;
    ErrorReporter errors_{*this, *this, *this};
    ConnectionRecovery recovery_{*this};
    std::unique_ptr<TfrmMain> main_;
};
