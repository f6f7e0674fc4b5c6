#pragma once

#include "reports/engine/ChartSpec.h"

#include <QByteArray>
#include <QList>

#include <functional>

// Reads the series of a chart from the chart component the template stores
// (the designer's binary component stream): each series is a child component
// whose class names its kind. Properties of the series (colours, marks) are
// not read.
class ChartStream
{
public:
    // The series in their order; one whose class the engine does not draw
    // comes back with drawn false and is reported through `unknown`.
    static QList<ChartSeries> series(const QByteArray& stream, const std::function<void(const QString&)>& unknown);
};
