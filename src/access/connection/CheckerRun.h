#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the checker program: started at once with an argument list,
// never through a shell. The database name is an argument; the password goes
// through the program's standard input, so that it never shows in the list
// of processes; both reach it exactly as they are. It passes only when the program wrote exactly "OK";
// one that cannot start or does not end within the time limit fails (and is
// ended). A run still going when the object goes is ended.
class CheckerRun
{
public:
    CheckerRun(const QString& program, const QString& password, const QString& databaseName);
    ~CheckerRun();
    CheckerRun(const CheckerRun&) = delete;
    CheckerRun& operator=(const CheckerRun&) = delete;

    // The arguments the checker gets for a database.
    static QStringList argumentsFor(const QString& databaseName);

    bool runs(const QString& program, const QString& password, const QString& databaseName) const;
    qint64 ageMs() const { return started_.elapsed(); }
    // Waits for the answer, up to timeoutMs for the start and again for the end.
    bool passed(int timeoutMs);

private:
    QProcess process_;
    QString password_;
    QElapsedTimer started_;
};
