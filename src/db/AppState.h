#pragma once

#include "settings/SettingsKeys.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// Administrator mode: on while IsAdmin, with the accepted password digest.
struct TAdminSettings
{
    QString AdminPwd;
    bool IsAdmin = false;
};

// The logged-in user; an empty name means nobody is logged in.
struct TUserData
{
    QString UserNm;
    qint32 IsAdmin = 0; // the user's USR_ADMIN value
};

// The office's own company data, mirrored from the settings file.
struct TOwnerSettings
{
    QString OwnerName, OwnerEMail, OwnerAddress, OwnerPhone, OwnerFax;
};

// The process-wide state of the shell, owned by the data module and handed to
// whoever needs it. Created zeroed at start.
struct AppState
{
    TAdminSettings AdminSettings;
    TUserData CurrentUser;
    TOwnerSettings OwnerSettings;
    QString AppFolder; // the executable's folder, with a trailing separator

    QString StoredAdminPwd;
    QString VerifiedAdminPwd;
    QString ServerName, SysdbaPassword, DatabaseFilePath;
    // The main connection's parameter lines of the successful login (the
    // user's account, password and role): the connection is made again with
    // them whenever a step ended it, never with SYSDBA's.
    QStringList LoginParams;

    // The start-up keys (Setting::StartUpKeys) that were present when the
    // start-up read the settings file.
    std::vector<SettingsKey> PresentSettings;
    bool settingPresent(const SettingsKey& key) const
    {
        return std::find(PresentSettings.begin(), PresentSettings.end(), key) != PresentSettings.end();
    }
    // Every key of the invoice layout file was present at start-up.
    bool InvoiceLayoutComplete = false;

    bool AdminPwdCreateMode = false;
    bool AdminPwdJustCreated = false;
    bool ConnectionDataMissing = false;
    bool DBTestFailed = false;
    bool UsersExist = false;
    bool RestartRequired = false;

    // The two name lists of the start-up reconciliation of server accounts and user rows.
    QStringList ServerUserNames, TableUserNames;
};
