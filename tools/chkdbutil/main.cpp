// ChkDBUtil <SYSDBA password> <SERVER:PATH>
// ChkDBUtil --password-stdin <SERVER:PATH>
// ChkDBUtil <SERVER:PATH>            (the password in CHKDBUTIL_SYSDBA_PASSWORD)
//
// The first form is the original one and stays; it shows the password to
// anyone who lists the processes while the check runs. The office program
// uses the second: the password is the first line of the standard input.
//
// Writes exactly "OK" (no line break) and exits with 0 when the database can
// be attached as SYSDBA with these data and holds every table and generator of
// the office program; otherwise writes a short reason and exits non-zero. The
// password never appears in the output.

#include "DatabaseCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kPasswordOnStdin[] = "--password-stdin";
constexpr char kPasswordVariable[] = "CHKDBUTIL_SYSDBA_PASSWORD";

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
    QString password;
    QString database;
    if (args.size() == 3 && args.at(1) == QLatin1String(kPasswordOnStdin)) {
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly))
            password = QString::fromUtf8(in.readLine());
        while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
            password.chop(1);
        database = args.at(2);
    } else if (args.size() == 3) {
        password = args.at(1);
        database = args.at(2);
    } else if (args.size() == 2 && qEnvironmentVariableIsSet(kPasswordVariable)) {
        password = qEnvironmentVariable(kPasswordVariable);
        database = args.at(1);
    } else {
        std::fputs("usage: ChkDBUtil <SYSDBA password> <SERVER:PATH>\n"
                   "       ChkDBUtil --password-stdin <SERVER:PATH>\n"
                   "       CHKDBUTIL_SYSDBA_PASSWORD=... ChkDBUtil <SERVER:PATH>\n",
                   stdout);
        return 1;
    }
    const DatabaseCheck::Result result = DatabaseCheck::run(password, database);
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
