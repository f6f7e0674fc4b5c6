#pragma once

#include "access/users/ServerAccounts.h"
#include "app/VoxaProgram.h"
#include "app/VoxaShell.h"
#include "common/PasswordDigest.h"
#include "common/ReusedCodes.h"
#include "common/TerminateProcess.h"
#include "db/fb/Connection.h"
#include "db/fb/SecurityService.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsFile.h"

#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

// The program's start through the program's own start function (exits must
// throw). Returns the exit code of a fixed exit point, or -1 once the main
// window shows; the window never shows when the program ends.
inline int runProgram(VoxaShell& shell)
{
    try {
        VoxaProgram::Start(shell);
    } catch (const ProcessExit& e) {
        EXPECT_FALSE(shell.frmMain().isVisible()) << "no window when the program ends";
        return e.code;
    }
    EXPECT_TRUE(shell.frmMain().isVisible());
    return -1;
}

// A complete installation for the start-up flows: a program folder with the
// checker, a copy of the office database, and one user who is both a server
// account and a row of the user table. Account names carry a prefix of this
// process, and only such accounts take part in the start-up reconciliation.
class OfficeInstallation
{
public:
    static inline const QString adminPassword = QStringLiteral("yönetici");

    // Call with ASSERT_NO_FATAL_FAILURE.
    void install(const QString& databaseName, const QString& prefix, const QString& name)
    {
        folder = dir.path() + QLatin1Char('/');
        adminDigest = PasswordDigest::make(adminPassword);
        ASSERT_TRUE(QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), folder + QStringLiteral("ChkDBUtil")));
        database = TestDatabase::createCopy(databaseName);
        scope = prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_');
        accounts = [s = scope](const QString& n) { return n.startsWith(s); };
        account = scope + name;
        sysdba.attach(TestDatabase::connectString(database),
                      {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
                       QStringLiteral("lc_ctype=WIN1254")});
    }

    // The user as the user wizard leaves it: server account and table row.
    void addUser()
    {
        SecurityService(sysdba).addUser(account, password, QLatin1String(SecurityService::userRole));
        Transaction tr(sysdba);
        tr.start();
        Statement insert(tr, QStringLiteral("INSERT INTO \"TBL_USR\" (\"USER_ID\", \"USR_NM\", \"USR_PW\", \"USR_ADMIN\") "
                                            "VALUES (NEXT VALUE FOR GEN_TBL_USR_ID, :NM, :PW, 0)"));
        insert.setParam(QStringLiteral("NM"), account);
        insert.setParam(QStringLiteral("PW"), HashTextToHex(password));
        insert.execute();
        tr.commit();
    }

    // Every setting present; the server and the database as given.
    void writeSettings(const QString& server, const QString& path) const
    {
        SettingsFile ini(settingsPath());
        ini.write(Setting::AdminPwdforApp, adminDigest);
        for (const SettingsKey& key : {Setting::OwnerName, Setting::OwnerEMail, Setting::OwnerPhone, Setting::OwnerFax, Setting::OwnerAddress})
            ini.write(key, QStringLiteral("ofis@example"));
        ini.write(Setting::SYSDBAPwd, TestEnv::sysdbaPassword());
        ini.write(Setting::ServerNmV, server);
        ini.write(Setting::FilePthandNmV, path);
        ini.write(Setting::DontShowInvoiceDialog, QStringLiteral("1"));
    }

    QString settingsPath() const { return folder + QStringLiteral("VOXA2021.ini"); }

    // Whether the settings file keeps the administrator password in the present form.
    bool adminPasswordStoredInPresentForm() const
    {
        const PasswordDigest::Result r =
            PasswordDigest::check(adminPassword, SettingsFile(settingsPath()).read(Setting::AdminPwdforApp));
        return r.matches && !r.outdated;
    }

    // Drops the server account (the database copy goes with the test run).
    void uninstall()
    {
        try {
            SecurityService(sysdba).deleteUser(account);
        } catch (const std::exception&) {
        }
    }

    QTemporaryDir dir;
    // The accounts of this installation: only they take part in the reconciliation.
    ServerAccounts::Scope accounts;
    QString folder, database, account;
    QString scope; // the prefix of this installation's account names
    QString password = QStringLiteral("gizli-2");
    QString adminDigest; // what writeSettings() stores for adminPassword
    Connection sysdba;
};
