#pragma once

#include <QString>
#include <QStringList>

// Whether a database can serve the office program: it attaches as SYSDBA with
// the given password and holds every table and generator the program uses.
namespace DatabaseCheck {

// The 25 tables and 25 generators the program expects.
const QStringList& requiredTables();
const QStringList& requiredGenerators();

struct Result
{
    int exitCode = 0; // 0 when the database passed
    QString reason;   // empty when it passed; never contains the password
};

Result run(const QString& sysdbaPassword, const QString& databaseName);

} // namespace DatabaseCheck
