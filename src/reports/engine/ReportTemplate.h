#pragma once

#include "reports/engine/TemplatePage.h"

#include <QList>
#include <QString>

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

    bool isEmpty() const { return pages.isEmpty(); }
};
