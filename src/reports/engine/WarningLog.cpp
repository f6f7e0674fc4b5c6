#include "reports/engine/WarningLog.h"

#include <QtGlobal>

void WarningLog::add(const QString& warning)
{
    if (seen_.contains(warning))
        return;
    seen_.insert(warning);
    warnings_ << warning;
    qWarning("report: %s", qUtf8Printable(warning));
}

void WarningLog::clear()
{
    warnings_.clear();
    seen_.clear();
}
