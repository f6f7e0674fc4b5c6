#pragma once

#include "access/AdminMode.h"
#include "access/ConnectionActions.h"
#include "access/DatabaseConnector.h"
#include "access/LoginController.h"
#include "access/UserManager.h"
#include "app/ErrorReporter.h"
#include "db/Shell.h"
#include "db/TVOXA_DM.h"
#include "settings/SettingsFile.h"

#include <memory>

class TfrmMain;

// The program's shell: it owns the data module, the settings file and the
// main window, and answers every cross-folder call by handing it to the class
// of the folder that does the work (connection steps, administrator mode,
// users and login, the main window's share).
class VoxaShell final : public Shell
{
public:
    // appFolder: the executable's folder with a trailing separator.
    explicit VoxaShell(const QString& appFolder);
    ~VoxaShell() override;

    TVOXA_DM& dm() override { return dm_; }
    AppState& state() override { return dm_.state(); }
    SettingsFile& settings() override { return settings_; }
    QWidget* mainWindow() override;
    TfrmMain& frmMain() { return *main_; }
    ErrorReporter& errors() { return errors_; }

    void DetermineDatabaseParameters() override { connector_.DetermineDatabaseParameters(); }
    void SetAndTestDatabaseParameters() override { connector_.SetAndTestDatabaseParameters(); }
    void CheckAndSetDBUserSettings() override { connector_.CheckAndSetDBUserSettings(); }
    void SettingsAvailable() override { connector_.SettingsAvailable(); }
    void MakeConnection() override { connector_.MakeConnection(); }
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
    void AC_DesignInvoiceExecute() override;

private:
    TVOXA_DM dm_;
    SettingsFile settings_;
    DatabaseConnector connector_{*this};
    ConnectionActions connectionActions_{*this};
    AdminMode admin_{*this};
    LoginController login_{*this};
    UserManager users_{*this};
    ErrorReporter errors_{*this};
    std::unique_ptr<TfrmMain> main_;
};
