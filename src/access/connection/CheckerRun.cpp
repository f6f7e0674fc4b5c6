#include "access/connection/CheckerRun.h"

CheckerRun::CheckerRun(const QString& program, const QString& password, const QString& databaseName)
    : password_(password)
{
    process_.setProgram(program);
    process_.setArguments(argumentsFor(databaseName));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    started_.start();
    process_.start(QIODevice::ReadWrite);
    // Written ahead of the start; the process reads it once it runs.
    process_.write(password.toUtf8() + '\n');
    process_.closeWriteChannel();
}

QStringList CheckerRun::argumentsFor(const QString& databaseName)
{
    return {QStringLiteral("--password-stdin"), databaseName};
}

CheckerRun::~CheckerRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool CheckerRun::runs(const QString& program, const QString& password, const QString& databaseName) const
{
    return process_.program() == program && password_ == password && process_.arguments() == argumentsFor(databaseName);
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
