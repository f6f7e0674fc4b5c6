/*
 * Finds the benchmark database beside the build's bin folder, builds its connect string and SYSDBA
 * parameters, and makes it on first use. generateOnce runs the creation script through bash, then
 * attaches, fills it with BigDbGenerator and prints each table's rows and rate on stderr. Any
 * failure after the script succeeds removes the file before rethrowing.
 */
#include "BigOfficeDatabase.h"

#include "BigDbGenerator.h"

#include "db/fb/Connection.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <stdexcept>

namespace BigOfficeDatabase {

QString file()
{
    return QDir::cleanPath(TestEnv::binDir() + QStringLiteral("/../bench-data/BIG.FDB"));
}

QString name()
{
    return QStringLiteral("%1:%2").arg(TestEnv::serverName(), file());
}

QStringList sysdbaParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
            QStringLiteral("lc_ctype=WIN1254")};
}

void generateOnce()
{
    const QString path = file();
    // Only the file's presence is checked, so an existing file is reused without attaching to it.
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).path());
    std::fprintf(stderr, "creating %s\n", qPrintable(path));
    QProcess create;
    create.setProcessChannelMode(QProcess::ForwardedChannels);
    create.start(QStringLiteral("bash"), {TestEnv::sourceDir() + QStringLiteral("/scripts/create-db.sh"), name(),
                                          TestEnv::sysdbaPassword(), TestEnv::schemaScript()});
    // A timeout after 600,000 ms (ten minutes), a crash or a nonzero exit code all throw.
    if (!create.waitForFinished(600000) || create.exitStatus() != QProcess::NormalExit || create.exitCode() != 0)
        throw std::runtime_error("cannot create the benchmark database (is the private server running?)");
    try {
        Connection db;
        db.attach(name(), sysdbaParams());
        BigDbGenerator generator(db);
        QElapsedTimer total;
        total.start();
        int rows = 0;
        // Sums each table's rows for the final line. The rate is 0 when no time was measured;
        // 30,000 rows in 2.0 s prints 15000 rows/s.
        generator.setProgress([&rows](const QString& table, int n, double seconds) {
            rows += n;
            std::fprintf(stderr, "  %-24s %7d rows %7.1f s (%6.0f rows/s)\n", qPrintable(table), n, seconds,
                         seconds > 0 ? n / seconds : 0.0);
        });
        generator.fill();
        db.detach();
        std::fprintf(stderr, "filled: %d rows (plus one log row each) in %.1f s\n", rows, total.elapsed() / 1000.0);
    } catch (...) {
        QFile::remove(path); // a half-filled database is not reused
        throw;
    }
}

} // namespace BigOfficeDatabase
