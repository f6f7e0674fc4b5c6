// ChkDBUtil <SYSDBA password> <SERVER:PATH>
//
// Writes exactly "OK" (no line break) and exits with 0 when the database can
// be attached as SYSDBA with these data and holds every table and generator of
// the office program; otherwise writes a short reason and exits non-zero. The
// password never appears in the output.

#include "DatabaseCheck.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process once the answer is written. The database is detached by
// then; the client library's own clean-up at exit only waits (50 ms for its
// timer thread), and the program waits for this process on every start.
[[noreturn]] void finish(int code)
{
    std::fflush(stdout);
    std::_Exit(code);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: ChkDBUtil <SYSDBA password> <SERVER:PATH>\n", stdout);
        return 1;
    }
    const QString password = args.at(1);
    const DatabaseCheck::Result result = DatabaseCheck::run(password, args.at(2));
    if (result.exitCode == 0) {
        std::fputs("OK", stdout);
        finish(0);
    }
    QString reason = result.reason;
    if (password.size() >= 3)
        reason.replace(password, QStringLiteral("***"));
    std::fputs((QStringLiteral("FAILED: ") + reason + QLatin1Char('\n')).toUtf8().constData(), stdout);
    finish(result.exitCode);
}
