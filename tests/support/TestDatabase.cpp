/*
 * Makes throwaway copies of the test database template under fbRoot/dbs and builds the connection
 * string the test server uses for a path.
 */
#include "support/TestDatabase.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <stdexcept>

namespace TestDatabase {

QString templatePath() { return TestEnv::fbRoot() + QStringLiteral("/template.fdb"); }

QString createCopy(const QString& name)
{
    // The process id and this counter keep names apart across processes and calls, for example
    // dbs/login-4711-0.fdb then dbs/login-4711-1.fdb.
    static std::atomic<int> counter{0};
    const QString dir = TestEnv::fbRoot() + QStringLiteral("/dbs");
    QDir().mkpath(dir);
    const QString path = QStringLiteral("%1/%2-%3-%4.fdb")
                             .arg(dir, name)
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter++);
    // QFile::copy refuses to overwrite an existing file, so any leftover with the same name is
    // removed first.
    QFile::remove(path);
    if (!QFile::copy(templatePath(), path))
        throw std::runtime_error("cannot copy the test database template to " + path.toStdString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString connectString(const QString& path) { return TestEnv::serverName() + QLatin1Char(':') + path; }

} // namespace TestDatabase
