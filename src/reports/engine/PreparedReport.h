#pragma once

#include "reports/engine/OutlineEntry.h"
#include "reports/engine/PreparedPage.h"

#include <QList>
#include <QString>

// The page model of a prepared report, as the preview shows it and the
// printer and the PDF export draw it.
struct PreparedReport
{
    QString title;
    QList<PreparedPage> pages;
    QList<OutlineEntry> outline;

    bool isEmpty() const { return pages.isEmpty(); }
    bool operator==(const PreparedReport&) const = default;
};
