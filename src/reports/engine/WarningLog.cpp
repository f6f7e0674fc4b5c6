#include "reports/engine/WarningLog.h"

#include <QtGlobal>

void WarningLog::add(const QString& warning)
{
    if (m_seen.contains(warning))
        return;
    m_seen.insert(warning);
    m_warnings << warning;
    qWarning("report: %s", qUtf8Printable(warning));
}

void WarningLog::clear()
{
    m_warnings.clear();
    m_seen.clear();
}
