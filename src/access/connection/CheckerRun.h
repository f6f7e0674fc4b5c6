#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the checker program: started at once with an argument list,
// never through a shell, so the password and the database name reach it
// exactly as they are. It passes only when the program wrote exactly "OK";
// one that cannot start or does not end within the time limit fails (and is
// ended). A run still going when the object goes is ended.
class CheckerRun
{
public:
    CheckerRun(const QString& program, const QStringList& arguments);
    ~CheckerRun();
    CheckerRun(const CheckerRun&) = delete;
    CheckerRun& operator=(const CheckerRun&) = delete;

    bool runs(const QString& program, const QStringList& arguments) const;
    qint64 ageMs() const { return started_.elapsed(); }
    // Waits for the answer, up to timeoutMs for the start and again for the end.
    bool passed(int timeoutMs);

private:
    QProcess process_;
    QElapsedTimer started_;
};
