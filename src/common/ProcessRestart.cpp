/*
 * Restarts the program as a detached copy with the same executable and arguments, through a
 * replaceable starter held in one function-local static.
 */
#include "common/ProcessRestart.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

ProcessRestart::Starter& installed()
{
    static ProcessRestart::Starter starter;
    return starter;
}

} // namespace

namespace ProcessRestart {

bool startAgain()
{
    const QString program = QCoreApplication::applicationFilePath();
    // mid(1) drops the program name, which applicationFilePath already supplies.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (const Starter& starter = installed())
        return starter(program, arguments);
    return QProcess::startDetached(program, arguments);
}

Starter setStarter(Starter starter)
{
    Starter previous = std::move(installed());
    installed() = std::move(starter);
    return previous;
}

} // namespace ProcessRestart
