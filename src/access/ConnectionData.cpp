/*
 * Turns the connection values of the settings into what the server is given: the factory SYSDBA
 * password, the server-qualified database name and the SYSDBA parameter lines.
 */
#include "access/ConnectionData.h"

#include "settings/SettingsFile.h"

#include <QRegularExpression>

QString ConnectionData::FactorySysdbaPassword(const SettingsFile& settings)
{
    return settings.read(Setting::FactorySysdbaPwd);
}

QString ConnectionData::DatabaseName(const QString& serverName, const QString& databaseFilePath)
{
    // Matches a drive letter, a colon and a slash or backslash at the start: server "srv" with
    // "c:/x.fdb" gives "SRV:C:/X.FDB", while "/data/x.fdb" gives "SRV:/data/x.fdb".
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const QString path = drivePath.match(databaseFilePath).hasMatch() ? databaseFilePath.toUpper() : databaseFilePath;
    return serverName.toUpper() + QLatin1Char(':') + path;
}

QStringList ConnectionData::SysdbaParams(const QString& sysdbaPassword)
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + sysdbaPassword,
            QStringLiteral("lc_ctype=WIN1254")};
}
