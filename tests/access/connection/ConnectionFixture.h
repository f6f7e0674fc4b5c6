#pragma once

#include "access/connection/ConnectionActions.h"
#include "access/connection/DatabaseConnector.h"
#include "common/TerminateProcess.h"
#include "settings/SettingsFile.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A shell whose connection steps are the real ones (DatabaseConnector,
// ConnectionActions) and whose other steps are recorded. A test may replace
// any step, the connection steps included, through `on`.
class ConnectionShell : public RecordingShell
{
public:
    explicit ConnectionShell(const QString& appFolder)
        : RecordingShell(appFolder)
        , connector(*this, *this, *this, *this)
    {
    }

    DatabaseConnector connector;

    void DetermineDatabaseParameters() override
    {
        run(QStringLiteral("DetermineDatabaseParameters"), [this] { connector.DetermineDatabaseParameters(); });
    }
    void SetAndTestDatabaseParameters(OpenServerPage* openWizard = nullptr) override
    {
        run(QStringLiteral("SetAndTestDatabaseParameters"),
            [this, openWizard] { connector.SetAndTestDatabaseParameters(openWizard); });
    }
    void CheckAndSetDBUserSettings() override
    {
        run(QStringLiteral("CheckAndSetDBUserSettings"), [this] { connector.CheckAndSetDBUserSettings(); });
    }
    void SettingsAvailable() override
    {
        run(QStringLiteral("SettingsAvailable"), [this] { connector.SettingsAvailable(); });
    }
    void MakeConnection() override
    {
        run(QStringLiteral("MakeConnection"), [this] { connector.MakeConnection(); });
    }
    void RestoreMainConnection() override
    {
        run(QStringLiteral("RestoreMainConnection"), [this] { connector.RestoreMainConnection(); });
    }
    void AC_ConnectionWizardExecute() override
    {
        run(QStringLiteral("AC_ConnectionWizardExecute"), [this] { ConnectionActions(*this, *this).AC_ConnectionWizardExecute(); });
    }
    void AC_Server_PwdExecute() override
    {
        run(QStringLiteral("AC_Server_PwdExecute"), [this] { ConnectionActions(*this, *this).AC_Server_PwdExecute(); });
    }

};

// A program folder of its own (settings file, checker), a fresh office
// database, exits that throw, and a recorder behind the widgets' error hook.
class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        appFolder = folder.path() + QLatin1Char('/');
        setTerminateThrows(true);
        WidgetErrors::setHandler([this](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
        shell = std::make_unique<ConnectionShell>(appFolder);
    }

    void TearDown() override
    {
        shell.reset();
        WidgetErrors::setHandler({});
        setTerminateThrows(false);
    }

    // A checker that is a shell script: it writes `output` to its standard
    // output (printf format, so "OK\n" ends with a line break) and its
    // arguments, one per line, into args.txt beside it, and the first line of
    // its standard input into stdin.txt.
    void installFakeChecker(const QString& output, const QString& extra = {})
    {
        const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                                              "IFS= read -r line; printf '%s' \"$line\" > \"$(dirname \"$0\")/stdin.txt\"\n"
                                              "echo run >> \"$(dirname \"$0\")/runs.txt\"\n%1\nprintf '%2'\n")
                                   .arg(extra, output);
        writeChecker(script.toUtf8());
    }

    // The real checker program of the build.
    void installRealChecker()
    {
        const QString target = appFolder + DatabaseConnector::kCheckerProgram;
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(TestEnv::binDir() + QStringLiteral("/ChkDBUtil"), target))
            << "build the ChkDBUtil target first";
    }

    QString checkerInput() const
    {
        QFile f(appFolder + QStringLiteral("stdin.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QStringList checkerArguments() const
    {
        QFile f(appFolder + QStringLiteral("args.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Points the process-wide connection data at a fresh copy of the office database.
    QString useFreshDatabase(const QString& name = QStringLiteral("Connection"))
    {
        databasePath = TestDatabase::createCopy(name);
        AppState& s = shell->state();
        s.ServerName = TestEnv::serverName();
        s.SysdbaPassword = TestEnv::sysdbaPassword();
        s.DatabaseFilePath = databasePath;
        return databasePath;
    }

    // The same data written to the settings file as well, where the wizard reloads them from.
    QString storeFreshDatabase(const QString& name = QStringLiteral("Connection"))
    {
        useFreshDatabase(name);
        const AppState& s = shell->state();
        SettingsFile& ini = shell->settingsFile;
        ini.write(Setting::ServerNmV, s.ServerName);
        ini.write(Setting::SYSDBAPwd, s.SysdbaPassword);
        ini.write(Setting::FilePthandNmV, s.DatabaseFilePath);
        shell->state().PresentSettings.assign(std::begin(Setting::StartUpKeys), std::end(Setting::StartUpKeys));
        return databasePath;
    }

    // How often the fake checker ran (it appends a line to runs.txt each time).
    int checkerRuns() const
    {
        QFile f(appFolder + QStringLiteral("runs.txt"));
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
    }

    // The settings file as a later start-up reads it from the disk.
    QString stored(const QString& key) const
    {
        return SettingsFile(appFolder + QStringLiteral("VOXA2021.ini")).read(key, QStringLiteral("<absent>"));
    }

    AppState& state() { return shell->state(); }

    QTemporaryDir folder;
    QString appFolder;
    QString databasePath;
    QStringList reported;
    std::unique_ptr<ConnectionShell> shell;

private:
    void writeChecker(const QByteArray& content)
    {
        QFile f(appFolder + DatabaseConnector::kCheckerProgram);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};
