#include "access/connection/CheckerRun.h"

CheckerRun::CheckerRun(const QString& program, const QStringList& arguments)
{
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    started_.start();
    process_.start(QIODevice::ReadOnly);
}

CheckerRun::~CheckerRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool CheckerRun::runs(const QString& program, const QStringList& arguments) const
{
    return process_.program() == program && process_.arguments() == arguments;
}

bool CheckerRun::passed(int timeoutMs)
{
    if (process_.state() == QProcess::Starting && !process_.waitForStarted(timeoutMs))
        return false;
    if (process_.state() == QProcess::NotRunning && process_.error() == QProcess::FailedToStart)
        return false;
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs)) {
        process_.kill(); // a checker that hangs fails the check
        process_.waitForFinished();
        return false;
    }
    const QByteArray output = process_.readAllStandardOutput();
    process_.readAllStandardError(); // collected apart so it cannot mix into the output; not looked at
    return output == "OK";
}
