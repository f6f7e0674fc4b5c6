#include "app/StartUp.h"

#include "access/TfrmConnectionWizard.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/Shell.h"
#include "db/TVOXA_DM.h"
#include "invoicing/InvoiceDesignActions.h"
#include "invoicing/InvoiceLayoutKeys.h"
#include "settings/SettingsFile.h"
#include "settings/TfrmRegInfoWizard.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Positions of the start-up keys among AppState::SettingPresent.
enum Key { AdminPwdforApp, OwnerName, OwnerEMail, OwnerPhone, OwnerFax, OwnerAddress, SYSDBAPwd, ServerNmV,
           FilePthandNmV };

} // namespace

void StartUp::DataModuleCreate()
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

    InitialChecks();
    shell_.SetAndTestDatabaseParameters();
    shell_.SettingsAvailable();
    shell_.MakeConnection();
}

void StartUp::InitialChecks()
{
    AppState& s = shell_.state();
    s.SettingPresent.fill(true);
    s.LayoutKeyPresent.fill(true);

    SettingsFile& ini = shell_.settings();
    if (!ini.hasFileName())
        ini.setFileName(s.AppFolder + QLatin1String(SettingsFile::kFileName));

    auto read = [&](Key key, const char* name, QString& into, const QString& fallback = {}) {
        into = ini.read(QLatin1String(name), fallback);
        if (into.isEmpty())
            s.SettingPresent[key] = false;
    };
    read(AdminPwdforApp, "AdminPwdforApp", s.StoredAdminPwd);
    read(OwnerName, "OwnerName", s.OwnerSettings.OwnerName);
    read(OwnerEMail, "OwnerEMail", s.OwnerSettings.OwnerEMail);
    read(OwnerPhone, "OwnerPhone", s.OwnerSettings.OwnerPhone);
    read(OwnerAddress, "OwnerAddress", s.OwnerSettings.OwnerAddress);
    read(OwnerFax, "OwnerFax", s.OwnerSettings.OwnerFax);
    read(SYSDBAPwd, "SYSDBAPwd", s.SysdbaPassword);
    read(ServerNmV, "ServerNmV", s.ServerName, QStringLiteral("LOCALHOST"));
    read(FilePthandNmV, "FilePthandNmV", s.DatabaseFilePath);

    const SettingsFile layout(s.AppFolder + InvoiceLayoutKeys::FileName);
    const QStringList& keys = InvoiceLayoutKeys::keys();
    for (int i = 0; i < keys.size(); ++i)
        if (layout.read(keys[i], {}, InvoiceLayoutKeys::Section).isEmpty())
            s.LayoutKeyPresent[i] = false;

    if (!s.SettingPresent[AdminPwdforApp]) {
        s.AdminPwdCreateMode = true;
        Ui::message(shell_.mainWindow(), K::Caption, K::NoAppPassword, Ui::Icon::Information);
        shell_.SetAdminPwdFirstTime();
    }

    if (!s.SettingPresent[OwnerName] || !s.SettingPresent[OwnerEMail] || !s.SettingPresent[OwnerPhone] ||
        !s.SettingPresent[OwnerFax] || !s.SettingPresent[OwnerAddress]) {
        Ui::message(shell_.mainWindow(), K::Caption, K::NoOwnerData, Ui::Icon::Error);
        Ui::message(shell_.mainWindow(), K::Caption, K::GoingToOwnerDataWizard, Ui::Icon::Information);
        TfrmRegInfoWizard wizard(shell_, shell_.mainWindow());
        Ui::exec(wizard);
    }

    if (!s.SettingPresent[ServerNmV] || !s.SettingPresent[SYSDBAPwd] || !s.SettingPresent[FilePthandNmV]) {
        shell_.dm().IBDBVOXA.detach();
        if (!s.SettingPresent[SYSDBAPwd]) {
            Ui::message(shell_.mainWindow(), K::Caption, K::NoDatabaseData, Ui::Icon::Error);
            shell_.AC_Server_PwdExecute();
        }
        if (!s.SettingPresent[ServerNmV] || !s.SettingPresent[FilePthandNmV]) {
            TfrmConnectionWizard wizard(shell_);
            wizard.showModal();
        }
        s.ConnectionDataMissing = false;
    }

    OfferInvoiceDesignAtStartUp(shell_);
}
