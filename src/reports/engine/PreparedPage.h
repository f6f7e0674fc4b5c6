#pragma once

#include "reports/engine/PageItem.h"

#include <QList>
#include <QSizeF>

// A prepared page: its paper and the items on it.
struct PreparedPage
{
    QSizeF paperMm {210.0, 297.0};
    bool landscape = false;
    QList<PageItem> items;

    // The paper in pixels at 96 per inch.
    QSizeF sizePx() const { return paperMm * (96.0 / 25.4); }

    bool operator==(const PreparedPage&) const = default;
};
