#pragma once

#include "reports/engine/TemplateBand.h"

#include <QList>
#include <QString>

// A report page of the template: paper and margins in millimetres, and its
// bands ordered by their position in the designer.
struct TemplatePage
{
    QString name;
    qreal paperWidth = 210.0;
    qreal paperHeight = 297.0;
    qreal leftMargin = 10.0;
    qreal topMargin = 10.0;
    qreal rightMargin = 10.0;
    qreal bottomMargin = 10.0;
    bool landscape = false;
    bool titleBeforeHeader = true;
    bool resetPageNumbers = false;   // its first page is page 1 again
    QList<TemplateBand> bands;
    // Overlay bands, and the objects placed on the page outside any band (as
    // one overlay over the bands): printed on every page at their place.
    QList<TemplateBand> layers;
    // Bands laid out as columns across the page (headers, data, footers):
    // their objects print where they cross the horizontal bands.
    QList<TemplateBand> verticalBands;

    const TemplateBand* band(const QString& bandName) const
    {
        for (const TemplateBand& b : bands)
            if (b.name.compare(bandName, Qt::CaseInsensitive) == 0)
                return &b;
        return nullptr;
    }
};
