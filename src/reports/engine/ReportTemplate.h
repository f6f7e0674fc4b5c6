#pragma once

#include "reports/engine/TemplatePage.h"

#include <QList>
#include <QString>
#include <QStringList>

// A loaded template: the datasets it names and its report pages. An empty
// template (no pages) prepares to an empty report.
struct ReportTemplate
{
    struct DatasetItem
    {
        QString dataSet;        // the component name
        QString dataSetName;    // the name used in expressions
    };

    QString fileName;
    QList<DatasetItem> datasets;
    QList<TemplatePage> pages;
    // What the reader met and the report will not show as designed, each
    // naming the part, the object and the page.
    QStringList warnings;

    bool isEmpty() const { return pages.isEmpty(); }
};
