#pragma once

#include <QList>
#include <QString>

// One series of a chart: its kind and where its values come from, either
// fixed lists ("Ocak;Şubat;Mart" and "10;20;30") or expressions evaluated on
// every row of a dataset.
struct ChartSeries
{
    enum class Kind { Bar, Line, Pie };

    Kind kind = Kind::Bar;
    QString className;      // the chart library's series class
    bool drawn = true;      // false: a kind of series the engine does not draw
    bool fixedData = false;
    QString dataSet;        // the rows the expressions run over
    QString dataBand;       // the band whose dataset gives the rows, when no dataset is named
    QString xSource;        // category labels
    QString ySource;        // values
};

struct ChartSpec
{
    QList<ChartSeries> series;
};
