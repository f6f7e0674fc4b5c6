#pragma once

#include <QString>

// Databases of the private test server. The fixture builds one empty office
// database from the creation script; every test takes a copy of its own.
namespace TestDatabase {

// A fresh copy of the empty office database; returns its absolute path.
QString createCopy(const QString& name);
// The database name under which the private server reaches a file
// ("localhost/3057:/…/x.fdb").
QString connectString(const QString& path);
// The template itself (never written by tests).
QString templatePath();

} // namespace TestDatabase
