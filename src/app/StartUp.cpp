#include "app/StartUp.h"

#include "access/ConnectionSteps.h"
#include "access/LoginSteps.h"
#include "access/connection/TfrmConnectionWizard.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "invoicing/designer/InvoiceDesignActions.h"
#include "invoicing/InvoiceLayoutKeys.h"
#include "settings/SettingsFile.h"
#include "settings/wizard/TfrmRegInfoWizard.h"
#include "shell/ShellContext.h"

#include <QCoreApplication>
#include <QDir>

void StartUp::DataModuleCreate()
{
    Prepare();
    Step next = Step::InitialChecks;
    Run(next);
}

void StartUp::Prepare()
{
    AppState& s = shell_.state();
    s.ServerUserNames.clear();
    s.TableUserNames.clear();
    if (s.AppFolder.isEmpty())
        s.AppFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();

    TVOXA_DM& dm = shell_.dm();
    dm.IBDBVOXA.detach();
    dm.IBDBUSERS.detach();
    dm.IBDBVOXA.setDatabaseName({});
    dm.IBDBUSERS.setDatabaseName({});
    dm.DoGenericEventAssignments();
}

void StartUp::Run(Step& next)
{
    while (next != Step::Done) {
        switch (next) {
        case Step::InitialChecks:
            InitialChecks();
            next = Step::SetAndTestDatabaseParameters;
            break;
        case Step::SetAndTestDatabaseParameters:
            connection_.SetAndTestDatabaseParameters();
            next = Step::SettingsAvailable;
            break;
        case Step::SettingsAvailable:
            connection_.SettingsAvailable();
            next = Step::MakeConnection;
            break;
        case Step::MakeConnection:
            connection_.MakeConnection();
            next = Step::Done;
            break;
        case Step::Done:
            break;
        }
    }
}

void StartUp::InitialChecks()
{
    AppState& s = shell_.state();
    s.PresentSettings.clear();

    SettingsFile& ini = shell_.settings();
    if (!ini.hasFileName())
        ini.setFileName(s.AppFolder + QLatin1String(SettingsFile::kFileName));
    // Whether this workstation sees the others' saves as they happen.
    shell_.dm().setLiveUpdates(ini.read(Setting::LiveUpdates) != QLatin1String("0"));

    // A key counts as present when it reads as a non-empty value (an absent
    // server name reads as LOCALHOST).
    auto read = [&](const SettingsKey& key, QString& into) {
        into = ini.read(key);
        if (!into.isEmpty())
            s.PresentSettings.push_back(key);
    };
    read(Setting::AdminPwdforApp, s.StoredAdminPwd);
    read(Setting::OwnerName, s.OwnerSettings.OwnerName);
    read(Setting::OwnerEMail, s.OwnerSettings.OwnerEMail);
    read(Setting::OwnerPhone, s.OwnerSettings.OwnerPhone);
    read(Setting::OwnerAddress, s.OwnerSettings.OwnerAddress);
    read(Setting::OwnerFax, s.OwnerSettings.OwnerFax);
    read(Setting::SYSDBAPwd, s.SysdbaPassword);
    read(Setting::ServerNmV, s.ServerName);
    read(Setting::FilePthandNmV, s.DatabaseFilePath);

    const SettingsFile layout(s.AppFolder + InvoiceLayoutKeys::FileName);
    const QStringList& keys = InvoiceLayoutKeys::keys();
    s.InvoiceLayoutComplete = std::none_of(keys.begin(), keys.end(), [&](const QString& key) {
        return layout.read(key, {}, InvoiceLayoutKeys::Section).isEmpty();
    });

    auto present = [&](const SettingsKey& key) { return s.settingPresent(key); };
    if (!present(Setting::AdminPwdforApp)) {
        s.AdminPwdCreateMode = true;
        Ui::message(shell_.mainWindow(), K::Caption, K::NoAppPassword, Ui::Icon::Information);
        login_.SetAdminPwdFirstTime();
    }

    if (!present(Setting::OwnerName) || !present(Setting::OwnerEMail) || !present(Setting::OwnerPhone) ||
        !present(Setting::OwnerFax) || !present(Setting::OwnerAddress)) {
        Ui::message(shell_.mainWindow(), K::Caption, K::NoOwnerData, Ui::Icon::Error);
        Ui::message(shell_.mainWindow(), K::Caption, K::GoingToOwnerDataWizard, Ui::Icon::Information);
        TfrmRegInfoWizard wizard(shell_, login_, window_, shell_.mainWindow());
        Ui::exec(wizard);
    }

    if (!present(Setting::ServerNmV) || !present(Setting::SYSDBAPwd) || !present(Setting::FilePthandNmV)) {
        shell_.dm().IBDBVOXA.detach();
        if (!present(Setting::SYSDBAPwd)) {
            Ui::message(shell_.mainWindow(), K::Caption, K::NoDatabaseData, Ui::Icon::Error);
            connection_.AC_Server_PwdExecute();
        }
        if (!present(Setting::ServerNmV) || !present(Setting::FilePthandNmV)) {
            TfrmConnectionWizard wizard(shell_, connection_);
            wizard.showModal();
        }
        s.ConnectionDataMissing = false;
    }

    OfferInvoiceDesignAtStartUp(shell_);
}
