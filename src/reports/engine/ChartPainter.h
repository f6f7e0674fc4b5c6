#pragma once

#include "reports/engine/ChartSpec.h"
#include "reports/engine/ItemStyle.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>

// Draws a chart into an image: bar and line series over shared category
// labels with a value axis, or the first pie series as slices with a legend.
class ChartPainter
{
public:
    struct Series
    {
        ChartSeries::Kind kind = ChartSeries::Kind::Bar;
        QStringList labels;
        QList<double> values;
        int color = 0;      // bars and lines: the index of its colour
    };

    // The chart at `size` report pixels, drawn `scale` times finer.
    static QImage paint(const QList<Series>& series, const QSizeF& size, const FontSpec& font, int scale = 3);
    // The colour of the n-th series (bars, lines) or slice (pies).
    static QColor color(int index);
};
