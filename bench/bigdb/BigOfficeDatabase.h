#pragma once

#include <QString>
#include <QStringList>

// The large office database the benchmarks share: BIG.FDB in bench-data next
// to the build's bin folder, on the private test server, made from the
// creation script and filled by BigDbGenerator the first time it is needed
// (a few minutes); later runs reuse it. Delete the file to make it anew.
namespace BigOfficeDatabase {

QString file();
// The connect string (server:file).
QString name();
QStringList sysdbaParams();
// Creates and fills the database unless it is there already; throws
// std::runtime_error when it cannot.
void generateOnce();

} // namespace BigOfficeDatabase
