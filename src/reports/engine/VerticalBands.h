#pragma once

#include <QStringList>

struct TemplatePage;

// Vertical bands are columns across the page: a header column, one column
// per row of the data band's dataset, a footer column, from left to right.
// Their objects print where they cross a horizontal band, on each row of that
// band: a vertical data band crossing a horizontal data band gives a grid.
class VerticalBands
{
public:
    // Gives each horizontal band of the page the parts of the vertical bands
    // crossing it (TemplateBand::crossings); returns the name of every
    // vertical band whose objects cross no horizontal band (they do not print).
    static QStringList cross(TemplatePage& page);
};
