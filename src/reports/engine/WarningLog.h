#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Problems met while a report is prepared (an expression that cannot be
// evaluated, a dataset the host does not offer). Each is kept and logged once.
class WarningLog
{
public:
    void add(const QString& warning);
    const QStringList& all() const { return warnings_; }
    void clear();

private:
    QStringList warnings_;
    QSet<QString> seen_;
};
