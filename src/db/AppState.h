#pragma once

#include <QString>
#include <QStringList>

#include <array>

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

    // One per start-up settings key: AdminPwdforApp, OwnerName, OwnerEMail,
    // OwnerPhone, OwnerFax, OwnerAddress, SYSDBAPwd, ServerNmV, FilePthandNmV.
    std::array<bool, 9> SettingPresent{};
    std::array<bool, 56> LayoutKeyPresent{};

    bool AdminPwdCreateMode = false;
    bool AdminPwdJustCreated = false;
    bool ConnectionDataMissing = false;
    bool DBTestFailed = false;
    bool UsersExist = false;
    bool AddUserMode = false;
    bool RestartRequired = false;

    // The two name lists of the start-up reconciliation of server accounts and user rows.
    QStringList ServerUserNames, TableUserNames;
};
