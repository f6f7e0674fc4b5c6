#pragma once

#include <QString>
#include <QStringList>

class SettingsFile;

// How the connection data of the settings become what the server is given:
// the database name and the lines of SYSDBA mode. Both halves of access use it.
class ConnectionData
{
public:
    // The database name: the server name upper-cased, a colon and the path.
    // A drive path ("c:\ofis\voxa.fdb") is upper-cased as well, because its
    // file system ignores case; any other path (POSIX, where case matters)
    // is kept as typed.
    static QString DatabaseName(const QString& serverName, const QString& databaseFilePath);
    // The connection lines of SYSDBA mode.
    static QStringList SysdbaParams(const QString& sysdbaPassword);
    // The factory SYSDBA password of this installation (Setting::FactorySysdbaPwd).
    static QString FactorySysdbaPassword(const SettingsFile& settings);
};
