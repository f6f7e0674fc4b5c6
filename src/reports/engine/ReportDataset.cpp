/*
 * Looks up the trimmed name among column names first, then among non-empty aliases, both
 * case-insensitively, so a real column name wins over another column's matching alias.
 */
#include "reports/engine/ReportDataset.h"

int ReportDataset::findColumn(const QString& nameOrAlias) const
{
    const QString wanted = nameOrAlias.trimmed();
    const int count = columnCount();
    for (int c = 0; c < count; ++c)
        if (columnName(c).compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    for (int c = 0; c < count; ++c) {
        const QString alias = columnAlias(c);
        if (!alias.isEmpty() && alias.compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}
