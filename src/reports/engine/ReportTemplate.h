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

    // A variable of the template: its value is an expression ('Ankara', 5,
    // <DS."F">); the category groups variables in the designer.
    struct Variable
    {
        QString name;
        QString category;
        QString value;
    };

    QString fileName;
    QList<DatasetItem> datasets;
    QList<Variable> variables;
    QList<TemplatePage> pages;
    // What the reader met and the report will not show as designed, each
    // naming the part, the object and the page.
    QStringList warnings;

    bool isEmpty() const { return pages.isEmpty(); }
};
