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
        return 0;
    }
    QString reason = result.reason;
    if (password.size() >= 3)
        reason.replace(password, QStringLiteral("***"));
    std::fputs((QStringLiteral("FAILED: ") + reason + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return result.exitCode;
}
