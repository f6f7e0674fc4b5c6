#pragma once

#include <QList>

struct TemplateBand;

// A data band with the bands that belong to it: its header and footer, its
// groups (outermost first, footers at the index of their header, null when a
// group has none) and the detail bands printed for each of its rows.
struct DataNode
{
    const TemplateBand* band = nullptr;
    const TemplateBand* header = nullptr;
    const TemplateBand* footer = nullptr;
    QList<const TemplateBand*> groupHeaders;
    QList<const TemplateBand*> groupFooters;
    QList<DataNode*> details;
    int level = 0;
};
