#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class TVOXA_DM;

// A data module on a fresh copy of the office database of the private test
// server, as the program has it after a SYSDBA login: both connections
// attached, their transactions started, the given rows stored and committed,
// the record events assigned. The datasets are left closed.
namespace TestOffice {

// Returns the database file's path on the server.
QString attach(TVOXA_DM& dm, const QString& copyName, const QStringList& rows = {});

// Statements on the data module's main transaction (not committed).
void exec(TVOXA_DM& dm, const QString& sql);
// The first column of the first row of a query.
QVariant scalar(TVOXA_DM& dm, const QString& sql);
int count(TVOXA_DM& dm, const char* table);

} // namespace TestOffice
